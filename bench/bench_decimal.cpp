// The decimal conversions of extended values: the project's exact ones
// against the C library's (printf's "%.15Le", strtold) and, for the widened
// singles the program prints most, the shortest double conversion.
#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

#include "machine/ext_decimal.h"

namespace {

using orbits::ExtParts;

// Widened singles of the sizes the program prints, and extended values of
// any size, with their parts.
std::vector<float> singles() {
  std::mt19937 random(1);
  std::uniform_real_distribution<float> exponent(-20, 30);
  std::vector<float> v(4096);
  for (float& f : v) f = std::pow(10.0f, exponent(random)) * (random() % 2 ? 1 : -1);
  return v;
}
std::vector<ExtParts> partsOf(const std::vector<float>& v) {
  std::vector<ExtParts> parts;
  for (float f : v) {
    int e = 0;
    const double m = std::frexp(static_cast<double>(f), &e);
    parts.push_back({f < 0, static_cast<std::uint16_t>(e - 1 + orbits::kExtExponentBias),
                     static_cast<std::uint64_t>(std::ldexp(std::fabs(m), 64))});
  }
  return parts;
}

void BM_Decimal16Single(benchmark::State& state) {
  const auto parts = partsOf(singles());
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(orbits::decimal16(parts[i++ % parts.size()]));
}
BENCHMARK(BM_Decimal16Single);

void BM_ToCharsSingle(benchmark::State& state) {
#if defined(__cpp_lib_to_chars)
  const auto v = singles();
  std::size_t i = 0;
  char text[64];
  for (auto _ : state) {
    benchmark::DoNotOptimize(std::to_chars(text, text + sizeof text,
                                           static_cast<double>(v[i++ % v.size()]),
                                           std::chars_format::scientific, 15));
  }
#else
  state.SkipWithError("no floating to_chars");
#endif
}
BENCHMARK(BM_ToCharsSingle);

#if defined(__x86_64__) || defined(__i386__)
void BM_PrintfExtendedSingle(benchmark::State& state) {
  const auto v = singles();
  std::size_t i = 0;
  char text[64];
  for (auto _ : state) {
    std::snprintf(text, sizeof text, "%.15Le", static_cast<long double>(v[i++ % v.size()]));
    benchmark::DoNotOptimize(text);
  }
}
BENCHMARK(BM_PrintfExtendedSingle);
#endif

// Typed numbers: up to 18 digits and an exponent.
struct Typed {
  std::uint64_t mantissa;
  long exponent;
  char text[40];
};
std::vector<Typed> typed() {
  std::mt19937_64 random(2);
  std::vector<Typed> v(4096);
  for (Typed& t : v) {
    t.mantissa = random() % 1000000000000000000ULL >> (random() % 50);
    t.exponent = static_cast<long>(random() % 60) - 40;
    std::snprintf(t.text, sizeof t.text, "%llue%ld", static_cast<unsigned long long>(t.mantissa),
                  t.exponent);
  }
  return v;
}

void BM_ExtFromDecimal(benchmark::State& state) {
  const auto v = typed();
  std::size_t i = 0;
  for (auto _ : state) {
    const Typed& t = v[i++ % v.size()];
    benchmark::DoNotOptimize(orbits::extFromDecimal(t.mantissa, t.exponent, false));
  }
}
BENCHMARK(BM_ExtFromDecimal);

void BM_Strtold(benchmark::State& state) {
  const auto v = typed();
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(std::strtold(v[i++ % v.size()].text, nullptr));
}
BENCHMARK(BM_Strtold);

}  // namespace
