#include "frontends/outputs/gif_plain.h"

#include <algorithm>
#include <vector>

#include "canvas/palette.h"

namespace orbits {
namespace {

constexpr int kColourBits = 5;  // 32 entries: the 16 colours, kGifUnchanged, black
constexpr int kMaxCode = 4095;

void putShort(std::string& out, int value) {
  out += static_cast<char>(value & 0xFF);
  out += static_cast<char>((value >> 8) & 0xFF);
}

// Codes packed from the lowest bit up, cut into sub-blocks of 255 bytes.
class CodeWriter {
 public:
  void put(int code, int size) {
    bits_ |= static_cast<std::uint32_t>(code) << count_;
    count_ += size;
    while (count_ >= 8) {
      byte(static_cast<char>(bits_ & 0xFF));
      bits_ >>= 8;
      count_ -= 8;
    }
  }
  std::string finish() {
    if (count_ > 0) byte(static_cast<char>(bits_ & 0xFF));
    flushBlock();
    out_ += '\0';
    return std::move(out_);
  }

 private:
  void byte(char b) {
    block_ += b;
    if (block_.size() == 255) flushBlock();
  }
  void flushBlock() {
    if (block_.empty()) return;
    out_ += static_cast<char>(block_.size());
    out_ += block_;
    block_.clear();
  }
  std::uint32_t bits_ = 0;
  int count_ = 0;
  std::string block_, out_;
};

// The image data: the minimum code size, then the LZW codes.
std::string compress(const std::uint8_t* pixels, std::size_t count) {
  constexpr int kClear = 1 << kColourBits, kEnd = kClear + 1;
  constexpr int kSymbols = 1 << kColourBits;
  // The code for (prefix code, next symbol), -1 for none yet.
  std::vector<std::int16_t> table(static_cast<std::size_t>(kMaxCode + 1) * kSymbols, -1);
  CodeWriter writer;
  int size = kColourBits + 1;
  int last = kEnd;  // the latest code given
  writer.put(kClear, size);
  int prefix = count > 0 ? pixels[0] : 0;
  for (std::size_t i = 1; i < count; ++i) {
    const int symbol = pixels[i];
    std::int16_t& code = table[static_cast<std::size_t>(prefix) * kSymbols + symbol];
    if (code >= 0) {
      prefix = code;
      continue;
    }
    writer.put(prefix, size);
    code = static_cast<std::int16_t>(++last);
    if (last >= (1 << size)) ++size;
    if (last == kMaxCode) {  // the table is full: start it afresh
      writer.put(kClear, size);
      std::fill(table.begin(), table.end(), -1);
      size = kColourBits + 1;
      last = kEnd;
    }
    prefix = symbol;
  }
  if (count > 0) writer.put(prefix, size);
  writer.put(kEnd, size);
  return std::string(1, static_cast<char>(kColourBits)) + writer.finish();
}

}  // namespace

std::string plainGifStart(int width, int height) {
  std::string out = "GIF89a";
  putShort(out, width);
  putShort(out, height);
  // A global table of 2^5 entries, colour resolution 5 bits.
  out += static_cast<char>(0x80 | (kColourBits - 1) << 4 | (kColourBits - 1));
  out += '\0';  // background colour
  out += '\0';  // no aspect ratio
  for (int i = 0; i < (1 << kColourBits); ++i) {
    const Rgb c = i < static_cast<int>(kPalette.size()) ? kPalette[i] : Rgb{};
    out += {static_cast<char>(c.r), static_cast<char>(c.g), static_cast<char>(c.b)};
  }
  // The loop: NETSCAPE2.0, sub-block 1, played again for ever.
  out += std::string("\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00", 19);
  return out;
}

std::string plainGifControl(int delayCentiseconds) {
  std::string out("\x21\xF9\x04", 3);
  // Drawn over the frame before (disposal 1), one colour transparent.
  out += static_cast<char>(1 << 2 | 1);
  putShort(out, delayCentiseconds);
  out += static_cast<char>(kGifUnchanged);
  out += '\0';
  return out;
}

std::string plainGifImage(const GifRect& rect, const std::uint8_t* pixels) {
  std::string out(1, '\x2C');
  putShort(out, rect.left);
  putShort(out, rect.top);
  putShort(out, rect.width);
  putShort(out, rect.height);
  out += '\0';  // no local table, not interlaced
  out += compress(pixels, static_cast<std::size_t>(rect.width) * rect.height);
  return out;
}

}  // namespace orbits
