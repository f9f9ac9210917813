// Turns the bytes a terminal sends for key presses (UTF-8 text, control
// bytes, escape sequences of the xterm and tmux kinds) into the program's
// keys: code page 866 characters, or 0 and a scan code; and into the
// front-end's own keys, which never reach the program.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "frontends/run/frontend_keys.h"

namespace orbits {

struct DecodedInput {
  // kProgram; or the terminal's own: kStop (Ctrl+C), kSlower / kFaster
  // (Ctrl+F11 / Ctrl+F12), kHold (Ctrl+S), kResume (Ctrl+Q), kSuspend
  // (Ctrl+Z: back to the shell until `fg`), kHelp (F1).
  FrontendKey key = FrontendKey::kProgram;
  std::string programKey;  // for kProgram: one cp866 character, or 0 and a scan code

  bool operator==(const DecodedInput&) const = default;
};

// How long an Esc waits for the rest of a sequence before it counts as the
// Esc key alone.
inline constexpr int kEscapeTimeoutMs = 50;

class KeyDecoder {
 public:
  // Decodes the bytes read so far.  A sequence cut off at the end (an Esc,
  // part of an escape sequence, part of a UTF-8 character) waits for more.
  void feed(std::string_view bytes, std::vector<DecodedInput>& out);
  // No byte came within kEscapeTimeoutMs: what waits is taken as typed, so a
  // lone Esc is the Esc key and Esc followed by a character is both keys.
  void flush(std::vector<DecodedInput>& out);
  // Whether bytes wait for the rest of their sequence.
  bool pending() const { return !waiting_.empty(); }

 private:
  // Decodes one key at the start of `bytes`; returns the bytes used, or 0
  // when the sequence is incomplete and `atEnd` is false.
  std::size_t decodeOne(std::string_view bytes, bool atEnd, std::vector<DecodedInput>& out);
  void decode(bool atEnd, std::vector<DecodedInput>& out);

  std::string waiting_;
  bool afterCarriageReturn_ = false;  // a line feed right after CR is the same Enter
};

}  // namespace orbits
