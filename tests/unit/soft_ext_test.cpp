// links: orbits_machine
// The software extended type against the x87 itself, bit for bit, on many
// millions of operands per operation: random ones of every class, and ones
// built to land on the hard places (aligned and cancelling operands, exact
// and near ties, overflow, gradual underflow, zeros of both signs, NaNs).
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "machine/soft_ext.h"

namespace orbits {
namespace {

#if LDBL_MANT_DIG == 64

constexpr long kCasesPerOperation = 10'000'000;

struct Random {
  std::uint64_t state;
  std::uint64_t next() {  // splitmix64
    std::uint64_t z = (state += 0x9e3779b97f4a7c15u);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9u;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebu;
    return z ^ (z >> 31);
  }
  int below(int n) { return static_cast<int>(next() % static_cast<std::uint64_t>(n)); }
};

// Significands that make ties and carries: random, sparse (ties, exact
// products), runs of ones (carries), the extremes.
std::uint64_t significand(Random& r) {
  switch (r.below(6)) {
    case 0: {
      std::uint64_t m = 0;
      for (int n = r.below(4); n >= 0; --n) m |= std::uint64_t(1) << r.below(64);
      return m;
    }
    case 1: return ~std::uint64_t(0) << r.below(64);
    case 2: return (~std::uint64_t(0) >> r.below(64)) ^ (std::uint64_t(1) << r.below(64));
    case 3: return r.next() << r.below(64);
    default: return r.next();
  }
}

// The biased exponents of the interesting places: the whole range, around
// 1, the subnormals' edge, the overflow, the double's and the single's
// edges (for the conversions), small integers (for rounding).
int exponent(Random& r) {
  switch (r.below(8)) {
    case 0: return 1 + r.below(kExtExponentMax - 1);
    case 1: return r.below(140);
    case 2: return kExtExponentMax - 1 - r.below(70);
    case 3: return kExtExponentBias - 1075 + r.below(60);
    case 4: return kExtExponentBias + 1020 - r.below(60) + 60 * r.below(2) - 30;
    case 5: return kExtExponentBias - 151 + r.below(30) + 260 * r.below(2) - 3 * r.below(2);
    default: return kExtExponentBias - 70 + r.below(140);
  }
}

ExtParts value(Random& r) {
  ExtParts p;
  p.negative = (r.next() & 1) != 0;
  const int kind = r.below(64);
  if (kind == 0) return p;  // a zero
  if (kind == 1) {          // an infinity
    p.exponent = kExtExponentMax;
    p.significand = std::uint64_t(1) << 63;
    return p;
  }
  if (kind == 2) {  // a NaN, quiet or signalling
    p.exponent = kExtExponentMax;
    p.significand = std::uint64_t(1) << 63 | (r.next() >> 1) | (r.next() & 1);
    return p;
  }
  const std::uint64_t m = significand(r);
  p.exponent = static_cast<std::uint16_t>(kind < 8 ? 0 : exponent(r));
  p.significand = p.exponent == 0 ? m >> 1 : m | std::uint64_t(1) << 63;
  return p;
}

// A second operand near the first: the same or a neighbouring exponent and a
// significand that shares its top bits, for alignment and cancellation.
ExtParts partner(Random& r, ExtParts a) {
  ExtParts b = a;
  b.negative = (r.next() & 1) != 0;
  if (a.exponent == kExtExponentMax && r.below(2) == 0) return b;  // NaNs that differ in sign only
  if (r.below(2) == 0 || a.exponent == 0 || a.exponent == kExtExponentMax) return value(r);
  const int shift = r.below(3) == 0 ? r.below(130) : r.below(3);
  b.exponent = static_cast<std::uint16_t>(std::max(1, static_cast<int>(a.exponent) - shift));
  const int low = r.below(65);
  const std::uint64_t mask = low == 64 ? ~std::uint64_t(0) : (std::uint64_t(1) << low) - 1;
  b.significand = (a.significand & ~mask) | (r.next() & mask) | std::uint64_t(1) << 63;
  return b;
}

std::string show(ExtParts p) {
  char text[64];
  std::snprintf(text, sizeof text, "%c%04x:%016llx", p.negative ? '-' : '+', p.exponent,
                static_cast<unsigned long long>(p.significand));
  return text;
}

// Runs `check(random, index)` on the cases spread over threads; `check`
// gives an empty text or the first difference seen.  Returns the first
// difference and counts them.
struct Outcome {
  long differences = 0;
  std::string first;
};
Outcome runCases(std::uint64_t seed, const std::function<std::string(Random&)>& check) {
  const int threads = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
  std::vector<Outcome> outcomes(threads);
  std::vector<std::thread> workers;
  for (int t = 0; t < threads; ++t) {
    workers.emplace_back([&, t] {
      Random r{seed * 1000 + static_cast<std::uint64_t>(t)};
      for (long n = t; n < kCasesPerOperation; n += threads) {
        std::string difference = check(r);
        if (!difference.empty() && outcomes[t].differences++ == 0) outcomes[t].first = difference;
      }
    });
  }
  for (std::thread& w : workers) w.join();
  Outcome all;
  for (const Outcome& o : outcomes) {
    all.differences += o.differences;
    if (all.first.empty()) all.first = o.first;
  }
  return all;
}

std::string differ(const char* what, ExtParts a, ExtParts b, ExtParts hard, ExtParts soft) {
  if (hard == soft) return {};
  return std::string(what) + " " + show(a) + " " + show(b) + ": x87 " + show(hard) + ", soft " +
         show(soft);
}

TEST(SoftExt, ArithmeticMatchesTheX87) {
  struct Operation {
    const char* name;
    long double (*hard)(long double, long double);
    SoftExt (*soft)(SoftExt, SoftExt);
  };
  const Operation operations[] = {
      {"+", [](long double a, long double b) { return a + b; },
       [](SoftExt a, SoftExt b) { return a + b; }},
      {"-", [](long double a, long double b) { return a - b; },
       [](SoftExt a, SoftExt b) { return a - b; }},
      {"*", [](long double a, long double b) { return a * b; },
       [](SoftExt a, SoftExt b) { return a * b; }},
      {"/", [](long double a, long double b) { return a / b; },
       [](SoftExt a, SoftExt b) { return a / b; }},
      {"sqrt", [](long double a, long double) { return sqrtl(a); },
       [](SoftExt a, SoftExt) { return sqrt(a); }},
      {"neg", [](long double a, long double) { return -a; }, [](SoftExt a, SoftExt) { return -a; }},
      {"abs", [](long double a, long double) { return fabsl(a); },
       [](SoftExt a, SoftExt) { return a.abs(); }},
      {"nearbyint", [](long double a, long double) { return nearbyintl(a); },
       [](SoftExt a, SoftExt) { return a.nearbyInt(); }},
  };
  std::uint64_t seed = 1;
  for (const Operation& op : operations) {
    const Outcome o = runCases(seed++, [&](Random& r) {
      const ExtParts a = value(r), b = partner(r, a);
      return differ(op.name, a, b, partsOfX87(op.hard(x87OfParts(a), x87OfParts(b))),
                    op.soft(SoftExt::fromParts(a), SoftExt::fromParts(b)).parts());
    });
    EXPECT_EQ(o.differences, 0) << op.name << ", first: " << o.first;
  }
}

// Square roots of exact squares and of their neighbours: the results on and
// next to a representable value.
TEST(SoftExt, SquareRootsNearExactSquares) {
  const Outcome o = runCases(20, [](Random& r) {
    const std::uint64_t root = r.next() >> r.below(32) | std::uint64_t(1) << 31;
    long double square = static_cast<long double>(root) * static_cast<long double>(root);
    ExtParts a = partsOfX87(square);
    a.significand += static_cast<std::uint64_t>(r.below(3)) - 1;
    a.significand |= std::uint64_t(1) << 63;
    a.exponent = static_cast<std::uint16_t>(1 + r.below(kExtExponentMax - 1));
    return differ("sqrt", a, a, partsOfX87(sqrtl(x87OfParts(a))),
                  sqrt(SoftExt::fromParts(a)).parts());
  });
  EXPECT_EQ(o.differences, 0) << o.first;
}

TEST(SoftExt, ComparisonsMatchTheX87) {
  const Outcome o = runCases(30, [](Random& r) -> std::string {
    ExtParts a = value(r), b = r.below(4) == 0 ? a : partner(r, a);
    if (r.below(8) == 0) b.negative = !b.negative;  // the zeros of both signs among them
    const long double x = x87OfParts(a), y = x87OfParts(b);
    const SoftExt s = SoftExt::fromParts(a), t = SoftExt::fromParts(b);
    const int hard = (x < y) | (x > y) << 1 | (x <= y) << 2 | (x >= y) << 3 | (x == y) << 4;
    const int soft = (s < t) | (s > t) << 1 | (s <= t) << 2 | (s >= t) << 3 | (s == t) << 4;
    if (hard == soft) return {};
    return "compare " + show(a) + " " + show(b) + ": x87 " + std::to_string(hard) + ", soft " +
           std::to_string(soft);
  });
  EXPECT_EQ(o.differences, 0) << o.first;
}

TEST(SoftExt, ConversionsMatchTheX87) {
  struct Conversion {
    const char* name;
    std::string (*check)(Random&);
  };
  const Conversion conversions[] = {
      {"to double",
       [](Random& r) -> std::string {
         const ExtParts a = value(r);
         const double hard = static_cast<double>(x87OfParts(a));
         const double soft = SoftExt::fromParts(a).toDouble();
         if (std::memcmp(&hard, &soft, sizeof hard) == 0) return {};
         return "to double " + show(a);
       }},
      {"to single",
       [](Random& r) -> std::string {
         const ExtParts a = value(r);
         const float hard = static_cast<float>(x87OfParts(a));
         const float soft = SoftExt::fromParts(a).toFloat();
         if (std::memcmp(&hard, &soft, sizeof hard) == 0) return {};
         return "to single " + show(a);
       }},
      {"from double",
       [](Random& r) {
         std::uint64_t bits = r.next();
         if (r.below(4) == 0)
           bits &= 0x800fffffffffffffu | std::uint64_t(r.below(2)) << 62;  // subnormal or huge
         if (r.below(16) == 0) bits |= 0x7ff0000000000000u;                // NaN or infinity
         if (r.below(16) == 0) bits &= 0x8000000000000000u | (r.next() >> r.below(64) & 0xfffff);
         double d;
         std::memcpy(&d, &bits, sizeof d);
         return differ("from double", {}, {}, partsOfX87(d), SoftExt(d).parts());
       }},
      {"from single",
       [](Random& r) {
         std::uint32_t bits = static_cast<std::uint32_t>(r.next());
         if (r.below(4) == 0) bits &= 0x807fffffu;
         if (r.below(16) == 0) bits |= 0x7f800000u;
         float f;
         std::memcpy(&f, &bits, sizeof f);
         return differ("from single", {}, {}, partsOfX87(f), SoftExt(f).parts());
       }},
      {"from int",
       [](Random& r) {
         const int i = static_cast<int>(static_cast<std::uint32_t>(r.next() >> r.below(32)));
         const std::int16_t s = static_cast<std::int16_t>(r.next());
         const std::string d = differ("from int", {}, {}, partsOfX87(i), SoftExt(i).parts());
         return d.empty() ? differ("from int16", {}, {}, partsOfX87(s), SoftExt(s).parts()) : d;
       }},
      {"to integer",
       [](Random& r) -> std::string {
         ExtParts a = value(r);
         a.exponent = static_cast<std::uint16_t>(kExtExponentBias - 2 + r.below(64));
         a.significand |= std::uint64_t(1) << 63;
         const long double rounded = nearbyintl(x87OfParts(a));
         const SoftExt soft = SoftExt::fromParts(a).nearbyInt();
         if (static_cast<std::int64_t>(rounded) == soft.integerValue()) return {};
         return "to integer " + show(a);
       }},
  };
  std::uint64_t seed = 40;
  for (const Conversion& c : conversions) {
    const Outcome o = runCases(seed++, c.check);
    EXPECT_EQ(o.differences, 0) << c.name << ", first: " << o.first;
  }
}

#else

TEST(SoftExt, ArithmeticMatchesTheX87) { GTEST_SKIP() << "no x87 extended type to compare with"; }

#endif

}  // namespace
}  // namespace orbits
