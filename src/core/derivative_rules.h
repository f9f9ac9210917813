// The rules of the derivative that the reference and the fast arithmetic
// both follow: the clamp of a small x separation, which bodies get an
// acceleration, and the order in which a body's force terms are summed.
#pragma once

#include <cmath>

#include "core/simulation.h"

namespace orbits {

// Below this x separation (m) the pair's angle is taken from a difference of
// 1000 m with the same sign, so that the arctangent stays tame.
inline constexpr float kClampDistance = 1000;

// The x difference the angle and the x sign see.  An x difference of exactly
// 0 counts as positive: bodies on one vertical line are pulled along y
// instead of dividing by zero.
inline float clampedSeparation(float dx) {
  if (std::fabs(dx) < kClampDistance) return dx < 0 ? -kClampDistance : kClampDistance;
  return dx;
}

// Bodies 1 and 2 always get an acceleration, body b > 2 while bodyCount
// exceeds b - 0.5: the tests run in ascending order and stop at the first
// that fails.
constexpr int accelerationCount(int bodyCount) {
  int count = 2;
  while (count < kMaxBodies && bodyCount > count + 1 - 0.5) ++count;
  return count;
}

// Body b's share of one force component, term by term: term(t, j, i,
// negated) for its terms t = 0..8 in the order the sum takes them, each the
// entry of the pair (j, i).  The pairs in which b is the higher number count
// negated, those in which it is the lower number as they are; body 1 takes
// its pair with body 3 first.  Every sum has nine terms over all ten slots.
inline constexpr int kForceTermCount = kMaxBodies - 1;
template <typename Term>
constexpr void forEachForceTerm(int b, Term&& term) {
  int t = 0;
  if (b == 1) {
    term(t++, 3, 1, false);
    term(t++, 2, 1, false);
    for (int j = 4; j <= kMaxBodies; ++j) term(t++, j, 1, false);
    return;
  }
  for (int i = 1; i < b; ++i) term(t++, b, i, true);
  for (int j = b + 1; j <= kMaxBodies; ++j) term(t++, j, b, false);
}

}  // namespace orbits
