// The web page's front-end: the program runs on the page's only thread, and
// every wait of it (a key poll's pace or pause, a key awaited, the tone
// queue) idles through emscripten_sleep, so that the page draws the
// picture, takes keys and plays tones meanwhile.  Without waits the program
// still yields at its key polls, about every 16 ms.
#include <emscripten.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>

#include "app/entry.h"
#include "canvas/palette.h"
#include "frontends/run/options.h"
#include "frontends/outputs/screen_dump.h"
#include "frontends/outputs/screen_image.h"
#include "frontends/help/english_hint.h"
#include "frontends/help/help_box.h"
#include "frontends/help/help_hint.h"
#include "frontends/help/notices.h"
#include "frontends/help/screen_texts.h"
#include "frontends/run/session.h"
#include "frontends/run/key_controls.h"
#include "frontends/run/key_notes.h"
#include "frontends/run/key_script.h"
#include "frontends/web/help_runs.h"
#include "frontends/web/page_keys.h"
#include "frontends/web/web.h"
#include "machine/cp866.h"

// The page's side (web/page.js): each call hands over to `orbitsPage`.  The
// bodies are JavaScript, which clang-format would mangle.
// clang-format off
EM_JS(void, pageDraw, (const std::uint8_t* rgba),
      { orbitsPage.draw(HEAPU8.subarray(rgba, rgba + 640 * 480 * 4)); });
EM_JS(void, pageStatus, (const char* text), { orbitsPage.status(UTF8ToString(text)); });
EM_JS(void, pageKeyHelp, (const char* json, int shown),
      { orbitsPage.keyHelp(UTF8ToString(json), shown); });
EM_JS(void, pageTone, (double hz, double seconds), { orbitsPage.tone(hz, seconds); });
EM_JS(void, pageSilence, (), { orbitsPage.silence(); });
EM_JS(void, pageScreenDump, (const char* text), { orbitsPage.screenDump(UTF8ToString(text)); });
EM_JS(void, pageEnded, (int status), { orbitsPage.ended(status); });
EM_JS(void, pageMessage, (const char* text), { orbitsPage.message(UTF8ToString(text)); });
EM_JS(void, pageHint, (const char* text), { orbitsPage.hint(UTF8ToString(text)); });
// A yield without a wait: the page runs its waiting events, then the program
// goes on (a zero timeout would wait at least 4 ms once timeouts nest).
EM_JS(void, pageYield, (), { Asyncify.handleSleep((wakeUp) => orbitsPage.soon(wakeUp)); });
// clang-format on

namespace orbits {
namespace {

constexpr double kYieldSeconds = 0.016;
constexpr int kPollsPerClockRead = 8;

using Clock = std::chrono::steady_clock;

// The help as its box of cells, all on one page, which the page scrolls.
std::string helpJson(const ScreenModel& screen, const std::optional<RunFigures>& figures,
                     PaletteChoice palette) {
  const auto pages =
      helpPages(questionOnScreen(screen), screen.mode == kGraphicsMode, HelpFrontend::kPage, 0,
                figures ? &*figures : nullptr, palette == PaletteChoice::kContrast);
  return helpRunsJson(helpBox(pages.front(), kColumns, 0, 0), palette);
}

class WebPage;
WebPage* thePage = nullptr;
// The keys of the session that ended last, for the page's link and keys.
std::string lastRecording;

class WebPage : public Frontend, ConsoleObserver, SpeakerPort, PollPacer {
 public:
  using Frontend::Frontend;

  // A key press from the page; what it came to for the page (web/page.js):
  // 0 the browser's own key, 1 taken, 2 taken for full screen.
  int keyDown(std::string_view key, std::string_view code, bool ctrl, bool alt, bool repeat) {
    const PageKey mapped = mapPageKey(key, code, ctrl, alt);
    // A script types the program's keys: the keyboard's are the browser's.
    controls_.setScripted(script_.has_value());
    controls_.setEnded(ended_);
    const KeyAction action = controls_.press({mapped.key, repeat}, {mapped.programKey});
    if (action == KeyAction::kPalette) {
      paint();                              // the last picture too
      helpShown_ = !controls_.helpShown();  // and the help, if up, again
    }
    // One note for a burst of keys the full buffer dropped: the burst ends
    // when the program has taken every key (see idle).
    if (keys_.takeDropped() > 0 && !droppedNoted_) {
      droppedNoted_ = true;
      pageMessage(droppedKeysNotice(KeyQueue::kCapacity).c_str());
    }
    if (!ended_ && action != KeyAction::kNotMine) showState();
    return action == KeyAction::kNotMine ? 0 : action == KeyAction::kFullScreen ? 2 : 1;
  }
  void closeKeyHelp() {
    controls_.closeHelp();
    showState();
  }
  // The row of a line being typed ("=? 3"), for whoever waits to answer:
  // empty while no line is asked for.
  const std::string& typedLine() {
    const ScreenModel& screen = machine_.screen;
    typedLine_ =
        screen.cursorVisible ? cp866ToUtf8(screen.rowText(screen.cursorRow)) : std::string();
    return typedLine_;
  }
  // The session so far as a key script, for the page's link and its saved
  // keys: what the program has taken, and the polls since.
  const std::string& recordedKeys() {
    const KeyRecorder* recorder = session_.recorder();
    recordedSoFar_ = recorded_ + (recorder ? recorder->pending() : std::string());
    return recordedSoFar_;
  }
  // The screen's text, as the screen dump has it, for the page's text mirror.
  const std::string& screenText() {
    screenText_ = screenDumpText(machine_.screen);
    return screenText_;
  }

