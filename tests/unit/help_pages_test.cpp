// links: orbits_help
// The F1 help: which question of the program's texts the screen shows,
// found on the screens the whole program really writes; the bodies'
// legend; and the pages the help is laid out in.
#include <gtest/gtest.h>

#include <deque>
#include <sstream>

#include "app/entry.h"
#include "frontends/help/help_pages.h"
#include "machine/cp866.h"

namespace orbits {
namespace {

// The program's keyboard: the answers are typed line by line; at the start
// of each answer, and at one chosen key poll of the run, it notes which
// question the screen shows; the poll after that takes the space bar.
class NotingKeys : public KeyboardPort {
 public:
  NotingKeys(Machine& machine, std::vector<std::string> answers, long notedPoll)
      : machine_(machine), notedPoll_(notedPoll) {
    for (const std::string& answer : answers) {
      for (char c : answer) typed_.push_back(std::string(1, c));
      typed_.push_back(std::string(1, keys::kEnter));
    }
  }
  bool keyWaiting() override {
    if (!typed_.empty()) return false;  // a planet move: no key
    ++polls_;
    if (polls_ == notedPoll_) note();
    if (polls_ == notedPoll_ + 1) typed_.push_back(" ");
    return !typed_.empty();
  }
  std::string takeKey() override {
    std::string key = typed_.front();
    typed_.pop_front();
    atAnswerStart_ = key == std::string(1, keys::kEnter);
    return key;
  }
  bool stopRequested() override { return false; }
  bool waitForKey() override {
    if (atAnswerStart_) note();
    atAnswerStart_ = false;
    return !typed_.empty();
  }
  std::vector<int> noted;  // indices into screenQuestions(), -1: none
  std::string rowsSeen;    // every row of the screen at each note

