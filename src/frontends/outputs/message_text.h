// Text from outside (a key script's word, an option, a file name) as a
// message quotes it: control bytes and bytes that are not UTF-8 are written
// as \xNN, so that a message can neither set a terminal's title or colours
// nor garble what follows it.
#pragma once

#include <string>
#include <string_view>

namespace orbits {

std::string printable(std::string_view text);

}  // namespace orbits
