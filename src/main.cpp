#include "frontends/launch/launch.h"

// The desktop's program (Windows' orbitsw.exe) opens the window whatever
// its standard input is: it has none.
#ifdef ORBITS_WINDOW_FIRST
constexpr bool kWindowFirst = true;
#else
constexpr bool kWindowFirst = false;
#endif

int main(int argc, char** argv) { return orbits::launch(argc, argv, kWindowFirst); }
