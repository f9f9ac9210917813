// The numbers of the places that can end the program with a run-time
// error: a number per program file, and per file a number for each place in
// it, named by what the place stores or draws.  A location is the file
// number times 1000 plus the place number, e.g. 12034 for the force in
// core/derivatives.cpp.  Numbers are never reused: a file or a place that
// goes keeps its number out of use, and a new place takes a number no place
// of its file has had.  fault_site.h checks the tables when it compiles.
#pragma once

#include <string_view>

namespace orbits {

struct FaultFile {
  std::string_view path;  // below src/
  int number;
};

// Every program file that holds a place that can report a run-time error.
// The first digit is the folder: 1 core, 2 presentation, 3 dialogue,
// 4 console, 5 canvas, 6 machine, 7 program, 8 app.
inline constexpr FaultFile kFaultFiles[] = {
    {"core/catalogue.cpp", 11},
    {"core/derivatives.cpp", 12},
    {"core/runge_kutta.cpp", 13},
    {"core/runge_kutta_step.h", 14},
    {"presentation/table_report.cpp", 21},
    {"presentation/orbit_plot.cpp", 22},
    {"dialogue/startup_questions.cpp", 31},
    {"dialogue/placement_editor.cpp", 32},
    {"dialogue/parameter_editor.cpp", 33},
};

struct FaultPlace {
  int file;               // a number of kFaultFiles
  int number;             // 1 to 999, once per file
  std::string_view name;  // once per file; the code names the place by it
};

// The places, file by file.  (The numbers were first the places' lines, which
// is why they have gaps; they no longer follow the lines.)
// clang-format off
inline constexpr FaultPlace kFaultPlaces[] = {
    // core/catalogue.cpp
    {11, 48, "plot colour"},
    {11, 51, "earth mass"},
    {11, 52, "gravitational constant"},
    {11, 53, "distance unit"},
    {11, 54, "speed unit"},
    {11, 58, "mass in earths"},
    {11, 61, "x"},
    {11, 64, "vy"},
    {11, 80, "mass"},
    // core/derivatives.cpp
    {12, 29, "dx"},
    {12, 30, "dy"},
    {12, 31, "distance"},
    {12, 34, "force"},
    {12, 36, "angle"},
    {12, 39, "fx"},
    {12, 40, "fx sign"},
    {12, 41, "fy"},
    {12, 42, "fy sign"},
    {12, 75, "x acceleration"},
    {12, 77, "y acceleration"},
    // core/runge_kutta.cpp
    {13, 23, "shown x"},
    {13, 24, "shown y"},
    {13, 25, "shown vx"},
    {13, 26, "shown vy"},
    {13, 28, "elapsed days"},
    {13, 73, "largest x"},
    {13, 75, "largest y"},
    {13, 85, "half height from y"},
    {13, 86, "half width from height"},
    {13, 88, "half width from x"},
    {13, 89, "half height from width"},
    {13, 109, "time"},
    // core/runge_kutta_step.h
    {14, 88, "k1"},
    {14, 89, "stage 2 state"},
    {14, 95, "stage 2 clock"},
    {14, 99, "k2"},
    {14, 100, "stage 3 state"},
    {14, 108, "k3"},
    {14, 109, "stage 4 state"},
    {14, 115, "stage 4 clock"},
    {14, 118, "k4"},
    {14, 127, "combined state"},
    // dialogue/parameter_editor.cpp
    {33, 63, "body number"},
    {33, 74, "mass answer"},
    {33, 75, "x answer"},
    {33, 76, "y answer"},
    {33, 77, "vx answer"},
    {33, 78, "vy answer"},
    {33, 79, "mass"},
    {33, 80, "x"},
    {33, 81, "y"},
    {33, 82, "vx"},
    {33, 83, "vy"},
    {33, 97, "mass shown"},
    {33, 99, "position shown"},
    {33, 101, "speed shown"},
    {33, 116, "edit parameters answer"},
    {33, 125, "edit more answer"},
    // dialogue/placement_editor.cpp
    {32, 47, "planet number"},
    {32, 51, "target angle"},
    {32, 60, "graphics screen"},
    {32, 62, "half width"},
    {32, 63, "half height"},
    {32, 66, "window"},
    {32, 67, "x axis"},
    {32, 68, "y axis"},
    {32, 90, "shown x"},
    {32, 91, "shown y"},
    {32, 92, "planet point"},
    {32, 105, "distance"},
    {32, 106, "force"},
    {32, 111, "right angle"},
    {32, 113, "angle"},
    {32, 114, "fx"},
    {32, 116, "fy"},
    {32, 118, "x acceleration"},
    {32, 119, "y acceleration"},
    {32, 147, "theta"},
    {32, 148, "degrees"},
    {32, 150, "degrees left"},
    {32, 152, "degrees below"},
    {32, 160, "rotate answer"},
    {32, 170, "text screen"},
    // dialogue/startup_questions.cpp
    {31, 37, "planet count"},
    {31, 39, "time step"},
    {31, 45, "output mode"},
    {31, 51, "edit setup answer"},
    // presentation/orbit_plot.cpp
    {22, 23, "zoomed half sizes"},
    {22, 35, "graphics screen"},
    {22, 37, "window"},
    {22, 38, "x axis"},
    {22, 39, "y axis"},
    {22, 53, "planet points"},
    {22, 58, "day counter place"},
    {22, 59, "day counter template"},
    {22, 60, "day counter"},
    {22, 61, "days word"},
    // presentation/table_report.cpp
    {21, 13, "summary number"},
    {21, 14, "summary x"},
    {21, 16, "summary y"},
    {21, 18, "summary vx"},
    {21, 20, "summary vy"},
    {21, 21, "summary mass"},
    {21, 41, "time"},
    {21, 45, "days"},
    {21, 52, "position template"},
    {21, 53, "x"},
    {21, 54, "y"},
    {21, 55, "speed template"},
    {21, 56, "vx"},
    {21, 57, "vy"},
};
// clang-format on

}  // namespace orbits