 private:
  void note() {
    const ScreenQuestion* question = questionOnScreen(machine_.screen);
    noted.push_back(question ? static_cast<int>(question - screenQuestions().data()) : -1);
    for (int row = 0; row < kRows; ++row) rowsSeen += machine_.screen.rowText(row) + "\n";
  }
  Machine& machine_;
  std::deque<std::string> typed_;
  bool atAnswerStart_ = true;
  long polls_ = 0;
  long notedPoll_;
};

// Indices of screenQuestions().
enum Question {
  kCount,
  kTableOrPlot,
  kChangeSetUp,
  kMove,
  kPlanetToMove,
  kAngle,
  kChangeBodies,
  kBodyToChange,
  kNewValues,
  kCheck,
  kChangeMore,
  kTableReport,
  kPlotRun,
};

TEST(HelpPages, FindsTheQuestionTheProgramAsks) {
  struct Case {
    const char* name;
    std::vector<std::string> answers;
    std::vector<int> noted;  // at each answer, then at the run's poll
  } const cases[] = {
      {"table run", {"3", "0", "0"}, {kCount, kTableOrPlot, kChangeSetUp, kTableReport}},
      {"every editor, then the plot",
       {"3", "1", "1", "1", "4", "90", "0", "1", "4", "1,147.1,0,0,30.28", "0"},
       {kCount, kTableOrPlot, kChangeSetUp, kMove, kPlanetToMove, kAngle, kMove, kChangeBodies,
        kBodyToChange, kNewValues, kChangeMore, kPlotRun}},
      {"a count asked again",
       {"12", "2", "0", "0"},
       {kCount, kCount, kTableOrPlot, kChangeSetUp, kTableReport}},
  };
  std::string rowsSeen;
  for (const Case& c : cases) {
    Machine machine;
    NotingKeys keys(machine, c.answers, /*notedPoll=*/150);
    machine.keyboard = &keys;
    const ProgramOutcome outcome = runProgram(machine);
    EXPECT_EQ(outcome.reason, EndReason::kEndProgram) << c.name;
    EXPECT_EQ(keys.noted, c.noted) << c.name;
    rowsSeen += keys.rowsSeen;
  }
  // Every text of the table as the program printed it, blanks and all.
  for (const ScreenQuestion& question : screenQuestions())
    for (const ScreenText& text : question.texts) {
      std::string russian = utf8ToCp866(text.russian);
      russian.erase(russian.find_last_not_of(' ') + 1);
      EXPECT_NE(rowsSeen.find(russian), std::string::npos) << text.russian;
    }
}

TEST(HelpPages, NoQuestionOnABlankScreenOrBelowTheCursor) {
  ScreenModel screen;
  EXPECT_EQ(questionOnScreen(screen), nullptr);
  const std::string prompt = utf8ToCp866(" ЧИСЛО ПЛАНЕТ =? ");
  std::copy(prompt.begin(), prompt.end(), screen.text.begin() + 3 * kColumns);
  screen.cursorRow = 2;
  EXPECT_EQ(questionOnScreen(screen), nullptr);
  screen.cursorRow = 3;
  EXPECT_EQ(questionOnScreen(screen), &screenQuestions()[kCount]);
  screen.cursorRow = 20;
  EXPECT_EQ(questionOnScreen(screen), &screenQuestions()[kCount]);
}

TEST(HelpPages, BodiesWithTheColoursThePlotUses) {
  const char* const names[] = {"СОЛНЦЕ", "МЕРКУРИЙ", "ВЕНЕРА", "ЗЕМЛЯ",  "МАРС",
                               "ЮПИТЕР", "САТУРН",   "УРАН",   "НЕПТУН", "ПЛУТОН"};
  // 15 - 1.6 i rounded, its low four bits: body 10's -1 is white.
  const int colours[] = {13, 12, 10, 9, 7, 5, 4, 2, 1, 15};
  const auto legends = bodyLegends();
  ASSERT_EQ(legends.size(), 10u);
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(legends[i].number, i + 1);
    EXPECT_EQ(cp866ToUtf8(legends[i].shownName), names[i]);
    EXPECT_EQ(legends[i].colour, colours[i]) << names[i];
  }
  EXPECT_STREQ(legends[3].englishName, "Earth");
  EXPECT_STREQ(legends[8].colourName, "blue");
}

std::vector<std::string> texts(const std::vector<HelpRow>& rows) {
  std::vector<std::string> out;
  for (const HelpRow& row : rows) out.push_back(row.text);
  return out;
}

// Each front-end's words, wrapped in two columns; a key the front-end
// lacks is left out.
TEST(HelpPages, KeysInTwoColumnsWrappedAtBlanks) {
  static const KeyHelpEntry kEntries[] = {
      {"Enter", "take the typed line", {{{"Enter"}, {"Enter"}, {"Enter"}}}},
      {"Pause (window), Ctrl+S (terminal)",
       "hold the program until the next key (Ctrl+Q too)",
       {{{"Pause", "hold"}, {"Pause (window), Ctrl+S (terminal)"}, {}}}},
      {"x", "x", {{{"a key of twenty-eight letter", "y"}, {}, {}}}},
  };
  static const KeyHelpGroup kGroups[] = {
      {"Keys:", {"Window keys:", "Terminal keys:", "Page keys:"}, kEntries}};
  const std::vector<std::string> expected[] = {
      {
          "Window keys:",
          "  Enter                       take the typed line",
          "  Pause                       hold",
          "  a key of twenty-eight       y",
          "  letter",
          "",
      },
      {
          "Terminal keys:",
          "  Enter                       take the typed line",
          "  Pause (window), Ctrl+S      hold the program until the next key (Ctrl+Q",
          "  (terminal)                  too)",
          "",
      },
      {
          "Page keys:",
          "  Enter                       take the typed line",
          "",
      },
  };
  for (const HelpFrontend frontend :
       {HelpFrontend::kWindow, HelpFrontend::kTerminal, HelpFrontend::kPage})
    EXPECT_EQ(texts(layoutKeyHelp(kGroups, frontend)),
              expected[static_cast<std::size_t>(frontend)]);
}

std::vector<std::string> words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> out;
  for (std::string word; in >> word;) out.push_back(word);
  return out;
}

struct FrontendHelp {
  HelpFrontend frontend;
  int height;  // the rows its box holds
};
const FrontendHelp kFrontendHelps[] = {
    {HelpFrontend::kWindow, 28}, {HelpFrontend::kTerminal, 21}, {HelpFrontend::kPage, 0}};

std::string allText(const std::vector<std::vector<HelpRow>>& pages) {
  std::string all;
  for (const auto& page : pages)
    for (const HelpRow& row : page) all += row.text + "\n";
  return all;
}

