#include "core/math_path.h"

#include <atomic>

namespace orbits {
namespace {

std::atomic<MathPath> chosenPath{MathPath::kFast};

std::atomic<FastKernel> chosenKernel{bestKernel()};

thread_local FastPathCounts counts;

}  // namespace

void setMathPath(MathPath path) { chosenPath.store(path, std::memory_order_relaxed); }
MathPath mathPath() { return chosenPath.load(std::memory_order_relaxed); }

bool avx2Available() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2");
#else
  return false;  // the four-lane kernel is x86 only
#endif
}

bool avx512Available() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512dq") &&
         __builtin_cpu_supports("avx512vl");
#else
  return false;  // the eight-lane kernel is x86 only
#endif
}

bool kernelAvailable(FastKernel kernel) {
  switch (kernel) {
    case FastKernel::kAvx512: return avx512Available();
    case FastKernel::kAvx2: return avx2Available();
    case FastKernel::kScalar: return true;
  }
  return false;
}

FastKernel bestKernel() {
  if (avx512Available()) return FastKernel::kAvx512;
  return avx2Available() ? FastKernel::kAvx2 : FastKernel::kScalar;
}

FastKernel fastKernel() { return chosenKernel.load(std::memory_order_relaxed); }

bool setFastKernel(FastKernel kernel) {
  if (!kernelAvailable(kernel)) return false;
  chosenKernel.store(kernel, std::memory_order_relaxed);
  return true;
}

FastPathCounts& fastPathCounts() { return counts; }

}  // namespace orbits
