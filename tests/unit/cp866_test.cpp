// links: orbits_machine
#include "machine/cp866.h"

#include <gtest/gtest.h>

#include <string>

#include "machine/machine.h"

namespace orbits {
namespace {

TEST(Cp866Test, CharactersBecomeTheirUtf8) {
  struct Case {
    std::uint8_t code;
    const char* utf8;
  };
  for (const Case c :
       {Case{0x00, " "}, Case{0x01, "☺"}, Case{0x1F, "▼"}, Case{0x41, "A"}, Case{0x7F, "⌂"},
        Case{0x80, "А"}, Case{0x9C, "Ь"}, Case{0xAF, "п"}, Case{0xB0, "░"}, Case{0xDB, "█"},
        Case{0xE0, "р"}, Case{0xF0, "Ё"}, Case{0xFC, "№"}, Case{0xFF, "\u00A0"}}) {
    SCOPED_TRACE(int{c.code});
    EXPECT_EQ(cp866ToUtf8(std::string(1, static_cast<char>(c.code))), c.utf8);
  }
}

TEST(Cp866Test, EveryCodeEncodesAsItsCharacterAndReadsBack) {
  std::string all;
  std::string expected;
  for (int code = 0; code < 256; ++code) {
    all += static_cast<char>(code);
    appendUtf8(expected, cp866ToUnicode(static_cast<std::uint8_t>(code)));
  }
  EXPECT_EQ(cp866ToUtf8(all), expected);
  // 0 shows as a blank; every other code comes back from its text.
  std::string back = utf8ToCp866(cp866ToUtf8(all.substr(1)));
  EXPECT_EQ(back, all.substr(1));

  std::string out = "x";
  appendCp866AsUtf8(out, " \x84\x85\x8D\x9C");
  appendCp866AsUtf8(out, "");
  EXPECT_EQ(out, "x ДЕНЬ");
}

TEST(Cp866Test, RowsEndAtTheirLastNonBlank) {
  ScreenModel screen;
  for (int column = 0; column < kColumns; ++column) screen.cell(2, column) = 'b';
  screen.cell(3, 0) = 'a';
  screen.cell(3, 5) = 'c';
  EXPECT_EQ(screen.rowView(0), "");
  EXPECT_EQ(screen.rowView(2), std::string(kColumns, 'b'));
  EXPECT_EQ(screen.rowView(3), "a    c");
  EXPECT_EQ(screen.rowText(3), "a    c");
  // The last non-blank on either side of an eight-column boundary.
  for (const int last : {7, 8, 15, 71, 72, 79}) {
    screen.cell(4, last) = 'x';
    EXPECT_EQ(screen.rowView(4).size(), static_cast<std::size_t>(last + 1)) << last;
  }
}

}  // namespace
}  // namespace orbits