// At each front-end's height: pages that fit (the page's one page is
// scrolled), as many for every question, the question's texts and meanings,
// every body, and every key and effect of the front-end in order.
TEST(HelpPages, PagesHoldEverythingAndFit) {
  for (const auto& [frontend, height] : kFrontendHelps) {
    SCOPED_TRACE(static_cast<int>(frontend));
    const std::size_t count = helpPages(nullptr, false, frontend, height).size();
    if (frontend == HelpFrontend::kPage) {
      EXPECT_EQ(count, 1u);
    }
    for (const ScreenQuestion& question : screenQuestions()) {
      const auto pages = helpPages(&question, false, frontend, height);
      ASSERT_EQ(pages.size(), count);
      int swatches = 0;
      for (const auto& page : pages) {
        if (frontend != HelpFrontend::kPage) {
          ASSERT_LE(page.size(), static_cast<std::size_t>(height));
        }
        const char* const lastRow = frontend == HelpFrontend::kPage ? "F1, a click"
                                    : &page != &pages.back()        ? "F1: next page"
                                                                    : "(";
        EXPECT_EQ(page.back().text.rfind(lastRow, 0), 0u) << page.back().text;
        for (const HelpRow& row : page) {
          ASSERT_LE(row.text.size(), static_cast<std::size_t>(kKeyHelpWidth)) << row.text;
          for (const int column : {row.swatchColumn, row.swatch2Column}) {
            if (column < 0) continue;
            ++swatches;
            EXPECT_EQ(row.text.substr(static_cast<std::size_t>(column), kSwatchWidth),
                      std::string(kSwatchWidth, ' '));
          }
        }
      }
      const std::string all = allText(pages);
      EXPECT_EQ(swatches, 10);
      for (const ScreenText& text : question.texts) {
        std::string russian = utf8ToCp866(text.russian);
        russian.erase(russian.find_last_not_of(' ') + 1);
        EXPECT_NE(all.find(russian.substr(russian.find_first_not_of(' '))), std::string::npos)
            << text.english;
        EXPECT_NE(all.find(words(text.english).back()), std::string::npos) << text.english;
      }
      for (const BodyLegend& body : bodyLegends()) {
        EXPECT_NE(all.find(body.shownName + " "), std::string::npos);
        EXPECT_NE(all.find(body.englishName), std::string::npos);
      }
      std::string keys;
      for (const std::string& line : words(all)) keys += line + " ";
      std::string wanted;
      for (const KeyHelpGroup& group : keyHelpGroups())
        for (const KeyHelpEntry& entry : group.entries)
          if (const KeyWords own = wordsFor(entry, frontend); own.keys)
            wanted += std::string(own.keys) + " " + own.effect + " ";
      // The keys' and effects' words stand in the pages in the table's order.
      std::size_t at = 0;
      for (const std::string& word : words(wanted)) {
        at = keys.find(word, at);
        ASSERT_NE(at, std::string::npos) << word;
      }
    }
  }
}

// During the run the first page tells the system's figures at the latest
// step, within the box, widest numbers included, and the pages stay as many.
TEST(HelpPages, TheRunsFiguresFitTheFirstPage) {
  const RunFigures widest{INT64_MAX, -1.234567e+100, -1.5e-100, -1e+100,
                          -1e-100,   -1e+100,        -1e+100,   -1e+100};
  const RunFigures plain{1200, -1.5e35, 2.5e-9, 1e22, -2e22, 3e42, 4e8, -5e8};
  for (const auto& [frontend, height] : kFrontendHelps) {
    SCOPED_TRACE(static_cast<int>(frontend));
    const std::size_t count = helpPages(nullptr, true, frontend, height).size();
    for (const RunFigures* figures : {&widest, &plain}) {
      const auto pages = helpPages(nullptr, true, frontend, height, figures);
      ASSERT_EQ(pages.size(), count);
      for (const HelpRow& row : pages.front())
        ASSERT_LE(row.text.size(), static_cast<std::size_t>(kKeyHelpWidth)) << row.text;
    }
    const std::string first = allText({helpPages(nullptr, true, frontend, height, &plain).front()});
    for (const char* row : {"The system at step 1200 (origin: the Sun's first place):",
                            "  energy -1.500000e+35 J, changed by +2.50e-09 since step 0",
                            "  momentum (1.000000e+22, -2.000000e+22) kg m/s",
                            "  angular momentum 3.000000e+42 kg m^2/s",
                            "  centre of mass (4.000000e+08, -5.000000e+08) m"})
      EXPECT_NE(first.find(row), std::string::npos) << row;
  }
}

