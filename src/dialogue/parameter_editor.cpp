// The parameter editor: the last stage of the set-up.  The user picks a
// body, sees its values, types five new ones in display units and checks
// them; the run then starts from the body table as it stands.
#include "dialogue/parameter_editor.h"

#include "core/runge_kutta.h"
#include "dialogue/answer_checks.h"
#include "dialogue/dialogue.h"
#include "machine/cp866.h"

namespace orbits {
namespace {

constexpr auto bodyInList = roundsIntoList<1, 10>;

constexpr std::string_view kMassTemplate = "-######.###";
constexpr std::string_view kShownTemplate = "-#######.#";
constexpr std::string_view kCheckTemplate = "-######.#";

// A store that would overflow its single is not made: the line is asked
// for again.  Five values in display units, each stored as typed, then
// converted to SI units.
bool bodyValuesFit(const std::vector<Ext>& values, const Simulation& sim) {
  const float units[5] = {sim.earthMassKg, sim.distanceUnit, sim.distanceUnit, sim.speedUnit,
                          sim.speedUnit};
  for (int n = 0; n < 5; ++n) {
    if (!fitsSingle(values[n])) return false;
    if (!fitsSingle(Ext(units[n]) * singleOf(values[n]))) return false;
  }
  return true;
}

std::vector<Ext> readBodyValues(Console& console, const Simulation& sim) {
  for (;;) {
    std::vector<Ext> values = console.readNumbers("", 5);
    if (bodyValuesFit(values, sim)) return values;
  }
}

// Steps 4 to 16: one body chosen, shown, typed anew and shown again.
void editBody(Program& program) {
  static const std::string kEnterNumber =
      utf8ToCp866(" ВВЕДИТЕ ПОРЯДКОВЫЙ НОМЕР ПЛАНЕТЫ (СОЛНЦА), А ЗАТЕМ НАЖМИТЕ");
  static const std::string kEnterNumberEnd = utf8ToCp866(" КЛАВИШУ ENTER");
  static const std::string kBodies =
      utf8ToCp866(" СОЛНЦЕ=1,МЕРКУРИЙ=2,ВЕНЕРА=3,ЗЕМЛЯ=4,МАРС=5,ЮПИТЕР=6,САТУРН=7 ");
  static const std::string kBodiesEnd = utf8ToCp866(" УРАН=8,НЕПТУН=9,ПЛУТОН=10");
  static const std::string kNumberPrompt = utf8ToCp866(" НОМЕР ПЛАНЕТЫ (СОЛНЦА)=");
  static const std::string kEnterValues =
      utf8ToCp866(" ВВЕДИТЕ НОВЫЕ ПАРАМЕТРЫ ПЛАНЕТ (ЧЕРЕЗ ЗАПЯТУЮ) ИЛИ ПОВТОРИТЕ");
  static const std::string kEnterValuesEnd = utf8ToCp866(" СТАРЫЕ А ЗАТЕМ НАЖМИТЕ КЛАВИШУ ENTER");
  static const std::string kHeader =
      utf8ToCp866(" ПЛАНЕТА    МАССА      КООРД. X      КООРД. Y    СКОР. X   СКОР. Y");
  static const std::string kCheck = utf8ToCp866(" ПРОВЕРЬТЕ ПРАВИЛЬНО ЛИ ВЫ ВВЕЛИ ДАННЫЕ");

  Console& console = program.console;
  Simulation& sim = program.sim;
  BodyTable& bodies = sim.bodies;

  console.printText(kEnterNumber);
  console.printText(kEnterNumberEnd);
  console.newLine();
  console.printText(kBodies);
  console.newLine();
  console.printText(kBodiesEnd);
  console.newLine();
  const int i =
      toInt16(readNumbersUntil(console, kNumberPrompt, 1, bodyInList)[0], FaultSite{"body number"});
  console.printText(kEnterValues);
  console.newLine();
  console.printText(kEnterValuesEnd);
  console.newLine();
  console.newLine();
  console.printText(kHeader);
  console.newLine();
  printBodyRow(program, i, kShownTemplate);

  const std::vector<Ext> values = readBodyValues(console, sim);
  bodies.massKg[i] = toSingle(values[0], FaultSite{"mass answer"});
  bodies.x[i] = toSingle(values[1], FaultSite{"x answer"});
  bodies.y[i] = toSingle(values[2], FaultSite{"y answer"});
  bodies.vx[i] = toSingle(values[3], FaultSite{"vx answer"});
  bodies.vy[i] = toSingle(values[4], FaultSite{"vy answer"});
  bodies.massKg[i] = toSingle(Ext(sim.earthMassKg) * bodies.massKg[i], FaultSite{"mass"});
  bodies.x[i] = toSingle(Ext(sim.distanceUnit) * bodies.x[i], FaultSite{"x"});
  bodies.y[i] = toSingle(Ext(sim.distanceUnit) * bodies.y[i], FaultSite{"y"});
  bodies.vx[i] = toSingle(Ext(sim.speedUnit) * bodies.vx[i], FaultSite{"vx"});
  bodies.vy[i] = toSingle(Ext(sim.speedUnit) * bodies.vy[i], FaultSite{"vy"});

  console.printText(kCheck);
  console.newLine();
  printBodyRow(program, i, kCheckTemplate);
}

}  // namespace

void printBodyRow(Program& program, int body, std::string_view positionTemplate) {
  Console& console = program.console;
  const Simulation& sim = program.sim;
  const BodyTable& bodies = sim.bodies;
  console.printText(bodies.bodyName[body]);
  console.printText(console.formatNumber(kMassTemplate, Ext(bodies.massKg[body]) / sim.earthMassKg,
                                         FaultSite{"mass shown"}));
  for (float value : {bodies.x[body], bodies.y[body]})
    console.printText(console.formatNumber(positionTemplate, Ext(value) / sim.distanceUnit,
                                           FaultSite{"position shown"}));
  for (float value : {bodies.vx[body], bodies.vy[body]})
    console.printText(console.formatNumber(positionTemplate, Ext(value) / sim.speedUnit,
                                           FaultSite{"speed shown"}));
  console.newLine();
}

void runParameterEditor(Program& program) {
  static const std::string kQuestion =
      utf8ToCp866(" БУДЕТЕ ИЗМЕНЯТЬ ДРУГИЕ ПАРАМЕТРЫ ПЛАНЕТ, (СОЛНЦА) ?");
  static const std::string kAnswer =
      utf8ToCp866(" ЕСЛИ ДА - НАЖМИТЕ 1 , ЕСЛИ НЕТ - 0 И КЛАВИШУ ENTER");
  static const std::string kQuestionMore =
      utf8ToCp866(" БУДЕТЕ ИЗМЕНЯТЬ ПАРАМЕТРЫ ДРУГИХ ПЛАНЕТ ?");
  static const std::string kAnswerMore =
      utf8ToCp866(" ЕСЛИ ДА НАЖМИТЕ 1 ,ЕСЛИ НЕТ 0 , А ЗАТЕМ КЛАВИШУ ENTER");

  Console& console = program.console;
  console.printText(kQuestion);
  console.newLine();
  console.printText(kAnswer);
  console.newLine();
  const float answerEditParams = toSingle(readNumbersUntil(console, "", 1, allFitSingles)[0],
                                          FaultSite{"edit parameters answer"});
  // Going on takes 0.5 here but more than 0.5 after an edit.
  if (answerEditParams >= 0.5) {
    for (;;) {
      editBody(program);
      console.printText(kQuestionMore);
      console.newLine();
      console.printText(kAnswerMore);
      console.newLine();
      const float answerEditMore = toSingle(readNumbersUntil(console, "", 1, allFitSingles)[0],
                                            FaultSite{"edit more answer"});
      if (answerEditMore <= 0.5) break;
    }
  }
  runSimulation(program.sim);
}

}  // namespace orbits
