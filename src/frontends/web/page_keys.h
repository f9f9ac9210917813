// What a key pressed on the web page is: a key for the program, one of the
// page's own (as in the window), or none of them, which the browser keeps.
// The browser names each key press once, with its character when it has one.
#pragma once

#include <string>
#include <string_view>

#include "frontends/run/frontend_keys.h"

namespace orbits {

struct PageKey {
  FrontendKey key = FrontendKey::kNone;  // kNone: the browser's own
  std::string programKey;  // for kProgram: one code page 866 character, or 0 and a scan code
};

// A keydown as the browser gives it: `key` (KeyboardEvent.key: a character
// in UTF-8 or a key name), `code` (the key's place) and the modifiers.
PageKey mapPageKey(std::string_view key, std::string_view code, bool ctrl, bool alt);

}  // namespace orbits
