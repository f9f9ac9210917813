#include "frontends/outputs/png_plain.h"

#include <array>
#include <cstdint>

#include "canvas/palette.h"

namespace orbits {
namespace {

std::uint32_t crc32(std::string_view bytes) {
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  std::uint32_t c = 0xFFFFFFFFu;
  for (const char b : bytes) c = table[(c ^ static_cast<std::uint8_t>(b)) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

void putBigEndian(std::string& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((value >> shift) & 0xFF);
}

void putChunk(std::string& out, const char* type, const std::string& data) {
  putBigEndian(out, static_cast<std::uint32_t>(data.size()));
  const std::string typed = std::string(type, 4) + data;
  out += typed;
  putBigEndian(out, crc32(typed));
}

// The zlib stream of `raw` in stored blocks of at most 65 535 bytes.
std::string storedZlib(const std::string& raw) {
  std::string out = "\x78\x01";
  std::uint32_t a = 1, b = 0;  // Adler-32
  for (const char c : raw) {
    a = (a + static_cast<std::uint8_t>(c)) % 65521;
    b = (b + a) % 65521;
  }
  std::size_t pos = 0;
  do {
    const std::size_t n = std::min<std::size_t>(raw.size() - pos, 65535);
    const bool last = pos + n == raw.size();
    out += static_cast<char>(last ? 1 : 0);
    out += static_cast<char>(n & 0xFF);
    out += static_cast<char>(n >> 8);
    out += static_cast<char>(~n & 0xFF);
    out += static_cast<char>((~n >> 8) & 0xFF);
    out.append(raw, pos, n);
    pos += n;
  } while (pos < raw.size());
  putBigEndian(out, (b << 16) | a);
  return out;
}

}  // namespace

std::string encodePalettePng(const IndexedImage& image, PaletteChoice palette) {
  std::string png = "\x89PNG\r\n\x1a\n";
  std::string header;
  putBigEndian(header, static_cast<std::uint32_t>(image.width));
  putBigEndian(header, static_cast<std::uint32_t>(image.height));
  header += std::string("\x04\x03\x00\x00\x00", 5);  // 4 bits, palette, no interlace
  putChunk(png, "IHDR", header);
  std::string colours;
  for (const Rgb& c : paletteColours(palette))
    colours += {static_cast<char>(c.r), static_cast<char>(c.g), static_cast<char>(c.b)};
  putChunk(png, "PLTE", colours);
  std::string raw;
  const std::size_t rowBytes = (static_cast<std::size_t>(image.width) + 1) / 2;
  raw.reserve((rowBytes + 1) * static_cast<std::size_t>(image.height));
  for (int y = 0; y < image.height; ++y) {
    raw += '\0';  // no filter
    const std::uint8_t* row = image.pixels.data() + static_cast<std::size_t>(y) * image.width;
    for (int x = 0; x < image.width; x += 2) {
      const int high = row[x] & 15;
      const int low = x + 1 < image.width ? row[x + 1] & 15 : 0;
      raw += static_cast<char>((high << 4) | low);
    }
  }
  putChunk(png, "IDAT", storedZlib(raw));
  putChunk(png, "IEND", "");
  return png;
}

}  // namespace orbits
