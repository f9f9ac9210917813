// The set-up dialogue: the start-up questions, the placement editor and the
// parameter editor.  Each continues with the next stage and never returns.
#pragma once

#include "program/program.h"

namespace orbits {

[[noreturn]] void askStartupQuestions(Program& program);
[[noreturn]] void runPlacementEditor(Program& program);
[[noreturn]] void runParameterEditor(Program& program);

// A readNumbers call made again, with the same prompt on the next line, until
// `accept` takes its numbers.
std::vector<Ext> readNumbersUntil(Console& console, std::string_view prompt, int count,
                                  bool (*accept)(const std::vector<Ext>&));

}  // namespace orbits
