// links: orbits_console
#include "ext_values.h"
#include "console/templates.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "machine/numeric.h"

namespace orbits {
namespace {

constexpr int kWhere = 4242;  // the caller's location, carried into errors

std::string formatOne(const std::string& pattern, long double value) {
  TemplateFormatter t;
  t.setTemplate(pattern, kWhere);
  return t.formatNumber(extOf(value), kWhere);
}

void expectError(int code, auto&& call) {
  try {
    call();
    ADD_FAILURE() << "no run-time error";
  } catch (const RunTimeError& e) {
    EXPECT_EQ(e.code, code);
    EXPECT_EQ(e.location, kWhere);
  }
}

struct Case {
  const char* pattern;
  long double value;
  const char* result;
};

void expectResults(const Case* begin, const Case* end) {
  for (const Case* c = begin; c != end; ++c)
    EXPECT_EQ(formatOne(c->pattern, c->value), c->result)
        << "template \"" << c->pattern << "\", value " << static_cast<double>(c->value);
}

// The program's templates with the values it gives them (singles).
TEST(Templates, ProgramTemplates) {
  const Case cases[] = {
      {"##.", 1.0f, "  1"},
      {"##.", 10.0f, " 10"},
      {"##.", 2.5f, "  3"},
      {"-########.###", 149.6f, "      149.600"},
      {"-########.###", -149.6f, "     -149.600"},
      {"-########.###", 0.5f, "        0.500"},
      {"-########.###", 0.0f, "        0.000"},
      {"-########.###", -0.0004f, "       -0.000"},
      {"-########.###", 1e9f, "%1000000000 "},
      {"-######.#", 46.000001f, "     46.0"},
      {"-######.#", -1352.7f, "  -1352.7"},
      {"-######.#", -123456.0f, "-123456.0"},
      {"-######.#", 1e6f, "%1000000 "},
      {"######&", 200.0f, "   200"},
      {"-######.###", 333166.0f, " 333166.000"},
      {"-######.###", 0.0005f, "      0.001"},  // 5.000000237487257E-004: the dropped 5 rounds up
  };
  expectResults(std::begin(cases), std::end(cases));
}

// Per template: the widest value that fits, and the first with one integer
// digit too many.
TEST(Templates, FieldWidthsOfTheProgramsTemplates) {
  const Case cases[] = {
      {"-##########.###", -9999999999.0L, "-9999999999.000"},
      {"-##########.###", 10000000000.0L, "%10000000000 "},
      {"-########.###", -99999999.0L, "-99999999.000"},
      {"-########.###", 100000000.0L, "%100000000 "},
      {"-#######.#", -9999999.0L, "-9999999.0"},
      {"-#######.#", 10000000.0L, "%10000000 "},
      {"-######.###", -999999.0L, "-999999.000"},
      {"-######.###", 1000000.0L, "%1000000 "},
      {"-######.#", -999999.0L, "-999999.0"},
      {"-######.#", 1000000.0L, "%1000000 "},
      {"##.", 99.0L, " 99"},
      {"##.", 100.0L, "%100 "},
      {"######&", 999999.0L, "999999"},
      {"######&", 1000000.0L, "%1000000 "},
  };
  expectResults(std::begin(cases), std::end(cases));
}

// Rounding works on the 16 digits of the free format, half away from zero,
// with the carry running to the left.
TEST(Templates, RoundingCarriesAndOverflows) {
  const Case cases[] = {
      {"##.#", 9.96f, "10.0"},  // 9.960000038146973: the carry adds a digit
      {"##.", 0.5L, "  1"},     // no integer digit, rounded up into one
      {"##.", -0.5L, " -1"},
      {"##.", 0.49L, "  0"},
      {"#.##", 0.995L, "1.00"},  // held just below the half, but its 16 digits end in 5
      {"##", 99.5L, "%99.5 "},   // a carry past the positions overflows
      {"##", -10.0L, "%-10 "},   // the sign needs a place of its own
      {"-##", -10.0L, "-10"},
      {"-##", 100.0L, "%100 "},  // integer digits beyond the "#", whatever the width
      {".##", 0.5L, ".50"},      // no integer position: no 0 before the point
      {".##", 1.5L, "%1.5 "},
      {"-.##", -0.25L, "-.25"},
      {"#.###", -0.5L, "%-.5 "},  // "-0.500" is wider than the field
      {"##", 0.0L, " 0"},
  };
  expectResults(std::begin(cases), std::end(cases));
}

// The E-notation exponent moves the point, adding zeros; below -36 the
// number is a positive zero.
TEST(Templates, ExponentNotationIsShifted) {
  const Case cases[] = {
      {"####################.#", 1e16f, "   10000000272564220.0"},
      {"-##########.###", 1.989e30f, "%1.989000014062259E+030 "},
      {"-##########.###", -1.989e30f, "%-1.989000014062259E+030 "},
      {"#.####", 0.09f, "0.0900"},
      {"#.###", 1.5e-36L, "0.000"},
      {"-#.###", -1.5e-36L, "-0.000"},
      {"-#.###", -1.5e-37L, " 0.000"},  // no sign: a positive zero
      {"#.###", 1e-45f, "0.000"},
      {"#.#", 9.5e-1L, "1.0"},
  };
  expectResults(std::begin(cases), std::end(cases));
}

// Field characters other than "#", "." and a leading "-" only widen the field.
TEST(Templates, OtherFieldCharactersCountInTheWidth) {
  const Case cases[] = {
      {"##,##", 12.0L, "   12"}, {"#+#", 1.0L, "  1"},        {"$$#", 7.0L, "  7"},
      {"#-#", -5.0L, " -5"},     {"##.#.#", 1.25L, "  1.25"},  // only the first "." is the point
  };
  expectResults(std::begin(cases), std::end(cases));
}

TEST(Templates, LiteralsAroundTheField) {
  const Case cases[] = {
      {"x ## y", 5.0L, "x  5 y"}, {"_###", 5.0L, "# 5"},  // "_" makes the field character a literal
      {"##__", 5.0L, " 5"},  // the literal after the field waits behind its "_"
      {"__##", 5.0L, "_ 5"},      {"##_", 5.0L, " 5"},  // a "_" at the very end is dropped
      {"=_&##", 5.0L, "=& 5"},                          // an escaped "&" is no string field
  };
  expectResults(std::begin(cases), std::end(cases));
}

// Every value starts where the last one left the template; after the last
// field the template starts again from its first character.
TEST(Templates, PositionMovesFromFieldToFieldAndWraps) {
  TemplateFormatter t;
  t.setTemplate("a##b##c", kWhere);
  EXPECT_EQ(t.formatNumber(1, kWhere), "a 1b");
  EXPECT_EQ(t.formatNumber(2, kWhere), " 2c");
  EXPECT_EQ(t.formatNumber(3, kWhere), "a 3b");
  t.setTemplate("a##b##c", kWhere);  // the same template again restarts it
  EXPECT_EQ(t.formatNumber(4, kWhere), "a 4b");

  t.setTemplate("##__x", kWhere);
  EXPECT_EQ(t.formatNumber(1, kWhere), " 1");
  // The "_" after the field stopped the literals; they come before the
  // next field, and a template ending first drops the number.
  EXPECT_EQ(t.formatNumber(2, kWhere), "_x");
  EXPECT_EQ(t.formatNumber(3, kWhere), " 3");

  t.setTemplate("no field", kWhere);
  EXPECT_EQ(t.formatNumber(1, kWhere), "no field");
  EXPECT_EQ(t.formatNumber(1, kWhere), "no field");

  TemplateFormatter none;  // no template yet: nothing at all
  EXPECT_EQ(none.formatNumber(1, kWhere), "");
}

TEST(Templates, DayCounterTemplate) {
  TemplateFormatter t;
  t.setTemplate("######&", kWhere);
  EXPECT_EQ(t.formatNumber(200, kWhere), "   200");
  EXPECT_EQ(t.formatText(" \x84\x85\x8D\x9C", kWhere), " \x84\x85\x8D\x9C");  // " ДЕНЬ"
  // The template starts again.
  EXPECT_EQ(t.formatNumber(202, kWhere), "   202");
  // A second number without the text meets the "&".
  expectError(kFaultTemplate, [&] { t.formatNumber(204, kWhere); });
}

TEST(Templates, FormatText) {
  TemplateFormatter t;
  t.setTemplate("<&> and &!", kWhere);
  EXPECT_EQ(t.formatText("one", kWhere), "<one> and ");
  EXPECT_EQ(t.formatText("two", kWhere), "two");
  EXPECT_EQ(t.formatText("three", kWhere), "three");  // "!" is a string field too
  EXPECT_EQ(t.formatText("four", kWhere), "<four> and ");

  // A template ending before a string field gives its literals only.
  t.setTemplate("ab", kWhere);
  EXPECT_EQ(t.formatText("dropped", kWhere), "ab");
  EXPECT_EQ(t.formatText("dropped", kWhere), "ab");

  // At most 255 characters come out.
  t.setTemplate("xy&", kWhere);
  EXPECT_EQ(t.formatText(std::string(300, 'z'), kWhere), "xy" + std::string(253, 'z'));

  t.setTemplate("x.&", kWhere);
  expectError(kFaultTemplate, [&] { t.formatText("a", kWhere); });
  t.setTemplate("x\\#", kWhere);
  expectError(kFaultTemplate, [&] { t.formatNumber(1, kWhere); });
}

TEST(Templates, RefusedCalls) {
  TemplateFormatter t;
  EXPECT_NO_THROW(t.setTemplate(std::string(255, '#'), kWhere));
  EXPECT_EQ(t.formatNumber(1, kWhere), std::string(254, ' ') + "1");
  expectError(kFaultInvalid, [&] { t.setTemplate(std::string(256, '#'), kWhere); });

  t.setTemplate("##", kWhere);
  expectError(kFaultOverflow,
              [&] { t.formatNumber(extOf(std::numeric_limits<long double>::infinity()), kWhere); });
  expectError(kFaultOverflow, [&] {
    t.formatNumber(extOf(std::numeric_limits<long double>::quiet_NaN()), kWhere);
  });
}

}  // namespace
}  // namespace orbits
