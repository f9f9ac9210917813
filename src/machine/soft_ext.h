// The extended format done in integers, for machines whose long double is
// not the x87 format: a 64-bit significand with its integer bit, a 15-bit
// exponent, round to nearest with ties to even, gradual underflow rounded once
// to the subnormal grid, overflow to infinity, and the x87's NaNs (an invalid
// operation gives the negative quiet "indefinite", a NaN operand comes out
// quieted, of two NaNs the one with the larger significand).  Every result is
// bit for bit what the x87 gives with its precision set to 64 bits.
#pragma once

#include <cmath>
#include <cstdint>

#include "machine/ext_parts.h"

namespace orbits {

class SoftExt {
 public:
  constexpr SoftExt() = default;
  constexpr SoftExt(double value);        // NOLINT: every double is exact
  constexpr SoftExt(float value);         // NOLINT
  constexpr SoftExt(int value);           // NOLINT
  constexpr SoftExt(std::int16_t value);  // NOLINT

  static constexpr SoftExt fromParts(ExtParts parts) {
    return SoftExt(parts.significand,
                   static_cast<std::uint16_t>(parts.exponent | (parts.negative ? 0x8000u : 0u)));
  }
  constexpr ExtParts parts() const {
    return {(top_ & 0x8000) != 0, static_cast<std::uint16_t>(top_ & 0x7fff), significand_};
  }

  constexpr bool isNan() const { return exponent() == kExtExponentMax && (significand_ << 1) != 0; }
  constexpr bool isInfinite() const {
    return exponent() == kExtExponentMax && (significand_ << 1) == 0;
  }
  constexpr bool isFinite() const { return exponent() != kExtExponentMax; }
  constexpr bool isZero() const { return significand_ == 0 && exponent() != kExtExponentMax; }
  constexpr bool negative() const { return (top_ & 0x8000) != 0; }

  constexpr SoftExt operator-() const {
    return SoftExt(significand_, static_cast<std::uint16_t>(top_ ^ 0x8000));
  }
  constexpr SoftExt abs() const {
    return SoftExt(significand_, static_cast<std::uint16_t>(top_ & 0x7fff));
  }

  friend constexpr SoftExt operator+(SoftExt a, SoftExt b) { return add(a, b, false); }
  friend constexpr SoftExt operator-(SoftExt a, SoftExt b) { return add(a, b, true); }
  friend constexpr SoftExt operator*(SoftExt a, SoftExt b);
  friend constexpr SoftExt operator/(SoftExt a, SoftExt b);
  friend SoftExt sqrt(SoftExt a);

  // Ordered comparisons; a NaN is unordered, so every one of them is false.
  friend constexpr bool operator==(SoftExt a, SoftExt b) {
    return ordered(a, b) && order(a, b) == 0;
  }
  friend constexpr bool operator<(SoftExt a, SoftExt b) { return ordered(a, b) && order(a, b) < 0; }
  friend constexpr bool operator>(SoftExt a, SoftExt b) { return ordered(a, b) && order(a, b) > 0; }
  friend constexpr bool operator<=(SoftExt a, SoftExt b) {
    return ordered(a, b) && order(a, b) <= 0;
  }
  friend constexpr bool operator>=(SoftExt a, SoftExt b) {
    return ordered(a, b) && order(a, b) >= 0;
  }

  // Rounded once to nearest, ties to even, with the target's own subnormals;
  // beyond its range, infinity.
  constexpr double toDouble() const;
  constexpr float toFloat() const;
  // The nearest integer, ties to even, as an extended value (the sign of a
  // zero kept); a NaN or an infinity stays as it is.
  constexpr SoftExt nearbyInt() const;
  // The integer value of a value that is one, below 2^63 in magnitude.
  constexpr std::int64_t integerValue() const;

  static constexpr SoftExt indefinite() { return SoftExt(0xC000000000000000u, 0xffff); }

 private:
  using U128 = unsigned __int128;
  static constexpr std::uint64_t kIntegerBit = 0x8000000000000000u;
  static constexpr std::uint64_t kQuietBit = 0x4000000000000000u;
  static constexpr int kMinExponent = 1 - kExtExponentBias;  // of the smallest normal

