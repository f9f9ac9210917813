// A window destroyed by another client (xdotool windowclose, a window
// manager's "kill") makes every later request on it fail with an X error,
// whose default handling ends the process at once, the CSV file torn.  These
// errors are caught and tell the window to end as its close button does.
#pragma once

#include <SDL.h>

namespace orbits {

class LostWindowWatch {
 public:
  // Installs the X error handler; make it before SDL's video starts, so that
  // SDL chains its own handler to this one and puts this one back when it
  // closes the display (errors still on their way arrive then).
  LostWindowWatch();
  // The handler found before is put back.
  ~LostWindowWatch();
  LostWindowWatch(const LostWindowWatch&) = delete;
  LostWindowWatch& operator=(const LostWindowWatch&) = delete;

  // Watches `window` when it is shown through X11.
  static void watch(SDL_Window* window);
  // Whether the watched window was destroyed by another client.
  static bool lost();
};

}  // namespace orbits
