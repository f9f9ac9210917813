// links: orbits_web
// The help box's cells as the page gets them: rows of runs of one colour,
// a colour sample a run of its own, the characters in UTF-8.
#include <gtest/gtest.h>

#include "frontends/web/help_runs.h"

namespace orbits {
namespace {

TEST(WebHelpRuns, RowsOfColouredRuns) {
  // "\"ab\\" with a sample in light blue at 4 and 5, then a Cyrillic letter.
  const HelpRow row{"\"ab\\  \x80", kHelpHeading, 4, 9};
  const std::string json = helpRunsJson(noticeBox("x", 80, 0));
  EXPECT_EQ(json,
            "{\"rows\":[[[\"╔═══╗\",\"#55ffff\",0]],"
            "[[\"║\",\"#55ffff\",0],[\" x \",\"#ffffff\",0],[\"║\",\"#55ffff\",0]],"
            "[[\"╚═══╝\",\"#55ffff\",0]]]}");
  const std::string rows = helpRunsJson(helpBox({row}, 80, 3, 0));
  const std::string middle =
      "[[\"║\",\"#55ffff\",0],[\" \\\"ab\\\\\",\"#ffff55\",0],"
      "[\"██\",\"#5555ff\",1],[\"А" +
      std::string(kKeyHelpWidth - 7 + 1, ' ') + "\",\"#ffff55\",0],[\"║\",\"#55ffff\",0]]";
  EXPECT_NE(rows.find(middle), std::string::npos) << rows;
  // Under the contrast palette the sample takes its colour there, the text
  // keeps the box's.
  const std::string contrast = helpRunsJson(helpBox({row}, 80, 3, 0), PaletteChoice::kContrast);
  EXPECT_NE(contrast.find("[\"██\",\"#56b4e9\",1]"), std::string::npos) << contrast;
  EXPECT_NE(contrast.find("\"#ffff55\",0]"), std::string::npos) << contrast;
}

}  // namespace
}  // namespace orbits
