#include "frontends/launch/command_line.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

#include "frontends/help/key_help_table.h"
#include "frontends/outputs/message_text.h"
#include "frontends/run/pacer.h"

namespace orbits {
namespace {

// Numbers are taken as written: no blank before (strtol and strtod would skip
// it) nor after.
bool startsNumber(const std::string& text) {
  return !text.empty() && !std::isspace(static_cast<unsigned char>(text[0]));
}

bool parseLong(const std::string& text, long& out) {
  if (!startsNumber(text)) return false;
  char* end = nullptr;
  errno = 0;
  const long value = std::strtol(text.c_str(), &end, 10);
  if (errno != 0 || *end != '\0') return false;
  out = value;
  return true;
}

// A count from 1.
bool parseCountOption(const std::string& text, Count& out) {
  const auto count = parseCount(text);
  if (!count || *count < 1) return false;
  out = *count;
  return true;
}

bool parseDouble(const std::string& text, double& out) {
  if (!startsNumber(text)) return false;
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  if (*end != '\0') return false;
  out = value;
  return true;
}

// The values of --frontend and --math, by name.
template <typename Choice>
struct Named {
  const char* name;
  Choice choice;
};
constexpr Named<MathPath> kMathNames[] = {{"fast", MathPath::kFast},
                                          {"exact-reference", MathPath::kExactReference}};

template <typename Choice, std::size_t kCount>
bool parseName(const Named<Choice> (&names)[kCount], const std::string& text, Choice& out) {
  for (const Named<Choice>& named : names)
    if (text == named.name) {
      out = named.choice;
      return true;
    }
  return false;
}

// "2.2e-10": the slowest --speed, as the messages give it.
std::string lowestPaceText() {
  char text[32];
  std::snprintf(text, sizeof text, "%.2g", kLowestPace);
  return text;
}

// A pace as a plain number ("500", "62.5").
std::string paceNumber(double pace) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", pace);
  return text;
}

struct OptionSpec {
  const char* name;
  const char* argument;  // nullptr: a flag
  std::string help;
  std::string wanted;  // what a value must be, for the message on a bad one
  std::function<bool(Options&, const std::string&)> apply;
};

const std::vector<OptionSpec>& optionSpecs() {
  static const std::vector<OptionSpec> specs = {
      {"frontend", "window|terminal|headless",
       "how the program is shown (default: headless when standard input is not a terminal, else "
       "window with a display, else terminal)",
       "window, terminal or headless",
       [](Options& o, const std::string& v) {
         o.frontend = frontendByName(v);
         return o.frontend.has_value();
       }},
      {"script", "FILE",
       "read the keys from FILE (headless: instead of standard input; window, terminal: typed "
       "at the run's pace, then the keyboard's)",
       "a file name",
       [](Options& o, const std::string& v) {
         o.script = v;
         return !v.empty();
       }},
      {"record", "FILE", "write the keys of the session to FILE as a key script, as they are taken",
       "a file name",
       [](Options& o, const std::string& v) {
         o.record = v;
         return !v.empty();
       }},
      {"steps", "N", "end at the run-key poll after step N of the run, as the space bar does",
       countRangeText(1),
       [](Options& o, const std::string& v) { return parseCountOption(v, o.steps); }},
      {"screen-dump", "FILE", "write the 25 text rows to FILE when the program ends", "a file name",
       [](Options& o, const std::string& v) {
         o.screenDump = v;
         return !v.empty();
       }},
      {"canvas-dump", "FILE.png", "write the screen as a PNG picture when the program ends",
       "a file name",
       [](Options& o, const std::string& v) {
         o.canvasDump = v;
         return !v.empty();
       }},
      {"scale", "N|fit",
       "window: the window's first size in 640 x 480 pictures; by default the picture is "
       "shown at the largest whole factor that fits when that is 2 or more, else as large as "
       "fits; fit: always as large as fits",
       "a whole number from 1 to 16, or fit",
       [](Options& o, const std::string& v) {
         if (v == "fit") {
           o.scale = 0;
           o.scaleFit = true;
           return true;
         }
         long n = 0;
         if (!parseLong(v, n) || n < 1 || n > 16) return false;
         o.scale = static_cast<int>(n);
         return true;
       }},
      {"math", "fast|exact-reference", "the derivative's arithmetic path (both give the same bits)",
       "fast or exact-reference",
       [](Options& o, const std::string& v) { return parseName(kMathNames, v, o.math); }},
      {"speed", "N|unlimited",
       "at most N steps a second of the run and of a planet move (window, terminal: " +
           paceNumber(kWatchingPace) + ", a table run " + paceNumber(kTableWatchingPace) +
           "; headless: unlimited)",
       "a number of steps a second from " + lowestPaceText() + ", or unlimited",
       [](Options& o, const std::string& v) {
         if (v == "unlimited") {
           o.speed = kUnlimitedPace;
           return true;
         }
         // Slower than the pacer can keep, and NaN, are refused; faster than
         // the highest pace runs unlimited.
         double pace = 0;
         if (!parseDouble(v, pace) || !(pace >= kLowestPace) || !std::isfinite(pace)) return false;
         o.speed = pace;
         return true;
       }},
      {"csv", "FILE",
       "write the run (time, positions, velocities) to FILE, its bodies to STEM.bodies.csv, its "
       "energy and momenta to STEM.physics.csv",
       "a file name",
       [](Options& o, const std::string& v) {
         o.csv = v;
         return !v.empty();
       }},
      {"csv-every", "N", "--csv: a row at steps 0, N, 2N ... (default: 1, every step)",
       countRangeText(1),
       [](Options& o, const std::string& v) { return parseCountOption(v, o.csvEvery); }},
      {"animate", "FILE.gif",
       "write an animated GIF of the screen: the dialogue's screens as they come, the run's "
       "picture every --animate-every steps, the last screen at the end",
       "a file name",
       [](Options& o, const std::string& v) {
         o.animate = v;
         return !v.empty();
       }},
      {"animate-every", "N",
       "--animate: a frame of the run every N steps (default: 100; the frames are shown 20 a "
       "second)",
       countRangeText(1),
       [](Options& o, const std::string& v) { return parseCountOption(v, o.animateEvery); }},
      {"palette", "faithful|contrast",
       "the colours the window, the terminal and the page show: the screen's own (default), or "
       "distinct colours that stand out on black for every eye; the dumps keep the screen's own",
       "faithful or contrast",
       [](Options& o, const std::string& v) {
         const auto palette = paletteByName(v);
         if (palette) o.palette = *palette;
         return palette.has_value();
       }},
      {"force", nullptr, "let --csv, --animate and --record overwrite existing files", "",
       [](Options& o, const std::string&) {
         o.force = true;
         return true;
       }},
      {"help", nullptr, "show this help and exit (also -h)", "",
       [](Options& o, const std::string&) {
         o.help = true;
         return true;
       }},
      {"version", nullptr, "show the version and exit", "",
       [](Options& o, const std::string&) {
         o.version = true;
         return true;
       }},
  };
  return specs;
}

}  // namespace

