#include "core/catalogue.h"

#include "machine/numeric.h"

namespace orbits {
namespace {

// One catalogue line.  The numbers are the program's decimal constants: a
// non-integer one enters the arithmetic as the nearest double.
struct CatalogueEntry {
  const char* name;  // code page 866, 8 characters
  double massEarth;  // Earth masses
  double distance;   // starting x, 10^9 m
  double speed;      // starting vy, km/s
};

constexpr CatalogueEntry kCatalogue[kMaxBodies] = {
    {"\x91\x8E\x8B\x8D\x96\x85  ", 333166, 0, 0},             // СОЛНЦЕ
    {"\x8C\x85\x90\x8A\x93\x90\x88\x89", 0.0555, 46, 58.97},  // МЕРКУРИЙ
    {"\x82\x85\x8D\x85\x90\x80  ", 0.816, 107.4, 35.29},      // ВЕНЕРА
    {"\x87\x85\x8C\x8B\x9F   ", 1, 147.1, 30.28},             // ЗЕМЛЯ
    {"\x8C\x80\x90\x91    ", 0.1075, 206.7, 26.488},          // МАРС
    {"\x9E\x8F\x88\x92\x85\x90  ", 318.1, 740.2, 13.707},     // ЮПИТЕР
    {"\x91\x80\x92\x93\x90\x8D  ", 95.14, 1352.7, 10.153},    // САТУРН
    {"\x93\x90\x80\x8D    ", 14.54, 2740.8, 7.105},           // УРАН
    {"\x8D\x85\x8F\x92\x93\x8D  ", 17.085, 4455, 5.479},      // НЕПТУН
    {"\x8F\x8B\x93\x92\x8E\x8D  ", 0.0021, 4402.5, 6.145},    // ПЛУТОН
};

// 10 raised to an integer power in extended: exact up to 10^27, and a
// negative power is the reciprocal of the exact positive one.
Ext powerOfTen(int exponent) {
  Ext power = 1;
  for (int n = 0; n < (exponent < 0 ? -exponent : exponent); ++n) power = power * 10;
  return exponent < 0 ? Ext(1) / power : power;
}

constexpr const char* kEnglishNames[kMaxBodies] = {
    "Sun", "Mercury", "Venus", "Earth", "Mars", "Jupiter", "Saturn", "Uranus", "Neptune", "Pluto",
};

}  // namespace

const char* catalogueBodyName(int body) { return kCatalogue[body - 1].name; }

const char* englishBodyName(int body) { return kEnglishNames[body - 1]; }

std::int16_t plotColour(int body) {
  return toInt16(Ext(15) - Ext(1.6) * Ext(body), FaultSite{"plot colour"});
}

void startUp(Simulation& sim) {
  sim.earthMassKg = toSingle(powerOfTen(24) * 5.97, FaultSite{"earth mass"});
  sim.gravConst = toSingle(powerOfTen(-12) * 66.7, FaultSite{"gravitational constant"});
  sim.distanceUnit = toSingle(Ext(1000000000), FaultSite{"distance unit"});
  sim.speedUnit = toSingle(Ext(1000), FaultSite{"speed unit"});

  BodyTable& bodies = sim.bodies;
  for (int i = 1; i <= kMaxBodies; ++i)
    bodies.massEarth[i] = toSingle(Ext(kCatalogue[i - 1].massEarth), FaultSite{"mass in earths"});
  bodies.x[1] = 0;
  for (int i = 2; i <= kMaxBodies; ++i)
    bodies.x[i] = toSingle(Ext(sim.distanceUnit) * kCatalogue[i - 1].distance, FaultSite{"x"});
  bodies.vy[1] = 0;
  for (int i = 2; i <= kMaxBodies; ++i)
    bodies.vy[i] = toSingle(Ext(sim.speedUnit) * kCatalogue[i - 1].speed, FaultSite{"vy"});

  sim.maxAbsX = 0;
  sim.maxAbsY = 0;

  // The acceleration sums read every pair of the ten slots; the pairs of
  // bodies left out of the run must hold 0.
  for (int i = 1; i <= kMaxBodies - 1; ++i)
    for (int j = i + 1; j <= kMaxBodies; ++j) {
      sim.pairs.pairFx[j][i] = 0;
      sim.pairs.pairFy[j][i] = 0;
    }

  for (int i = 1; i <= kMaxBodies; ++i) bodies.bodyName[i] = kCatalogue[i - 1].name;

  for (int i = 1; i <= kMaxBodies; ++i) {
    bodies.massKg[i] = toSingle(Ext(sim.earthMassKg) * bodies.massEarth[i], FaultSite{"mass"});
    bodies.y[i] = 0;
    bodies.vx[i] = 0;
  }
}

}  // namespace orbits
