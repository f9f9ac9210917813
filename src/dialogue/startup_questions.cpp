// The start-up questions: how many planets, table or plot, and whether the
// set-up is to be changed.
#include "core/runge_kutta.h"
#include "dialogue/answer_checks.h"
#include "dialogue/dialogue.h"
#include "machine/cp866.h"

namespace orbits {

std::vector<Ext> readNumbersUntil(Console& console, std::string_view prompt, int count,
                                  bool (*accept)(const std::vector<Ext>&)) {
  for (;;) {
    std::vector<Ext> numbers = console.readNumbers(prompt, count);
    if (accept(numbers)) return numbers;
  }
}

void askStartupQuestions(Program& program) {
  static const std::string kQuestionCount =
      utf8ToCp866(" СКОЛЬКО ПЛАНЕТ ВЫ БУДЕТЕ РАССМАТРИВАТЬ ПРИ МОДЕЛИРОВАНИИ ?");
  static const std::string kEnterCount =
      utf8ToCp866(" ВВЕДИТЕ ЧИСЛО ПЛАНЕТ (1-9) А ЗАТЕМ НАЖМИТЕ КЛАВИШУ ENTER");
  static const std::string kCountPrompt = utf8ToCp866(" ЧИСЛО ПЛАНЕТ =");
  static const std::string kTableChoice =
      utf8ToCp866(" ЕСЛИ ДАННЫЕ ВЫВОДЯТСЯ В ВИДЕ ТАБЛИЦЫ -   НАЖМИТЕ 0");
  static const std::string kPlotChoice =
      utf8ToCp866(" ЕСЛИ В ВИДЕ ГРАФИКА -   НАЖМИТЕ 1 , А ЗАТЕМ ENTER");
  static const std::string kEditQuestion =
      utf8ToCp866(" БУДЕТЕ МЕНЯТЬ ПАРАМЕТРЫ ПЛАНЕТ (СОЛНЦА) И ИХ РАСПОЛОЖЕНИЕ ? -");
  static const std::string kEditAnswer =
      utf8ToCp866(" ЕСЛИ  ДА  НАЖМИТЕ 1  ЕСЛИ  НЕТ 0  ЗАТЕМ  КЛАВИШУ  ENTER ");

  Console& console = program.console;
  Simulation& sim = program.sim;

  console.printText(std::string(59, ' '));
  console.newLine();
  console.printText(kQuestionCount);
  console.newLine();
  console.printText(kEnterCount);
  console.newLine();
  // A count outside 1..9 is not taken: the same question is asked again.
  sim.planetCount = toInt16(readNumbersUntil(console, kCountPrompt, 1, roundsIntoList<1, 9>)[0],
                            FaultSite{"planet count"});
  sim.bodyCount = static_cast<std::int16_t>(1 + sim.planetCount);
  sim.timeStep = toSingle(Ext(172800), FaultSite{"time step"});

  console.printText(kTableChoice);
  console.newLine();
  console.printText(kPlotChoice);
  console.newLine();
  sim.outputMode =
      toSingle(readNumbersUntil(console, "", 1, allFitSingles)[0], FaultSite{"output mode"});

  console.printText(kEditQuestion);
  console.newLine();
  console.printText(kEditAnswer);
  console.newLine();
  const float answerEditSetup =
      toSingle(readNumbersUntil(console, "", 1, allFitSingles)[0], FaultSite{"edit setup answer"});

  if (answerEditSetup >= 0.5) runPlacementEditor(program);
  runSimulation(sim);
}

}  // namespace orbits
