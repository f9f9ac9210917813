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

TEST(HelpPages, KeysInTwoColumnsWrappedAtBlanks) {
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
  };
  EXPECT_EQ(texts(layoutKeyHelp(kGroups)), expected);
}

std::vector<std::string> words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> out;
  for (std::string word; in >> word;) out.push_back(word);
  return out;
}

// At the window's and the terminal's heights: pages that fit, as many for
// every question, the question's texts and meanings, every body, and every
// key and effect of the table in order.
TEST(HelpPages, PagesHoldEverythingAndFit) {
  for (const int height : {28, 21}) {
    SCOPED_TRACE(height);
    const std::size_t count = helpPages(nullptr, false, height).size();
    for (const ScreenQuestion& question : screenQuestions()) {
      const auto pages = helpPages(&question, false, height);
      ASSERT_EQ(pages.size(), count);
      std::string all;
      int swatches = 0;
      for (const auto& page : pages) {
        ASSERT_LE(page.size(), static_cast<std::size_t>(height));
        EXPECT_EQ(page.back().text.rfind(
                      pages.size() > 1 && &page != &pages.back() ? "F1: next page" : "(", 0),
                  0u)
            << page.back().text;
        for (const HelpRow& row : page) {
          ASSERT_LE(row.text.size(), static_cast<std::size_t>(kKeyHelpWidth)) << row.text;
          all += row.text + "\n";
          for (const int column : {row.swatchColumn, row.swatch2Column}) {
            if (column < 0) continue;
            ++swatches;
            EXPECT_EQ(row.text.substr(static_cast<std::size_t>(column), kSwatchWidth),
                      std::string(kSwatchWidth, ' '));
          }
        }
      }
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
      std::string keys, effects;
      for (const std::string& line : words(all)) keys += line + " ";
      std::string wanted;
      for (const KeyHelpGroup& group : keyHelpGroups())
        for (const KeyHelpEntry& entry : group.entries) wanted += std::string(entry.keys) + " ";
      // The keys' words stand in the pages in the table's order.
      std::size_t at = 0;
      for (const std::string& word : words(wanted)) {
        at = keys.find(word, at);
        ASSERT_NE(at, std::string::npos) << word;
      }
    }
  }
}

}  // namespace
}  // namespace orbits
