#include "frontends/help/key_help_table.h"

#include <algorithm>

namespace orbits {

void appendHelpEntry(std::string& text, std::string left, std::size_t column,
                     const std::string& body) {
  if (left.size() < column) left.resize(column, ' ');
  else left += "  ";
  std::string line = left;
  bool lineHasWord = false;
  std::size_t at = 0;
  while (at < body.size()) {
    const std::size_t end = std::min(body.find(' ', at), body.size());
    const std::string word = body.substr(at, end - at);
    at = end + 1;
    if (lineHasWord && line.size() + 1 + word.size() > kHelpWidth) {
      text += line + "\n";
      line = std::string(column, ' ');
      lineHasWord = false;
    }
    if (lineHasWord) line += ' ';
    line += word;
    lineHasWord = true;
  }
  text += line + "\n";
}

namespace {

// A key every front-end has, in the same words.
constexpr KeyHelpEntry everywhere(const char* keys, const char* effect) {
  return {keys, effect, {{{keys}, {keys}, {keys}}}};
}

}  // namespace

std::span<const KeyHelpGroup> keyHelpGroups() {
  static const KeyHelpEntry kProgramKeys[] = {
      everywhere("digits + - . , E D", "type an answer"),
      everywhere("Enter", "take the typed line"),
      everywhere("Backspace, Left", "remove the last typed character"),
      everywhere("Esc", "remove the whole typed line"),
      everywhere(", (comma)", "during the run: zoom in (window x 0.8), with a beep"),
      everywhere(". (full stop)", "during the run: zoom out (window x 1.2), with a beep"),
      everywhere("space bar",
                 "during the run or a planet move: beep and END the program (no pause)"),
  };
  // The window's, the terminal's and the page's words.
  static constexpr const char* kHold = "hold the program until the next key";
  static const KeyHelpEntry kFrontendKeys[] = {
      everywhere("Ctrl+F11 / Ctrl+F12",
                 "the next pace down / up: 0.01 0.02 0.05 ... 50000 100000/s, unlimited"),
      {"Ctrl+F10",
       "back to the default pace (--speed, or 500/s; a table: 100/s)",
       {{{"Ctrl+F10"},
         {"Ctrl+F10"},
         {"Ctrl+F10", "back to the default pace (speed=N, or 500/s; a table: 100/s)"}}}},
      {"Ctrl+F9",
       "the colours shown: the screen's own, or distinct ones for every eye (--palette)",
       {{{"Ctrl+F9"},
         {"Ctrl+F9"},
         {"Ctrl+F9",
          "the colours shown: the screen's own, or distinct ones for every eye (palette=)"}}}},
      {"Pause (window), Ctrl+S (terminal)",
       "hold the program until the next key (Ctrl+Q too)",
       {{{"Pause", kHold}, {"Ctrl+S"}, {"Pause", kHold}}}},
      {"Ctrl+Z (terminal)", "give the terminal back to the shell until fg", {{{}, {"Ctrl+Z"}, {}}}},
      {"F1",
       "help: the question on the screen in English, the bodies and their colours, the keys; F1 "
       "again: the next page",
       {{{"F1"},
         {"F1"},
         {"F1",
          "help: the question on the screen in English, the bodies and their colours, the keys; "
          "F1 again closes it"}}}},
      {"F11 or Alt+Enter (window)",
       "full screen on and off",
       {{{"F11 or Alt+Enter"}, {}, {"F11 or Alt+Enter"}}}},
      {"F12 (window)", "save a screenshot PNG in the current folder", {{{"F12"}, {}, {}}}},
      {"Ctrl+Break, Ctrl+C",
       "stop the program at once, without a message",
       {{{"Ctrl+Break, Ctrl+C"},
         {"Ctrl+C"},
         {"Ctrl+Break",
          "stop the program at once, without a message; the Stop button too (Ctrl+C copies, as "
          "on any page)"}}}},
  };
  static const KeyHelpGroup kGroups[] = {
      {"Keys the program reads:", {}, kProgramKeys},
      {"Keys of the window and the terminal (never passed to the program):",
       {"Keys of the window (never passed to the program):",
        "Keys of the terminal (never passed to the program):",
        "Keys of the page (never passed to the program):"},
       kFrontendKeys},
  };
  return kGroups;
}

const char* headingFor(const KeyHelpGroup& group, HelpFrontend frontend) {
  const char* own = group.ownHeading[static_cast<std::size_t>(frontend)];
  return own ? own : group.heading;
}

KeyWords wordsFor(const KeyHelpEntry& entry, HelpFrontend frontend) {
  KeyWords words = entry.own[static_cast<std::size_t>(frontend)];
  if (words.keys && !words.effect) words.effect = entry.effect;
  return words;
}

std::string keyHelpText() {
  std::string text;
  for (const KeyHelpGroup& group : keyHelpGroups()) {
    text += std::string(group.heading) + "\n";
    for (const KeyHelpEntry& entry : group.entries)
      appendHelpEntry(text, std::string("  ") + entry.keys, 38, entry.effect);
  }
  return text;
}

}  // namespace orbits
