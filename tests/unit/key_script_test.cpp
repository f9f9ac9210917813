// links: orbits_run
#include "frontends/run/key_script.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace orbits {
namespace {

const std::string kEnter(1, keys::kEnter);

// What a line editor takes from the script, key by key, until none comes.
std::vector<std::string> typed(ScriptKeyboard& keyboard) {
  std::vector<std::string> out;
  while (keyboard.waitForKey()) out.push_back(keyboard.takeKey());
  return out;
}

TEST(KeyScript, KeysComeAsTheProgramAsksForThem) {
  struct Case {
    const char* text;
    std::vector<std::string> keys;
  };
  const Case cases[] = {
      {"12\n", {"1", "2", kEnter}},
      {"a\r\nb\rc", {"a", kEnter, "b", kEnter, "c"}},  // CR LF is one Enter, a lone CR too
      {"{{x}", {"{", "x", "}"}},
      {"{bs}{esc}{enter}{left}{f1}{f10}{f11}{f12}",
       {std::string(1, keys::kBackspace), std::string(1, keys::kEscape), kEnter,
        keys::scanKey(keys::kScanLeft), keys::scanKey(keys::kScanF1),
        keys::scanKey(keys::kScanF1 + 9), keys::scanKey(keys::kScanF11),
        keys::scanKey(keys::kScanF12)}},
      {"Д,я", {keys::charKey(0x84), ",", keys::charKey(0xEF)}},
      {"{wait 3}5", {"5"}},  // a line editor passes over a pause
      {"\xff"
       "7\xe2\x82\xac",
       {"7"}},  // bad UTF-8 and characters without a code give no key
      {"", {}},
  };
  for (const Case& c : cases) {
    ASSERT_FALSE(checkKeyScript(c.text, "s")) << c.text;
    ScriptKeyboard keyboard(c.text);
    EXPECT_EQ(typed(keyboard), c.keys) << c.text;
  }
}

TEST(KeyScript, PausesHoldPollsAndABreakRaisesTheStop) {
  ScriptKeyboard keyboard("{wait 2}x{break}y");
  EXPECT_FALSE(keyboard.keyWaiting());
  EXPECT_FALSE(keyboard.keyWaiting());
  ASSERT_TRUE(keyboard.keyWaiting());
  EXPECT_EQ(keyboard.takeKey(), "x");
  EXPECT_FALSE(keyboard.stopRequested());
  EXPECT_TRUE(keyboard.keyWaiting());
  EXPECT_TRUE(keyboard.stopRequested());
  EXPECT_FALSE(keyboard.waitForKey());  // the stop request ends a line editor's wait

  // Last in the script, the stop request is still found by the poll that
  // reaches it, as a front-end's stop key is.
  ScriptKeyboard last("{wait 1}{break}");
  EXPECT_FALSE(last.keyWaiting());
  EXPECT_TRUE(last.keyWaiting());
  EXPECT_TRUE(last.stopRequested());
}

TEST(KeyScript, KeysWithoutACharacterHaveWords) {
  const std::pair<const char*, std::string> cases[] = {
      {"{home}", keys::scanKey(keys::kScanHome)},
      {"{end}", keys::scanKey(keys::kScanEnd)},
      {"{pgup}", keys::scanKey(keys::kScanPageUp)},
      {"{pgdn}", keys::scanKey(keys::kScanPageDown)},
      {"{ins}", keys::scanKey(keys::kScanInsert)},
      {"{del}", keys::scanKey(keys::kScanDelete)},
      {"{scan 200}", keys::scanKey(200)},
      {"{code 10}", keys::charKey(10)},
      {"{code 0}", keys::charKey(0)},
  };
  for (const auto& [word, key] : cases) {
    ScriptKeyboard keyboard(word);
    EXPECT_EQ(typed(keyboard), std::vector<std::string>{key}) << word;
  }
  for (const char* bad : {"{code 256}", "{scan -1}", "{scan}"})
    EXPECT_TRUE(checkKeyScript(bad, "s")) << bad;
}

TEST(KeyScript, ABadWordIsFoundWhereverItIs) {
  struct Case {
    std::string text;
    std::optional<std::string> message;
  };
  const Case cases[] = {
      {"3\n0\n0\n{wait 10} ", std::nullopt},
      {"{nope}", "unknown braced word '{nope}' at s, line 1, column 1"},
      {"x{", "unterminated braced word at s, line 1, column 2"},
      {"x{bs\n}", "unterminated braced word at s, line 1, column 2"},
      {"{wait 9223372036854775808}",
       "unknown braced word '{wait 9223372036854775808}' at s, line 1, column 1"},
      {"{wait -1}", "unknown braced word '{wait -1}' at s, line 1, column 1"},
      {"9\n{\x1b]0;T\x07}", "unknown braced word '{\\x1b]0;T\\x07}' at s, line 2, column 1"},
      {"a\r\n\rb{f13}", "unknown braced word '{f13}' at s, line 2, column 3"},
      // Far into a long script: still found before any key is taken.
      {std::string(1'000'000, '1') + "\n\nЖ{x}",
       "unknown braced word '{x}' at s, line 3, column 2"},
  };
  for (const Case& c : cases) {
    const auto error = checkKeyScript(c.text, "s");
    EXPECT_EQ(error ? std::optional(error->message) : std::nullopt, c.message)
        << c.text.substr(0, 20);
  }
}

TEST(KeyScript, TheEndOfTheKeysIsNotedOnceByAKeyPoll) {
  struct Case {
    const char* text;
    int notes;
  };
  const Case cases[] = {
      {"1", 1},
      {"1{wait 2}", 1},
      {"1{break}", 0},  // the stop request ends the program: nothing goes on
  };
  for (const Case& c : cases) {
    ScriptKeyboard keyboard(c.text);
    int notes = 0;
    keyboard.onInputEnded([&notes] { ++notes; });
    EXPECT_EQ(typed(keyboard).size(), 1u) << c.text;
    EXPECT_EQ(notes, 0) << c.text << ": a line editor's wait is no key poll";
    for (int poll = 0; poll < 5; ++poll) EXPECT_FALSE(keyboard.keyWaiting()) << c.text;
    EXPECT_EQ(notes, c.notes) << c.text;
  }
}

// Played in a window or a terminal: the script's keys first (the keyboard's
// program keys wait meanwhile), then the keyboard's; the keyboard's stop
// request ends a line editor's wait or a poll at any point.
TEST(KeyScript, APlayedScriptHandsOverToTheKeyboard) {
  KeyQueue typed;
  PlayedScript played("1{wait 1}", typed);
  typed.pushKey("7");
  EXPECT_TRUE(played.waitForKey());
  EXPECT_EQ(played.takeKey(), "1");
  EXPECT_FALSE(played.ended());
  EXPECT_FALSE(played.keyWaiting());  // the script's wait
  ASSERT_TRUE(played.keyWaiting());   // used up: the keyboard's key
  EXPECT_TRUE(played.ended());
  EXPECT_EQ(played.takeKey(), "7");
  played.pressSpaceAtNextPoll();  // --steps, now through the keyboard
  ASSERT_TRUE(played.keyWaiting());
  EXPECT_EQ(played.takeKey(), " ");

  PlayedScript stopped("12", typed);
  typed.requestStop();
  EXPECT_TRUE(stopped.keyWaiting());
  EXPECT_TRUE(stopped.stopRequested());
  EXPECT_FALSE(stopped.waitForKey());
}

}  // namespace
}  // namespace orbits
