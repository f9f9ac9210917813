#include "machine/elementary.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>

namespace orbits {
namespace {

using U128 = unsigned __int128;

constexpr int kBias = kExtExponentBias;
constexpr std::uint64_t kTopBit = std::uint64_t{1} << 63;
// Below 2^-32 the arctangent and the sine round to the argument itself and
// the cosine to 1: the next term of the series is below a quarter of the
// argument's last place.
constexpr int kTinyExponent = kBias - 32;

thread_local std::uint64_t slowCount = 0;

// ---------------------------------------------------------------------------
// Wide unsigned fixed point: N 64-bit limbs (least significant first), the
// value in units of 2^-F, F = 64 N - 4 (four integer bits).

template <int N>
struct Wide {
  static constexpr int kFraction = 64 * N - 4;
  std::array<std::uint64_t, N> w{};

  static Wide one() {
    Wide r;
    r.w[N - 1] = std::uint64_t{1} << 60;
    return r;
  }
  // An integer times 2^-shift (shift <= kFraction).
  static Wide scaled(std::uint64_t value, int shift) {
    Wide r;
    r.w[0] = value;
    return r.shiftedLeft(kFraction - shift);
  }
  bool isZero() const {
    for (std::uint64_t limb : w)
      if (limb != 0) return false;
    return true;
  }
  Wide shiftedLeft(int bits) const {
    Wide r;
    const int limbs = bits / 64, rest = bits % 64;
    for (int j = N - 1; j >= limbs; --j) {
      std::uint64_t v = w[static_cast<std::size_t>(j - limbs)] << rest;
      if (rest != 0 && j - limbs - 1 >= 0)
        v |= w[static_cast<std::size_t>(j - limbs - 1)] >> (64 - rest);
      r.w[static_cast<std::size_t>(j)] = v;
    }
    return r;
  }
  Wide shiftedRight(int bits) const {
    Wide r;
    const int limbs = bits / 64, rest = bits % 64;
    for (int j = 0; j + limbs < N; ++j) {
      std::uint64_t v = w[static_cast<std::size_t>(j + limbs)] >> rest;
      if (rest != 0 && j + limbs + 1 < N)
        v |= w[static_cast<std::size_t>(j + limbs + 1)] << (64 - rest);
      r.w[static_cast<std::size_t>(j)] = v;
    }
    return r;
  }
  // The highest set bit (-1 for zero).
  int topBit() const {
    for (int j = N - 1; j >= 0; --j)
      if (w[static_cast<std::size_t>(j)] != 0)
        return 64 * j + 63 - std::countl_zero(w[static_cast<std::size_t>(j)]);
    return -1;
  }
  bool bit(int n) const {
    return n >= 0 && ((w[static_cast<std::size_t>(n / 64)] >> (n % 64)) & 1) != 0;
  }
  // Whether any bit below n is set.
  bool anyBelow(int n) const {
    for (int j = 0; j < N && 64 * j < n; ++j) {
      const int take = n - 64 * j;
      const std::uint64_t mask = take >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << take) - 1;
      if ((w[static_cast<std::size_t>(j)] & mask) != 0) return true;
    }
    return false;
  }
  // The 64 bits from bit n up (n may be negative: zeros come in below).
  std::uint64_t bitsFrom(int n) const {
    if (n >= 0) return shiftedRight(n).w[0];
    return w[0] << -n;
  }
};

template <int N>
bool operator<(const Wide<N>& a, const Wide<N>& b) {
  for (int j = N - 1; j >= 0; --j)
    if (a.w[static_cast<std::size_t>(j)] != b.w[static_cast<std::size_t>(j)])
      return a.w[static_cast<std::size_t>(j)] < b.w[static_cast<std::size_t>(j)];
  return false;
}

template <int N>
Wide<N> operator+(const Wide<N>& a, const Wide<N>& b) {
  Wide<N> r;
  std::uint64_t carry = 0;
  for (std::size_t j = 0; j < N; ++j) {
    const U128 s = U128{a.w[j]} + b.w[j] + carry;
    r.w[j] = static_cast<std::uint64_t>(s);
    carry = static_cast<std::uint64_t>(s >> 64);
  }
  return r;
}

// a - b for a >= b.
template <int N>
Wide<N> operator-(const Wide<N>& a, const Wide<N>& b) {
  Wide<N> r;
  std::uint64_t borrow = 0;
  for (std::size_t j = 0; j < N; ++j) {
    const std::uint64_t d = a.w[j] - b.w[j];
    const std::uint64_t out = (a.w[j] < b.w[j]) || (d < borrow) ? 1 : 0;
    r.w[j] = d - borrow;
    borrow = out;
  }
  return r;
}

// The product, truncated to units of 2^-F (an error below one unit).
template <int N>
Wide<N> operator*(const Wide<N>& a, const Wide<N>& b) {
  std::array<std::uint64_t, 2 * N> p{};
  for (std::size_t i = 0; i < N; ++i) {
    std::uint64_t carry = 0;
    for (std::size_t j = 0; j < N; ++j) {
      const U128 t = U128{a.w[i]} * b.w[j] + p[i + j] + carry;
      p[i + j] = static_cast<std::uint64_t>(t);
      carry = static_cast<std::uint64_t>(t >> 64);
    }
    p[i + N] = carry;
  }
  // Shift right by F = 64 (N - 1) + 60.
  Wide<N> r;
  for (std::size_t j = 0; j < N; ++j) r.w[j] = (p[j + N - 1] >> 60) | (p[j + N] << 4);
  return r;
}

// a / k, truncated.
template <int N>
Wide<N> divSmall(const Wide<N>& a, std::uint64_t k) {
  Wide<N> r;
  U128 rest = 0;
  for (int j = N - 1; j >= 0; --j) {
    const U128 cur = (rest << 64) | a.w[static_cast<std::size_t>(j)];
    r.w[static_cast<std::size_t>(j)] = static_cast<std::uint64_t>(cur / k);
    rest = cur % k;
  }
  return r;
}

// a / b in units of 2^-F, truncated (exact to the unit below), for b > 0
// and a / b < 16: restoring division, one bit of a 2^F at a time.
template <int N>
Wide<N> operator/(const Wide<N>& a, const Wide<N>& b) {
  std::array<std::uint64_t, N + 1> rest{}, divisor{};
  for (std::size_t j = 0; j < N; ++j) divisor[j] = b.w[j];
  Wide<N> q;
  for (int n = 64 * N + Wide<N>::kFraction - 1; n >= 0; --n) {
    // rest = 2 rest + the next bit of a 2^F
    const int source = n - Wide<N>::kFraction;
    std::uint64_t in = source >= 0 && a.bit(source) ? 1 : 0;
    for (std::size_t j = 0; j <= N; ++j) {
      const std::uint64_t out = rest[j] >> 63;
      rest[j] = (rest[j] << 1) | in;
      in = out;
    }
    bool fits = true;
    for (int j = N; j >= 0; --j) {
      const std::size_t k = static_cast<std::size_t>(j);
      if (rest[k] != divisor[k]) {
        fits = rest[k] > divisor[k];
        break;
      }
    }
    if (!fits) continue;
    std::uint64_t borrow = 0;
    for (std::size_t j = 0; j <= N; ++j) {
      const std::uint64_t d = rest[j] - divisor[j];
      const std::uint64_t out = (rest[j] < divisor[j]) || (d < borrow) ? 1 : 0;
      rest[j] = d - borrow;
      borrow = out;
    }
    if (n < 64 * N) q.w[static_cast<std::size_t>(n / 64)] |= std::uint64_t{1} << (n % 64);
  }
  return q;
}

// A value and a bound on its error, in units of 2^-F.
template <int N>
struct Approx {
  Wide<N> v;  // the magnitude
  std::uint64_t err = 0;
  bool negative = false;
};

// An extended value (2^-32 <= x < 16) in fixed point, exactly.
template <int N>
Wide<N> wideOf(ExtParts x) {
  const int e = x.exponent - kBias;  // x = significand 2^(e - 63)
  Wide<N> r;
  r.w[0] = x.significand;
  return r.shiftedLeft(e - 63 + Wide<N>::kFraction);
}

// A positive value rounded to the nearest extended value.
template <int N>
ExtParts roundWide(const Wide<N>& v) {
  const int top = v.topBit();
  ExtParts r;
  if (top < 0) return r;
  const int low = top - 63;
  std::uint64_t sig = v.bitsFrom(low);
  int e = top - Wide<N>::kFraction;
  if (v.bit(low - 1) && (v.anyBelow(low - 1) || (sig & 1) != 0)) {
    if (++sig == 0) sig = kTopBit, ++e;
  }
  r.exponent = static_cast<std::uint16_t>(e + kBias);
  r.significand = sig;
  return r;
}

// Whether every value within the bound rounds to the same extended value.
template <int N>
bool decide(const Approx<N>& a, ExtParts& out) {
  const Wide<N> err = Wide<N>::scaled(a.err, Wide<N>::kFraction);
  if (a.v < err) return false;
  ExtParts lo = roundWide(a.v - err);
  if (!(lo == roundWide(a.v + err))) return false;
  lo.negative = a.negative;
  out = lo;
  return true;
}

// atan s for 0 <= s <= 1/2 (s with its own error): s - s^3/3 + s^5/5 ...
template <int N>
Approx<N> atanSeries(const Approx<N>& s) {
  const Wide<N> s2 = s.v * s.v;
  Wide<N> power = s.v, pos = s.v, neg;
  std::uint64_t terms = 0;
  for (std::uint64_t k = 1;; ++k) {
    power = power * s2;
    if (power.isZero()) break;
    const Wide<N> term = divSmall(power, 2 * k + 1);
    if (k % 2 == 1) neg = neg + term;
    else pos = pos + term;
    ++terms;
  }
  // Each power is off by at most 1.5 units (s^2 <= 1/4 shrinks the error it
  // inherits), each term by 2.5; the terms left out sum to below 2 units.
  return {pos - neg, 3 * terms + 4 + s.err};
}

template <int N>
struct AtanConstants {
  Approx<N> atanHalf, halfPi;
  AtanConstants() {
    const Wide<N> one = Wide<N>::one();
    atanHalf = atanSeries(Approx<N>{one.shiftedRight(1), 0});
    const Approx<N> atanThird = atanSeries(Approx<N>{divSmall(one, 3), 1});
    // pi/4 = atan(1/2) + atan(1/3)
    halfPi = {(atanHalf.v + atanThird.v).shiftedLeft(1), 2 * (atanHalf.err + atanThird.err)};
  }
};

template <int N>
const AtanConstants<N>& atanConstants() {
  static const AtanConstants<N> constants;
  return constants;
}

// atan t for 0 <= t <= 1: past 1/2, atan t = atan(1/2) + atan((2t - 1) / (2 + t)).
template <int N>
Approx<N> atanUpToOne(const Approx<N>& t) {
  const Wide<N> one = Wide<N>::one(), half = one.shiftedRight(1);
  if (!(half < t.v)) return atanSeries(t);
  const Wide<N> two = one.shiftedLeft(1);
  // The quotient's slope is at most 5/4: its error is the division's unit
  // and 5/4 of t's.
  const Approx<N> s{(t.v.shiftedLeft(1) - one) / (two + t.v), 4 + 2 * t.err};
  const Approx<N> a = atanSeries(s);
  const AtanConstants<N>& c = atanConstants<N>();
  return {c.atanHalf.v + a.v, c.atanHalf.err + a.err};
}

// atan x for x >= 2^-32 (infinity included).
template <int N>
Approx<N> slowAtan(ExtParts x) {
  const int e = x.exponent - kBias;
  if (e < 0 || (e == 0 && x.significand == kTopBit)) return atanUpToOne(Approx<N>{wideOf<N>(x), 0});
  // atan x = pi/2 - atan(1/x); 1/x = (2^63 / significand) 2^-e.
  Approx<N> t{Wide<N>{}, 1};
  if (x.exponent != kExtExponentMax && e < 64 * N) {
    Wide<N> m;
    m.w[0] = x.significand;
    t.v = (Wide<N>::one() / m.shiftedLeft(Wide<N>::kFraction - 63)).shiftedRight(e);
    t.err = 4;
  }
  const Approx<N> a = atanUpToOne(t);
  const AtanConstants<N>& c = atanConstants<N>();
  return {c.halfPi.v - a.v, c.halfPi.err + a.err};
}

// sin x and cos x for 0 <= x < 2 (x exact): the plain series, the even and
// the odd terms summed apart.
template <int N>
void slowSinCos(const Wide<N>& x, Approx<N>& sine, Approx<N>& cosine) {
  const Wide<N> x2 = x * x;
  for (int f = 0; f < 2; ++f) {
    const bool isSine = f == 0;
    Wide<N> term = isSine ? x : Wide<N>::one();
    Wide<N> pos = term, neg;
    std::uint64_t steps = 0;
    for (std::uint64_t k = 1;; ++k) {
      const std::uint64_t n = 2 * k + (isSine ? 1 : 0);
      term = divSmall(term * x2, n * (n - 1));
      if (term.isZero()) break;
      if (k % 2 == 1) neg = neg + term;
      else pos = pos + term;
      ++steps;
    }
    // Each step adds three units of error and shrinks the inherited error
    // (after the first cosine term, by a third at least): every term is off
    // by less than 5 units, and the terms left out sum to below 10.
    Approx<N> r;
    r.err = 8 * (steps + 2);
    r.negative = pos < neg;  // a cosine past pi/2
    r.v = r.negative ? neg - pos : pos - neg;
    (isSine ? sine : cosine) = r;
  }
}

ExtParts negated(ExtParts x) {
  x.negative = !x.negative;
  return x;
}

ExtParts defaultNaN() { return ExtParts{true, kExtExponentMax, 0xC000000000000000u}; }

bool isNaN(ExtParts x) { return x.exponent == kExtExponentMax && (x.significand << 1) != 0; }

// An encoding no arithmetic produces: a nonzero exponent without the integer
// bit (the x87 takes it for an invalid operand).
bool isUnnormal(ExtParts x) { return x.exponent != 0 && (x.significand & kTopBit) == 0; }

ExtParts quieted(ExtParts x) {
  x.significand |= std::uint64_t{1} << 62;
  return x;
}

template <int N>
bool tryAtan(ExtParts x, ExtParts& out) {
  return decide(slowAtan<N>(x), out);
}

// |x| with 2^-32 <= |x|.
ExtParts slowAtanMagnitude(ExtParts x) {
  ++slowCount;
  ExtParts r;
  if (tryAtan<4>(x, r) || tryAtan<8>(x, r) || tryAtan<16>(x, r)) return r;
  return roundWide(slowAtan<16>(x).v);  // no argument comes this close
}

template <int N>
bool trySinCos(ExtParts x, ExtParts& sine, ExtParts& cosine) {
  Approx<N> s, c;
  slowSinCos(wideOf<N>(x), s, c);
  return decide(s, sine) && decide(c, cosine);
}

void slowSinCosMagnitude(ExtParts x, ExtParts& sine, ExtParts& cosine) {
  ++slowCount;
  if (trySinCos<4>(x, sine, cosine) || trySinCos<8>(x, sine, cosine) ||
      trySinCos<16>(x, sine, cosine))
    return;
  Approx<16> s, c;
  slowSinCos(wideOf<16>(x), s, c);
  sine = roundWide(s.v);
  cosine = roundWide(c.v);
  cosine.negative = c.negative;
}

// ---------------------------------------------------------------------------
// The quick evaluation: unsigned 128-bit fixed point in units of 2^-127.

constexpr U128 kOne = U128{1} << 127;

// The product of two values whose product is below 2, truncated.
U128 mul(U128 a, U128 b) {
  const std::uint64_t a0 = static_cast<std::uint64_t>(a), a1 = static_cast<std::uint64_t>(a >> 64);
  const std::uint64_t b0 = static_cast<std::uint64_t>(b), b1 = static_cast<std::uint64_t>(b >> 64);
  const U128 p00 = U128{a0} * b0, p01 = U128{a0} * b1, p10 = U128{a1} * b0, p11 = U128{a1} * b1;
  const U128 mid = (p00 >> 64) + static_cast<std::uint64_t>(p01) + static_cast<std::uint64_t>(p10);
  const U128 hi = p11 + (p01 >> 64) + (p10 >> 64) + (mid >> 64);
  return (hi << 1) | (static_cast<std::uint64_t>(mid) >> 63);
}

// 1/d for 1 <= d < 2 (d in [2^127, 2^128)), off by at most 3 units: a
// double seed good to 2^-51, then two Newton steps.
U128 reciprocal(U128 d) {
  const double top = static_cast<double>(static_cast<std::uint64_t>(d >> 65));  // d 2^62
  const double seed = 0x1p62 / top;                                             // in (1/2, 1]
  U128 y = U128{static_cast<std::uint64_t>(seed * 0x1p63)} << 64;
  for (int step = 0; step < 2; ++step) {
    const U128 p = mul(d, y);
    y = p <= kOne ? y + mul(y, kOne - p) : y - mul(y, p - kOne);
  }
  return y;
}

U128 toQuick(const Wide<4>& v) {
  const Wide<4> q = v.shiftedRight(Wide<4>::kFraction - 127);
  return (U128{q.w[1]} << 64) | q.w[0];
}

Wide<4> fromQuick(U128 v) {
  Wide<4> r;
  r.w[0] = static_cast<std::uint64_t>(v);
  r.w[1] = static_cast<std::uint64_t>(v >> 64);
  return r.shiftedLeft(Wide<4>::kFraction - 127);
}

// The tables, each entry within one unit and a little (from the wide series).
struct QuickTables {
  static constexpr int kAtanSteps = 256;  // atan(i / 256), 0 <= i <= 256
  static constexpr int kSinSteps = 128;   // sin(i / 128), cos(i / 128), 0 <= i < 256
  std::array<U128, kAtanSteps + 1> atan{};
  std::array<U128, 2 * kSinSteps> sin{}, cos{};
  std::array<U128, 8> atanCoeff{};  // 1 / (2k + 1)
  std::array<U128, 7> sinCoeff{};   // 1 / (2k + 1)!
  std::array<U128, 7> cosCoeff{};   // 1 / (2k)!
  U128 halfPi = 0;
  std::size_t lastPositiveCos = 0;  // past it the cosine is negative