// Under the contrast palette the bodies' colours are named as shown.
TEST(HelpPages, TheContrastPalettesColourNames) {
  const std::string faithful =
      allText({helpPages(nullptr, true, HelpFrontend::kWindow, 30).front()});
  const std::string contrast =
      allText({helpPages(nullptr, true, HelpFrontend::kWindow, 30, nullptr, true).front()});
  for (const char* name : {"Sun        light magenta", "Saturn     red", "Earth      light blue"})
    EXPECT_NE(faithful.find(std::string(name)), std::string::npos) << name;
  for (const char* name : {"Sun        yellow", "Saturn     olive", "Earth      sky blue",
                           "Venus      sand", "Jupiter    purple", "Mars       grey"})
    EXPECT_NE(contrast.find(std::string(name)), std::string::npos) << name;
}

// Each front-end lists the keys it has, in its words, and none of the
// others'; --help lists them all.
TEST(HelpPages, EachFrontendListsItsOwnKeys) {
  struct Case {
    HelpFrontend frontend;
    std::vector<const char*> listed, absent;
  };
  const Case cases[] = {
      {HelpFrontend::kWindow,
       {"Keys of the window (", "  Pause ", "F11 or Alt+Enter", "  F12 ", "Ctrl+Break, Ctrl+C",
        "F1 again: the next page", "F1: next page (1/"},
       {"(terminal)", "(window)", "Ctrl+S", "Ctrl+Q", "Ctrl+Z", "closes it"}},
      {HelpFrontend::kTerminal,
       {"Keys of the terminal (", "  Ctrl+S ", "(Ctrl+Q", "  Ctrl+Z ", "  Ctrl+C ",
        "Ctrl+F11 / Ctrl+F12", "F1 again: the next page", "F1: next page (1/"},
       {"(terminal)", "(window)", "Pause", "F11 or", " F12 ", "Ctrl+Break", "closes it"}},
      {HelpFrontend::kPage,
       {"Keys of the page (", "  Pause ", "F11 or Alt+Enter", "  Ctrl+Break ",
        "the Stop button too", "Ctrl+F11 / Ctrl+F12", "F1 again closes it",
        "F1, a click or any other key closes; the program goes on meanwhile."},
       {"(terminal)", "(window)", "Ctrl+S", "Ctrl+Z", " F12 ", "next page", "(1/"}},
  };
  for (const Case& c : cases) {
    const auto& [frontend, height] = kFrontendHelps[static_cast<std::size_t>(c.frontend)];
    std::string all;
    for (const std::string& line : words(allText(helpPages(nullptr, true, frontend, height))))
      all += line + " ";
    // The words as they run on across the wrapped lines; a blank at either
    // end of a text: a whole word there.
    const auto runOn = [](const std::string& text) {
      std::string joined = text.front() == ' ' ? " " : "";
      for (const std::string& word : words(text)) joined += word + " ";
      if (text.back() != ' ') joined.pop_back();
      return joined;
    };
    for (const char* text : c.listed)
      EXPECT_NE((" " + all).find(runOn(text)), std::string::npos)
          << static_cast<int>(c.frontend) << ": " << text;
    for (const char* text : c.absent)
      EXPECT_EQ((" " + all).find(text), std::string::npos)
          << static_cast<int>(c.frontend) << ": " << text;
  }
  const std::string usage = keyHelpText();
  for (const char* text :
       {"Keys of the window and the terminal", "Pause (window), Ctrl+S (terminal)",
        "Ctrl+Z (terminal)", "F12 (window)", "F11 or Alt+Enter (window)", "Ctrl+Break, Ctrl+C",
        "F1 again: the next page"})
    EXPECT_NE(usage.find(text), std::string::npos) << text;
}

}  // namespace
}  // namespace orbits
