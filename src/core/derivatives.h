// The gravitational derivative of the state vector.
#pragma once

#include "core/simulation.h"

namespace orbits {

// The derivative in the reference arithmetic: extended precision, every
// store checked for a fault.  Copies the positions of bodies 1..bodyCount
// from `state` into the body table, recomputes the pair tables of the bodies
// in the run and writes `derivative`: entries 1..20 take the velocities, the
// acceleration entries of bodies 1, 2 and every further body up to bodyCount
// take the summed pull over the body's mass.  A bodyCount outside
// 1..kMaxBodies is a programming error (the tables hold ten bodies) and
// throws std::invalid_argument.  On the fast path (math_path.h) the same
// singles are stored by the double arithmetic of derivatives_fast.h wherever
// it can prove them: a step chooses its arithmetic once and calls the
// derivative of that arithmetic.
void computeDerivativesExactReference(Simulation& sim);

// The same expressions and stores with no look at a fault, for the benchmark
// that shows what the looks cost.
void computeDerivativesUnchecked(Simulation& sim);

// Throws std::invalid_argument unless 1 <= bodyCount <= kMaxBodies.
void checkBodyCount(int bodyCount);

}  // namespace orbits
