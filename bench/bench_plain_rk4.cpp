// The yardstick for BM_Step: the same bodies stepped by a plain
// double-precision Runge-Kutta step written the usual way (every ordered
// pair, r / |r|^3 with one square root and one division a pair, no care for
// the exactness of any stored value).  The program's exact step should cost
// no more than this inexact one.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>

#include "core/catalogue.h"
#include "core/runge_kutta.h"

namespace {

constexpr int kMax = orbits::kMaxBodies;

struct PlainRun {
  int n = 0;
  double gravConst = 0;
  double h = 0;
  std::array<double, kMax> mass{};
  // x, y, vx, vy of every body, one after the other.
  std::array<double, 4 * kMax> state{};
};

PlainRun plainCatalogueRun(int bodyCount) {
  orbits::Simulation sim;
  orbits::startUp(sim);
  sim.bodyCount = static_cast<std::int16_t>(bodyCount);
  sim.timeStep = 172800;
  orbits::prepareRun(sim);
  PlainRun run;
  run.n = bodyCount;
  run.gravConst = sim.gravConst;
  run.h = sim.timeStep;
  for (int b = 0; b < bodyCount; ++b) {
    run.mass[b] = sim.bodies.massKg[b + 1];
    run.state[4 * b] = sim.state[b + 1];
    run.state[4 * b + 1] = sim.state[kMax + b + 1];
    run.state[4 * b + 2] = sim.state[2 * kMax + b + 1];
    run.state[4 * b + 3] = sim.state[3 * kMax + b + 1];
  }
  return run;
}

using Vector = std::array<double, 4 * kMax>;

void derive(const PlainRun& run, const Vector& s, Vector& d) {
  for (int i = 0; i < run.n; ++i) {
    double ax = 0, ay = 0;
    for (int j = 0; j < run.n; ++j) {
      if (j == i) continue;
      const double dx = s[4 * j] - s[4 * i];
      const double dy = s[4 * j + 1] - s[4 * i + 1];
      const double r2 = dx * dx + dy * dy;
      const double f = run.gravConst * run.mass[j] / (r2 * std::sqrt(r2));
      ax += f * dx;
      ay += f * dy;
    }
    d[4 * i] = s[4 * i + 2];
    d[4 * i + 1] = s[4 * i + 3];
    d[4 * i + 2] = ax;
    d[4 * i + 3] = ay;
  }
}

void plainStep(PlainRun& run) {
  const int m = 4 * run.n;
  const double h = run.h;
  Vector k1, k2, k3, k4, t;
  derive(run, run.state, k1);
  for (int k = 0; k < m; ++k) t[k] = run.state[k] + h / 2 * k1[k];
  derive(run, t, k2);
  for (int k = 0; k < m; ++k) t[k] = run.state[k] + h / 2 * k2[k];
  derive(run, t, k3);
  for (int k = 0; k < m; ++k) t[k] = run.state[k] + h * k3[k];
  derive(run, t, k4);
  for (int k = 0; k < m; ++k) run.state[k] += h / 6 * (k1[k] + 2 * k2[k] + 2 * k3[k] + k4[k]);
}

void BM_StepPlainDouble(benchmark::State& state) {
  PlainRun run = plainCatalogueRun(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    plainStep(run);
    benchmark::DoNotOptimize(run.state.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
}

BENCHMARK(BM_StepPlainDouble)->Arg(2)->Arg(4)->Arg(10);

}  // namespace
