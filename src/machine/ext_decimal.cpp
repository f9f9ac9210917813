#include "machine/ext_decimal.h"

#include <algorithm>
#include <array>
#include <bit>
#include <vector>

namespace orbits {
namespace {

using u128 = unsigned __int128;

// A power of ten to 128 bits: about m × 2^e, with the top bit of m set.
struct Approx {
  u128 m;
  int e;
};

constexpr u128 kTopBit = u128{1} << 127;

// The top 128 bits of a 256-bit product, and its exponent.
constexpr Approx multiply(Approx a, Approx b) {
  const std::uint64_t a1 = static_cast<std::uint64_t>(a.m >> 64),
                      a0 = static_cast<std::uint64_t>(a.m);
  const std::uint64_t b1 = static_cast<std::uint64_t>(b.m >> 64),
                      b0 = static_cast<std::uint64_t>(b.m);
  const u128 lo = u128{a0} * b0, mid1 = u128{a0} * b1, mid2 = u128{a1} * b0;
  const u128 middle =
      (lo >> 64) + static_cast<std::uint64_t>(mid1) + static_cast<std::uint64_t>(mid2);
  u128 high = u128{a1} * b1 + (mid1 >> 64) + (mid2 >> 64) + (middle >> 64);
  int e = a.e + b.e + 128;
  if ((high & kTopBit) == 0) {
    high = high << 1 | ((middle >> 63) & 1);
    --e;
  }
  return {high, e};
}

// 10^(2^i) and 10^-(2^i) for i = 0 … 12: every exponent up to 8191.
constexpr int kPowerSteps = 13;
struct PowerTable {
  std::array<Approx, kPowerSteps> up{}, down{};
};
constexpr PowerTable makePowers() {
  PowerTable t;
  t.up[0] = {u128{10} << 124, -124};
  // 0.1 = 0.8 × 2^-3: 0xcc…cc.cc… × 2^-131, rounded up.
  t.down[0] = {~u128{0} / 5 * 4 + 1, -131};
  for (int i = 1; i < kPowerSteps; ++i) {
    t.up[i] = multiply(t.up[i - 1], t.up[i - 1]);
    t.down[i] = multiply(t.down[i - 1], t.down[i - 1]);
  }
  return t;
}
constexpr PowerTable kPowers = makePowers();

// 10^n to within a relative 2^-112 (each product truncates by at most 2^-127,
// the table's worst entry is off by under 2^-114).
Approx powerOfTen(int n) {
  const auto& table = n < 0 ? kPowers.down : kPowers.up;
  unsigned bits = static_cast<unsigned>(n < 0 ? -n : n);
  Approx r{kTopBit, -127};
  for (int i = 0; bits != 0; ++i, bits >>= 1)
    if (bits & 1) r = multiply(r, table[static_cast<std::size_t>(i)]);
  return r;
}

// The top 128 bits of m × p (m of 64 bits): p's exponent gains 64.
u128 multiplyHigh(std::uint64_t m, u128 p) {
  const u128 lo = u128{m} * static_cast<std::uint64_t>(p);
  const u128 hi = u128{m} * static_cast<std::uint64_t>(p >> 64);
  return hi + (lo >> 64);
}

// How far a result computed to 128 bits may be from the exact one, in its
// last bits, with a wide margin: a remainder that close to a half is decided
// exactly.
constexpr u128 kSlack = u128{1} << 24;

bool nearHalf(u128 remainder, u128 half) {
  const u128 distance = remainder > half ? remainder - half : half - remainder;
  return distance <= kSlack;
}

// A nonnegative integer of any size, for the exact comparisons.
class BigInteger {
 public:
  explicit BigInteger(u128 value) {
    for (; value != 0; value >>= 32) limbs_.push_back(static_cast<std::uint32_t>(value));
  }
  void multiplySmall(std::uint32_t factor) {
    std::uint64_t carry = 0;
    for (std::uint32_t& limb : limbs_) {
      carry += std::uint64_t{limb} * factor;
      limb = static_cast<std::uint32_t>(carry);
      carry >>= 32;
    }
    if (carry != 0) limbs_.push_back(static_cast<std::uint32_t>(carry));
  }
  void multiplyPowerOfFive(int n) {
    constexpr std::uint32_t kFive13 = 1220703125;  // 5^13, the largest in 32 bits
    for (; n >= 13; n -= 13) multiplySmall(kFive13);
    std::uint32_t rest = 1;
    for (; n > 0; --n) rest *= 5;
    multiplySmall(rest);
  }
  void shiftLeft(int bits) {
    if (limbs_.empty() || bits == 0) return;
    const int words = bits / 32, offset = bits % 32;
    if (offset != 0) {
      std::uint32_t carry = 0;
      for (std::uint32_t& limb : limbs_) {
        const std::uint32_t next = limb >> (32 - offset);
        limb = limb << offset | carry;
        carry = next;
      }
      if (carry != 0) limbs_.push_back(carry);
    }
    limbs_.insert(limbs_.begin(), static_cast<std::size_t>(words), 0);
  }
  friend int compare(const BigInteger& a, const BigInteger& b) {
    if (a.limbs_.size() != b.limbs_.size()) return a.limbs_.size() < b.limbs_.size() ? -1 : 1;
    for (std::size_t i = a.limbs_.size(); i-- > 0;)
      if (a.limbs_[i] != b.limbs_[i]) return a.limbs_[i] < b.limbs_[i] ? -1 : 1;
    return 0;
  }

