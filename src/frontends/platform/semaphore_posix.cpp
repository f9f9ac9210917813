#include "frontends/platform/semaphore.h"

#include <semaphore.h>

#include <cerrno>
#include <new>

namespace orbits {
namespace {

static_assert(sizeof(sem_t) <= 64 && alignof(sem_t) <= alignof(std::max_align_t));

sem_t* semaphoreIn(unsigned char* state) { return std::launder(reinterpret_cast<sem_t*>(state)); }

}  // namespace

Semaphore::Semaphore() { ready_ = sem_init(new (state_) sem_t, 0, 0) == 0; }

void Semaphore::post() noexcept { sem_post(semaphoreIn(state_)); }

void Semaphore::wait() noexcept {
  while (sem_wait(semaphoreIn(state_)) != 0 && errno == EINTR) {
  }
}

bool Semaphore::tryTake() noexcept { return sem_trywait(semaphoreIn(state_)) == 0; }

}  // namespace orbits
