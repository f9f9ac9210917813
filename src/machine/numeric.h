// The program's arithmetic: every real variable is an IEEE single, every
// expression is evaluated in the x87 extended format from the stored singles
// and rounded once when it is stored.  A division by zero, an overflow on a
// store or any other invalid operation ends the program with a run-time
// error; the first fault counts and is reported at the store that follows it.
#pragma once

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "machine/elementary.h"
#include "machine/ext_parts.h"
#include "machine/fault_site.h"
#include "machine/soft_ext.h"

// The extended values are the hardware's long double where that is the x87
// format, and the software type elsewhere (or when ORBITS_SOFT_EXTENDED asks
// for it).
#if (defined(ORBITS_SOFT_EXTENDED) && ORBITS_SOFT_EXTENDED) || LDBL_MANT_DIG != 64
#define ORBITS_EXT_IS_SOFT 1
#else
#define ORBITS_EXT_IS_SOFT 0
#endif

namespace orbits {

#if ORBITS_EXT_IS_SOFT
using ExtValue = SoftExt;
#else
using ExtValue = long double;
#endif

// Fault codes of the run-time error report.
inline constexpr int kFaultInvalid = 5;    // any other invalid operation
inline constexpr int kFaultOverflow = 6;   // a store out of range
inline constexpr int kFaultTemplate = 13;  // a template field of the wrong kind
inline constexpr int kFaultDivision = 11;  // x / 0 and 0 / 0

// Thrown when the program ends with a run-time error report.  It unwinds to
// the program entry, which writes the report and ends the program; nothing
// catches it on the way.
struct RunTimeError {
  int code = 0;
  int location = 0;
};

// The fault noticed inside an expression and not yet reported: 0 or a code.
// One program runs per thread, so the flag is per thread.
inline thread_local int pendingFault = 0;

inline void notePendingFault(int code) {
  if (pendingFault == 0) pendingFault = code;
}

[[noreturn]] void faultAtStore(ExtValue value, int location);

// An extended-precision value.  Wrapping the first operand of an expression
// makes the whole expression extended; division checks its divisor, because a
// zero divisor is a fault that the next store reports.
struct Ext {
  ExtValue v = ExtValue(0);
  constexpr Ext() = default;
  constexpr Ext(ExtValue value) : v(value) {}      // NOLINT: widening is the point
  constexpr Ext(double value) : v(value) {}        // NOLINT
  constexpr Ext(float value) : v(value) {}         // NOLINT
  constexpr Ext(int value) : v(value) {}           // NOLINT
  constexpr Ext(std::int16_t value) : v(value) {}  // NOLINT
};

// The parts of an extended value and back.
#if ORBITS_EXT_IS_SOFT
inline ExtParts partsOf(Ext value) { return value.v.parts(); }
inline Ext fromParts(ExtParts parts) { return Ext(SoftExt::fromParts(parts)); }
#else
inline ExtParts partsOf(Ext value) { return partsOfX87(value.v); }
inline Ext fromParts(ExtParts parts) { return Ext(x87OfParts(parts)); }
#endif

// The operations of the one type or the other that have no operator.
namespace ext_detail {
inline long double sqrtOf(long double a) { return sqrtl(a); }
inline long double absOf(long double a) { return fabsl(a); }
// rintl, not nearbyintl: the same integer, since the program keeps the
// default rounding mode and reads no floating-point flags, without saving
// and restoring the flags around it.
inline long double nearbyintOf(long double a) { return rintl(a); }
inline float singleOf(long double a) { return static_cast<float>(a); }
inline double doubleOf(long double a) { return static_cast<double>(a); }
inline long long integerOf(long double a) { return static_cast<long long>(a); }
inline bool isNanOf(long double a) { return std::isnan(a); }
inline bool isFiniteOf(long double a) { return std::isfinite(a); }
inline bool signBitOf(long double a) { return std::signbit(a); }
inline SoftExt sqrtOf(SoftExt a) { return sqrt(a); }
inline SoftExt absOf(SoftExt a) { return a.abs(); }
inline SoftExt nearbyintOf(SoftExt a) { return a.nearbyInt(); }
inline float singleOf(SoftExt a) { return a.toFloat(); }
inline double doubleOf(SoftExt a) { return a.toDouble(); }
inline long long integerOf(SoftExt a) { return a.integerValue(); }
inline bool isNanOf(SoftExt a) { return a.isNan(); }
inline bool isFiniteOf(SoftExt a) { return a.isFinite(); }
inline bool signBitOf(SoftExt a) { return a.negative(); }
}  // namespace ext_detail

// The nearest integer, ties to even, as an extended value.
inline Ext nearbyintExt(Ext a) { return Ext(ext_detail::nearbyintOf(a.v)); }
// The value of an integral extended value well inside the range of long long.
inline long long integerOf(Ext a) { return ext_detail::integerOf(a.v); }
// Rounded once to nearest, with no look at any fault.
inline float singleOf(Ext a) { return ext_detail::singleOf(a.v); }
inline double doubleOf(Ext a) { return ext_detail::doubleOf(a.v); }
inline bool isNanExt(Ext a) { return ext_detail::isNanOf(a.v); }
inline bool isFiniteExt(Ext a) { return ext_detail::isFiniteOf(a.v); }
inline bool signBitExt(Ext a) { return ext_detail::signBitOf(a.v); }

// The C library's long double for an extended value, and back, where that
// is the x87 format (the tests compare with the library through it).  With
// the software type this is the bridge of machine/ext_bridge.cpp.
#if ORBITS_EXT_IS_SOFT
#if LDBL_MANT_DIG == 64
long double hardwareExt(Ext value);
Ext fromHardwareExt(long double value);
#endif
#else
inline long double hardwareExt(Ext value) { return value.v; }
inline Ext fromHardwareExt(long double value) { return Ext(value); }
#endif

inline Ext operator+(Ext a, Ext b) { return Ext(a.v + b.v); }
inline Ext operator-(Ext a, Ext b) { return Ext(a.v - b.v); }
inline Ext operator-(Ext a) { return Ext(-a.v); }
inline Ext operator*(Ext a, Ext b) { return Ext(a.v * b.v); }
inline Ext operator/(Ext a, Ext b) {
  if (b.v == 0) [[unlikely]]
    notePendingFault(kFaultDivision);
  return Ext(a.v / b.v);
}
inline bool operator<(Ext a, Ext b) { return a.v < b.v; }
inline bool operator>(Ext a, Ext b) { return a.v > b.v; }
inline bool operator<=(Ext a, Ext b) { return a.v <= b.v; }
inline bool operator>=(Ext a, Ext b) { return a.v >= b.v; }
inline bool operator==(Ext a, Ext b) { return a.v == b.v; }

// The elementary functions in extended precision.  The inputs are finite
// (every stored value is), so only sqrt of a negative value can be invalid.
inline Ext sqrtExt(Ext a) {
  if (a.v < 0) [[unlikely]]
    notePendingFault(kFaultInvalid);
  return Ext(ext_detail::sqrtOf(a.v));
}
// The arctangent, sine and cosine are correctly rounded (machine/elementary.h),
// so they give the same bits on every machine.
inline Ext atanExt(Ext a) { return fromParts(atanParts(partsOf(a))); }
// Sine and cosine of one angle in one call: the same values as sinExt and
// cosExt, in about the time of one.
inline void sinCosExt(Ext a, Ext& sine, Ext& cosine) {
  ExtParts s, c;
  sinCosParts(partsOf(a), s, c);
  sine = fromParts(s);
  cosine = fromParts(c);
}
inline Ext sinExt(Ext a) {
  Ext sine, cosine;
  sinCosExt(a, sine, cosine);
  return sine;
}
inline Ext cosExt(Ext a) {
  Ext sine, cosine;
  sinCosExt(a, sine, cosine);
  return cosine;
}
inline Ext absExt(Ext a) { return Ext(ext_detail::absOf(a.v)); }

// The smallest magnitude that rounds to infinity as a single: FLT_MAX plus
// half its last place (the tie rounds to the even 2^128).
// And pi, rounded to the extended format.
#if ORBITS_EXT_IS_SOFT
inline constexpr SoftExt kSingleOverflowBound =
    SoftExt::fromParts({false, kExtExponentBias + 127, 0xffffff8000000000u});
inline constexpr Ext kPiExt =
    Ext(SoftExt::fromParts({false, kExtExponentBias + 1, 0xc90fdaa22168c235u}));
#else
inline constexpr long double kSingleOverflowBound = 0x1.ffffffp+127L;
inline constexpr Ext kPiExt = Ext(0xc.90fdaa22168c235p-2L);
#endif

// Whether a value can be stored without an overflow: into a single (rounded
// once to nearest), or into a 16-bit integer (rounded to nearest, ties to
// even).  The range test is made on the extended value, which keeps it off
// the path from the arithmetic unit to memory; NaN fails it too.
inline bool fitsSingle(Ext value) { return ext_detail::absOf(value.v) < kSingleOverflowBound; }
inline bool fitsInt16(Ext value) {
  const Ext rounded = nearbyintExt(value);  // ties to even
  return rounded >= Ext(-32768) && rounded <= Ext(32767);
}

// A store into a single: one rounding to nearest, then the look at the
// pending fault.  The location is the place of the store.
inline float toSingle(Ext value, FaultSite where = {}) {
  if (pendingFault != 0 || !fitsSingle(value)) [[unlikely]]
    faultAtStore(value.v, where.number);
  return ext_detail::singleOf(value.v);
}

// A store into a 16-bit integer: round to nearest, ties to even.
std::int16_t toInt16(Ext value, FaultSite where = {});

// The two ways a computation stores its singles: with the look after every
// store, the fault reported at the caller's place, or plainly, where the
// caller looks at the stored values once afterwards (and the place is not
// needed).
struct CheckedStore {
  float operator()(Ext value, FaultSite where = {}) const { return toSingle(value, where); }
};
struct PlainStore {
  float operator()(Ext value) const { return ext_detail::singleOf(value.v); }
  float operator()(double value) const { return static_cast<float>(value); }
  float operator()(Ext value, FaultSite) const { return (*this)(value); }
  float operator()(double value, FaultSite) const { return (*this)(value); }
};

}  // namespace orbits
