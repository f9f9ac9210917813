// The terminal front-end: the program runs on its own thread; this thread
// reads the keys, rings the bell and presents the screen model about 60
// times a second, centred, writing only the cells that changed, with the
// pace or the pause and F1's hint on the terminal's last row and in its
// title.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "app/entry.h"
#include "frontends/terminal/terminal.h"
#include "frontends/run/key_controls.h"
#include "frontends/run/key_queue.h"
#include "frontends/run/key_script.h"
#include "frontends/help/help_hint.h"
#include "frontends/help/notices.h"
#include "frontends/help/pace_notice.h"
#include "frontends/outputs/screen_dump.h"
#include "frontends/run/screen_snapshot.h"
#include "frontends/run/session.h"
#include "frontends/terminal/status_texts.h"
#include "frontends/terminal/help_overlay.h"
#include "frontends/terminal/key_decoder.h"
#include "frontends/terminal/screen_writer.h"
#include "frontends/terminal/terminal_frame.h"
#include "frontends/terminal/terminal_session.h"
#include "frontends/platform/files.h"
#include "frontends/platform/standard_streams.h"
#include "frontends/platform/terminal_device.h"
#include "machine/cp866.h"

namespace orbits {
namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kPresentInterval = std::chrono::microseconds(16667);
constexpr auto kEscapeTimeout = std::chrono::milliseconds(kEscapeTimeoutMs);
constexpr int kAssumedRows = 24;
constexpr int kAssumedColumns = 80;
// How long an end signal waits for the program to notice the stop request.
constexpr auto kEndSignalGrace = std::chrono::seconds(3);

// The beep is the terminal bell; the tone queue keeps the tone's length.
class BellSpeaker : public SpeakerPort {
 public:
  void startTone(double, double) override { ++bells_; }
  void silence() override {}
  int takeBells() { return bells_.exchange(0); }

 private:
  std::atomic<int> bells_{0};
};

class Presenter {
 public:
  Presenter(Machine& machine, BellSpeaker& speaker, const Pacer& pacer, const PhysicsWatch& physics)
      : machine_(machine), speaker_(speaker), pacer_(pacer), physics_(physics) {
    if (!terminalSize(kStandardOutput, rows_, columns_)) {
      rows_ = kAssumedRows;
      columns_ = kAssumedColumns;
    }
  }

  void resized() {
    if (!terminalSize(kStandardOutput, rows_, columns_)) return;
    writer_.invalidate();
    sizeChanged_ = true;
  }

  // The terminal's contents and title are unknown (taken again after a
  // stop): the next frame draws everything.
  void redrawAll() {
    resized();
    writer_.invalidate();  // also where the size cannot be told
    sizeChanged_ = true;
    title_.clear();
  }

  // Whether the terminal is large enough to show the program's screen.
  bool fits() const { return fitsTerminal(rows_, columns_); }

