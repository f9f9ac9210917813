#include "frontends/help/help_pages.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "machine/cp866.h"

namespace orbits {
namespace {

using Section = std::vector<HelpRow>;

constexpr std::size_t kWidth = kKeyHelpWidth;
constexpr int kMeaningIndent = 4;

Section questionSection(const ScreenQuestion* question, bool graphics) {
  Section rows{{"On the screen now, in English:", kHelpHeading}};
  if (!question) {
    rows.push_back({graphics
                        ? "  A planet flies along its orbit to the angle typed; the space bar ends"
                        : "  No question of the program is on the screen now.",
                    kHelpMeaning});
    if (graphics) rows.push_back({"  the program.", kHelpMeaning});
    return rows;
  }
  for (const ScreenText& text : question->texts) {
    std::string russian = utf8ToCp866(text.russian);
    russian.erase(0, std::min(russian.find_first_not_of(' '), russian.size()));
    russian.erase(russian.find_last_not_of(' ') + 1);
    std::string quoted = "\"";
    quoted.append(russian, 0, kWidth - 2) += '"';
    rows.push_back({quoted, kHelpText});
    for (const std::string& line : wrapText(text.english, kWidth - kMeaningIndent))
      rows.push_back({std::string(kMeaningIndent, ' ') + line, kHelpMeaning});
  }
  return rows;
}

// The bodies' colours in the contrast palette a front-end may show
// (frontends/outputs/palettes.h), by screen colour.
constexpr const char* kContrastColourNames[16] = {
    "black", "blue",     "green", "cyan", "olive", "purple", "brown",  "grey",
    "",      "sky blue", "sand",  "",     "red",   "yellow", "yellow", "white",
};

// Two bodies a row: number, name as shown, English name, a sample and the
// name of its plot colour (in the contrast palette's words, `contrast`).
Section bodiesSection(bool contrast) {
  Section rows{{"The bodies: number, name as shown, in English, plot colour:", kHelpHeading}};
  constexpr int kHalf = 37;
  constexpr int kSwatchAt = 2 + 1 + 8 + 1 + 7 + 1;
  const auto legends = bodyLegends();
  const std::size_t half = (legends.size() + 1) / 2;
  for (std::size_t i = 0; i < half; ++i) {
    HelpRow row{"", kHelpText};
    for (std::size_t side = 0; side < 2; ++side) {
      const std::size_t at = i + side * half;
      if (at >= legends.size()) break;
      const BodyLegend& body = legends[at];
      char cell[64];
      std::snprintf(cell, sizeof cell, "%2d %-8s %-7s %*s %s", body.number, body.shownName.c_str(),
                    body.englishName, kSwatchWidth, "",
                    contrast ? kContrastColourNames[body.colour & 15] : body.colourName);
      std::string text = cell;
      text.resize(kHalf, ' ');
      row.text += text;
      const int column = static_cast<int>(side) * kHalf + kSwatchAt;
      (side == 0 ? row.swatchColumn : row.swatch2Column) = column;
      (side == 0 ? row.swatchColour : row.swatch2Colour) = body.colour;
    }
    row.text.erase(row.text.find_last_not_of(' ') + 1);
    rows.push_back(std::move(row));
  }
  return rows;
}

Section figuresSection(const RunFigures& f) {
  char line[4][96];
  std::snprintf(line[0], sizeof line[0], "  energy %.6e J, changed by %+.2e since step 0", f.energy,
                f.energyChange);
  std::snprintf(line[1], sizeof line[1], "  momentum (%.6e, %.6e) kg m/s", f.momentumX,
                f.momentumY);
  std::snprintf(line[2], sizeof line[2], "  angular momentum %.6e kg m^2/s", f.angularMomentum);
  std::snprintf(line[3], sizeof line[3], "  centre of mass (%.6e, %.6e) m", f.centreX, f.centreY);
  Section rows{
      {"The system at step " + std::to_string(f.step) + " (origin: the Sun's first place):",
       kHelpHeading}};
  for (const char* text : line) rows.push_back({text, kHelpText});
  return rows;
}

}  // namespace

std::vector<std::string> wrapText(const std::string& text, std::size_t width) {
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

std::vector<HelpRow> layoutKeyHelp(std::span<const KeyHelpGroup> groups, HelpFrontend frontend) {
  std::vector<HelpRow> rows;
  for (const KeyHelpGroup& group : groups) {
    for (const std::string& line : wrapText(headingFor(group, frontend), kWidth))
      rows.push_back({line, kHelpHeading});
    for (const KeyHelpEntry& entry : group.entries) {
      const KeyWords words = wordsFor(entry, frontend);
      if (!words.keys) continue;
      const auto keys = wrapText(words.keys, kKeyHelpKeysWidth);
      const auto effect = wrapText(words.effect, kKeyHelpEffectWidth);
      for (std::size_t i = 0; i < std::max(keys.size(), effect.size()); ++i) {
        std::string text(kKeyHelpIndent, ' ');
        if (i < keys.size()) text += keys[i];
        if (i < effect.size()) {
          text.resize(kKeyHelpEffectColumn, ' ');
          text += effect[i];
        }
        rows.push_back({text, kHelpText});
      }
    }
    rows.push_back({"", kHelpText});
  }
  return rows;
}

std::vector<std::vector<HelpRow>> helpPages(const ScreenQuestion* question, bool graphics,
                                            HelpFrontend frontend, int maxRows,
                                            const RunFigures* figures, bool contrast) {
  // The first page holds the question and the bodies; the keys follow on
  // pages of their own, so that the number of pages never depends on the
  // question.  Whole sections to a page while they fit beside its last row;
  // a section taller than a page is cut.  The page's one page holds them all.
  const bool onePage = frontend == HelpFrontend::kPage;
  const std::size_t room =
      onePage ? std::size_t(-1) : static_cast<std::size_t>(std::max(1, maxRows - 1));
  std::vector<std::vector<HelpRow>> pages;
  const auto add = [&](Section section, bool newPage) {
    if (onePage && !pages.empty()) {
      if (newPage) pages.back().push_back({"", kHelpText});
    } else if (newPage || pages.back().size() + section.size() > room) {
      pages.emplace_back();
    }
    for (HelpRow& row : section)
      if (pages.back().size() < room) pages.back().push_back(std::move(row));
  };
  Section first = questionSection(question, graphics);
  if (figures) {
    first.push_back({"", kHelpText});
    for (HelpRow& row : figuresSection(*figures)) first.push_back(std::move(row));
  }
  first.push_back({"", kHelpText});
  for (HelpRow& row : bodiesSection(contrast)) first.push_back(std::move(row));
  add(std::move(first), true);
  bool keysStart = true;
  for (const KeyHelpGroup& group : keyHelpGroups()) {
    add(layoutKeyHelp({&group, 1}, frontend), keysStart);
    keysStart = false;
  }
  for (std::size_t i = 0; i < pages.size(); ++i) {
    std::vector<HelpRow>& page = pages[i];
    while (!page.empty() && page.back().text.empty()) page.pop_back();
    page.push_back({"", kHelpText});
    if (page.size() > room) page.pop_back();
    const std::string count = std::to_string(i + 1) + "/" + std::to_string(pages.size());
    page.push_back(
        {onePage ? "F1, a click or any other key closes; the program goes on meanwhile."
         : i + 1 < pages.size()
             ? "F1: next page (" + count + "); any other key closes; the program goes on."
             : "(" + count + ") F1 or any other key closes; the program goes on meanwhile.",
         kHelpHeading});
  }
  return pages;
}

}  // namespace orbits
