// The placement editor's preview: one planet flown round a Sun held fixed at
// the origin, with the run's two-day Runge-Kutta step, on entries 1..4
// (x, y, vx, vy) of the run's vectors.
#pragma once

#include "core/simulation.h"

namespace orbits {

// Advances the preview state of `body` by one step of timeStep seconds.
void stepPreview(Simulation& sim, int body);

// The Sun's pull on `body` at the preview state: writes derivative 1..4,
// previewDist, previewForce, previewFx, previewFy and pairAngle[body][1].
void computePreviewDerivatives(Simulation& sim, int body);

// previewTheta and currentAngleDeg from the preview position.
void updatePreviewAngle(Simulation& sim);

}  // namespace orbits
