// Code page 866, the program's character set, and its conversion to and
// from UTF-8.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orbits {

// The Unicode character shown for a code page 866 byte (0 shows as a blank;
// 1..31 and 127 as their pictographs).
char32_t cp866ToUnicode(std::uint8_t code);
// The code page 866 byte for a Unicode character typed or scripted: control
// characters keep their codes; a character without a code gives nothing.
std::optional<std::uint8_t> unicodeToCp866(char32_t character);

std::string cp866ToUtf8(std::string_view text);
// The same, added to the end of `out`.
void appendCp866AsUtf8(std::string& out, std::string_view text);
// Characters without a code are skipped; bad UTF-8 bytes too.
std::string utf8ToCp866(std::string_view text);

void appendUtf8(std::string& out, char32_t character);
// Decodes one character at `pos`, moving `pos` on; malformed input gives
// U+FFFD and moves on by one byte.
char32_t decodeUtf8(std::string_view text, std::size_t& pos);

}  // namespace orbits
