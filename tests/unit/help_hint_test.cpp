// links: orbits_help
// The hint that F1 tells the questions in English: once, from the first
// question on the screen, for a while, until the help is opened or the
// question answered.
#include "frontends/help/help_hint.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "machine/cp866.h"

namespace orbits {
namespace {

using std::chrono::seconds;

ScreenModel askingScreen() {
  ScreenModel screen;
  const std::string prompt = utf8ToCp866(" ЧИСЛО ПЛАНЕТ =? ");
  std::copy(prompt.begin(), prompt.end(), screen.text.begin() + 3 * kColumns);
  screen.cursorRow = 3;
  return screen;
}

TEST(HelpHint, ToldOnceFromTheFirstQuestionForAWhile) {
  const ScreenModel blank;
  const ScreenModel asking = askingScreen();
  const auto start = HelpHint::Clock::time_point{} + seconds(100);
  HelpHint hint;
  EXPECT_EQ(hint.text(blank, false, start), "") << "no question yet";
  EXPECT_EQ(hint.text(asking, false, start + seconds(1)), "F1: help in English");
  EXPECT_EQ(hint.text(asking, false, start + seconds(2)), "F1: help in English");
  EXPECT_EQ(hint.text(asking, false, start + seconds(1) + HelpHint::kShownFor), "");
  EXPECT_EQ(hint.text(asking, false, start + seconds(60)), "") << "never again";

  HelpHint answered;
  EXPECT_EQ(answered.text(asking, false, start), "F1: help in English");
  EXPECT_EQ(answered.text(blank, false, start + seconds(1)), "") << "the question gone";
  EXPECT_EQ(answered.text(asking, false, start + seconds(2)), "") << "and it is not told again";

  HelpHint opened;
  EXPECT_EQ(opened.text(asking, false, start), "F1: help in English");
  EXPECT_EQ(opened.text(asking, true, start + seconds(1)), "") << "the help opened";
  EXPECT_EQ(opened.text(asking, false, start + seconds(2)), "") << "and not after it";
}

}  // namespace
}  // namespace orbits
