#include "frontends/web/help_runs.h"

#include <cstdio>

#include "canvas/palette.h"
#include "machine/cp866.h"

namespace orbits {
namespace {

std::string jsonString(const std::string& text) {
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

std::string hexColour(std::uint8_t colour, PaletteChoice palette = PaletteChoice::kFaithful) {
  const Rgb& c = paletteColours(palette)[colour & 15];
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", c.r, c.g, c.b);
  return text;
}

}  // namespace

std::string helpRunsJson(const HelpBox& box, PaletteChoice palette) {
  std::string out = "{\"rows\":[";
  for (int row = 0; row < box.rows; ++row) {
    out += row == 0 ? "[" : ",[";
    for (int column = 0; column < box.columns;) {
      const HelpCell& first = box.at(row, column);
      std::string text;
      for (; column < box.columns && box.at(row, column).ink == first.ink &&
             box.at(row, column).swatch == first.swatch;
           ++column)
        text += static_cast<char>(box.at(row, column).code);
      if (out.back() != '[') out += ",";
      out.append("[").append(jsonString(cp866ToUtf8(text))).append(",");
      out.append(jsonString(first.swatch ? hexColour(first.ink, palette) : hexColour(first.ink)))
          .append(first.swatch ? ",1]" : ",0]");
    }
    out += "]";
  }
  return out + "]}";
}

}  // namespace orbits