  constexpr SoftExt(std::uint64_t significand, std::uint16_t top)
      : significand_(significand), top_(top) {}

  constexpr int exponent() const { return top_ & 0x7fff; }

  // A finite nonzero value as m * 2^(e - 63), m with its top bit set
  // (subnormals normalised).
  struct Unpacked {
    std::uint64_t m;
    int e;
  };
  constexpr Unpacked unpack() const {
    if (exponent() != 0) return {significand_, exponent() - kExtExponentBias};
    const int shift = __builtin_clzll(significand_);
    return {significand_ << shift, kMinExponent - shift};
  }

  // The value m * 2^(e - 127) (m with its top bit set, `sticky` for nonzero
  // bits below m) rounded to a format of `precision` bits whose smallest
  // normal has the exponent `minExponent`: the rounded significand (below
  // 2^(precision-1) for a subnormal) and the exponent of its top bit, which
  // a carry may have raised by one.
  struct Rounded {
    std::uint64_t significand;
    int exponent;
  };
  template <int precision, int minExponent>
  static constexpr Rounded roundTo(U128 m, int e, bool sticky) {
    int shift = 128 - precision;
    if (e < minExponent) shift += minExponent - e;
    U128 q = 0;
    bool up = false;
    if (shift < 128) {
      q = m >> shift;
      const U128 rest = m & ((U128(1) << shift) - 1);
      const U128 half = U128(1) << (shift - 1);
      up = rest > half || (rest == half && (sticky || (q & 1) != 0));
    } else if (shift == 128) {
      up = (m << 1) != 0 || sticky;  // the top bit is the half; ties go to the even 0
    }
    if (up) ++q;
    int exponentOut = e < minExponent ? minExponent : e;
    if (e >= minExponent && q >> (precision - 1) > 1) {  // carried out of the top
      q >>= 1;
      ++exponentOut;
    }
    return {static_cast<std::uint64_t>(q), exponentOut};
  }

  // The extended value of m * 2^(e - 127), rounded.
  static constexpr SoftExt pack(bool negative, U128 m, int e, bool sticky) {
    const std::uint16_t sign = negative ? 0x8000 : 0;
    const Rounded r = roundTo<64, kMinExponent>(m, e, sticky);
    if (r.exponent > kExtExponentBias)
      return SoftExt(kIntegerBit, static_cast<std::uint16_t>(sign | 0x7fff));
    const int biased = (r.significand & kIntegerBit) != 0 ? r.exponent + kExtExponentBias : 0;
    return SoftExt(r.significand, static_cast<std::uint16_t>(sign | biased));
  }
  static constexpr SoftExt zero(bool negative) { return SoftExt(0, negative ? 0x8000 : 0); }
  static constexpr SoftExt infinity(bool negative) {
    return SoftExt(kIntegerBit, static_cast<std::uint16_t>(negative ? 0xffff : 0x7fff));
  }
  constexpr SoftExt quieted() const { return SoftExt(significand_ | kQuietBit, top_); }

  // The NaN that an operation with a NaN operand gives.
  static constexpr SoftExt propagate(SoftExt a, SoftExt b) {
    if (!a.isNan()) return b.quieted();
    if (!b.isNan()) return a.quieted();
    const bool aQuiet = (a.significand_ & kQuietBit) != 0,
               bQuiet = (b.significand_ & kQuietBit) != 0;
    if (aQuiet != bQuiet) return aQuiet ? a : b;
    const std::uint64_t am = a.significand_ | kQuietBit, bm = b.significand_ | kQuietBit;
    if (am != bm) return (am > bm ? a : b).quieted();
    return (a.negative() ? b : a).quieted();
  }

