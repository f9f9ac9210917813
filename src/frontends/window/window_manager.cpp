#include "frontends/window/window_manager.h"

#include <SDL_syswm.h>
#if defined(SDL_VIDEO_DRIVER_X11)
#include <dlfcn.h>
#endif

namespace orbits {

bool windowManaged([[maybe_unused]] SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return true;
  // libX11 is loaded with SDL's X11 driver: reached through it, as the
  // program builds without an X library of its own.
  void* x11 = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
  if (x11 == nullptr) return true;
  using InternAtom = Atom (*)(Display*, const char*, Bool);
  using GetProperty = int (*)(Display*, Window, Atom, long, long, Bool, Atom, Atom*, int*,
                              unsigned long*, unsigned long*, unsigned char**);
  using Free = int (*)(void*);
  const auto internAtom = reinterpret_cast<InternAtom>(dlsym(x11, "XInternAtom"));
  const auto getProperty = reinterpret_cast<GetProperty>(dlsym(x11, "XGetWindowProperty"));
  const auto free = reinterpret_cast<Free>(dlsym(x11, "XFree"));
  bool managed = true;
  if (internAtom != nullptr && getProperty != nullptr && free != nullptr) {
    Display* display = info.info.x11.display;
    const Atom check = internAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    Atom type = 0;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* value = nullptr;
    constexpr Atom kWindowType = 33;  // XA_WINDOW
    managed = check != 0 &&
              getProperty(display, DefaultRootWindow(display), check, 0, 1, False, kWindowType,
                          &type, &format, &items, &after, &value) == Success &&
              items == 1;
    if (value != nullptr) free(value);
  }
  dlclose(x11);
  return managed;
#else
  return true;
#endif
}

}  // namespace orbits
