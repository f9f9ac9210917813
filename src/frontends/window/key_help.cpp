#include "frontends/window/key_help.h"

#include <algorithm>
#include <sstream>

#include "canvas/font.h"
#include "frontends/window/window_frame.h"

namespace orbits {
namespace {

constexpr std::uint8_t kPaper = 1;     // blue
constexpr std::uint8_t kBorder = 11;   // light cyan
constexpr std::uint8_t kText = 15;     // white
constexpr std::uint8_t kHeading = 14;  // yellow

// Code page 866 double lines.
constexpr char kTopLeft = '\xC9', kTopRight = '\xBB', kBottomLeft = '\xC8', kBottomRight = '\xBC';
constexpr char kAcross = '\xCD', kDown = '\xBA';

std::vector<std::string> wrap(const std::string& text, std::size_t width) {
  std::vector<std::string> lines;
  std::istringstream words(text);
  std::string word, line;
  while (words >> word) {
    while (word.size() > width) {  // no blank to break at
      if (!line.empty()) lines.push_back(std::move(line));
      line.clear();
      lines.push_back(word.substr(0, width));
      word.erase(0, width);
    }
    if (!line.empty() && line.size() + 1 + word.size() > width) {
      lines.push_back(std::move(line));
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word;
  }
  if (!line.empty() || lines.empty()) lines.push_back(line);
  return lines;
}

}  // namespace

std::vector<KeyHelpRow> layoutKeyHelp(std::span<const KeyHelpGroup> groups) {
  std::vector<KeyHelpRow> rows;
  for (const KeyHelpGroup& group : groups) {
    for (const std::string& line : wrap(group.heading, kKeyHelpWidth)) rows.push_back({line, kHeading});
    for (const KeyHelpEntry& entry : group.entries) {
      const auto keys = wrap(entry.keys, kKeyHelpKeysWidth);
      const auto effect = wrap(entry.effect, kKeyHelpEffectWidth);
      for (std::size_t i = 0; i < std::max(keys.size(), effect.size()); ++i) {
        std::string text(kKeyHelpIndent, ' ');
        if (i < keys.size()) text += keys[i];
        if (i < effect.size()) {
          text.resize(kKeyHelpEffectColumn, ' ');
          text += effect[i];
        }
        rows.push_back({text, kText});
      }
    }
    rows.push_back({"", kText});
  }
  rows.push_back({"Any other key closes this list; the program goes on meanwhile.", kHeading});
  return rows;
}

namespace {

// A framed box of `rows`, `width` characters inside, with a blank each side;
// centred across, its top `top` pixel rows down (centred too when -1).
void drawBox(std::vector<std::uint32_t>& frame, const std::vector<KeyHelpRow>& rows, int width, int top) {
  const int boxColumns = width + 4;
  const int boxRows = static_cast<int>(rows.size()) + 2;
  const int left = (kFrameWidth - boxColumns * kCellWidth) / 2;
  if (top < 0) top = std::max(0, (kFrameHeight - boxRows * kCellHeight) / 2);
  const auto put = [&](int row, int column, char code, std::uint8_t ink) {
    const std::uint8_t* glyph = kFont8x16[static_cast<std::uint8_t>(code)];
    for (int line = 0; line < kCellHeight; ++line) {
      const int y = top + row * kCellHeight + line;
      if (y >= kFrameHeight) return;
      std::uint32_t* out = &frame[static_cast<std::size_t>(y) * kFrameWidth + left + column * kCellWidth];
      for (int bit = 0; bit < kCellWidth; ++bit)
        out[bit] = paletteArgb((glyph[line] & (0x80 >> bit)) ? ink : kPaper);
    }
  };
  for (int row = 0; row < boxRows; ++row) {
    const bool edge = row == 0 || row == boxRows - 1;
    for (int column = 0; column < boxColumns; ++column) {
      const bool side = column == 0 || column == boxColumns - 1;
      char code = ' ';
      std::uint8_t ink = kBorder;
      if (edge && side) code = row == 0 ? (column == 0 ? kTopLeft : kTopRight)
                                        : (column == 0 ? kBottomLeft : kBottomRight);
      else if (edge) code = kAcross;
      else if (side) code = kDown;
      else {
        const KeyHelpRow& content = rows[static_cast<std::size_t>(row - 1)];
        const std::size_t at = static_cast<std::size_t>(column - 2);
        if (column >= 2 && at < content.text.size()) code = content.text[at];
        ink = content.colour;
      }
      put(row, column, code, ink);
    }
  }
}

}  // namespace

void drawKeyHelp(std::vector<std::uint32_t>& frame) {
  static const std::vector<KeyHelpRow> rows = layoutKeyHelp(keyHelpGroups());
  drawBox(frame, rows, kKeyHelpWidth, -1);
}

void drawNotice(std::vector<std::uint32_t>& frame, const std::string& text) {
  constexpr int kNoticeTop = 2 * kCellHeight;
  const int width = std::min(static_cast<int>(text.size()), kKeyHelpWidth);
  drawBox(frame, {{text.substr(0, static_cast<std::size_t>(width)), kText}}, width, kNoticeTop);
}

std::string windowNotice(const std::string& saved, const std::string& pace, bool fullScreen, bool holdingReport) {
  if (holdingReport) return {};
  if (!saved.empty()) return saved;
  return fullScreen ? pace : std::string();
}

}  // namespace orbits
