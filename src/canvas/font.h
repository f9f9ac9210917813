// The 8 x 16 font of the text grid, one glyph per code page 866 character:
// 16 rows of 8 pixels, most significant bit leftmost.
#pragma once

#include <cstdint>

namespace orbits {

extern const std::uint8_t kFont8x16[256][16];

}  // namespace orbits