  // `helpPage`: the page of the help to show over the screen, 0 for none;
  // `keysDropped`: typed keys were dropped since the last frame; `palette`:
  // the colours to show.
  void present(int helpPage, bool keysDropped, PaletteChoice palette) {
    std::string out;
    const bool paletteChanged = palette != palette_;
    palette_ = palette;
    writer_.setPalette(palette);
    std::string status = statusRowText(pacer_);
    const bool statusChanged = status != status_;
    const bool copied = snapshot_.take(machine_);
    if (std::string title = titleText(pacer_); title != title_) {
      title_ = std::move(title);
      TerminalSession::setTitle(title_);
    }
    // With no row below the screen the status shows a while over it.
    const auto now = Clock::now();
    notice_.update(statusText(pacer_), now);
    // Dropped keys are told while they go on, in the screen's rows or not.
    if (keysDropped) ownNotice_.show(droppedKeysNotice(KeyQueue::kCapacity), now);
    // Without a status row the help's hint shows at the first question.
    const bool noStatusRow = rows_ <= screenRows(snapshot_.screen());
    const std::string hint = hint_.text(snapshot_.screen(), helpPage > 0, now);
    std::string notice = !fits()                         ? std::string()
                         : !ownNotice_.text(now).empty() ? ownNotice_.text(now)
                         : !noStatusRow                  ? std::string()
                         : !notice_.text(now).empty()    ? notice_.text(now)
                                                         : hint;
    const ScreenQuestion* question = helpPage > 0 ? questionOnScreen(snapshot_.screen()) : nullptr;
    const bool helpChanged = helpPage != helpPage_ || question != question_;
    if (copied || sizeChanged_ || statusChanged || notice != noticeShown_ || helpChanged ||
        paletteChanged) {
      helpPage_ = helpPage;
      question_ = question;
      sizeChanged_ = false;
      status_ = std::move(status);
      noticeShown_ = std::move(notice);
      TerminalFrame frame = composeFrame(snapshot_.screen(), rows_, columns_);
      if (!noticeShown_.empty()) overlayNotice(frame, noticeShown_);
      if (helpPage > 0) {
        const auto figures = physics_.figures();
        const auto pages = helpPages(
            question, snapshot_.screen().mode == kGraphicsMode, HelpFrontend::kTerminal,
            kTerminalHelpRows, figures ? &*figures : nullptr, palette == PaletteChoice::kContrast);
        overlayHelp(frame, pages[static_cast<std::size_t>(helpPage - 1)]);
      }
      out = writer_.render(frame, rows_, columns_, status_);
    }
    out.append(static_cast<std::size_t>(speaker_.takeBells()), '\a');
    if (!out.empty()) writeAll(kStandardOutput, out);
  }

 private:
  Machine& machine_;
  BellSpeaker& speaker_;
  const Pacer& pacer_;
  const PhysicsWatch& physics_;
  std::string status_;
  std::string title_;
  PaceNotice notice_;     // the pace, where no row below the screen tells it
  PaceNotice ownNotice_;  // what the terminal tells of its own doing
  HelpHint hint_;
  std::string noticeShown_;
  int helpPage_ = 0;
  const ScreenQuestion* question_ = nullptr;
  PaletteChoice palette_ = PaletteChoice::kFaithful;
  ScreenSnapshot snapshot_;
  ScreenWriter writer_;
  int rows_ = kAssumedRows;
  int columns_ = kAssumedColumns;
  bool sizeChanged_ = false;
};

// Reads the keys and presents until the program has finished, or until an
// end signal's grace has run out.  Returns the end signal, 0 when none came.
// `played`: the key script typed, if any.
int serveTerminal(Presenter& presenter, KeyQueue& keys, KeyControls& controls,
                  const PlayedScript* played, const std::atomic<bool>& finished) {
  KeyDecoder decoder;
  std::vector<DecodedInput> decoded;
  bool inputOpen = true;
  Clock::time_point lastInput = Clock::now();
  Clock::time_point nextPresent = Clock::now();
  char buffer[4096];
  int endSignal = 0;
  Clock::time_point giveUp{};
  while (!finished.load()) {
    Clock::time_point wake = nextPresent;
    if (decoder.pending()) wake = std::min(wake, lastInput + kEscapeTimeout);
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(wake - Clock::now());
    const bool ready =
        waitForInput(kStandardInput, inputOpen, static_cast<int>(std::max<long>(0, wait.count())));
    Clock::time_point now = Clock::now();

    // Keys typed into a terminal too small to show the screen are typed
    // blind: the size is known before they are handled.
    if (TerminalSession::takeResize()) {
      presenter.resized();
      nextPresent = now;
    }
    controls.setBlind(!presenter.fits());
    controls.setScripted(played && !played->ended());
    if (ready) {
      const long count = readInput(kStandardInput, buffer, sizeof buffer);
      if (count > 0) {
        decoder.feed(std::string_view(buffer, static_cast<std::size_t>(count)), decoded);
        lastInput = now;
      } else if (count < 0) {
        // The terminal is gone: no key will come, so a run could never be
        // ended; the program is stopped as by Ctrl+C.
        inputOpen = false;
        keys.close();
        controls.stop();
      }
    }
    if (decoder.pending() && now - lastInput >= kEscapeTimeout) decoder.flush(decoded);
    bool suspend = false;
    for (const DecodedInput& item : decoded)
      suspend |= controls.press({item.key}, {item.programKey}) == KeyAction::kSuspend;
    decoded.clear();

    // Ctrl+Z or SIGTSTP: back here once continued; SIGCONT alone: after
    // SIGSTOP, whoever had the terminal meanwhile may have changed it.
    if (suspend || TerminalSession::takeSuspendRequest()) {
      TerminalSession::suspend();
      presenter.redrawAll();
      nextPresent = now = Clock::now();
    } else if (TerminalSession::takeContinued()) {
      TerminalSession::retake();
      presenter.redrawAll();
      nextPresent = now;
    }

    if (endSignal == 0 && (endSignal = TerminalSession::endSignal()) != 0) {
      controls.stop();
      giveUp = now + kEndSignalGrace;
    }
    if (endSignal != 0 && now >= giveUp) break;

    if (now >= nextPresent) {
      presenter.present(controls.helpPage(), keys.takeDropped() > 0, controls.palette());
      nextPresent = now + kPresentInterval;
    }
  }
  return endSignal;
}

// After the end the shell's screen is back; a text screen the program left
// standing (it never switched modes) is written there, so the last table
// report stays readable.
void writeKeptScreen(const ScreenModel& screen) {
  writeAll(kStandardOutput, screenDumpText(screen, /*trimmed=*/true));
}

class Terminal : public Frontend {
 public:
  using Frontend::Frontend;

