// The elementary functions one call at a time: the correctly rounded ones
// (quick evaluation, and the wide one alone), beside the C library's.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "machine/elementary.h"
#include "machine/numeric.h"

namespace {

using orbits::ExtParts;

// Arguments like the program's: quotients of singles, and stored angles.
std::vector<ExtParts> quotients() {
  std::mt19937_64 rng(1);
  std::uniform_real_distribution<float> c(-6e12f, 6e12f);
  std::vector<ExtParts> out;
  for (int n = 0; n < 4096; ++n) out.push_back(orbits::partsOf(orbits::Ext(c(rng)) / c(rng)));
  return out;
}
std::vector<ExtParts> angles() {
  std::mt19937_64 rng(2);
  std::uniform_real_distribution<float> a(0.0f, 1.5707964f);
  std::vector<ExtParts> out;
  for (int n = 0; n < 4096; ++n) out.push_back(orbits::partsOf(orbits::Ext(a(rng))));
  return out;
}

template <typename F>
void run(benchmark::State& state, const std::vector<ExtParts>& args, F f) {
  std::size_t i = 0;
  for (auto _ : state) {
    f(args[i]);
    i = (i + 1) % args.size();
  }
}

void BM_Atan(benchmark::State& s) {
  run(s, quotients(), [](ExtParts x) { benchmark::DoNotOptimize(orbits::atanParts(x)); });
}
void BM_AtanWide(benchmark::State& s) {
  run(s, quotients(),
      [](ExtParts x) { benchmark::DoNotOptimize(orbits::elementary_detail::slowAtanParts(x)); });
}
void BM_Atanl(benchmark::State& s) {
  run(s, quotients(), [](ExtParts x) {
    benchmark::DoNotOptimize(atanl(orbits::hardwareExt(orbits::fromParts(x))));
  });
}
void BM_SinCos(benchmark::State& s) {
  run(s, angles(), [](ExtParts x) {
    ExtParts sine, cosine;
    orbits::sinCosParts(x, sine, cosine);
    benchmark::DoNotOptimize(sine);
    benchmark::DoNotOptimize(cosine);
  });
}
void BM_SinCosWide(benchmark::State& s) {
  run(s, angles(), [](ExtParts x) {
    ExtParts sine, cosine;
    orbits::elementary_detail::slowSinCosParts(x, sine, cosine);
    benchmark::DoNotOptimize(sine);
    benchmark::DoNotOptimize(cosine);
  });
}
void BM_Sincosl(benchmark::State& s) {
  run(s, angles(), [](ExtParts x) {
    long double sine, cosine;
    sincosl(orbits::hardwareExt(orbits::fromParts(x)), &sine, &cosine);
    benchmark::DoNotOptimize(sine);
    benchmark::DoNotOptimize(cosine);
  });
}

BENCHMARK(BM_Atan);
BENCHMARK(BM_AtanWide);
BENCHMARK(BM_Atanl);
BENCHMARK(BM_SinCos);
BENCHMARK(BM_SinCosWide);
BENCHMARK(BM_Sincosl);

}  // namespace
