// links: orbits_machine
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "ext_values.h"
#include "machine/numeric.h"

namespace orbits {
namespace {

// The value a store of `value` raises, or 0.
template <typename Store>
int faultOf(Store store) {
  try {
    store();
  } catch (const RunTimeError& error) {
    return error.code;
  }
  return 0;
}

// Values the compiler cannot see through, so no fault is folded away.
volatile float zero = 0;
volatile float one = 1;

// A store raises its fault code, or stores its value.
TEST(Numeric, FaultCodesAtTheStore) {
  struct Case {
    const char* what;
    float (*store)();
    int code;
    float stored;  // when no fault
  };
  const Case cases[] = {
      {"1 / 0", [] { return toSingle(Ext(one) / zero); }, kFaultDivision, 0},
      {"0 / 0", [] { return toSingle(Ext(zero) / zero); }, kFaultDivision, 0},
      {"1E39 into a single", [] { return toSingle(Ext(1e39)); }, kFaultOverflow, 0},
      {"-1E39 into a single", [] { return toSingle(Ext(-1e39)); }, kFaultOverflow, 0},
      {"sqrt(-1)", [] { return toSingle(sqrtExt(-Ext(one))); }, kFaultInvalid, 0},
      {"40000 into an integer", [] { return static_cast<float>(toInt16(Ext(40000))); },
       kFaultOverflow, 0},
      {"-32769 into an integer", [] { return static_cast<float>(toInt16(Ext(-32769))); },
       kFaultOverflow, 0},
      {"32767.5 rounds to 32768", [] { return static_cast<float>(toInt16(Ext(32767.5))); },
       kFaultOverflow, 0},
      {"1 / 0 into an integer", [] { return static_cast<float>(toInt16(Ext(one) / zero)); },
       kFaultDivision, 0},
      {"1E-50 underflows to 0", [] { return toSingle(Ext(1e-50)); }, 0, 0},
      {"1E-40 is kept as a denormal", [] { return toSingle(Ext(1e-40)); }, 0,
       static_cast<float>(1e-40)},
      {"FLT_MAX itself", [] { return toSingle(Ext(FLT_MAX)); }, 0, FLT_MAX},
      {"half a place above FLT_MAX rounds up", [] { return toSingle(extOf(0x1.ffffffp+127L)); },
       kFaultOverflow, 0},
      {"just below it rounds to FLT_MAX",
       [] { return toSingle(extOf(nextafterl(0x1.ffffffp+127L, 0))); }, 0, FLT_MAX},
      {"-32768.5 rounds to -32768", [] { return static_cast<float>(toInt16(Ext(-32768.5))); }, 0,
       -32768},
  };
  for (const Case& c : cases) {
    float stored = 0;
    EXPECT_EQ(faultOf([&] { stored = c.store(); }), c.code) << c.what;
    EXPECT_EQ(pendingFault, 0) << c.what << ": the fault is reported once";
    if (c.code == 0) {
      EXPECT_EQ(stored, c.stored) << c.what;
      EXPECT_EQ(std::signbit(stored), std::signbit(c.stored)) << c.what;
    }
  }
}

TEST(Numeric, TheLocationIsTheLineOfTheStore) {
  int location = 0;
  const int line = __LINE__ + 2;
  try {
    toSingle(Ext(one) / zero);
  } catch (const RunTimeError& error) {
    location = error.location;
  }
  EXPECT_EQ(location, line);
}

TEST(Numeric, TheFirstFaultCountsAndWaitsForTheNextStore) {
  // A division by zero that is only compared is reported at the next store,
  // even a harmless one, and a later invalid operation does not replace it.
  const bool compared = Ext(one) / zero > 0;
  EXPECT_TRUE(compared);
  EXPECT_EQ(pendingFault, kFaultDivision);
  sqrtExt(-Ext(one));
  int code = 0;
  try {
    toSingle(Ext(2.0));
  } catch (const RunTimeError& error) {
    code = error.code;
  }
  EXPECT_EQ(code, kFaultDivision);
  EXPECT_EQ(toSingle(Ext(2.0)), 2.0f);
}

// The fit tests answer what the stores do, also at the rounding edges.
TEST(Numeric, AValueFitsExactlyWhenItsStoreRaisesNoFault) {
  const long double bound = 0x1.ffffffp+127L;  // half a place above FLT_MAX
  const long double values[] = {0,      FLT_MAX,  nextafterl(bound, 0),
                                bound,  -bound,   -nextafterl(bound, 0),
                                1e-50L, 32767.5L, -32768.5L,
                                40000,  NAN,      INFINITY};
  for (const long double v : values) {
    EXPECT_EQ(fitsSingle(extOf(v)), faultOf([&] { toSingle(extOf(v)); }) == 0)
        << static_cast<double>(v);
    EXPECT_EQ(fitsInt16(extOf(v)), faultOf([&] { toInt16(extOf(v)); }) == 0)
        << static_cast<double>(v);
  }
}

TEST(Numeric, IntegerStoresRoundToNearestEven) {
  const struct {
    double value;
    int expected;
  } cases[] = {{0.5, 0},    {1.5, 2},   {2.5, 2},         {-2.5, -2},
               {2.4999, 2}, {-3.5, -4}, {32767.4, 32767}, {-32768.4, -32768}};
  for (const auto& c : cases) EXPECT_EQ(toInt16(Ext(c.value)), c.expected) << c.value;
}

TEST(Numeric, ExpressionsAreExtendedAndRoundedOnceOnStore) {
  volatile float big = 3e38f;
  // 3e38 * 10 / 10 overflows a single but not the extended format.
  EXPECT_EQ(toSingle(Ext(big) * 10 / 10), 3e38f);
  // 1 + 2^-30 - 1: lost in single, kept in extended.
  volatile float tiny = 0x1p-30f;
  EXPECT_EQ(toSingle((Ext(one) + tiny - one) * 4), 0x1p-28f);
  // One rounding: 1 + 2^-24 + 2^-24 is 1 + 2^-23 when rounded once, 1 when
  // rounded after each addition (ties to even).
  volatile float half = 0x1p-24f;
  EXPECT_EQ(toSingle(Ext(one) + half + half), 1.0f + 0x1p-23f);
}

// The build must not fuse a multiply and an add.
TEST(Numeric, NoContraction) {
  volatile double a = 1 + 0x1p-30, b = 1 - 0x1p-30, c = -1;
  const double product = a * b;
  EXPECT_EQ(a * b + c, product + c);
  EXPECT_NE(a * b + c, std::fma(a, b, c));
}

TEST(Numeric, PartsOfAnExtendedValueAndBack) {
  struct Case {
    long double value;
    ExtParts parts;
  };
  const Case cases[] = {
      {1.0L, {false, 16383, 0x8000000000000000u}},
      {-0.0L, {true, 0, 0}},
      {-3.0L, {true, 16384, 0xc000000000000000u}},
      {0x1p-16445L, {false, 0, 1}},  // the smallest subnormal
      {std::numeric_limits<long double>::infinity(), {false, 0x7fff, 0x8000000000000000u}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(partsOf(extOf(c.value)), c.parts) << static_cast<double>(c.value);
    const long double back = longDoubleOf(fromParts(c.parts));
    EXPECT_EQ(back, c.value);
    EXPECT_EQ(std::signbit(back), std::signbit(c.value)) << static_cast<double>(c.value);
  }
}

}  // namespace
}  // namespace orbits
