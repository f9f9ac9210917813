// The shared simulation data: constants, run settings, the body table, the
// Runge-Kutta vectors and the pairwise tables.  Body numbers and vector
// entries are 1-based, as everywhere in the program.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace orbits {

inline constexpr int kMaxBodies = 10;
inline constexpr int kStateLength = kMaxBodies * 4;
inline constexpr int kReportInterval = 100;

// Room for body numbers 0..11; the catalogue fills 1..10.
inline constexpr int kBodySlots = 12;

struct BodyTable {
  std::array<std::string, kBodySlots> bodyName{};  // 8 characters, code page 866
  std::array<float, kBodySlots> massEarth{};
  std::array<float, kBodySlots> massKg{};
  std::array<float, kBodySlots> x{}, y{}, vx{}, vy{};
  std::array<float, kBodySlots> shownX{}, shownY{}, shownVx{}, shownVy{};
};

// Entries 1..40 in four blocks of ten (x, y, vx, vy of body slots 1..10);
// room for entries 0..41.
using StateVector = std::array<float, kStateLength + 2>;

// Indexed [j][i] with j > i >= 1.
template <int N>
using PairTable = std::array<std::array<float, N>, N>;

struct PairTables {
  PairTable<12> pairDx{}, pairDy{}, pairDist{}, pairAngle{}, pairFx{}, pairFy{};
  PairTable<11> pairForce{};
};

// The run's hand-off points; an empty one does nothing.
struct RunHandOffs {
  std::function<void()> printRunSummary;
  std::function<void()> setUpPlotScreen;
  std::function<void()> reportTable;
  std::function<void()> plotStep;
  std::function<void()> handleRunKeys;
};

struct Simulation {
  // Constants, set once at start-up.
  float earthMassKg = 0;
  float gravConst = 0;
  float distanceUnit = 0;
  float speedUnit = 0;

  // Run settings, set by the start-up questions.
  std::int16_t planetCount = 0;
  std::int16_t bodyCount = 0;
  float timeStep = 0;
  float outputMode = 0;

  BodyTable bodies;
  PairTables pairs;

  StateVector state{}, savedState{}, derivative{}, k1{}, k2{}, k3{}, k4{};
  float simTime = 0;
  float stageTime = 0;
  float elapsedDays = 0;
  std::int16_t stepsSinceReport = 0;
  float maxAbsX = 0, maxAbsY = 0;
  float windowHalfWidth = 0, windowHalfHeight = 0;
  std::int64_t runStep = 0;  // steps made by the run so far (bookkeeping, not shown)

  // The placement editor's own values.
  float previewTheta = 0;
  float previewDist = 0, previewForce = 0, previewFx = 0, previewFy = 0;
  float currentAngleDeg = 0, targetAngleDeg = 0;

  RunHandOffs handOffs;
};

}  // namespace orbits
