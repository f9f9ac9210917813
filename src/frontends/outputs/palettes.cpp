#include "frontends/outputs/palettes.h"

namespace orbits {
namespace {

// The bodies' colours (the Sun 13, Mercury 12, Venus 10, the Earth 9, Mars 7,
// Jupiter 5, Saturn 4, Uranus 2, Neptune 1 with the axes, Pluto 15) taken
// from Paul Tol's bright and muted sets and the Okabe-Ito set; Mars keeps a
// grey, as the text screen's letters do.  Colours no body has stay as they
// were.
// clang-format off
constexpr std::array<Rgb, 16> kContrastPalette = {{
    {0x00, 0x00, 0x00},  //  0 black
    {0x00, 0x77, 0xBB},  //  1 Neptune, the axes: blue
    {0x11, 0x77, 0x33},  //  2 Uranus: green
    {0x00, 0xAA, 0xAA},  //  3
    {0x99, 0x99, 0x33},  //  4 Saturn: olive
    {0xAA, 0x33, 0x77},  //  5 Jupiter: purple
    {0xAA, 0x55, 0x00},  //  6
    {0xBB, 0xBB, 0xBB},  //  7 Mars, the text: grey
    {0x55, 0x55, 0x55},  //  8
    {0x56, 0xB4, 0xE9},  //  9 the Earth: sky blue
    {0xDD, 0xCC, 0x77},  // 10 Venus: sand
    {0x55, 0xFF, 0xFF},  // 11
    {0xEE, 0x66, 0x77},  // 12 Mercury: red
    {0xF0, 0xE4, 0x42},  // 13 the Sun: yellow
    {0xFF, 0xFF, 0x55},  // 14
    {0xFF, 0xFF, 0xFF},  // 15 Pluto, the plot's text: white
}};
// clang-format on

struct NamedPalette {
  const char* name;
  PaletteChoice choice;
};
constexpr NamedPalette kPaletteNames[] = {{"faithful", PaletteChoice::kFaithful},
                                          {"contrast", PaletteChoice::kContrast}};

}  // namespace

const std::array<Rgb, 16>& paletteColours(PaletteChoice choice) {
  return choice == PaletteChoice::kContrast ? kContrastPalette : kPalette;
}

const char* paletteName(PaletteChoice choice) {
  for (const NamedPalette& named : kPaletteNames)
    if (named.choice == choice) return named.name;
  return "";
}

std::optional<PaletteChoice> paletteByName(std::string_view name) {
  for (const NamedPalette& named : kPaletteNames)
    if (name == named.name) return named.choice;
  return std::nullopt;
}

}  // namespace orbits
