// links: orbits_dialogue
// The parameter editor: a body's values shown, typed anew in display units,
// stored in SI units and shown back; the thresholds of its two questions.
#include "dialogue/parameter_editor.h"

#include <gtest/gtest.h>

#include "dialogue/dialogue.h"
#include "dialogue_fixture.h"

namespace orbits {
namespace {

using testing::DialogueProgram;
using testing::RunReached;
using testing::runUntilKeysEnd;

constexpr int kEarth = 4;
constexpr int kPluto = 10;

void parameterEditor(Program& program) { runParameterEditor(program); }

// How a dialogue ended: waiting for a key, at the run, or by a fault code.
std::string endOf(DialogueProgram& p) {
  try {
    runParameterEditor(p.program);
  } catch (const ProgramEnd&) {
    return "waiting";
  } catch (const RunReached&) {
    return "run";
  } catch (const RunTimeError& error) {
    return "error " + std::to_string(error.code);
  }
  return "returned";
}

TEST(ParameterEditor, EditingTheEarthAsShown) {
  DialogueProgram p(3);
  p.keys.type("1\n4\n1.000,147.1,0.0,0.0,30.3\n");
  runUntilKeysEnd(p, parameterEditor);
  const std::vector<std::string> expected = {
      " БУДЕТЕ ИЗМЕНЯТЬ ДРУГИЕ ПАРАМЕТРЫ ПЛАНЕТ, (СОЛНЦА) ?",
      " ЕСЛИ ДА - НАЖМИТЕ 1 , ЕСЛИ НЕТ - 0 И КЛАВИШУ ENTER",
      "? 1",
      " ВВЕДИТЕ ПОРЯДКОВЫЙ НОМЕР ПЛАНЕТЫ (СОЛНЦА), А ЗАТЕМ НАЖМИТЕ КЛАВИШУ ENTER",
      " СОЛНЦЕ=1,МЕРКУРИЙ=2,ВЕНЕРА=3,ЗЕМЛЯ=4,МАРС=5,ЮПИТЕР=6,САТУРН=7",
      " УРАН=8,НЕПТУН=9,ПЛУТОН=10",
      " НОМЕР ПЛАНЕТЫ (СОЛНЦА)=? 4",
      " ВВЕДИТЕ НОВЫЕ ПАРАМЕТРЫ ПЛАНЕТ (ЧЕРЕЗ ЗАПЯТУЮ) ИЛИ ПОВТОРИТЕ",
      " СТАРЫЕ А ЗАТЕМ НАЖМИТЕ КЛАВИШУ ENTER",
      "",
      " ПЛАНЕТА    МАССА      КООРД. X      КООРД. Y    СКОР. X   СКОР. Y",
      // 8 + 11 + 4 x 10 = 59 characters; vy 30.28 shown as 30.3.
      "ЗЕМЛЯ         1.000     147.1       0.0       0.0      30.3",
      "? 1.000,147.1,0.0,0.0,30.3",
      " ПРОВЕРЬТЕ ПРАВИЛЬНО ЛИ ВЫ ВВЕЛИ ДАННЫЕ",
      // 8 + 11 + 4 x 9 = 55 characters.
      "ЗЕМЛЯ         1.000    147.1      0.0      0.0     30.3",
      " БУДЕТЕ ИЗМЕНЯТЬ ПАРАМЕТРЫ ДРУГИХ ПЛАНЕТ ?",
      " ЕСЛИ ДА НАЖМИТЕ 1 ,ЕСЛИ НЕТ 0 , А ЗАТЕМ КЛАВИШУ ENTER",
  };
  EXPECT_EQ(p.log.lines, expected);
  // The display's rounding is now the Earth's: 30.3 km/s instead of 30.28.
  const BodyTable& b = p.sim.bodies;
  EXPECT_EQ(b.vy[kEarth], 30300.0f);
  EXPECT_EQ(b.massKg[kEarth], p.sim.earthMassKg);
  EXPECT_EQ(b.y[kEarth], 0.0f);
  EXPECT_NEAR(b.x[kEarth], 147.1e9f, 1e5f);
}

TEST(ParameterEditor, RowsOfOtherBodies) {
  struct Case {
    int body;
    const char* tmpl;
    const char* row;
  };
  // The Sun's "about 333166" Earth masses: its mass in kg is a rounded
  // single, 1.9890009e30, and divided back it gives 333165.98825.
  const Case cases[] = {
      {1, "-#######.#", "СОЛНЦЕ   333165.988       0.0       0.0       0.0       0.0"},
      {2, "-######.#", "МЕРКУРИЙ      0.056     46.0      0.0      0.0     59.0"},
      {7, "-#######.#", "САТУРН       95.140    1352.7       0.0       0.0      10.2"},
  };
  for (const Case& c : cases) {
    DialogueProgram p(9);
    printBodyRow(p.program, c.body, c.tmpl);
    ASSERT_EQ(p.log.lines.size(), 1u);
    EXPECT_EQ(p.log.lines[0], c.row);
  }
}

TEST(ParameterEditor, ThresholdsOfTheTwoQuestions) {
  struct Case {
    const char* keys;
    const char* end;
  };
  const Case cases[] = {
      {"0.5\n", "waiting"},  // 0.5 enters the editor
      {"0.49\n", "run"},
      {"\n", "run"},                            // an empty answer is 0
      {"1\n10\n1,1,1,1,1\n0.5\n", "run"},       // 0.5 ends it after an edit
      {"1\n10\n1,1,1,1,1\n0.51\n", "waiting"},  // 0.51 asks for another body
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    DialogueProgram p(3);
    p.keys.type(c.keys);
    EXPECT_EQ(endOf(p), c.end);
  }
}

TEST(ParameterEditor, AnEmptyLineClearsTheBody) {
  struct Case {
    int planets;
    const char* end;
  };
  // A body without mass at the origin: the run's derivative divides 0 by 0
  // when the Earth takes part, and nothing notices it when it does not.
  const Case cases[] = {{3, "error 11"}, {2, "run"}};
  for (const Case& c : cases) {
    DialogueProgram p(c.planets);
    p.keys.type("1\n4\n\n0\n");
    EXPECT_EQ(endOf(p), c.end);
    const BodyTable& b = p.sim.bodies;
    EXPECT_EQ(b.massKg[kEarth], 0.0f);
    EXPECT_EQ(b.x[kEarth], 0.0f);
    EXPECT_EQ(b.vy[kEarth], 0.0f);
  }
}

TEST(ParameterEditor, ValuesThatDoNotFitAreAskedAgain) {
  DialogueProgram p(3);
  p.keys.type(
      "1\n0\n11\n1e6\n10\n"  // body numbers outside 1..10, then Pluto
      "6e13,1,2,3,4\n"       // 3.6e38 kg: beyond a single
      "1,4e29,2,3,4\n"       // 4e38 m
      "1,1,2,1e36,4\n"       // 1e39 m/s
      "1e39,1,2,3,4\n"       // the typed value itself
      "5.6e13,1,2,3,4\n");
  runUntilKeysEnd(p, parameterEditor);
  int numberPrompts = 0, valuePrompts = 0;
  for (const std::string& line : p.log.lines) {
    numberPrompts += line.starts_with(" НОМЕР ПЛАНЕТЫ (СОЛНЦА)=? ");
    valuePrompts += line.starts_with("? ") && line.find(',') != std::string::npos;
  }
  EXPECT_EQ(numberPrompts, 4);
  EXPECT_EQ(valuePrompts, 5);
  const BodyTable& b = p.sim.bodies;
  EXPECT_NEAR(b.massKg[kPluto], 5.6e13f * 5.97e24f, 1e32f);
  EXPECT_EQ(b.x[kPluto], 1e9f);
  EXPECT_EQ(b.y[kPluto], 2e9f);
  EXPECT_EQ(b.vx[kPluto], 3000.0f);
  EXPECT_EQ(b.vy[kPluto], 4000.0f);
}

}  // namespace
}  // namespace orbits
