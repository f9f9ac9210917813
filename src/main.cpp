#include "frontends/launch/launch.h"

int main(int argc, char** argv) { return orbits::launch(argc, argv); }
