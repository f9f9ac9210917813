// The colours a front-end shows the screen in: the screen's own sixteen, or
// a set for every eye, whose bodies' colours stand out on black (a contrast
// of 3 : 1 at least) and from each other, also for the red-green colour
// blind.  The dumps keep the screen's own.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "canvas/palette.h"

namespace orbits {

enum class PaletteChoice { kFaithful, kContrast };

const std::array<Rgb, 16>& paletteColours(PaletteChoice choice);
// "faithful" or "contrast".
const char* paletteName(PaletteChoice choice);
std::optional<PaletteChoice> paletteByName(std::string_view name);

}  // namespace orbits