  QuickTables() {
    for (int i = 0; i <= kAtanSteps; ++i)
      atan[static_cast<std::size_t>(i)] =
          toQuick(atanUpToOne(Approx<4>{Wide<4>::scaled(static_cast<std::uint64_t>(i), 8), 0}).v);
    for (int i = 0; i < 2 * kSinSteps; ++i) {
      Approx<4> s, c;
      slowSinCos(Wide<4>::scaled(static_cast<std::uint64_t>(i), 7), s, c);
      sin[static_cast<std::size_t>(i)] = toQuick(s.v);
      cos[static_cast<std::size_t>(i)] = toQuick(c.v);
      if (!c.negative) lastPositiveCos = static_cast<std::size_t>(i);
    }
    const Wide<4> one = Wide<4>::one();
    for (std::size_t k = 0; k < atanCoeff.size(); ++k)
      atanCoeff[k] = toQuick(divSmall(one, 2 * k + 1));
    Wide<4> factorial = one;  // 1 / n!
    for (std::uint64_t n = 0; n <= 13; ++n) {
      if (n > 0) factorial = divSmall(factorial, n);
      (n % 2 == 0 ? cosCoeff : sinCoeff)[static_cast<std::size_t>(n / 2)] = toQuick(factorial);
    }
    halfPi = toQuick(atanConstants<4>().halfPi.v);
  }
};

const QuickTables& quickTables() {
  static const QuickTables tables;
  return tables;
}

// A value of at least 2^-62 rounded to the nearest extended value.
ExtParts roundQuick(U128 v) {
  const std::uint64_t hi = static_cast<std::uint64_t>(v >> 64);
  const int top = 127 - std::countl_zero(hi);
  const int low = top - 63;
  std::uint64_t sig = static_cast<std::uint64_t>(v >> low);
  // Its caller passes at least 2^65, so low is at least 2.
  // NOLINTNEXTLINE(clang-analyzer-core.UndefinedBinaryOperatorResult)
  const U128 below = v & ((U128{1} << low) - 1), half = U128{1} << (low - 1);
  int e = top - 127;
  if (below > half || (below == half && (sig & 1) != 0)) {
    if (++sig == 0) sig = kTopBit, ++e;
  }
  return ExtParts{false, static_cast<std::uint16_t>(e + kBias), sig};
}

// A quick value with its bound decides when both ends round alike.
bool quickDecide(U128 v, U128 err, ExtParts& out) {
  if (v < (U128{1} << 65) + err) return false;
  const ExtParts lo = roundQuick(v - err);
  if (!(lo == roundQuick(v + err))) return false;
  out = lo;
  return true;
}

// Error bounds of the quick values, in units of 2^-127.  The analysis gives
// below 12 for the arctangent and below 8 for the sine and cosine.
constexpr U128 kQuickAtanBound = 32;
constexpr U128 kQuickSinCosBound = 16;

// atan x for x >= 2^-32 (infinity included): atan t = atan c + atan delta,
// delta = (t - c) / (1 + t c), with t = x, or t = 1/x and the result
// pi/2 - atan t past 1, and c = i/256 the table point just below t.
U128 quickAtanValue(ExtParts x) {
  const QuickTables& q = quickTables();
  const int e = x.exponent - kBias;
  const std::uint64_t m = x.significand;
  const bool beyondOne = !(e < 0 || (e == 0 && m == kTopBit));
  std::uint64_t i = 0;
  U128 delta = 0;  // below 2^-8
  if (!beyondOne) {
    const U128 t = U128{m} << (e + 64);  // exact
    i = static_cast<std::uint64_t>(t >> 119);
    delta = t & ((U128{1} << 119) - 1);
    if (i != 0 && delta != 0) delta = mul(delta, reciprocal(kOne + mul(t, U128{i} << 119)));
  } else if (e >= 8) {
    // 1/x < 2^-8, within 4 units: c = 0 and delta = 1/x.
    if (x.exponent != kExtExponentMax && e < 128) delta = reciprocal(U128{m} << 64) >> e;
  } else {
    // delta = (1 - c x) / (x + c) for c = floor(256 / x) / 256, both terms
    // taken 2^-e (and the one division) exactly.  c x <= 1 is i m <= 2^(71 - e).
    const U128 limit = U128{1} << (71 - e);
    i = static_cast<std::uint64_t>(std::ldexp(1.0, 71 - e) / static_cast<double>(m));
    while (U128{i} * m > limit) --i;
    while (U128{i + 1} * m <= limit) ++i;
    U128 numerator = (U128{1} << (127 - e)) - ((U128{i} * m) << 56);
    U128 denominator = (U128{m} << 63) + (U128{i} << (118 - e));  // (x + c) 2^-(e + 1)
    if (denominator < kOne) denominator <<= 1;
    else numerator >>= 1;  // half a unit lost
    delta = mul(numerator, reciprocal(denominator));
  }
  U128 v = q.atan[static_cast<std::size_t>(i)];
  if (delta != 0) {
    const U128 d2 = mul(delta, delta);
    U128 p = q.atanCoeff[7];
    for (int k = 6; k >= 0; --k) p = q.atanCoeff[static_cast<std::size_t>(k)] - mul(d2, p);
    v += mul(delta, p);
  }
  return beyondOne ? q.halfPi - v : v;
}

bool quickAtan(ExtParts x, ExtParts& out) {
  return quickDecide(quickAtanValue(x), kQuickAtanBound, out);
}

// sin x and |cos x| for 2^-32 <= x < 2, unless x lies past the last table
// point with a positive cosine.
struct QuickSinCos {
  U128 sine = 0, cosine = 0;
  bool negativeCosine = false;
};
bool quickSinCosValues(ExtParts x, QuickSinCos& out) {
  const QuickTables& q = quickTables();
  const int e = x.exponent - kBias;
  const U128 t = U128{x.significand} << (e + 64);  // exact
  // sin(a + r), cos(a + r) with a = i/128 and 0 <= r < 2^-7.
  const std::size_t i = static_cast<std::size_t>(t >> 120);
  if (i > q.lastPositiveCos) return false;
  const U128 r = t & ((U128{1} << 120) - 1);
  const U128 r2 = mul(r, r);
  U128 ps = q.sinCoeff[6], pc = q.cosCoeff[6];
  for (int k = 5; k >= 0; --k) {
    ps = q.sinCoeff[static_cast<std::size_t>(k)] - mul(r2, ps);
    pc = q.cosCoeff[static_cast<std::size_t>(k)] - mul(r2, pc);
  }
  const U128 sr = mul(r, ps), cr = pc;
  const U128 sinValue = mul(q.sin[i], cr) + mul(q.cos[i], sr);
  const U128 cosPlus = mul(q.cos[i], cr), cosMinus = mul(q.sin[i], sr);
  out.sine = sinValue;
  out.negativeCosine = cosPlus < cosMinus;
  out.cosine = out.negativeCosine ? cosMinus - cosPlus : cosPlus - cosMinus;
  return true;
}

bool quickSinCos(ExtParts x, ExtParts& sine, ExtParts& cosine) {
  QuickSinCos v;
  if (!quickSinCosValues(x, v) || !quickDecide(v.sine, kQuickSinCosBound, sine) ||
      !quickDecide(v.cosine, kQuickSinCosBound, cosine))
    return false;
  cosine.negative = v.negativeCosine;
  return true;
}

// |quick - wide| in units of 2^-127 (signs taken into account).
double gapOf(U128 quick, bool quickNegative, const Approx<4>& wide) {
  const Wide<4> q = fromQuick(quick);
  Wide<4> d;
  if (quickNegative == wide.negative) d = q < wide.v ? wide.v - q : q - wide.v;
  else d = q + wide.v;
  const Wide<4> units = d.shiftedRight(Wide<4>::kFraction - 127 - 32);
  return static_cast<double>(units.w[0]) * 0x1p-32 + static_cast<double>(units.w[1]) * 0x1p32;
}

}  // namespace

