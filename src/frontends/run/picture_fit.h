// Where the 640 x 480 picture stands in an area of the screen (a window, a
// full screen, a page): at the largest whole factor when that is at least
// 2, else as large as fits (a laptop's 1366 x 700 would show it at 1x with
// most of the area black); centred, its aspect kept, pixels repeated
// nearest-neighbour.
#pragma once

namespace orbits {

struct PicturePlace {
  int x = 0, y = 0;           // the picture's top left corner in the area
  int width = 0, height = 0;  // its size there

  bool operator==(const PicturePlace&) const = default;
};

enum class PictureScaling {
  kDefault,  // whole factors from 2 up, else as large as fits
  kFit,      // always as large as fits (--scale fit)
};

// The place of a `pictureWidth` x `pictureHeight` picture in an
// `areaWidth` x `areaHeight` area; never smaller than 1 x 1.
PicturePlace placePicture(int areaWidth, int areaHeight, int pictureWidth, int pictureHeight,
                          PictureScaling scaling);

}  // namespace orbits
