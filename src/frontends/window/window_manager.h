// Whether a window manager looks after the window.  Without one, SDL's full
// screen leaves the X window as it is while drawing for the whole screen:
// the window then makes itself as large as the screen instead.
#pragma once

#include <SDL.h>

namespace orbits {

// True when `window` is shown through X11 and a window manager says so on
// the root window (_NET_SUPPORTING_WM_CHECK), or when it is not shown
// through X11 at all (the desktop then has its own).
bool windowManaged(SDL_Window* window);

}  // namespace orbits
