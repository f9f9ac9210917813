// F1's key list in the window: its two columns, wrapped at blanks, and the
// box it is painted in over the picture.
#include <gtest/gtest.h>

#include <sstream>

#include "canvas/font.h"
#include "frontends/window/key_help.h"
#include "frontends/window/window_frame.h"

namespace orbits {
namespace {

std::vector<std::string> texts(const std::vector<KeyHelpRow>& rows) {
  std::vector<std::string> out;
  for (const KeyHelpRow& row : rows) out.push_back(row.text);
  return out;
}

std::string trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

TEST(WindowKeyHelp, TwoColumnsWrappedAtBlanks) {
  static const KeyHelpEntry kEntries[] = {
      {"Enter", "take the typed line"},
      {"Pause (window), Ctrl+S (terminal)", "hold the program until the next key (Ctrl+Q too)"},
      {"a key of twenty-eight letter", "x"},
  };
  static const KeyHelpGroup kGroups[] = {{"Keys:", kEntries}};
  const std::vector<std::string> expected = {
      "Keys:",
      "  Enter                       take the typed line",
      "  Pause (window), Ctrl+S      hold the program until the next key (Ctrl+Q",
      "  (terminal)                  too)",
      "  a key of twenty-eight       x",
      "  letter",
      "",
      "Any other key closes this list; the program goes on meanwhile.",
  };
  EXPECT_EQ(texts(layoutKeyHelp(kGroups)), expected);
}

// Every key and every effect of the table, in order, in the box that fits
// the window.
TEST(WindowKeyHelp, ListsTheWholeTableInsideTheWindow) {
  const auto rows = layoutKeyHelp(keyHelpGroups());
  EXPECT_LE(static_cast<int>(rows.size()) + 2, kFrameHeight / kCellHeight);
  std::string keys, effects, wantedKeys, wantedEffects;
  for (const KeyHelpRow& row : rows) {
    ASSERT_LE(row.text.size(), static_cast<std::size_t>(kKeyHelpWidth)) << row.text;
    if (row.text.rfind("  ", 0) != 0) continue;  // a heading or the note
    keys += trimmed(row.text.substr(0, kKeyHelpEffectColumn)) + " ";
    if (row.text.size() > static_cast<std::size_t>(kKeyHelpEffectColumn))
      effects += row.text.substr(kKeyHelpEffectColumn) + " ";
  }
  for (const KeyHelpGroup& group : keyHelpGroups())
    for (const KeyHelpEntry& entry : group.entries) {
      wantedKeys += std::string(entry.keys) + " ";
      wantedEffects += std::string(entry.effect) + " ";
    }
  const auto words = [](const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> out;
    for (std::string word; in >> word;) out.push_back(word);
    return out;
  };
  EXPECT_EQ(words(keys), words(wantedKeys));
  EXPECT_EQ(words(effects), words(wantedEffects));
  EXPECT_NE(effects.find("END the program (no pause)"), std::string::npos);
}

TEST(WindowKeyHelp, PaintedInABoxOverThePicture) {
  constexpr std::uint32_t kUnder = 0xFF123456u;
  std::vector<std::uint32_t> frame(static_cast<std::size_t>(kFrameWidth) * kFrameHeight, kUnder);
  drawKeyHelp(frame);
  const int boxRows = static_cast<int>(layoutKeyHelp(keyHelpGroups()).size()) + 2;
  const int top = (kFrameHeight - boxRows * kCellHeight) / 2;
  const int left = (kFrameWidth - (kKeyHelpWidth + 4) * kCellWidth) / 2;
  for (int y = 0; y < kFrameHeight; ++y)
    for (int x = 0; x < kFrameWidth; ++x) {
      const bool inside = y >= top && y < top + boxRows * kCellHeight && x >= left && x < kFrameWidth - left;
      ASSERT_EQ(frame[static_cast<std::size_t>(y) * kFrameWidth + x] == kUnder, !inside) << x << "," << y;
    }
  // The top left corner and the heading's first letter, each on blue paper.
  const auto cellMatches = [&](int row, int column, std::uint8_t code, std::uint8_t ink) {
    for (int line = 0; line < kCellHeight; ++line)
      for (int bit = 0; bit < kCellWidth; ++bit) {
        const bool set = kFont8x16[code][line] & (0x80 >> bit);
        const std::size_t at = static_cast<std::size_t>(top + row * kCellHeight + line) * kFrameWidth +
                               left + column * kCellWidth + bit;
        if (frame[at] != paletteArgb(set ? ink : 1)) return false;
      }
    return true;
  };
  EXPECT_TRUE(cellMatches(0, 0, 0xC9, 11));
  EXPECT_TRUE(cellMatches(1, 2, 'K', 14));
  EXPECT_TRUE(cellMatches(2, 4, 'd', 15));  // "digits"
}

TEST(WindowKeyHelp, NoticeInASmallBoxNearTheTop) {
  constexpr std::uint32_t kUnder = 0xFF123456u;
  for (const std::string text : {"pace: 250 steps/s", "screen saved in orbits-20261224-083700-2.png"}) {
  SCOPED_TRACE(text);
  std::vector<std::uint32_t> frame(static_cast<std::size_t>(kFrameWidth) * kFrameHeight, kUnder);
  drawNotice(frame, text);
  const int top = 2 * kCellHeight;
  const int columns = static_cast<int>(text.size()) + 4;
  const int left = (kFrameWidth - columns * kCellWidth) / 2;
  for (int y = 0; y < kFrameHeight; ++y)
    for (int x = 0; x < kFrameWidth; ++x) {
      const bool inside = y >= top && y < top + 3 * kCellHeight && x >= left && x < left + columns * kCellWidth;
      ASSERT_EQ(frame[static_cast<std::size_t>(y) * kFrameWidth + x] == kUnder, !inside) << x << "," << y;
    }
  for (std::size_t i = 0; i < text.size(); ++i)
    for (int line = 0; line < kCellHeight; ++line)
      for (int bit = 0; bit < kCellWidth; ++bit) {
        const bool set = kFont8x16[static_cast<std::uint8_t>(text[i])][line] & (0x80 >> bit);
        const std::size_t at = static_cast<std::size_t>(top + kCellHeight + line) * kFrameWidth + left +
                               (static_cast<int>(i) + 2) * kCellWidth + bit;
        ASSERT_EQ(frame[at], paletteArgb(set ? 15 : 1)) << "character " << i;
      }
  }
}

TEST(WindowKeyHelp, WhichNoticeIsDrawn) {
  struct Case {
    const char* saved;
    const char* pace;
    bool fullScreen, holdingReport;
    const char* drawn;
  };
  const Case cases[] = {
      {"", "pace: 250 steps/s", false, false, ""},  // the title tells the pace
      {"", "pace: 250 steps/s", true, false, "pace: 250 steps/s"},
      {"screen saved in a.png", "", false, false, "screen saved in a.png"},
      {"screen saved in a.png", "paused", true, false, "screen saved in a.png"},
      {"screen saved in a.png", "paused", true, true, ""},  // the report is to be read
      {"", "", true, false, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(windowNotice(c.saved, c.pace, c.fullScreen, c.holdingReport), c.drawn)
        << c.saved << "|" << c.pace << "|" << c.fullScreen << c.holdingReport;
}

}  // namespace
}  // namespace orbits
