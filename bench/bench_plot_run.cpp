// The whole 9-planet orbit plot (answers 9, 1, 0) for a given number of
// steps, as the headless front-end runs it: the program on this thread, the
// keys from memory, every ended row turned into the transcript's UTF-8 text.
// Between the timed runs, untimed, the same number of bare steps of the
// catalogue bodies (BM_Step/10's work), so that `times_bare_steps` compares
// the two side by side in the same minutes.  BM_PlotRunAnimated: the same
// with --animate's frames, one every 100 steps, encoded into a file.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>

#include "app/entry.h"
#include "core/catalogue.h"
#include "core/runge_kutta.h"
#include "frontends/outputs/gif_animation.h"
#include "frontends/platform/files.h"
#include "machine/cp866.h"

namespace {

using orbits::Machine;

// The answers, then the space bar after the last step.
class PlotKeys : public orbits::KeyboardPort, public orbits::RunMonitor {
 public:
  explicit PlotKeys(long steps) : steps_(steps) {
    for (const char* answer : {"9", "1", "0"}) {
      keys_.emplace_back(answer);
      keys_.emplace_back(1, orbits::keys::kEnter);
    }
  }
  bool keyWaiting() override { return !keys_.empty(); }
  std::string takeKey() override {
    std::string key = std::move(keys_.front());
    keys_.pop_front();
    return key;
  }
  bool stopRequested() override { return false; }
  bool waitForKey() override { return !keys_.empty(); }
  void afterRunStep(long step, const orbits::Simulation&) override {
    if (step == steps_) keys_.emplace_back(" ");
    stepsRun_ = step;
    if (gif && machine && step % 100 == 0) gif->addFrame(machine->screen);
  }
  orbits::GifAnimation* gif = nullptr;  // the frames' file, if any
  const Machine* machine = nullptr;
  long stepsRun() const { return stepsRun_; }

 private:
  long steps_;
  long stepsRun_ = 0;
  std::deque<std::string> keys_;
};

// What the headless transcript does with each row, without the writes.
class RowText : public orbits::ConsoleObserver {
 public:
  void lineEnded(const orbits::ScreenModel& screen, int row) override {
    orbits::appendCp866AsUtf8(pending_, screen.rowView(row));
    pending_ += '\n';
    if (pending_.size() >= (1 << 16)) {
      benchmark::DoNotOptimize(pending_.data());
      pending_.clear();
    }
  }
  void programEnding(const orbits::ScreenModel&) override {}

 private:
  std::string pending_;
};

double bareStepSeconds(long steps) {
  orbits::Simulation sim;
  orbits::startUp(sim);
  sim.bodyCount = 10;
  sim.timeStep = 172800;
  orbits::prepareRun(sim);
  const auto start = std::chrono::steady_clock::now();
  for (long n = 0; n < steps; ++n) {
    orbits::stepRungeKutta(sim);
    benchmark::DoNotOptimize(sim.state.data());
    benchmark::ClobberMemory();
  }
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void plotRun(benchmark::State& state, bool animated) {
  const long steps = state.range(0);
  const std::string path = (std::filesystem::temp_directory_path() /
                            ("orbits_bench_" + std::to_string(getpid()) + ".gif"))
                               .string();
  double plotSeconds = 0, bareSeconds = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    Machine machine;
    PlotKeys keys(steps);
    RowText rows;
    machine.keyboard = &keys;
    machine.observer = &rows;
    std::unique_ptr<orbits::GifAnimation> gif;
    if (animated) {
      std::filesystem::remove(path);
      gif = orbits::GifAnimation::start(orbits::openNewFile(path));
      keys.gif = gif.get();
      keys.machine = &machine;
    }
    const orbits::ProgramOutcome outcome = orbits::runProgram(machine, &keys);
    if (gif) gif->finish(machine.screen);
    gif.reset();
    plotSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (outcome.reason != orbits::EndReason::kEndProgram || keys.stepsRun() != steps) {
      state.SkipWithError("the plot run did not end at its last step");
      return;
    }
    state.PauseTiming();
    if (animated)
      state.counters["gif_bytes"] = static_cast<double>(std::filesystem::file_size(path));
    bareSeconds += bareStepSeconds(steps);
    state.ResumeTiming();
  }
  std::filesystem::remove(path);
  state.SetItemsProcessed(state.iterations() * steps);
  state.counters["times_bare_steps"] = plotSeconds / bareSeconds;
}

void BM_PlotRun(benchmark::State& state) { plotRun(state, false); }
void BM_PlotRunAnimated(benchmark::State& state) { plotRun(state, true); }

BENCHMARK(BM_PlotRun)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlotRunAnimated)->Arg(200000)->Unit(benchmark::kMillisecond);

}  // namespace
