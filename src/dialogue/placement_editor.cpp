// The placement editor: carries one planet at a time round the Sun to a
// chosen polar angle by flying it along its own orbit, showing its path on
// the graphics screen, then hands over to the parameter editor.
#include "dialogue/placement_editor.h"

#include "core/runge_kutta_step.h"
#include "dialogue/answer_checks.h"
#include "dialogue/dialogue.h"
#include "machine/cp866.h"

namespace orbits {
namespace {

// A body that can be moved: a planet of the list the prompt shows.
constexpr auto planetInList = roundsIntoList<2, 10>;

// The axes are drawn in blue; the bodies are plotted in the default white.
constexpr int kAxisColour = 1;

void askForMove(Console& console) {
  static const std::string kQuestion =
      utf8ToCp866(" БУДЕТЕ МЕНЯТЬ РАСПОЛОЖЕНИЕ ПЛАНЕТ ПО УГЛУ ПОВОРОТА ВОКРУГ");
  static const std::string kQuestionEnd = utf8ToCp866("СОЛНЦА ?");
  static const std::string kAnswer =
      utf8ToCp866(" ЕСЛИ ДА - НАЖМИТЕ 1 , А ЕСЛИ НЕТ - 0  И ЗАТЕМ КЛАВИШУ ENTER");
  console.printText(kQuestion);
  console.printText(kQuestionEnd);
  console.newLine();
  console.printText(kAnswer);
  console.newLine();
}

// Asks for the planet and the angle; returns the planet's number.
int choosePlanetAndAngle(Console& console, Simulation& sim) {
  static const std::string kEnterNumber =
      utf8ToCp866(" ВВЕДИТЕ ПОРЯДКОВЫЙ НОМЕР ПЛАНЕТЫ , А ЗАТЕМ НАЖМИТЕ КЛАВИШУ ENTER");
  static const std::string kPlanets =
      utf8ToCp866(" МЕРКУРИЙ=2,ВЕНЕРА=3,ЗЕМЛЯ=4,МАРС=5,ЮПИТЕР=6,САТУРН=7,УРАН=8 ");
  static const std::string kPlanetsEnd = utf8ToCp866("НЕПТУН=9,ПЛУТОН=10");
  static const std::string kNumberPrompt = utf8ToCp866(" НОМЕР ПЛАНЕТЫ=");
  static const std::string kEnterAngle =
      utf8ToCp866(" ВВЕДИТЕ УГОЛ РАСПОЛОЖЕНИЯ ПЛАНЕТЫ ОТ 0 ДО 360 ГРАДУСОВ");
  static const std::string kAnglePrompt = utf8ToCp866(" УГОЛ=");

  console.printText(kEnterNumber);
  console.newLine();
  console.printText(kPlanets);
  console.newLine();
  console.printText(kPlanetsEnd);
  console.newLine();
  const int body = toInt16(readNumbersUntil(console, kNumberPrompt, 1, planetInList)[0],
                           FaultSite{"planet number"});
  console.printText(kEnterAngle);
  console.newLine();
  sim.currentAngleDeg = 0;
  sim.targetAngleDeg = toSingle(readNumbersUntil(console, kAnglePrompt, 1, allFitSingles)[0],
                                FaultSite{"target angle"});
  return body;
}

// An empty graphics screen with the axes, on a window sized from the x of
// the highest-numbered body in the run.
void setUpPreviewScreen(Program& program) {
  Simulation& sim = program.sim;
  Canvas& canvas = program.canvas;
  canvas.setScreenMode(kGraphicsMode, FaultSite{"graphics screen"});
  program.console.clearScreen();
  sim.windowHalfWidth =
      toSingle(Ext(sim.bodies.x[sim.bodyCount]) * 1.2 / sim.distanceUnit, FaultSite{"half width"});
  sim.windowHalfHeight = toSingle(Ext(5) * sim.windowHalfWidth / 6, FaultSite{"half height"});
  const float w = sim.windowHalfWidth;
  const float h = sim.windowHalfHeight;
  canvas.setWindow(-w, h, w, -h, FaultSite{"window"});
  canvas.drawLine(-w, 0, w, 0, kAxisColour, FaultSite{"x axis"});
  canvas.drawLine(0, h, 0, -h, kAxisColour, FaultSite{"y axis"});
}

// Flies `body` until its angle has passed the target; the space bar ends
// the program.
void movePlanet(Program& program, int body) {
  Simulation& sim = program.sim;
  Console& console = program.console;
  BodyTable& bodies = sim.bodies;
  for (;;) {
    if (console.pollKey() == " ") {
      console.beep();
      console.endProgram();
    }
    if (sim.targetAngleDeg < sim.currentAngleDeg) return;
    stepPreview(sim, body);
    bodies.x[body] = sim.state[1];
    bodies.y[body] = sim.state[2];
    bodies.vx[body] = sim.state[3];
    bodies.vy[body] = sim.state[4];
    updatePreviewAngle(sim);
    for (int p = 1; p <= sim.bodyCount; ++p) {
      bodies.shownX[p] = toSingle(Ext(bodies.x[p]) / sim.distanceUnit, FaultSite{"shown x"});
      bodies.shownY[p] = toSingle(Ext(bodies.y[p]) / sim.distanceUnit, FaultSite{"shown y"});
      program.canvas.plotPoint(bodies.shownX[p], bodies.shownY[p], FaultSite{"planet point"});
    }
  }
}

}  // namespace

void computePreviewDerivatives(Simulation& sim, int body) {
  const float x = sim.state[1];
  const float y = sim.state[2];
  const float mass = sim.bodies.massKg[body];
  sim.derivative[1] = sim.state[3];
  sim.derivative[2] = sim.state[4];
  sim.previewDist = toSingle(sqrtExt(Ext(x) * x + Ext(y) * y), FaultSite{"distance"});
  sim.previewForce =
      toSingle(Ext(mass) * sim.bodies.massKg[1] * sim.gravConst / sim.previewDist / sim.previewDist,
               FaultSite{"force"});
  // On the y axis the angle is the limit of |arctan(y / x)|, a right angle.
  float& theta = sim.pairs.pairAngle[body][1];
  if (x == 0) theta = toSingle(kPiExt / 2, FaultSite{"right angle"});
  else theta = toSingle(absExt(atanExt(Ext(y) / x)), FaultSite{"angle"});
  sim.previewFx = toSingle(cosExt(theta) * sim.previewForce, FaultSite{"fx"});
  if (x < 0) sim.previewFx = -sim.previewFx;
  sim.previewFy = toSingle(sinExt(theta) * sim.previewForce, FaultSite{"fy"});
  if (y < 0) sim.previewFy = -sim.previewFy;
  sim.derivative[3] = toSingle(-Ext(sim.previewFx) / mass, FaultSite{"x acceleration"});
  sim.derivative[4] = toSingle(-Ext(sim.previewFy) / mass, FaultSite{"y acceleration"});
}

namespace {

// The run's step on the four entries of the moving body, in the reference
// arithmetic with the look after every store.  The preview keeps no clock.
struct PreviewArithmetic {
  using Real = Ext;
  static constexpr int kEntries = 4;
  static constexpr bool kClock = false;
  template <typename Body>
  bool pass(const StateVector&, const StateVector&, Body body) const {
    body(CheckedStore{});
    return true;
  }
};

}  // namespace

void stepPreview(Simulation& sim, int body) {
  rungeKuttaStep(sim, PreviewArithmetic{},
                 [body](Simulation& s) { computePreviewDerivatives(s, body); });
}

void updatePreviewAngle(Simulation& sim) {
  const float x = sim.state[1];
  const float y = sim.state[2];
  // On the y axis the angle of the step before stands.
  if (x != 0) sim.previewTheta = toSingle(atanExt(Ext(y) / x), FaultSite{"theta"});
  sim.currentAngleDeg = toSingle(Ext(180) * sim.previewTheta / 3.14159, FaultSite{"degrees"});
  if (x < 0)
    sim.currentAngleDeg = toSingle(Ext(sim.currentAngleDeg) + 180, FaultSite{"degrees left"});
  else if (y < 0)
    sim.currentAngleDeg = toSingle(Ext(sim.currentAngleDeg) + 360, FaultSite{"degrees below"});
}

void runPlacementEditor(Program& program) {
  Console& console = program.console;
  Simulation& sim = program.sim;
  for (;;) {
    askForMove(console);
    const float answerRotate =
        toSingle(readNumbersUntil(console, "", 1, allFitSingles)[0], FaultSite{"rotate answer"});
    if (answerRotate < 0.5) break;
    const int body = choosePlanetAndAngle(console, sim);
    sim.state[1] = sim.bodies.x[body];
    sim.state[2] = sim.bodies.y[body];
    sim.state[3] = sim.bodies.vx[body];
    sim.state[4] = sim.bodies.vy[body];
    setUpPreviewScreen(program);
    movePlanet(program, body);
  }
  program.canvas.setScreenMode(kTextMode, FaultSite{"text screen"});
  console.clearScreen();
  runParameterEditor(program);
}

}  // namespace orbits