 private:
  class IdlingKeys : public KeyQueue {
   public:
    explicit IdlingKeys(WebPage& page) : page_(page) {}
    bool waitForKey() override {
      while (!keyWaiting() && !stopRequested()) page_.idle(kYieldSeconds);
      return keyWaiting() && !stopRequested();
    }

   private:
    WebPage& page_;
  };

  double defaultPace() const override { return script_ ? kUnlimitedPace : kWatchingPace; }

  bool prepare(std::string& error) override {
    session_.record([this](std::string_view piece) {
      recorded_ += piece;
      return true;
    });
    if (options_.script.empty()) return true;
    std::ifstream in(options_.script, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in) {
      error = "cannot read the key script " + options_.script;
      return false;
    }
    if (const auto bad = checkKeyScript(text.str(), "the keys of the address")) {
      error = bad->message;
      return false;
    }
    script_.emplace(text.str());
    // A run without steps=, or a planet move, whose keys have ended goes on.
    script_->onInputEnded([this] {
      const std::string note = keysEndedNote(stepLimit_.running(), options_.steps, "Ctrl+Break");
      if (!note.empty()) pageMessage(note.c_str());
    });
    return true;
  }

  Machine& machine() override {
    machine_.keyboard = script_ ? static_cast<KeyboardPort*>(&scriptStop_) : &keys_;
    machine_.observer = this;
    machine_.speaker = this;
    return machine_;
  }

  void pressSpaceBar() override {
    if (script_) script_->pressSpaceAtNextPoll();
    else keys_.pushOwnKey(" ");
  }

  ProgramOutcome present(const std::function<ProgramOutcome()>& program) override {
    thePage = this;
    session_.pacer.waitThrough([this](double seconds) { idle(seconds); });
    machine_.pacer = this;  // the session's pacer, then a yield now and then
    showState();
    lastClockMs_ = lastYieldMs_ = emscripten_get_now();
    return program();
  }

  void exiting() override { ended_ = true; }

  // PollPacer
  // The page's clock (ms), read at every 8th poll while 8 polls take less
  // than a millisecond, else at every one: the C++ clock's detour through
  // the exception wrappers cost about a microsecond, a fifth of a step, at
  // every poll.
  void beforeKeyPoll() override {
    session_.pacer.beforeKeyPoll();
    if (--pollsToClock_ > 0) return;
    const double now = emscripten_get_now();
    pollsToClock_ = now - lastClockMs_ < 1 ? kPollsPerClockRead : 1;
    lastClockMs_ = now;
    if (now - lastYieldMs_ >= kYieldSeconds * 1000) idle(0);
  }

  // SpeakerPort: the page queues each tone after the one before it.
  void startTone(double frequencyHz, double seconds) override { pageTone(frequencyHz, seconds); }
  void silence() override { pageSilence(); }
  void wait(double seconds) override { idle(seconds); }

  // ConsoleObserver
  void lineEnded(const ScreenModel&, int) override {}
  void programEnding(const ScreenModel& screen) override {
    const std::string text = screenDumpText(screen);
    draw(screen);
    ended_ = true;  // the final picture stays
    pageScreenDump(text.c_str());
  }

  // Shows what changed, then lets the page run for about `seconds`.
  void idle(double seconds) {
    if (!ended_ && machine_.screen.generation != shownGeneration_) draw(machine_.screen);
    if (!keys_.keyWaiting()) droppedNoted_ = false;
    showState();
    const auto ms = static_cast<unsigned>(std::max(0.0, seconds * 1000));
    if (ms == 0) pageYield();
    else emscripten_sleep(ms);
    lastClockMs_ = lastYieldMs_ = emscripten_get_now();
  }

