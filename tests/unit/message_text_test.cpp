// links: orbits_outputs
// Text quoted in messages: what a terminal would act on, or cannot show,
// comes out as \xNN; printable ASCII and well-formed UTF-8 stay.
#include "frontends/outputs/message_text.h"

#include <gtest/gtest.h>

namespace orbits {
namespace {

TEST(MessageText, ControlAndInvalidBytesAreEscaped) {
  const struct {
    std::string in, out;
  } cases[] = {
      {"plain words {wait 5}", "plain words {wait 5}"},
      {"\x1b]0;INJECTED\x07\x1b[31mRED", "\\x1b]0;INJECTED\\x07\\x1b[31mRED"},
      {"tab\tline\nreturn\rdel\x7f", "tab\\x09line\\x0areturn\\x0ddel\\x7f"},
      {"\xd0\x97\xd0\xb5\xd0\xbc\xd0\xbb\xd1\x8f", "\xd0\x97\xd0\xb5\xd0\xbc\xd0\xbb\xd1\x8f"},
      {"\xe2\x94\x80 \xf0\x9f\x9a\x80", "\xe2\x94\x80 \xf0\x9f\x9a\x80"},
      {"\xff\xfe", "\\xff\\xfe"},
      {"\x80 lone", "\\x80 lone"},
      {"\xc0\xaf overlong", "\\xc0\\xaf overlong"},
      {"\xed\xa0\x80 surrogate", "\\xed\\xa0\\x80 surrogate"},
      {"\xf4\x90\x80\x80 beyond", "\\xf4\\x90\\x80\\x80 beyond"},
      {"cut \xd0", "cut \\xd0"},
      {"\xc2\x9b"
       "31m C1",
       "\\xc2\\x9b"
       "31m C1"},
      {std::string("nul\0byte", 8), "nul\\x00byte"},
  };
  for (const auto& c : cases) EXPECT_EQ(printable(c.in), c.out) << c.out;
}

}  // namespace
}  // namespace orbits
