// links: orbits_launch
#include "frontends/launch/command_line.h"
#include "frontends/launch/frontend_choice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <regex>
#include <string>
#include <vector>

#include "frontends/launch/frontend_choice.h"
#include "frontends/run/pacer.h"

namespace orbits {
namespace {

struct Parsed {
  std::optional<Options> options;
  std::string error;  // what went to standard error
};

Parsed parse(std::vector<std::string> args) {
  args.insert(args.begin(), "orbits");
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  testing::internal::CaptureStderr();
  Parsed parsed;
  parsed.options = parseOptions(static_cast<int>(argv.size()), argv.data());
  parsed.error = testing::internal::GetCapturedStderr();
  return parsed;
}

std::string printed(double value) {
  char text[40];
  std::snprintf(text, sizeof text, "%.17g", value);
  return text;
}

TEST(Options, NumbersAreTakenOnlyWhereTheyMeanSomething) {
  struct Case {
    std::vector<std::string> args;
    bool accepted;
  };
  const Case cases[] = {
      {{"--steps", "1"}, true},
      {{"--steps=20000"}, true},
      {{"--steps", "0"}, false},  // steps count from 1: the run would never end
      {{"--steps", "-3"}, false},
      {{"--steps", " 7"}, false},  // a blank before is as wrong as one after
      {{"--steps", "7 "}, false},
      {{"--steps", "7x"}, false},
      {{"--steps", ""}, false},
      {{"--steps", "99999999999999999999"}, false},
      {{"--scale", "2"}, true},
      {{"--scale", " 2"}, false},
      {{"--scale", "17"}, false},
      {{"--scale", "fit"}, true},
      {{"--scale", "fits"}, false},
      {{"--speed", "200"}, true},
      {{"--speed", "0.5"}, true},
      {{"--speed", "1e9"}, true},  // beyond the highest pace: unlimited
      {{"--speed", printed(kLowestPace)}, true},
      {{"--speed", printed(std::nextafter(kLowestPace, 0.0))}, false},
      {{"--speed", "1e-10"}, false},  // the pacer's next poll would overflow
      {{"--speed", "0"}, false},
      {{"--speed", "-5"}, false},
      {{"--speed", "nan"}, false},
      {{"--speed", "inf"}, false},
      {{"--speed", " 5"}, false},
      {{"--speed", "5 "}, false},
      {{"--speed", "unlimited"}, true},
      {{"--speed", "Unlimited"}, false},
  };
  for (const Case& c : cases) {
    const std::string shown = c.args[0] + (c.args.size() > 1 ? " '" + c.args[1] + "'" : "");
    EXPECT_EQ(parse(c.args).options.has_value(), c.accepted) << shown;
  }
  EXPECT_EQ(parse({"--steps", "1"}).options->steps, 1);
  EXPECT_EQ(parse({"--speed", "0.5"}).options->speed, 0.5);
  // Unlimited is a pace given; none given leaves it to the front-end.
  EXPECT_EQ(parse({"--speed", "unlimited"}).options->speed, kUnlimitedPace);
  EXPECT_FALSE(parse({}).options->speed.has_value());
}

TEST(Options, AWrongOptionGetsOneLineWithItsReason) {
  struct Case {
    std::vector<std::string> args;
    const char* line;
  };
  const Case cases[] = {
      {{"--steps", "0"},
       "orbits: bad value '0' for '--steps': wanted a whole number from 1 to 9223372036854775807; "
       "see orbits --help\n"},
      {{"--speed", "1e-10"},
       "orbits: bad value '1e-10' for '--speed': wanted a number of steps a second from 2.2e-10, "
       "or unlimited; "
       "see orbits --help\n"},
      {{"--frontend=web"},
       "orbits: bad value 'web' for '--frontend': wanted window, terminal or headless; see orbits "
       "--help\n"},
      {{"--bogus"}, "orbits: unknown option '--bogus'; see orbits --help\n"},
      {{"steps"}, "orbits: unknown option 'steps'; see orbits --help\n"},
      {{"--csv"}, "orbits: option '--csv' needs a value; see orbits --help\n"},
      {{"--force=yes"}, "orbits: option '--force' takes no value; see orbits --help\n"},
  };
  for (const Case& c : cases) {
    const Parsed parsed = parse(c.args);
    EXPECT_FALSE(parsed.options) << c.args[0];
    EXPECT_EQ(parsed.error, c.line) << c.args[0];
  }
}

TEST(Options, HelpAndVersionAreAskedForAsUsual) {
  struct Case {
    std::vector<std::string> args;
    bool help, version;
  };
  const Case cases[] = {
      {{"-h"}, true, false},
      {{"--help"}, true, false},
      {{"--version"}, false, true},
      {{"--steps", "5", "--version"}, false, true},
  };
  for (const Case& c : cases) {
    const Parsed parsed = parse(c.args);
    ASSERT_TRUE(parsed.options) << c.args[0];
    EXPECT_EQ(parsed.options->help, c.help) << c.args.back();
    EXPECT_EQ(parsed.options->version, c.version) << c.args.back();
  }
  EXPECT_FALSE(parse({"-v"}).options);  // only -h has a short form
  EXPECT_FALSE(parse({"--version=2"}).options);
  EXPECT_TRUE(std::regex_match(versionText(), std::regex("orbits [0-9]+\\.[0-9]+\\.[0-9]+\n")))
      << versionText();
}

TEST(Options, TheHelpFitsAnEightyColumnTerminal) {
  const std::string text = usageText();
  std::size_t start = 0, lineNumber = 1;
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    ASSERT_NE(end, std::string::npos) << "the help ends without a line break";
    const std::string line = text.substr(start, end - start);
    EXPECT_LE(line.size(), 80u) << "line " << lineNumber << ": " << line;
    EXPECT_TRUE(line.empty() || line.back() != ' ') << "line " << lineNumber << " ends in a blank";
    start = end + 1;
    ++lineNumber;
  }
  // Wrapped, not cut: every word of every option's text is still there.
  for (const char* words :
       {"else window with a display, else terminal)",
        "planet move (window, terminal: 500, a table run 100; headless: unlimited)",
        "beep and END the program (no pause)"}) {
    std::string flat;
    for (char ch : text) flat += ch == '\n' ? ' ' : ch;
    flat = std::regex_replace(flat, std::regex(" +"), " ");
    EXPECT_NE(flat.find(words), std::string::npos) << words;
  }
}

TEST(Options, TheFrontEndAndTheArithmeticAreTakenByName) {
  struct Case {
    std::vector<std::string> args;
    std::optional<FrontendKind> frontend;
    MathPath math;
  };
  const Case cases[] = {
      {{}, std::nullopt, MathPath::kFast},
      {{"--frontend=window"}, FrontendKind::kWindow, MathPath::kFast},
      {{"--frontend", "terminal"}, FrontendKind::kTerminal, MathPath::kFast},
      {{"--frontend=headless", "--math=exact-reference"},
       FrontendKind::kHeadless,
       MathPath::kExactReference},
      {{"--math", "exact-reference", "--math=fast"}, std::nullopt, MathPath::kFast},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    const Parsed parsed = parse(c.args);
    ASSERT_TRUE(parsed.options) << parsed.error;
    EXPECT_EQ(parsed.options->frontend, c.frontend);
    EXPECT_EQ(parsed.options->math, c.math);
  }
  for (const char* bad : {"--math=exact", "--math=FAST", "--frontend=Window", "--frontend="})
    EXPECT_FALSE(parse({bad}).options) << bad;
  for (const FrontendKind kind :
       {FrontendKind::kWindow, FrontendKind::kTerminal, FrontendKind::kHeadless})
    EXPECT_EQ(parse({std::string("--frontend=") + frontendName(kind)}).options->frontend, kind);
}

TEST(FrontendChoice, KeysFromAPipeMeanHeadlessEvenWithADisplay) {
  struct Case {
    bool windowBuilt, display, inputTerminal, outputTerminal;
    const char* chosen;
  };
  const Case cases[] = {
      {true, true, false, false, "headless"},  // printf '9\n0\n0\n' | orbits on a desktop
      {true, true, false, true, "headless"},  {true, true, true, true, "window"},
      {true, true, true, false, "window"},    {false, true, true, true, "terminal"},
      {true, false, true, true, "terminal"},  {true, false, false, true, "headless"},
      {true, false, true, false, "headless"}, {false, false, false, false, "headless"},
  };
  for (const Case& c : cases) {
    Surroundings s;
    s.windowBuilt = c.windowBuilt;
    s.displayAvailable = c.display;
    s.inputTerminal = c.inputTerminal;
    s.outputTerminal = c.outputTerminal;
    EXPECT_STREQ(frontendName(chooseFrontend(s)), c.chosen)
        << "window built " << c.windowBuilt << ", display " << c.display << ", input terminal "
        << c.inputTerminal << ", output terminal " << c.outputTerminal;
  }
}

}  // namespace
}  // namespace orbits