  static constexpr bool ordered(SoftExt a, SoftExt b) { return !a.isNan() && !b.isNan(); }
  // -1, 0 or 1 for two values that are not NaN; the zeros are equal.
  static constexpr int order(SoftExt a, SoftExt b) {
    if (a.isZero() && b.isZero()) return 0;
    const U128 am = U128(a.exponent()) << 64 | a.significand_;
    const U128 bm = U128(b.exponent()) << 64 | b.significand_;
    if (a.negative() != b.negative()) return a.negative() ? -1 : 1;
    const int magnitude = am < bm ? -1 : am > bm ? 1 : 0;
    return a.negative() ? -magnitude : magnitude;
  }

  static constexpr SoftExt add(SoftExt a, SoftExt b, bool subtract);
  static constexpr SoftExt fromInteger(bool negative, std::uint64_t magnitude) {
    if (magnitude == 0) return zero(negative);
    const int shift = __builtin_clzll(magnitude);
    return SoftExt(magnitude << shift, static_cast<std::uint16_t>((negative ? 0x8000 : 0) |
                                                                  (63 - shift + kExtExponentBias)));
  }
  // A binary format of `precision` bits (the integer bit hidden) with the
  // exponent bias `bias`, from its bits, exactly.
  template <int precision, int bias>
  static constexpr SoftExt fromBinary(std::uint64_t bits);
  // This value in that format, rounded.
  template <int precision, int bias>
  constexpr std::uint64_t toBinary() const;

