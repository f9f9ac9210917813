// A GIF encoder of our own for builds without giflib (the web build): the
// same pieces as GifEncoder's (outputs/gif_encoder.h), the same colour
// table and frames, with an LZW compressor written here.  Its bytes may
// differ from giflib's; the pictures are the same.
#pragma once

#include <cstdint>
#include <string>

#include "frontends/outputs/gif_encoder.h"

namespace orbits {

// The file's start: the header, the 32-entry colour table, the loop.
std::string plainGifStart(int width, int height);
// A frame's control and image, as GifEncoder's.
std::string plainGifControl(int delayCentiseconds);
std::string plainGifImage(const GifRect& rect, const std::uint8_t* pixels);

}  // namespace orbits
