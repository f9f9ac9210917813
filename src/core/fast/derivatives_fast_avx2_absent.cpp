// Where the processor family has no AVX2 or AVX-512 (ARM64, WebAssembly) the
// four- and eight-lane kernels are not built (see CMakeLists.txt); their
// names stand for the one-lane kernel there, and the dispatch never picks
// them, avx2Available() and avx512Available() being false.
#include "core/fast/derivatives_fast.h"

namespace orbits::fast {

const KernelSet kAvx2Kernel = kScalarKernel;
const KernelSet kAvx512Kernel = kScalarKernel;

}  // namespace orbits::fast