ExtParts atanParts(ExtParts x) {
  if (isNaN(x)) return quieted(x);
  if (isUnnormal(x)) return defaultNaN();
  if (x.exponent < kTinyExponent) return x;
  const bool negative = x.negative;
  x.negative = false;
  ExtParts r;
  if (!quickAtan(x, r)) r = slowAtanMagnitude(x);
  return negative ? negated(r) : r;
}

void sinCosParts(ExtParts x, ExtParts& sine, ExtParts& cosine) {
  if (isNaN(x)) {
    sine = cosine = quieted(x);
    return;
  }
  if (isUnnormal(x)) {
    sine = cosine = defaultNaN();
    return;
  }
  if (x.exponent < kTinyExponent) {
    sine = x;
    cosine = ExtParts{false, static_cast<std::uint16_t>(kBias), kTopBit};
    return;
  }
  if (x.exponent >= kBias + 1) {
    // 2 and beyond (only stored angles, within [0, pi/2], are ever given).
    sine = cosine = defaultNaN();
    return;
  }
  const bool negative = x.negative;
  x.negative = false;
  if (!quickSinCos(x, sine, cosine)) slowSinCosMagnitude(x, sine, cosine);
  if (negative) sine = negated(sine);
}

namespace elementary_detail {

ExtParts slowAtanParts(ExtParts x) {
  if (isNaN(x)) return quieted(x);
  if (x.exponent < kTinyExponent) return x;
  const bool negative = x.negative;
  x.negative = false;
  const ExtParts r = slowAtanMagnitude(x);
  return negative ? negated(r) : r;
}

void slowSinCosParts(ExtParts x, ExtParts& sine, ExtParts& cosine) {
  const bool negative = x.negative;
  x.negative = false;
  slowSinCosMagnitude(x, sine, cosine);
  if (negative) sine = negated(sine);
}

std::uint64_t slowEvaluations() { return slowCount; }

double quickAtanGap(ExtParts x) {
  x.negative = false;
  return gapOf(quickAtanValue(x), false, slowAtan<4>(x));
}

bool quickSinCosGaps(ExtParts x, double& sineGap, double& cosineGap) {
  QuickSinCos v;
  if (!quickSinCosValues(x, v)) return false;
  Approx<4> s, c;
  slowSinCos(wideOf<4>(x), s, c);
  sineGap = gapOf(v.sine, false, s);
  cosineGap = gapOf(v.cosine, v.negativeCosine, c);
  return true;
}

// |wide - wider| over the wide bound (both in units of the wide value).
template <int N>
double wideRatio(const Approx<N>& a, const Approx<2 * N>& b) {
  const Wide<2 * N> widened = [&] {
    Wide<2 * N> r;
    for (std::size_t j = 0; j < N; ++j) r.w[j] = a.v.w[j];
    return r.shiftedLeft(Wide<2 * N>::kFraction - Wide<N>::kFraction);
  }();
  Wide<2 * N> d = widened < b.v ? b.v - widened : widened - b.v;
  if (a.negative != b.negative) d = widened + b.v;
  const Wide<2 * N> units = d.shiftedRight(Wide<2 * N>::kFraction - Wide<N>::kFraction - 16);
  return (static_cast<double>(units.w[0]) * 0x1p-16 + static_cast<double>(units.w[1]) * 0x1p48) /
         static_cast<double>(a.err);
}

double wideGapRatio(ExtParts x) {
  x.negative = false;
  double worst = wideRatio(slowAtan<4>(x), slowAtan<8>(x));
  if (x.exponent < kBias + 1 && x.exponent >= kTinyExponent) {
    Approx<4> s4, c4;
    Approx<8> s8, c8;
    slowSinCos(wideOf<4>(x), s4, c4);
    slowSinCos(wideOf<8>(x), s8, c8);
    worst = std::max({worst, wideRatio(s4, s8), wideRatio(c4, c8)});
  }
  return worst;
}

double quickAtanBound() { return static_cast<double>(kQuickAtanBound); }
double quickSinCosBound() { return static_cast<double>(kQuickSinCosBound); }

}  // namespace elementary_detail

}  // namespace orbits
