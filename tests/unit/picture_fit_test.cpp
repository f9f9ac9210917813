// links: orbits_run
// Where the picture stands on screens and windows of every common size:
// whole factors from 2 up, else as large as fits, centred, aspect kept.
#include <gtest/gtest.h>

#include "frontends/run/picture_fit.h"

namespace orbits {
namespace {

struct Case {
  int width, height;
  PictureScaling scaling;
  PicturePlace place;
};

TEST(PictureFit, PlacesThePictureByTheRule) {
  constexpr auto kDefault = PictureScaling::kDefault;
  constexpr auto kFit = PictureScaling::kFit;
  const Case cases[] = {
      {640, 480, kDefault, {0, 0, 640, 480}},         // the picture's own size: 1x
      {1366, 700, kDefault, {216, 0, 933, 700}},      // a laptop's window: fit, not 1x
      {1366, 768, kDefault, {171, 0, 1024, 768}},     // its full screen
      {1024, 600, kDefault, {112, 0, 800, 600}},      // a netbook
      {800, 480, kDefault, {80, 0, 640, 480}},        // a wider window at 1x height
      {640, 1000, kDefault, {0, 260, 640, 480}},      // a tall one
      {320, 240, kDefault, {0, 0, 320, 240}},         // smaller than the picture
      {1280, 960, kDefault, {0, 0, 1280, 960}},       // exactly 2x
      {1600, 1200, kDefault, {160, 120, 1280, 960}},  // 2x whole, not 2.5
      {1920, 1080, kDefault, {320, 60, 1280, 960}},
      {2560, 1440, kDefault, {320, 0, 1920, 1440}},    // 3x
      {3840, 2160, kDefault, {640, 120, 2560, 1920}},  // 4x
      {1279, 959, kDefault, {0, 0, 1279, 959}},        // just under 2x: fit
      {1600, 1200, kFit, {0, 0, 1600, 1200}},          // --scale fit: any factor
      {1920, 1080, kFit, {240, 0, 1440, 1080}},
      {1366, 700, kFit, {216, 0, 933, 700}},
      {0, 0, kDefault, {0, 0, 1, 1}},  // a window shrunk to nothing
  };
  for (const Case& c : cases) {
    const PicturePlace got = placePicture(c.width, c.height, 640, 480, c.scaling);
    EXPECT_EQ(got, c.place) << c.width << " x " << c.height << ": got " << got.x << "," << got.y
                            << " " << got.width << " x " << got.height;
  }
}

}  // namespace
}  // namespace orbits
