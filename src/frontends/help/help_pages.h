// The F1 help, laid out in rows of text: the question on the screen now in
// English, the bodies with their plot colours, and the front-end's keys; on
// as many pages as the front-end's height needs.  help_box frames a page in
// character cells, which the front-end shows over the program's picture.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "frontends/help/key_help_table.h"
#include "frontends/help/screen_texts.h"

namespace orbits {

// Characters: the keys indented under their heading, then their effect.
inline constexpr int kKeyHelpIndent = 2;
inline constexpr int kKeyHelpKeysWidth = 26;
inline constexpr int kKeyHelpEffectColumn = kKeyHelpIndent + kKeyHelpKeysWidth + 2;
inline constexpr int kKeyHelpEffectWidth = 44;
inline constexpr int kKeyHelpWidth = kKeyHelpEffectColumn + kKeyHelpEffectWidth;

// Palette colours of the help.
inline constexpr std::uint8_t kHelpText = 15;     // white
inline constexpr std::uint8_t kHelpHeading = 14;  // yellow
inline constexpr std::uint8_t kHelpMeaning = 11;  // light cyan
inline constexpr int kSwatchWidth = 2;

struct HelpRow {
  std::string text;     // code page 866, at most kKeyHelpWidth characters
  std::uint8_t colour;  // palette index
  // A colour sample: kSwatchWidth cells from this column (-1: none), in
  // swatchColour, a second one from swatch2Column.
  int swatchColumn = -1;
  std::uint8_t swatchColour = 0;
  int swatch2Column = -1;
  std::uint8_t swatch2Colour = 0;
};

// `text` in lines of at most `width` characters, broken at blanks (a word
// longer than a line is cut).
std::vector<std::string> wrapText(const std::string& text, std::size_t width);

// The groups' rows as `frontend` words them, leaving out the keys it lacks:
// each heading, its keys and effects in two columns, wrapped at blanks, and
// a blank row after each group.
std::vector<HelpRow> layoutKeyHelp(std::span<const KeyHelpGroup> groups, HelpFrontend frontend);

// The physics of the run at its latest step, for the first page (worked
// out as the physics file's rows are, frontends/outputs/physics_file.h).
struct RunFigures {
  std::int64_t step = 0;
  double energy = 0, energyChange = 0;  // J; relative, since step 0
  double momentumX = 0, momentumY = 0;  // kg m/s
  double angularMomentum = 0;           // kg m^2/s
  double centreX = 0, centreY = 0;      // m
};

// The help's pages, each at most `maxRows` rows, its last row telling how
// to go on.  `question` is questionOnScreen's answer; `graphics`: the
// graphics screen is up.  How many pages there are depends on `frontend`
// and `maxRows` only, whatever the question.  The page's help is one page
// whatever `maxRows` (the page scrolls it, and its F1 closes the help).
// `figures`, while a run goes on: its physics, on the first page between
// the question and the bodies (what the page has no room for is cut, the
// bodies first).  `contrast`: the front-end shows the contrast palette, and
// the bodies' colours are named as it shows them.
std::vector<std::vector<HelpRow>> helpPages(const ScreenQuestion* question, bool graphics,
                                            HelpFrontend frontend, int maxRows,
                                            const RunFigures* figures = nullptr,
                                            bool contrast = false);

// Which page is up: F1 opens the help and turns the pages, past the last
// one it closes; any other key closes it (and is not the program's).
class HelpPager {
 public:
  explicit HelpPager(int pageCount) : pageCount_(pageCount) {}
  void pressF1() { page_ = page_ >= pageCount_ ? 0 : page_ + 1; }
  void close() { page_ = 0; }
  bool shown() const { return page_ > 0; }
  int page() const { return page_; }  // 1-based; 0: closed

 private:
  int pageCount_;
  int page_ = 0;
};

}  // namespace orbits