  void draw(const ScreenModel& screen) {
    shownGeneration_ = screen.generation;
    renderFrame(screen, shown_);
    paint();
  }

  // The picture shown, in the palette chosen.
  void paint() {
    if (shown_.empty()) return;
    const auto& colours = palettePixels(PixelFormat::kRgbaBytes, controls_.palette());
    rgba_.resize(shown_.size());
    for (std::size_t i = 0; i < shown_.size(); ++i) rgba_[i] = colours[shown_[i] & 15];
    pageDraw(reinterpret_cast<const std::uint8_t*>(rgba_.data()));
  }

  void showState() {
    const std::string state = session_.pacer.paceState();
    if (state != shownState_) pageStatus((shownState_ = state).c_str());
    if (controls_.helpShown() != helpShown_) {
      helpShown_ = controls_.helpShown();
      pageKeyHelp(
          helpShown_
              ? helpJson(machine_.screen, session_.physics.figures(), controls_.palette()).c_str()
              : "",
          helpShown_);
    }
    if (!script_) showFirstQuestionHint();
  }

  // The hint beside the picture while the first question is on the screen.
  void showFirstQuestionHint() {
    const bool shown = !hint_.text(machine_.screen, false, Clock::now()).empty();
    if (shown == hintShown_) return;
    hintShown_ = shown;
    pageHint(shown ? firstQuestionHint().c_str() : "");
  }

  // The keys of the address, with the page's own stop (the Stop button,
  // Ctrl+Break) on top: the script ends the program at its end as the
  // headless one does, and the page's stop ends it before.
  class ScriptWithStop : public KeyboardPort {
   public:
    ScriptWithStop(std::optional<ScriptKeyboard>& script, KeyQueue& typed)
        : script_(script), typed_(typed) {}
    bool keyWaiting() override { return typed_.stopRequested() || script_->keyWaiting(); }
    std::string takeKey() override { return script_->takeKey(); }
    bool stopRequested() override { return typed_.stopRequested() || script_->stopRequested(); }
    bool waitForKey() override {
      return !typed_.stopRequested() && script_->waitForKey() && !typed_.stopRequested();
    }

   private:
    std::optional<ScriptKeyboard>& script_;
    KeyQueue& typed_;
  };

  std::optional<ScriptKeyboard> script_;
  IdlingKeys keys_{*this};
  ScriptWithStop scriptStop_{script_, keys_};
  KeyControls controls_{keys_, session_.pacer, 1, options_.palette};
  Machine machine_;
  std::vector<std::uint8_t> shown_;  // the picture's colour indices
  std::vector<std::uint32_t> rgba_;
  std::uint64_t shownGeneration_ = ~std::uint64_t{0};
  std::string shownState_;
  bool helpShown_ = false;
  bool droppedNoted_ = false;
  HelpHint hint_{HelpHint::kUntilAnswered};
  bool hintShown_ = false;
  bool ended_ = false;
  double lastYieldMs_ = 0;  // emscripten_get_now's, as lastClockMs_ (the last read)
  double lastClockMs_ = 0;
  int pollsToClock_ = 1;
  std::string typedLine_;
  std::string screenText_;
  std::string recorded_;
  std::string recordedSoFar_;
};

}  // namespace

int runWeb(const Options& options) {
  lastRecording.clear();
  WebPage page(options);
  const int status = page.run();
  lastRecording = page.recordedKeys();
  thePage = nullptr;
  webEnded(status);
  return status;
}

void webEnded(int status) {
  std::fflush(stdout);
  std::fflush(stderr);
  pageEnded(status);
}

}  // namespace orbits

// Called by the page.
extern "C" {
EMSCRIPTEN_KEEPALIVE int orbits_key(const char* key, const char* code, int ctrl, int alt,
                                    int repeat) {
  return orbits::thePage ? orbits::thePage->keyDown(key, code, ctrl != 0, alt != 0, repeat != 0)
                         : 0;
}
EMSCRIPTEN_KEEPALIVE const char* orbits_typed_line() {
  return orbits::thePage ? orbits::thePage->typedLine().c_str() : "";
}
EMSCRIPTEN_KEEPALIVE const char* orbits_recorded_keys() {
  return orbits::thePage ? orbits::thePage->recordedKeys().c_str() : orbits::lastRecording.c_str();
}
EMSCRIPTEN_KEEPALIVE const char* orbits_screen_text() {
  return orbits::thePage ? orbits::thePage->screenText().c_str() : "";
}
EMSCRIPTEN_KEEPALIVE void orbits_close_key_help() {
  if (orbits::thePage) orbits::thePage->closeKeyHelp();
}
}
