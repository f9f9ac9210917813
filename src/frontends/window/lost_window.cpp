#include "frontends/window/lost_window.h"

#include <SDL_syswm.h>
#if defined(SDL_VIDEO_DRIVER_X11)
#include <dlfcn.h>
#endif

#include <atomic>

namespace orbits {
namespace {

#if defined(SDL_VIDEO_DRIVER_X11)
using ErrorHandler = int (*)(Display*, XErrorEvent*);
using SetErrorHandler = ErrorHandler (*)(ErrorHandler);

// libX11 comes with SDL's X11 driver: its handler is set through the loaded
// library, so the program needs no X library of its own to build.
void* x11 = nullptr;
SetErrorHandler setErrorHandler = nullptr;
ErrorHandler previous = nullptr;
std::atomic<unsigned long> watched{0};
std::atomic<bool> windowGone{false};

// Runs on the thread whose request failed: besides the main thread's
// connection SDL keeps a second one, on which another thread may wake the
// event wait by a message to the window.
int onXError(Display* display, XErrorEvent* error) {
  const unsigned long window = watched.load();
  if (window != 0 && (error->resourceid == window || windowGone.load())) {
    // The window is gone: this and whatever else SDL still asks of it.
    windowGone.store(true);
    return 0;
  }
  return previous ? previous(display, error) : 0;
}
#endif

}  // namespace

LostWindowWatch::LostWindowWatch() {
#if defined(SDL_VIDEO_DRIVER_X11)
  x11 = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
  if (x11 == nullptr) return;
  setErrorHandler = reinterpret_cast<SetErrorHandler>(dlsym(x11, "XSetErrorHandler"));
  if (setErrorHandler == nullptr) {
    dlclose(x11);
    x11 = nullptr;
    return;
  }
  previous = setErrorHandler(onXError);
#endif
}

LostWindowWatch::~LostWindowWatch() {
#if defined(SDL_VIDEO_DRIVER_X11)
  if (x11 == nullptr) return;
  setErrorHandler(previous);
  dlclose(x11);
  x11 = nullptr;
  watched.store(0);
#endif
}

void LostWindowWatch::watch([[maybe_unused]] SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (x11 != nullptr && SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11)
    watched.store(info.info.x11.window);
#endif
}

bool LostWindowWatch::lost() {
#if defined(SDL_VIDEO_DRIVER_X11)
  return windowGone.load();
#else
  return false;
#endif
}

}  // namespace orbits
