#include "machine/cp866.h"

#include <array>
#include <cstring>

namespace orbits {
namespace {

// Code page 866: the pictographs, ASCII, Cyrillic, box drawing and the rest.
constexpr std::array<char32_t, 256> kUnicode = [] {
  std::array<char32_t, 256> t{};
  constexpr char32_t low[32] = {0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
                                0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
                                0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
                                0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC};
  for (int i = 0; i < 32; ++i) t[i] = low[i];
  for (int i = 0x20; i < 0x7F; ++i) t[i] = static_cast<char32_t>(i);
  t[0x7F] = 0x2302;
  for (int i = 0; i < 48; ++i) t[0x80 + i] = 0x0410 + i;  // А..Я, а..п
  constexpr char32_t box[48] = {0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,
                                0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
                                0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
                                0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
                                0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
                                0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580};
  for (int i = 0; i < 48; ++i) t[0xB0 + i] = box[i];
  for (int i = 0; i < 16; ++i) t[0xE0 + i] = 0x0440 + i;  // р..я
  constexpr char32_t high[16] = {0x0401, 0x0451, 0x0404, 0x0454, 0x0407, 0x0457, 0x040E, 0x045E,
                                 0x00B0, 0x2219, 0x00B7, 0x221A, 0x2116, 0x00A4, 0x25A0, 0x00A0};
  for (int i = 0; i < 16; ++i) t[0xF0 + i] = high[i];
  return t;
}();

// Each character's UTF-8 bytes: none needs more than three.
struct Utf8Bytes {
  char bytes[3];
  std::uint8_t length;
};
constexpr std::array<Utf8Bytes, 256> kUtf8 = [] {
  std::array<Utf8Bytes, 256> t{};
  for (int i = 0; i < 256; ++i) {
    const char32_t c = kUnicode[i];
    Utf8Bytes& e = t[i];
    if (c < 0x80) {
      e = {{static_cast<char>(c)}, 1};
    } else if (c < 0x800) {
      e = {{static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F))}, 2};
    } else {
      e = {{static_cast<char>(0xE0 | (c >> 12)), static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
            static_cast<char>(0x80 | (c & 0x3F))},
           3};
    }
  }
  return t;
}();

}  // namespace

char32_t cp866ToUnicode(std::uint8_t code) { return kUnicode[code]; }

std::optional<std::uint8_t> unicodeToCp866(char32_t character) {
  if (character < 0x20 || character == 0x7F) return static_cast<std::uint8_t>(character);
  if (character < 0x7F) return static_cast<std::uint8_t>(character);
  for (int i = 0x80; i < 256; ++i)
    if (kUnicode[i] == character) return static_cast<std::uint8_t>(i);
  for (int i = 1; i < 0x20; ++i)
    if (kUnicode[i] == character) return static_cast<std::uint8_t>(i);
  if (character == 0x2302) return std::uint8_t{0x7F};
  return std::nullopt;
}

void appendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

char32_t decodeUtf8(std::string_view text, std::size_t& pos) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(pos);
  int extra = 0;
  char32_t c = 0;
  if (lead < 0x80) {
    ++pos;
    return lead;
  } else if ((lead & 0xE0) == 0xC0) {
    extra = 1;
    c = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2;
    c = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3;
    c = lead & 0x07;
  } else {
    ++pos;
    return 0xFFFD;
  }
  if (pos + extra >= text.size()) {
    ++pos;
    return 0xFFFD;
  }
  for (int i = 1; i <= extra; ++i) {
    if ((byte(pos + i) & 0xC0) != 0x80) {
      ++pos;
      return 0xFFFD;
    }
    c = (c << 6) | (byte(pos + i) & 0x3F);
  }
  pos += extra + 1;
  return c;
}

std::string cp866ToUtf8(std::string_view text) {
  std::string out;
  appendCp866AsUtf8(out, text);
  return out;
}

void appendCp866AsUtf8(std::string& out, std::string_view text) {
  const std::size_t start = out.size();
  out.resize(start + 3 * text.size());
  char* end = out.data() + start;
  for (const unsigned char c : text) {
    std::memcpy(end, kUtf8[c].bytes, 3);
    end += kUtf8[c].length;
  }
  out.resize(static_cast<std::size_t>(end - out.data()));
}

std::string utf8ToCp866(std::string_view text) {
  std::string out;
  std::size_t pos = 0;
  while (pos < text.size()) {
    const char32_t c = decodeUtf8(text, pos);
    if (c == 0xFFFD) continue;
    if (auto code = unicodeToCp866(c)) out += static_cast<char>(*code);
  }
  return out;
}

}  // namespace orbits
