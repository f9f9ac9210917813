#include "core/math_path.h"

#include <atomic>
#include <cstring>
#include <initializer_list>

#include "core/fast/derivatives_fast.h"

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
  return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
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

const char* kernelName(FastKernel kernel) {
  switch (kernel) {
    case FastKernel::kAvx2: return "avx2";
    case FastKernel::kAvx512: return "avx512";
    case FastKernel::kNeon: return "neon";
    case FastKernel::kSimd128: return "simd128";
    case FastKernel::kScalar: break;
  }
  return "scalar";
}

bool kernelNamed(const char* name, FastKernel& kernel) {
  for (FastKernel k : kFastKernels)
    if (std::strcmp(name, kernelName(k)) == 0) {
      kernel = k;
      return true;
    }
  return false;
}

bool kernelAvailable(FastKernel kernel) {
  // The two-lane kernel: every AArch64 processor has NEON's double lanes;
  // the page built with SIMD128 runs only where the browser has it.
#if defined(__aarch64__)
  const bool kNeon = fast::kTwoLaneVectors, kSimd128 = false;
#elif defined(__wasm__)
  const bool kNeon = false, kSimd128 = fast::kTwoLaneVectors;
#else
  constexpr bool kNeon = false, kSimd128 = false;
#endif
  switch (kernel) {
    case FastKernel::kAvx512: return avx512Available();
    case FastKernel::kAvx2: return avx2Available();
    case FastKernel::kNeon: return kNeon;
    case FastKernel::kSimd128: return kSimd128;
    case FastKernel::kScalar: return true;
  }
  return false;
}

FastKernel bestKernel() {
  for (FastKernel k :
       {FastKernel::kAvx512, FastKernel::kAvx2, FastKernel::kNeon, FastKernel::kSimd128})
    if (kernelAvailable(k)) return k;
  return FastKernel::kScalar;
}

FastKernel fastKernel() { return chosenKernel.load(std::memory_order_relaxed); }

bool setFastKernel(FastKernel kernel) {
  if (!kernelAvailable(kernel)) return false;
  chosenKernel.store(kernel, std::memory_order_relaxed);
  return true;
}

FastPathCounts& fastPathCounts() { return counts; }

}  // namespace orbits
