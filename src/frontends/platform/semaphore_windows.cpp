#include <windows.h>

#include <cstring>

#include "frontends/platform/semaphore.h"

namespace orbits {
namespace {

static_assert(sizeof(HANDLE) <= 64);

HANDLE handleIn(const unsigned char* state) {
  HANDLE handle;
  std::memcpy(&handle, state, sizeof handle);
  return handle;
}

}  // namespace

Semaphore::Semaphore() {
  const HANDLE handle = CreateSemaphoreW(nullptr, 0, LONG_MAX, nullptr);
  std::memcpy(state_, &handle, sizeof handle);
  ready_ = handle != nullptr;
}

// The console's control handler runs on a thread of its own, where this is
// as safe as anywhere.
void Semaphore::post() noexcept { ReleaseSemaphore(handleIn(state_), 1, nullptr); }

void Semaphore::wait() noexcept { WaitForSingleObject(handleIn(state_), INFINITE); }

bool Semaphore::tryTake() noexcept {
  return WaitForSingleObject(handleIn(state_), 0) == WAIT_OBJECT_0;
}

}  // namespace orbits
