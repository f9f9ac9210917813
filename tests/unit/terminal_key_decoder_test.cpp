// links: orbits_terminal
#include "frontends/terminal/key_decoder.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "machine/machine.h"

namespace orbits {
namespace {

DecodedInput key(std::string k) { return {FrontendKey::kProgram, std::move(k)}; }
DecodedInput scan(std::uint8_t code) { return key(keys::scanKey(code)); }
DecodedInput ch(unsigned char code) { return key(keys::charKey(code)); }
const DecodedInput kStop{FrontendKey::kStop, {}};
const DecodedInput kSlower{FrontendKey::kSlower, {}};
const DecodedInput kFaster{FrontendKey::kFaster, {}};
const DecodedInput kDefaultPace{FrontendKey::kDefaultPace, {}};
const DecodedInput kPalette{FrontendKey::kPalette, {}};
const DecodedInput kPause{FrontendKey::kHold, {}};
const DecodedInput kResume{FrontendKey::kResume, {}};
const DecodedInput kSuspend{FrontendKey::kSuspend, {}};
const DecodedInput kHelp{FrontendKey::kHelp, {}};

std::string describe(const std::vector<DecodedInput>& inputs) {
  std::string text;
  for (const auto& input : inputs) {
    if (input.key != FrontendKey::kProgram) {
      text += "[control " + std::to_string(static_cast<int>(input.key)) + "]";
      continue;
    }
    text += "[";
    for (unsigned char c : input.programKey) text += std::to_string(c) + " ";
    text += "]";
  }
  return text;
}

struct Case {
  const char* name;
  std::vector<std::string> chunks;  // bytes as separate reads
  bool timeout;                     // the Esc timeout passes after the last chunk
  std::vector<DecodedInput> expected;
};

TEST(KeyDecoder, TurnsTerminalBytesIntoProgramKeys) {
  const std::vector<Case> cases = {
      {"ascii text in order", {"3,. a"}, false, {ch('3'), ch(','), ch('.'), ch(' '), ch('a')}},
      {"enter as CR", {"\r"}, false, {ch(13)}},
      {"enter as LF", {"\n"}, false, {ch(13)}},
      {"CR LF is one enter", {"1\r\n2"}, false, {ch('1'), ch(13), ch('2')}},
      {"CR LF split over two reads", {"\r", "\n"}, false, {ch(13)}},
      {"two LFs are two enters", {"\n\n"}, false, {ch(13), ch(13)}},
      {"backspace 127 and 8", {"\x7f\x08"}, false, {ch(8), ch(8)}},
      {"ctrl+c is the stop request, not a key",
       {"a\x03"
        "b"},
       false,
       {ch('a'), kStop, ch('b')}},
      {"ctrl+s holds, ctrl+q goes on: no program keys",
       {"a\x13\x11"
        "b"},
       false,
       {ch('a'), kPause, kResume, ch('b')}},
      {"ctrl+z suspends, no program key",
       {"a\x1a"
        "b"},
       false,
       {ch('a'), kSuspend, ch('b')}},
      {"ctrl+F11 / ctrl+F12, xterm and tmux", {"\x1b[23;5~\x1b[24;5~"}, false, {kSlower, kFaster}},
      {"ctrl+F11 with other modifiers too", {"\x1b[23;7~\x1b[24;6~"}, false, {kSlower, kFaster}},
      {"ctrl+F11 / ctrl+F12, rxvt", {"\x1b[23^\x1b[24^"}, false, {kSlower, kFaster}},
      {"shift+F11 and alt+F12 stay the program's keys",
       {"\x1b[23;2~\x1b[24;3~"},
       false,
       {scan(133), scan(134)}},
      {"ctrl+F10: the default pace, xterm, tmux and rxvt",
       {"\x1b[21;5~\x1b[21^"},
       false,
       {kDefaultPace, kDefaultPace}},
      {"shift+F10 stays F10", {"\x1b[21;2~"}, false, {scan(68)}},
      {"ctrl+F9: the palette, xterm, tmux and rxvt",
       {"\x1b[20;5~\x1b[20^"},
       false,
       {kPalette, kPalette}},
      {"F9 alone stays the program's", {"\x1b[20~"}, false, {scan(67)}},
      {"ctrl+F12 split over reads", {"\x1b[24", ";5", "~"}, false, {kFaster}},
      {"tab keeps its code", {"\t"}, false, {ch(9)}},
      {"NUL is no key", {std::string(1, '\0')}, false, {}},
      {"cyrillic in cp866", {"Дая"}, false, {ch(0x84), ch(0xA0), ch(0xEF)}},
      {"Ё and ё", {"Ёё"}, false, {ch(0xF0), ch(0xF1)}},
      {"box drawing and shades", {"═▒"}, false, {ch(0xCD), ch(0xB1)}},
      {"character without a code is ignored", {"a€b"}, false, {ch('a'), ch('b')}},
      {"stray continuation byte ignored",
       {"\x80"
        "a"},
       false,
       {ch('a')}},
      {"broken UTF-8 drops its lead byte",
       {"\xD0"
        "a"},
       false,
       {ch('a')}},
      {"UTF-8 split over reads", {"\xD0", "\x94"}, false, {ch(0x84)}},
      {"arrows, CSI form",
       {"\x1b[A\x1b[B\x1b[C\x1b[D"},
       false,
       {scan(keys::kScanUp), scan(keys::kScanDown), scan(keys::kScanRight), scan(keys::kScanLeft)}},
      {"arrows, SS3 form", {"\x1bOA\x1bOD"}, false, {scan(keys::kScanUp), scan(keys::kScanLeft)}},
      {"ctrl+left is left", {"\x1b[1;5D"}, false, {scan(keys::kScanLeft)}},
      {"F1-F4, SS3 form (xterm, tmux)",
       {"\x1bOP\x1bOQ\x1bOR\x1bOS"},
       false,
       {kHelp, scan(60), scan(61), scan(62)}},
      {"F1-F5, tilde form (rxvt)",
       {"\x1b[11~\x1b[12~\x1b[13~\x1b[14~\x1b[15~"},
       false,
       {kHelp, scan(60), scan(61), scan(62), scan(63)}},
      {"F1-F5, Linux console", {"\x1b[[A\x1b[[E"}, false, {kHelp, scan(63)}},
      {"F5-F12, tilde form",
       {"\x1b[15~\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~\x1b[23~\x1b[24~"},
       false,
       {scan(63), scan(64), scan(65), scan(66), scan(67), scan(68), scan(133), scan(134)}},
      {"shift+F1, CSI letter form", {"\x1b[1;2P"}, false, {kHelp}},
      {"home end insert delete page keys",
       {"\x1b[H\x1b[F\x1b[1~\x1b[4~\x1b[2~\x1b[3~\x1b[5~\x1b[6~"},
       false,
       {scan(keys::kScanHome), scan(keys::kScanEnd), scan(keys::kScanHome), scan(keys::kScanEnd),
        scan(keys::kScanInsert), scan(keys::kScanDelete), scan(keys::kScanPageUp),
        scan(keys::kScanPageDown)}},
      {"sequences without a key are swallowed",
       {"\x1b[200~x\x1b[201~\x1b[?1;2c\x1b[I"},
       false,
       {ch('x')}},
      {"sequence split over reads", {"\x1b", "[", "2", "4~"}, false, {scan(134)}},
      {"lone Esc waits for the timeout", {"\x1b"}, false, {}},
      {"lone Esc after the timeout", {"\x1b"}, true, {ch(27)}},
      {"Esc Esc: the first is a key at once", {"\x1b\x1b"}, true, {ch(27), ch(27)}},
      {"Esc then a character (Alt+x)", {"\x1bx"}, false, {ch(27), ch('x')}},
      {"Esc [ cut off by the timeout", {"\x1b["}, true, {ch(27), ch('[')}},
      {"Esc O cut off by the timeout", {"\x1bO"}, true, {ch(27), ch('O')}},
      {"half a UTF-8 character at the timeout is dropped", {"a\xD0"}, true, {ch('a')}},
      {"broken CSI drops itself, keeps the rest", {"\x1b[1\x03"}, false, {kStop}},
      {"keypad enter", {"\x1bOM"}, false, {ch(13)}},
  };
  for (const Case& c : cases) {
    KeyDecoder decoder;
    std::vector<DecodedInput> out;
    for (const auto& chunk : c.chunks) decoder.feed(chunk, out);
    if (c.timeout) {
      decoder.flush(out);
      EXPECT_FALSE(decoder.pending()) << c.name;
    }
    EXPECT_EQ(describe(out), describe(c.expected)) << c.name;
  }
}

TEST(KeyDecoder, PendingOnlyWhileASequenceIsCutOff) {
  KeyDecoder decoder;
  std::vector<DecodedInput> out;
  decoder.feed("ab", out);
  EXPECT_FALSE(decoder.pending());
  decoder.feed("\x1b[1;", out);
  EXPECT_TRUE(decoder.pending());
  decoder.feed("5A", out);
  EXPECT_FALSE(decoder.pending());
  EXPECT_EQ(describe(out), describe({ch('a'), ch('b'), scan(keys::kScanUp)}));
}

TEST(KeyDecoder, PastedTextKeepsItsOrder) {
  KeyDecoder decoder;
  std::vector<DecodedInput> out;
  decoder.feed("5.97 46,0\r\x1b[D9", out);
  EXPECT_EQ(describe(out), describe({ch('5'), ch('.'), ch('9'), ch('7'), ch(' '), ch('4'), ch('6'),
                                     ch(','), ch('0'), ch(13), scan(keys::kScanLeft), ch('9')}));
}

}  // namespace
}  // namespace orbits
