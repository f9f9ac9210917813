#include "frontends/run/picture_fit.h"

#include <algorithm>
#include <cstdint>

namespace orbits {

PicturePlace placePicture(int areaWidth, int areaHeight, int pictureWidth, int pictureHeight,
                          PictureScaling scaling) {
  areaWidth = std::max(areaWidth, 1);
  areaHeight = std::max(areaHeight, 1);
  const int whole = std::min(areaWidth / pictureWidth, areaHeight / pictureHeight);
  PicturePlace place;
  if (scaling == PictureScaling::kDefault && whole >= 2) {
    place.width = pictureWidth * whole;
    place.height = pictureHeight * whole;
  } else if (std::int64_t{areaWidth} * pictureHeight <= std::int64_t{areaHeight} * pictureWidth) {
    // The width is the tighter: it is filled, the height follows, rounded.
    place.width = areaWidth;
    place.height = static_cast<int>((std::int64_t{areaWidth} * pictureHeight + pictureWidth / 2) /
                                    pictureWidth);
  } else {
    place.height = areaHeight;
    place.width = static_cast<int>((std::int64_t{areaHeight} * pictureWidth + pictureHeight / 2) /
                                   pictureHeight);
  }
  place.width = std::clamp(place.width, 1, areaWidth);
  place.height = std::clamp(place.height, 1, areaHeight);
  place.x = (areaWidth - place.width) / 2;
  place.y = (areaHeight - place.height) / 2;
  return place;
}

}  // namespace orbits