 private:
  double defaultPace() const override { return kWatchingPace; }
  bool prepare(std::string& error) override {
    if (!terminal_.active()) {
      error = "the terminal front-end cannot start: " + terminal_.error();
      return false;
    }
    if (playScriptFile(options_.script, keys_, played_, error)) return true;
    TerminalSession::restore();
    return false;
  }
  // Opened once the terminal is known to work: a refused start leaves no file.
  void refused() override { TerminalSession::restore(); }

  Machine& machine() override {
    machine_->keyboard = played_ ? static_cast<KeyboardPort*>(&*played_) : &keys_;
    machine_->speaker = &speaker_;
    return *machine_;
  }
  void pressSpaceBar() override {
    if (played_) played_->pressSpaceAtNextPoll();
    else keys_.pushOwnKey(" ");
  }

  // The program on its own thread; this one serves the terminal.
  ProgramOutcome present(const std::function<ProgramOutcome()>& program) override {
    KeyControls controls(
        keys_, session_.pacer,
        static_cast<int>(
            helpPages(nullptr, false, HelpFrontend::kTerminal, kTerminalHelpRows).size()),
        options_.palette);
    Presenter presenter(*machine_, speaker_, session_.pacer, session_.physics);
    std::atomic<bool> finished{false};
    ProgramOutcome outcome;
    std::thread thread([&] {
      outcome = program();
      finished.store(true);
    });
    const int ending =
        serveTerminal(presenter, keys_, controls, played_ ? &*played_ : nullptr, finished);
    if (!finished.load()) {
      // The program did not notice the stop request in time: what it wrote
      // goes out whole, and the process ends without it.
      session_.finish();
      TerminalSession::dieBy(ending);
    }
    thread.join();
    return outcome;
  }

  // The shell's screen is back before the report goes to standard error.
  void programEnded(const ProgramOutcome&) override {
    TerminalSession::restore();
    if (const int late = TerminalSession::endSignal(); late != 0) TerminalSession::dieBy(late);
    writeKeptScreen(machine_->screen);
  }

  TerminalSession terminal_{kStandardInput, kStandardOutput};
  KeyQueue keys_;
  std::optional<PlayedScript> played_;
  BellSpeaker speaker_;
  std::unique_ptr<Machine> machine_ = std::make_unique<Machine>();
};

}  // namespace

int runTerminal(const Options& options) { return Terminal(options).run(); }

}  // namespace orbits
