// Where the processor family has no AVX2 (ARM64, WebAssembly) the four-lane
// kernel is not built (see CMakeLists.txt); its names stand for the one-lane
// kernel there, and the dispatch never picks it, avx2Available() being false.
#include "core/fast/derivatives_fast.h"

namespace orbits::fast {

const KernelSet kAvx2Kernel = kScalarKernel;

void fastSinCosAvx2(const float* angle, double* sine, double* cosine, int count) {
  for (int k = 0; k < count; ++k) fastSinCos(angle[k], sine[k], cosine[k]);
}

}  // namespace orbits::fast
