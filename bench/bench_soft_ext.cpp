// The software extended type, one operation at a time: the time per
// operation over a table of operands of the program's kind (widened singles
// and the extended values made from them), the loads included.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "machine/soft_ext.h"

namespace {

using orbits::SoftExt;

constexpr int kOperands = 1024;

// Products and quotients of singles of the program's magnitudes, so the
// operands carry full 64-bit significands as its expressions do.
std::vector<SoftExt> operands() {
  std::mt19937 random(20261224);
  std::uniform_real_distribution<float> significand(1.0f, 2.0f);
  std::uniform_int_distribution<int> exponent(-20, 40);
  std::vector<SoftExt> out;
  for (int n = 0; n < kOperands; ++n) {
    const SoftExt a(std::ldexp(significand(random), exponent(random)));
    const SoftExt b(std::ldexp(significand(random), exponent(random)));
    out.push_back(n % 2 == 0 ? a * b : a / b);
  }
  return out;
}

template <typename Operation>
void runOperation(benchmark::State& state, Operation operation) {
  const std::vector<SoftExt> x = operands();
  for (auto _ : state) {
    for (int n = 0; n + 1 < kOperands; ++n) {
      SoftExt r = operation(x[n], x[n + 1]);
      benchmark::DoNotOptimize(r);
    }
  }
  state.SetItemsProcessed(state.iterations() * (kOperands - 1));
}

void BM_SoftAdd(benchmark::State& s) {
  runOperation(s, [](SoftExt a, SoftExt b) { return a + b; });
}
void BM_SoftSubtract(benchmark::State& s) {
  runOperation(s, [](SoftExt a, SoftExt b) { return a - b; });
}
void BM_SoftMultiply(benchmark::State& s) {
  runOperation(s, [](SoftExt a, SoftExt b) { return a * b; });
}
void BM_SoftDivide(benchmark::State& s) {
  runOperation(s, [](SoftExt a, SoftExt b) { return a / b; });
}
void BM_SoftSqrt(benchmark::State& s) {
  runOperation(s, [](SoftExt a, SoftExt) { return sqrt(a); });
}
void BM_SoftToSingle(benchmark::State& s) {
  runOperation(s, [](SoftExt a, SoftExt) { return SoftExt(a.toFloat()); });
}

BENCHMARK(BM_SoftAdd);
BENCHMARK(BM_SoftSubtract);
BENCHMARK(BM_SoftMultiply);
BENCHMARK(BM_SoftDivide);
BENCHMARK(BM_SoftSqrt);
BENCHMARK(BM_SoftToSingle);

}  // namespace