 private:
  std::vector<std::uint32_t> limbs_;  // least significant first, no leading zero limb
};

// The sign of x × 5^x5 × 2^x2 − y × 5^y5 × 2^y2, exactly.
int compareScaled(u128 x, int x5, int x2, u128 y, int y5, int y2) {
  BigInteger a(x), b(y);
  a.multiplyPowerOfFive(x5);
  b.multiplyPowerOfFive(y5);
  const int low = std::min(x2, y2);
  a.shiftLeft(x2 - low);
  b.shiftLeft(y2 - low);
  return compare(a, b);
}

// floor(n × log10 2), give or take one; the callers correct it.
int log10OfPowerOfTwo(int n) {
  return static_cast<int>((static_cast<std::int64_t>(n) * 1292913986) >> 32);
}

constexpr std::uint64_t kTen15 = 1000000000000000ULL;
constexpr std::uint64_t kTen16 = 10 * kTen15;

}  // namespace

Decimal16 decimal16(ExtParts value) {
  // value = m × 2^k exactly, m normalised to [2^63, 2^64).
  std::uint64_t m = value.significand;
  int k = (value.exponent == 0 ? 1 : value.exponent) - kExtExponentBias - 63;
  const int zeros = std::countl_zero(m);
  m <<= zeros;
  k -= zeros;

  Decimal16 d;
  // A whole number of at most 16 digits (a counter, say) is its own digits.
  if (k < 0 && k > -64 && (m & ((std::uint64_t{1} << -k) - 1)) == 0 && (m >> -k) < kTen16) {
    std::uint64_t n = m >> -k;
    int length = 0;
    for (std::uint64_t v = n; v != 0; v /= 10) ++length;
    for (int i = length - 1; i >= 0; --i, n /= 10) d.digits[i] = static_cast<char>('0' + n % 10);
    for (int i = length; i < kDecimalDigits16; ++i) d.digits[i] = '0';
    d.exponent = length - 1;
    return d;
  }

  // q = value / 10^s rounded, with s chosen so that q has 16 digits.
  int s = log10OfPowerOfTwo(k + 63) - (kDecimalDigits16 - 1);
  int step = 0;  // the way s last moved
  std::uint64_t q = 0;
  for (;;) {
    const Approx p = powerOfTen(-s);
    const u128 x = multiplyHigh(m, p.m);
    const int shift = -(k + p.e + 64);  // 70 to 80 bits of fraction
    q = static_cast<std::uint64_t>(x >> shift);
    if ((q < kTen15 && step <= 0) || (q >= kTen16 && step >= 0)) {
      step = q < kTen15 ? -1 : 1;
      s += step;
      continue;
    }
    if (q < kTen15 || q >= kTen16) {
      // s went back and forth: the value is within 2^-112 of 10^(s + 15)
      // for the larger s, which it rounds to.
      if (step < 0) ++s;
      q = kTen15;
      break;
    }
    const u128 half = u128{1} << (shift - 1);
    const u128 remainder = x & ((half << 1) - 1);
    bool up = remainder > half;
    if (nearHalf(remainder, half)) {
      // Compare value with (q + 1/2) × 10^s = (2q + 1) × 5^s × 2^(s - 1).
      const int c = compareScaled(m, std::max(-s, 0), k, 2 * u128{q} + 1, std::max(s, 0), s - 1);
      up = c > 0 || (c == 0 && (q & 1) != 0);
    }
    if (up && ++q == kTen16) {
      q = kTen15;
      ++s;
    }
    break;
  }
  for (int i = kDecimalDigits16 - 1; i >= 0; --i, q /= 10)
    d.digits[i] = static_cast<char>('0' + q % 10);
  d.exponent = s + kDecimalDigits16 - 1;
  return d;
}

ExtParts extFromDecimal(std::uint64_t mantissa, long exponent, bool negative) {
  ExtParts r;
  r.negative = negative;
  if (mantissa == 0 || exponent < -4951 - 20) return r;  // below half the least subnormal
  const ExtParts infinity{negative, kExtExponentMax, std::uint64_t{1} << 63};
  if (exponent > 4932) return infinity;  // 10^4933 is beyond the largest finite value
  const int d = static_cast<int>(exponent);

  // value ≈ x × 2^t with the top bit of x set.
  const int zeros = std::countl_zero(mantissa);
  const Approx p = powerOfTen(d);
  u128 x = multiplyHigh(mantissa << zeros, p.m);
  int t = p.e + 64 - zeros;
  if ((x & kTopBit) == 0) {
    x <<= 1;
    --t;
  }
  // The biased exponent of the top bit, and how many low bits of x the
  // significand leaves: 64, more for a subnormal.
  const int biased = 127 + t + kExtExponentBias;
  if (biased >= kExtExponentMax) return infinity;
  const int drop = biased >= 1 ? 64 : 64 + 1 - biased;

  u128 kept = drop >= 128 ? 0 : x >> drop;  // the result rounded down, in ulps
  bool up;
  if (drop < 128 && !nearHalf(x & ((u128{1} << drop) - 1), u128{1} << (drop - 1))) {
    up = ((x >> (drop - 1)) & 1) != 0;
  } else {
    // Compare value with (kept + 1/2) ulps, ulp = 2^(t + drop).
    const int c =
        compareScaled(mantissa, std::max(d, 0), d, 2 * kept + 1, std::max(-d, 0), t + drop - 1);
    up = c > 0 || (c == 0 && (kept & 1) != 0);
  }
  kept += up ? 1 : 0;
  int field = biased >= 1 ? biased : 0;
  if (kept >> 64 != 0) {  // rounded up into the next binade
    kept >>= 1;
    ++field;
  } else if (field == 0 && kept >> 63 != 0) {
    field = 1;  // a subnormal rounded up to the least normal value
  }
  if (field >= kExtExponentMax) return infinity;
  r.exponent = static_cast<std::uint16_t>(field);
  r.significand = static_cast<std::uint64_t>(kept);
  return r;
}

}  // namespace orbits