std::string usageText() {
  std::string text =
      "usage: orbits [options]\n"
      "Simulates the Sun and up to nine planets; answer the questions on the screen.\n"
      "Options:\n";
  for (const auto& spec : optionSpecs()) {
    std::string left = std::string("  --") + spec.name;
    if (spec.argument) left += std::string("=") + spec.argument;
    appendHelpEntry(text, left, 34, spec.help);
  }
  text += keyHelpText();
  text +=
      "Exit status:\n"
      "  0  the program ended: the space bar, --steps, a stop request, the end of the\n"
      "     keys\n"
      "  1  the program ended with a run-time error report\n"
      "  2  refused before the start: a bad option, unreadable keys or a bad key\n"
      "     script, a bad output file or two outputs naming one file, --frontend=window\n"
      "     without a display\n"
      "  3  an output could not be written; the program was ended in order, and a line\n"
      "     on standard error names the file (none when the reader of a pipe has gone)\n";
  return text;
}

std::string versionText() { return std::string("orbits ") + ORBITS_VERSION + "\n"; }

std::optional<Options> parseOptions(int argc, char** argv) {
  const auto refuse = [](const std::string& reason) -> std::optional<Options> {
    std::fprintf(stderr, "orbits: %s; see orbits --help\n", reason.c_str());
    return std::nullopt;
  };
  Options options;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    const OptionSpec* found = nullptr;
    std::string value;
    bool hasValue = false;
    if (arg == "-h") arg = "--help";
    if (arg.rfind("--", 0) == 0) {
      std::string name = arg.substr(2);
      const auto eq = name.find('=');
      if (eq != std::string::npos) {
        value = name.substr(eq + 1);
        name = name.substr(0, eq);
        hasValue = true;
      }
      for (const auto& spec : optionSpecs())
        if (name == spec.name) found = &spec;
    }
    if (!found) return refuse("unknown option '" + printable(arg) + "'");
    if (found->argument && !hasValue) {
      if (i + 1 >= argc) return refuse("option '--" + std::string(found->name) + "' needs a value");
      value = argv[++i];
    } else if (!found->argument && hasValue) {
      return refuse("option '--" + std::string(found->name) + "' takes no value");
    }
    if (!found->apply(options, value))
      return refuse("bad value '" + printable(value) + "' for '--" + found->name + "': wanted " +
                    found->wanted);
  }
  return options;
}

}  // namespace orbits
