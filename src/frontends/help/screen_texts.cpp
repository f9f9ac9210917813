#include "frontends/help/screen_texts.h"

#include <array>
#include <vector>

#include "core/catalogue.h"
#include "machine/cp866.h"

namespace orbits {
namespace {

// The texts as the program prints them, blanks included.
constexpr ScreenText kPlanetCount[] = {
    {" СКОЛЬКО ПЛАНЕТ ВЫ БУДЕТЕ РАССМАТРИВАТЬ ПРИ МОДЕЛИРОВАНИИ ?",
     "How many planets will you take into the simulation?"},
    {" ВВЕДИТЕ ЧИСЛО ПЛАНЕТ (1-9) А ЗАТЕМ НАЖМИТЕ КЛАВИШУ ENTER",
     "Type the number of planets (1-9), then press Enter."},
    {" ЧИСЛО ПЛАНЕТ =", "Number of planets = (1: Mercury only ... 9: out to Pluto)"},
};
constexpr ScreenText kTableOrPlot[] = {
    {" ЕСЛИ ДАННЫЕ ВЫВОДЯТСЯ В ВИДЕ ТАБЛИЦЫ -   НАЖМИТЕ 0",
     "For the results as a table (every 100 steps), type 0;"},
    {" ЕСЛИ В ВИДЕ ГРАФИКА -   НАЖМИТЕ 1 , А ЗАТЕМ ENTER",
     "for a plot of the orbits, type 1; then press Enter."},
};
constexpr ScreenText kChangeSetUp[] = {
    {" БУДЕТЕ МЕНЯТЬ ПАРАМЕТРЫ ПЛАНЕТ (СОЛНЦА) И ИХ РАСПОЛОЖЕНИЕ ? -",
     "Will you change the parameters of the planets (the Sun) and where they stand?"},
    {" ЕСЛИ  ДА  НАЖМИТЕ 1  ЕСЛИ  НЕТ 0  ЗАТЕМ  КЛАВИШУ  ENTER ",
     "If yes, type 1; if no, 0 (the run starts); then press Enter."},
};
constexpr ScreenText kMovePlanets[] = {
    {" БУДЕТЕ МЕНЯТЬ РАСПОЛОЖЕНИЕ ПЛАНЕТ ПО УГЛУ ПОВОРОТА ВОКРУГ",
     "Will you move planets round the Sun to another polar angle?"},
    {"СОЛНЦА ?", "(the end of the line above: \"round the Sun?\")"},
    {" ЕСЛИ ДА - НАЖМИТЕ 1 , А ЕСЛИ НЕТ - 0  И ЗАТЕМ КЛАВИШУ ENTER",
     "If yes, type 1; if no, 0 (on to the masses and speeds); then press Enter."},
};
constexpr ScreenText kPlanetToMove[] = {
    {" ВВЕДИТЕ ПОРЯДКОВЫЙ НОМЕР ПЛАНЕТЫ , А ЗАТЕМ НАЖМИТЕ КЛАВИШУ ENTER",
     "Type the number of the planet to move, then press Enter:"},
    {" МЕРКУРИЙ=2,ВЕНЕРА=3,ЗЕМЛЯ=4,МАРС=5,ЮПИТЕР=6,САТУРН=7,УРАН=8 ",
     "Mercury=2, Venus=3, Earth=4, Mars=5, Jupiter=6, Saturn=7, Uranus=8,"},
    {"НЕПТУН=9,ПЛУТОН=10", "Neptune=9, Pluto=10."},
    {" НОМЕР ПЛАНЕТЫ=", "Planet number ="},
};
constexpr ScreenText kAngle[] = {
    {" ВВЕДИТЕ УГОЛ РАСПОЛОЖЕНИЯ ПЛАНЕТЫ ОТ 0 ДО 360 ГРАДУСОВ",
     "Type the planet's angle round the Sun, 0 to 360 degrees; it then flies along its orbit "
     "there."},
    {" УГОЛ=", "Angle = (degrees; the space bar during the flight ends the program)"},
};
constexpr ScreenText kChangeBodies[] = {
    {" БУДЕТЕ ИЗМЕНЯТЬ ДРУГИЕ ПАРАМЕТРЫ ПЛАНЕТ, (СОЛНЦА) ?",
     "Will you change other parameters of the planets (the Sun): mass, position, speed?"},
    {" ЕСЛИ ДА - НАЖМИТЕ 1 , ЕСЛИ НЕТ - 0 И КЛАВИШУ ENTER",
     "If yes, type 1; if no, 0 (the run starts); then press Enter."},
};
constexpr ScreenText kBodyToChange[] = {
    {" ВВЕДИТЕ ПОРЯДКОВЫЙ НОМЕР ПЛАНЕТЫ (СОЛНЦА), А ЗАТЕМ НАЖМИТЕ",
     "Type the number of the planet (or of the Sun), then press"},
    {" КЛАВИШУ ENTER", "the Enter key:"},
    {" СОЛНЦЕ=1,МЕРКУРИЙ=2,ВЕНЕРА=3,ЗЕМЛЯ=4,МАРС=5,ЮПИТЕР=6,САТУРН=7 ",
     "Sun=1, Mercury=2, Venus=3, Earth=4, Mars=5, Jupiter=6, Saturn=7,"},
    {" УРАН=8,НЕПТУН=9,ПЛУТОН=10", "Uranus=8, Neptune=9, Pluto=10."},
    {" НОМЕР ПЛАНЕТЫ (СОЛНЦА)=", "Number of the planet (the Sun) ="},
};
constexpr ScreenText kNewValues[] = {
    {" ВВЕДИТЕ НОВЫЕ ПАРАМЕТРЫ ПЛАНЕТ (ЧЕРЕЗ ЗАПЯТУЮ) ИЛИ ПОВТОРИТЕ",
     "Type the body's five new values on one line, separated by commas, or repeat"},
    {" СТАРЫЕ А ЗАТЕМ НАЖМИТЕ КЛАВИШУ ENTER",
     "the old ones, then press Enter. Values left out count as 0 (at the Sun, at rest)."},
    {" ПЛАНЕТА    МАССА      КООРД. X      КООРД. Y    СКОР. X   СКОР. Y",
     "Planet, mass (Earth masses), x, y (10^9 m), speed x, speed y (km/s)."},
};
constexpr ScreenText kCheckValues[] = {
    {" ПРОВЕРЬТЕ ПРАВИЛЬНО ЛИ ВЫ ВВЕЛИ ДАННЫЕ",
     "Check that you typed the values right: the body as it now stands."},
};
constexpr ScreenText kChangeMore[] = {
    {" БУДЕТЕ ИЗМЕНЯТЬ ПАРАМЕТРЫ ДРУГИХ ПЛАНЕТ ?",
     "Will you change the parameters of other planets?"},
    {" ЕСЛИ ДА НАЖМИТЕ 1 ,ЕСЛИ НЕТ 0 , А ЗАТЕМ КЛАВИШУ ENTER",
     "If yes, type 1; if no, 0 (the run starts); then press Enter."},
};
constexpr ScreenText kTableReport[] = {
    {"      ВРЕМЯ =", "The run, every 100 steps: time = ... seconds"},
    {"СЕКУНД", "seconds;"},
    {"            ИДЕТ", "... is going on: day ..."},
    {"ДЕНЬ", "day"},
    {" ПЛАНЕТА      КООРДИНАТА X  КООРДИНАТА Y   СКОРОСТЬ X    СКОРОСТЬ Y ",
     "Planet, x, y (10^9 m), speed x, speed y (km/s). The space bar ends the program."},
};
constexpr ScreenText kPlot[] = {
    {" ДЕНЬ",
     "The run: the day simulated. Comma zooms in, full stop zooms out, the space bar ends the "
     "program."},
};

constexpr ScreenQuestion kQuestions[] = {
    {kPlanetCount}, {kTableOrPlot},  {kChangeSetUp},  {kMovePlanets}, {kPlanetToMove},
    {kAngle},       {kChangeBodies}, {kBodyToChange}, {kNewValues},   {kCheckValues},
    {kChangeMore},  {kTableReport},  {kPlot},
};

// The texts in code page 866, trailing blanks dropped (a row's text has
// none), with the question each belongs to, in the order of the table.
struct ScreenPattern {
  std::string text;
  const ScreenQuestion* question;
};

const std::vector<ScreenPattern>& patterns() {
  static const std::vector<ScreenPattern> all = [] {
    std::vector<ScreenPattern> out;
    for (const ScreenQuestion& question : kQuestions)
      for (const ScreenText& text : question.texts) {
        std::string code = utf8ToCp866(text.russian);
        code.erase(code.find_last_not_of(' ') + 1);
        out.push_back({std::move(code), &question});
      }
    return out;
  }();
  return all;
}

constexpr const char* kColourNames[16] = {
    "black",     "blue",          "green",     "cyan",       "red",         "magenta",
    "brown",     "light grey",    "dark grey", "light blue", "light green", "light cyan",
    "light red", "light magenta", "yellow",    "white",
};

}  // namespace

std::span<const ScreenQuestion> screenQuestions() { return kQuestions; }

const ScreenQuestion* questionOnScreen(const ScreenModel& screen) {
  for (int row = screen.cursorRow; row >= 0; --row) {
    const std::string text = screen.rowText(row);
    // The longest text found: " ДЕНЬ" also stands in the report's time
    // line, " КЛАВИШУ ENTER" at the end of several lines.
    const ScreenPattern* found = nullptr;
    for (const ScreenPattern& pattern : patterns())
      if ((!found || pattern.text.size() > found->text.size()) &&
          text.find(pattern.text) != std::string::npos)
        found = &pattern;
    if (found) return found->question;
  }
  return nullptr;
}

std::span<const BodyLegend> bodyLegends() {
  static const std::array<BodyLegend, kMaxBodies> legends = [] {
    std::array<BodyLegend, kMaxBodies> out{};
    for (int i = 1; i <= kMaxBodies; ++i) {
      std::string name = catalogueBodyName(i);
      name.erase(name.find_last_not_of(' ') + 1);
      // The screen keeps the low four bits of a colour: -1 shows as 15.
      const auto colour = static_cast<std::uint8_t>(plotColour(i) & 15);
      out[static_cast<std::size_t>(i - 1)] = {i, std::move(name), englishBodyName(i), colour,
                                              kColourNames[colour]};
    }
    return out;
  }();
  return legends;
}

namespace {

struct ErrorMeaning {
  const char* what;
  const char* why;
};

ErrorMeaning errorMeaning(int code) {
  switch (code) {
    case 5:
      return {
          "invalid operation",
          "an operation without a result, or a screen call refused (a planet move while the last "
          "body of the run stands at x = 0)"};
    case 6:
      return {"overflow",
              "a result too large for its variable (beyond about 3.4E38, or a whole number beyond "
              "-32768 ... 32767)"};
    case 11:
      return {
          "division by zero",
          "two bodies at one place or on one vertical line, or a body of mass 0 (values left out "
          "of the five-number line count as 0)"};
    case 13:
      return {"wrong template",
              "a number template met the wrong kind of field (a fault of the program itself)"};
    default: return {"run-time error", "the program cannot go on"};
  }
}

}  // namespace

std::string runTimeErrorTitle(int code) {
  return "Error " + std::to_string(code) + ": " + errorMeaning(code).what;
}

std::string runTimeErrorLine(int code) {
  return runTimeErrorTitle(code) + ": " + errorMeaning(code).why;
}

}  // namespace orbits