  std::uint64_t significand_ = 0;
  std::uint16_t top_ = 0;  // the sign and the biased exponent
};

template <int precision, int bias>
constexpr SoftExt SoftExt::fromBinary(std::uint64_t bits) {
  const int fractionBits = precision - 1;
  const int exponentBits = (precision == 53 ? 64 : 32) - precision;
  const int signBit = precision == 53 ? 63 : 31;
  const bool negative = (bits >> signBit & 1) != 0;
  const int exponentField = static_cast<int>(bits >> fractionBits & ((1u << exponentBits) - 1));
  const std::uint64_t fraction = bits & ((std::uint64_t(1) << fractionBits) - 1);
  const std::uint16_t sign = negative ? 0x8000 : 0;
  if (exponentField == (1 << exponentBits) - 1) {
    if (fraction == 0) return infinity(negative);
    // The payload kept below the quiet bit; a signalling NaN comes out quiet.
    return SoftExt(kIntegerBit | kQuietBit | fraction << (63 - fractionBits),
                   static_cast<std::uint16_t>(sign | 0x7fff));
  }
  if (exponentField == 0) {
    if (fraction == 0) return zero(negative);
    const int shift = __builtin_clzll(fraction);
    const int e = 1 - bias - (shift - (63 - fractionBits));
    return SoftExt(fraction << shift, static_cast<std::uint16_t>(sign | (e + kExtExponentBias)));
  }
  return SoftExt(kIntegerBit | fraction << (63 - fractionBits),
                 static_cast<std::uint16_t>(sign | (exponentField - bias + kExtExponentBias)));
}

template <int precision, int bias>
constexpr std::uint64_t SoftExt::toBinary() const {
  const int fractionBits = precision - 1;
  const int exponentBits = (precision == 53 ? 64 : 32) - precision;
  const int signBit = precision == 53 ? 63 : 31;
  const std::uint64_t sign = std::uint64_t(negative() ? 1 : 0) << signBit;
  const std::uint64_t exponentAll = (std::uint64_t(1) << exponentBits) - 1;
  if (isNan()) {
    const std::uint64_t payload = (significand_ & ~kIntegerBit) >> (63 - fractionBits);
    return sign | exponentAll << fractionBits | payload | std::uint64_t(1) << (fractionBits - 1);
  }
  if (isInfinite()) return sign | exponentAll << fractionBits;
  if (isZero()) return sign;
  const Unpacked u = unpack();
  const Rounded r = roundTo<precision, 1 - bias>(U128(u.m) << 64, u.e, false);
  if (r.exponent > bias) return sign | exponentAll << fractionBits;
  const std::uint64_t hidden = std::uint64_t(1) << fractionBits;
  if ((r.significand & hidden) == 0) return sign | r.significand;  // subnormal or zero
  return sign | std::uint64_t(r.exponent + bias) << fractionBits | (r.significand & (hidden - 1));
}

constexpr SoftExt::SoftExt(double value)
    : SoftExt(fromBinary<53, 1023>(__builtin_bit_cast(std::uint64_t, value))) {}
constexpr SoftExt::SoftExt(float value)
    : SoftExt(fromBinary<24, 127>(__builtin_bit_cast(std::uint32_t, value))) {}
constexpr SoftExt::SoftExt(int value)
    : SoftExt(fromInteger(
          value < 0, value < 0 ? 0 - static_cast<std::uint64_t>(static_cast<std::int64_t>(value))
                               : static_cast<std::uint64_t>(value))) {}
constexpr SoftExt::SoftExt(std::int16_t value) : SoftExt(static_cast<int>(value)) {}

constexpr double SoftExt::toDouble() const {
  return __builtin_bit_cast(double, toBinary<53, 1023>());
}
constexpr float SoftExt::toFloat() const {
  return __builtin_bit_cast(float, static_cast<std::uint32_t>(toBinary<24, 127>()));
}

constexpr SoftExt SoftExt::add(SoftExt a, SoftExt b, bool subtract) {
  if (a.isNan() || b.isNan()) return propagate(a, b);
  if (subtract) b = -b;
  if (a.isInfinite() || b.isInfinite()) {
    if (a.isInfinite() && b.isInfinite() && a.negative() != b.negative()) return indefinite();
    return a.isInfinite() ? a : b;
  }
  if (a.isZero() && b.isZero()) return zero(a.negative() && b.negative());
  if (a.isZero()) return b;
  if (b.isZero()) return a;
  Unpacked x = a.unpack(), y = b.unpack();
  bool negative = a.negative();
  if (x.e < y.e || (x.e == y.e && x.m < y.m)) {  // x the larger magnitude
    const Unpacked t = x;
    x = y;
    y = t;
    negative = b.negative();
  }
  const int distance = x.e - y.e;
  const U128 big = U128(x.m) << 63;  // top bit at 126, room for a carry
  U128 small = 0;
  bool lost = false;
  if (distance < 127) {
    const U128 whole = U128(y.m) << 63;
    small = whole >> distance;
    lost = distance > 0 && (whole & ((U128(1) << distance) - 1)) != 0;
  } else {
    lost = true;
  }
  U128 sum = 0;
  if (a.negative() == b.negative()) {
    sum = big + small;
  } else {
    // The lost bits taken as one at the bottom: they never reach the
    // rounding place once any are lost (a distance of 2 or more).
    sum = big - (small | (lost ? 1 : 0));
    if (sum == 0) return zero(false);
    lost = false;
  }
  const int high = static_cast<std::uint64_t>(sum >> 64) != 0
                       ? __builtin_clzll(static_cast<std::uint64_t>(sum >> 64))
                       : 64 + __builtin_clzll(static_cast<std::uint64_t>(sum));
  return pack(negative, sum << high, x.e + 1 - high, lost);
}

constexpr SoftExt operator*(SoftExt a, SoftExt b) {
  const bool negative = a.negative() != b.negative();
  if (a.isNan() || b.isNan()) return SoftExt::propagate(a, b);
  if (a.isInfinite() || b.isInfinite()) {
    if (a.isZero() || b.isZero()) return SoftExt::indefinite();
    return SoftExt::infinity(negative);
  }
  if (a.isZero() || b.isZero()) return SoftExt::zero(negative);
  const SoftExt::Unpacked x = a.unpack(), y = b.unpack();
  SoftExt::U128 product = SoftExt::U128(x.m) * y.m;  // top bit at 126 or 127
  int e = x.e + y.e + 1;
  if ((product >> 127) == 0) {
    product <<= 1;
    --e;
  }
  return SoftExt::pack(negative, product, e, false);
}

constexpr SoftExt operator/(SoftExt a, SoftExt b) {
  const bool negative = a.negative() != b.negative();
  if (a.isNan() || b.isNan()) return SoftExt::propagate(a, b);
  if (a.isInfinite()) return b.isInfinite() ? SoftExt::indefinite() : SoftExt::infinity(negative);
  if (b.isInfinite()) return SoftExt::zero(negative);
  if (b.isZero()) return a.isZero() ? SoftExt::indefinite() : SoftExt::infinity(negative);
  if (a.isZero()) return SoftExt::zero(negative);
  const SoftExt::Unpacked x = a.unpack(), y = b.unpack();
  // A 64-bit quotient with its top bit set and the remainder, which tells
  // where the rest lies against one half of its last place.
  const int shift = x.m >= y.m ? 63 : 64;
  const SoftExt::U128 dividend = SoftExt::U128(x.m) << shift;
  const std::uint64_t q = static_cast<std::uint64_t>(dividend / y.m);
  const std::uint64_t r = static_cast<std::uint64_t>(dividend) - q * y.m;
  const SoftExt::U128 twice = SoftExt::U128(r) << 1;
  std::uint64_t below = 0;
  if (twice > y.m) below = 0x8000000000000001u;
  else if (twice == y.m) below = 0x8000000000000000u;
  else if (r != 0) below = 1;
  return SoftExt::pack(negative, SoftExt::U128(q) << 64 | below, x.e - y.e + 63 - shift, false);
}

inline SoftExt sqrt(SoftExt a) {
  if (a.isNan()) return a.quieted();
  if (a.isZero()) return a;
  if (a.negative()) return SoftExt::indefinite();
  if (a.isInfinite()) return a;
  using U128 = SoftExt::U128;
  const SoftExt::Unpacked x = a.unpack();
  // value = n * 2^(2k), n in [2^126, 2^128).
  const bool odd = (x.e & 1) != 0;
  const U128 n = U128(x.m) << (odd ? 64 : 63);
  const int k = (x.e - (odd ? 127 : 126)) / 2;
  const double estimate = std::sqrt(static_cast<double>(n));
  std::uint64_t s =
      estimate >= 18446744073709551615.0 ? ~std::uint64_t(0) : static_cast<std::uint64_t>(estimate);
  const U128 newton = (U128(s) + n / s) >> 1;  // one Newton step: within one of the root
  s = newton > ~std::uint64_t(0) ? ~std::uint64_t(0) : static_cast<std::uint64_t>(newton);
  while (U128(s) * s > n) --s;
  while (s != ~std::uint64_t(0) && U128(s + 1) * (s + 1) <= n) ++s;
  const U128 r = n - U128(s) * s;  // the root lies in [s, s + 1), a half never exactly
  const std::uint64_t below = r > s ? 0x8000000000000001u : r != 0 ? 1 : 0;
  // s is below 2^64, so the shifted root fits the 128 bits.
  // NOLINTNEXTLINE(clang-analyzer-core.UndefinedBinaryOperatorResult)
  return SoftExt::pack(false, U128(s) << 64 | below, k + 63, false);
}

constexpr SoftExt SoftExt::nearbyInt() const {
  if (!isFinite()) return isNan() ? quieted() : *this;
  const int e = exponent() - kExtExponentBias;
  if (e >= 63) return *this;
  if (isZero() || e < -1) return zero(negative());
  // e in [-1, 62]: the fraction holds the low 63 - e bits.
  const int fractionBits = 63 - e;
  std::uint64_t integer = fractionBits == 64 ? 0 : significand_ >> fractionBits;
  const std::uint64_t rest =
      fractionBits == 64 ? significand_ : significand_ & ((std::uint64_t(1) << fractionBits) - 1);
  const std::uint64_t half = std::uint64_t(1) << (fractionBits - 1);
  if (rest > half || (rest == half && (integer & 1) != 0)) ++integer;
  return fromInteger(negative(), integer);
}

constexpr std::int64_t SoftExt::integerValue() const {
  if (isZero()) return 0;
  const Unpacked u = unpack();
  // Below 2^63 in magnitude: the exponent is at most 62.
  // NOLINTNEXTLINE(clang-analyzer-core.UndefinedBinaryOperatorResult)
  const std::uint64_t magnitude = u.e < 0 ? 0 : u.m >> (63 - u.e);
  return negative() ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude);
}

}  // namespace orbits
