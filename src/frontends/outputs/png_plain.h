// A PNG encoder of our own for builds without libpng (the web build): a
// 4-bit palette image whose data goes in stored (uncompressed) deflate
// blocks.  Larger than libpng's files, the same pixels.
#pragma once

#include <string>

#include "frontends/outputs/screen_image.h"

namespace orbits {

// The whole PNG file of `image` (indices 0..15) in `palette`'s colours.
std::string encodePalettePng(const IndexedImage& image,
                             PaletteChoice palette = PaletteChoice::kFaithful);

}  // namespace orbits
