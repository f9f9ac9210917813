// links: orbits_run
#include "frontends/run/key_recorder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontends/run/key_queue.h"
#include "frontends/run/key_script.h"

namespace orbits {
namespace {

TEST(KeyRecorder, EveryKeyReadsBackAsItself) {
  std::vector<std::string> all;
  for (int code = 0; code < 256; ++code) {
    all.push_back(keys::charKey(static_cast<std::uint8_t>(code)));
    all.push_back(keys::scanKey(static_cast<std::uint8_t>(code)));
  }
  for (const std::string& key : all) {
    const std::string word = keyScriptWord(key);
    KeyScriptReader reader(word, "w");
    const auto item = reader.next();
    ASSERT_TRUE(item && std::holds_alternative<ScriptKey>(*item))
        << "word '" << word << "' for key " << static_cast<int>(key[0]) << ","
        << (key.size() > 1 ? static_cast<int>(static_cast<std::uint8_t>(key[1])) : -1);
    EXPECT_EQ(std::get<ScriptKey>(*item).key, key) << word;
    EXPECT_FALSE(reader.next()) << word << ": one key, one word";
  }
}

// What a program does with its keyboard, as the console does: a key poll of
// the run, a line editor's wait, a printed text's look at the stop request;
// and what the front-end does meanwhile.
enum class Do { kType, kStop, kClose, kPoll, kLine, kPrint };
struct Op {
  Do what;
  std::string key = {};
};

// What the program saw, op by op, until the stop request ended it.
std::vector<std::string> play(KeyboardPort& keyboard, const std::vector<Op>& ops,
                              KeyQueue* typed = nullptr) {
  std::vector<std::string> seen;
  for (const Op& op : ops) {
    if (!seen.empty() && seen.back() == "stop") break;
    switch (op.what) {
      case Do::kType:
        if (typed) typed->pushKey(op.key);
        break;
      case Do::kStop:
        if (typed) typed->requestStop(), typed->pushOwnKey(keys::scanKey(0));
        break;
      case Do::kClose:
        if (typed) typed->close();
        break;
      case Do::kPoll:
        if (!keyboard.keyWaiting()) seen.emplace_back("-");
        else seen.push_back(keyboard.stopRequested() ? "stop" : keyboard.takeKey());
        break;
      case Do::kLine: seen.push_back(keyboard.waitForKey() ? keyboard.takeKey() : "stop"); break;
      case Do::kPrint: seen.emplace_back(keyboard.stopRequested() ? "stop" : "."); break;
    }
  }
  return seen;
}

TEST(KeyRecorder, ARecordingPlaysBackToWhatTheProgramSaw) {
  const std::string enter(1, keys::kEnter);
  const std::string left = keys::scanKey(keys::kScanLeft);
  struct Case {
    const char* what;
    std::vector<Op> ops;
    const char* script;
  };
  const Case cases[] = {
      {"answers, a run, a zoom, the space bar",
       {{Do::kType, "3"},
        {Do::kType, enter},
        {Do::kLine},
        {Do::kLine},
        {Do::kPoll},
        {Do::kPoll},
        {Do::kType, ","},
        {Do::kPoll},
        {Do::kPoll},
        {Do::kPoll},
        {Do::kType, " "},
        {Do::kPoll}},
       "3\n{wait 2},{wait 2} \n"},
      {"a stop while text is printed is seen at the next poll",
       {{Do::kPoll}, {Do::kPoll}, {Do::kStop}, {Do::kPrint}, {Do::kPrint}, {Do::kPoll}},
       "{wait 2}{break}\n"},
      {"a stop with a typed key still waiting",
       {{Do::kPoll}, {Do::kType, "5"}, {Do::kStop}, {Do::kPoll}, {Do::kPoll}},
       "{wait 1}{break}\n"},
      {"a stop in a line editor's wait",
       {{Do::kType, "1"}, {Do::kLine}, {Do::kStop}, {Do::kLine}},
       "1{break}\n"},
      {"no key can come any more",
       {{Do::kType, "7"}, {Do::kLine}, {Do::kClose}, {Do::kLine}},
       "7{break}\n"},
      {"keys without a character, a brace, Cyrillic, a control code",
       {{Do::kType, left},
        {Do::kType, std::string(1, keys::kBackspace)},
        {Do::kType, "{"},
        {Do::kType, keys::charKey(0x84)},
        {Do::kType, keys::charKey(10)},
        {Do::kLine},
        {Do::kLine},
        {Do::kLine},
        {Do::kLine},
        {Do::kLine},
        {Do::kPoll}},
       "{left}{bs}{{Д{code 10}{wait 1}\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string text;
    KeyRecorder recorder([&text](std::string_view piece) {
      text += piece;
      return true;
    });
    KeyQueue typed;
    recorder.inner = &typed;
    const std::vector<std::string> live = play(recorder, c.ops, &typed);
    recorder.finish();
    EXPECT_EQ(text, c.script);
    ASSERT_FALSE(checkKeyScript(text, "recording"));
    ScriptKeyboard script(text);
    EXPECT_EQ(play(script, c.ops), live);
  }
}

TEST(KeyRecorder, PollsWaitUntilAWordEndsThemAndAFailedWriteEndsTheWriting) {
  std::vector<std::string> pieces;
  int writes = 0;
  KeyRecorder recorder([&](std::string_view piece) {
    pieces.emplace_back(piece);
    return ++writes < 2;
  });
  KeyQueue typed;
  recorder.inner = &typed;
  typed.pushKey("9");
  play(recorder, {{Do::kLine}, {Do::kPoll}, {Do::kPoll}});
  EXPECT_EQ(recorder.pending(), "{wait 2}");  // the session so far, for a link
  typed.pushKey(",");
  typed.pushKey(".");
  EXPECT_EQ(play(recorder, {{Do::kPoll}, {Do::kPoll}}), (std::vector<std::string>{",", "."}));
  recorder.finish();
  EXPECT_EQ(pieces, (std::vector<std::string>{"9", "{wait 2},"}));
}

}  // namespace
}  // namespace orbits
