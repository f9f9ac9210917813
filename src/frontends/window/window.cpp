// The desktop window: the program flow runs on its own thread; this, the
// main thread, owns SDL, turns events into keys and the stop request, and
// presents a copy of the screen about 60 times a second.
#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/entry.h"
#include "frontends/platform/end_signals.h"
#include "frontends/platform/local_time.h"
#include "frontends/run/key_controls.h"
#include "frontends/run/key_queue.h"
#include "frontends/run/key_script.h"
#include "frontends/help/help_hint.h"
#include "frontends/run/picture_fit.h"
#include "frontends/help/notices.h"
#include "frontends/help/pace_notice.h"
#include "frontends/outputs/png_dump.h"
#include "frontends/help/screen_texts.h"
#include "frontends/run/screen_snapshot.h"
#include "frontends/run/session.h"
#include "frontends/window/key_help.h"
#include "frontends/window/keys.h"
#include "frontends/window/lost_window.h"
#include "frontends/window/screenshot.h"
#include "frontends/window/speaker.h"
#include "frontends/window/window.h"
#include "frontends/window/window_frame.h"
#include "frontends/window/window_manager.h"
#include "frontends/window/window_title.h"

namespace orbits {
namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kPresentInterval = std::chrono::microseconds(1'000'000 / 60);
constexpr int kAudioDrainLimitMs = 500;

// SDL falls back to invisible drivers when there is no display; those count
// as none unless they were asked for by name.
bool realDisplay() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver == nullptr) return false;
  const std::string name = driver;
  if (name != "offscreen" && name != "dummy") return true;
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  return asked != nullptr && name == asked;
}

#if !defined(SDL_VIDEO_DRIVER_WINDOWS)
// Wayland's socket is found through XDG_RUNTIME_DIR, or named whole by
// WAYLAND_DISPLAY: without either the client library cannot connect, and
// says so on standard error when asked to.
bool waylandReachable() {
  const char* display = std::getenv("WAYLAND_DISPLAY");
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  return (display != nullptr && display[0] == '/') || (runtime != nullptr && runtime[0] == '/');
}
#endif

// The drivers that can show the window, unless SDL_VIDEODRIVER names them.
#if defined(SDL_VIDEO_DRIVER_WINDOWS)
const char* windowDrivers() { return "windows"; }
#else
const char* windowDrivers() { return waylandReachable() ? "x11,wayland" : "x11"; }
#endif

// SDL's own words for why no display could be had, from each driver that
// could have shown the window: after a silent fall back to an invisible
// driver, or a failed list of drivers, its last error says nothing useful.
std::string noDisplayReason() {
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  std::string drivers = asked != nullptr && *asked != '\0' ? asked : windowDrivers();
  std::string reason;
  std::size_t start = 0;
  while (start <= drivers.size()) {
    const std::size_t comma = std::min(drivers.find(',', start), drivers.size());
    const std::string driver = drivers.substr(start, comma - start);
    start = comma + 1;
    if (driver.empty()) continue;
    if (SDL_VideoInit(driver.c_str()) != 0)
      reason += (reason.empty() ? "" : "; ") + std::string(SDL_GetError());
    SDL_VideoQuit();
  }
  return reason.empty() ? "no display" : reason;
}

constexpr int kTitleBarAllowance = 64;

PictureScaling pictureScaling(const Options& options) {
  return options.scaleFit ? PictureScaling::kFit : PictureScaling::kDefault;
}

// The desktop's room for the window, title bar kept aside; nothing when its
// size is unknown.
std::optional<SDL_Rect> usableRoom() {
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return std::nullopt;
  usable.h -= kTitleBarAllowance;
  return usable;
}

// --scale N, taken down with a note to the largest whole factor that fits
// (a factor too large would put the window partly off the screen); by
// default the picture's place on the desktop by the one rule, which --scale
// fit makes "as large as fits".
SDL_Point windowSize(const Options& options) {
  const std::optional<SDL_Rect> room = usableRoom();
  if (options.scale <= 0) {
    if (!room) return {kFrameWidth, kFrameHeight};
    const PicturePlace place =
        placePicture(room->w, room->h, kFrameWidth, kFrameHeight, pictureScaling(options));
    return {place.width, place.height};
  }
  int scale = options.scale;
  if (room) {
    const int fitting = std::max(1, std::min(room->w / kFrameWidth, room->h / kFrameHeight));
    if (scale > fitting) {
      std::fprintf(stderr,
                   "orbits: --scale %d does not fit the screen (%d x %d usable); using %d\n", scale,
                   room->w, room->h + kTitleBarAllowance, fitting);
      scale = fitting;
    }
  }
  return {kFrameWidth * scale, kFrameHeight * scale};
}

bool renderedBySoftwareGl(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0)
    return false;
  using GetString = const unsigned char* (*)(unsigned);
  constexpr unsigned kGlRenderer = 0x1F01;
  const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const auto* name = getString ? reinterpret_cast<const char*>(getString(kGlRenderer)) : nullptr;
  if (name == nullptr) return false;
  for (const char* software : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast"})
    if (std::strstr(name, software)) return true;
  return false;
}

class Window : public Frontend {
 public:
  using Frontend::Frontend;
  ~Window() override {
    speaker_.reset();  // the audio device closes first
    // A window destroyed by another client is left as it is, with what draws
    // on it: SDL would hide it first and wait for its UnmapNotify, which
    // went by already (under a window manager nothing else comes, and the
    // wait never ends).  The process ends soon after; the files are written.
    if (LostWindowWatch::lost()) return;
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
  }

  bool open();

 private:
  double defaultPace() const override { return kWatchingPace; }
  bool prepare(std::string& error) override {
    return playScriptFile(options_.script, keys_, played_, error);
  }
  Machine& machine() override;
  void pressSpaceBar() override {
    if (played_) played_->pressSpaceAtNextPoll();
    else keys_.pushOwnKey(" ");
  }
  ProgramOutcome present(const std::function<ProgramOutcome()>& program) override;
  void reportWritten(const ProgramOutcome& outcome) override;

  // Handles events and presents until the program has ended (`untilProgramEnds`)
  // or until the window is to close.
  void serve(bool untilProgramEnds);
  void closeAudio();
  void raiseStop();
  void handle(const SDL_Event& event);
  void handleKeyPress(const SDL_KeyboardEvent& key);
  KeyAction pressKey(const KeyPress& press, const std::vector<std::string>& programKeys = {});
  bool fullScreen() const;
  void toggleFullScreen();
  void saveScreenshot();
  void presentFrame();
  void showTitle();

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  Uint32 wakeEvent_ = 0;

  Machine machine_;
  KeyQueue keys_;
  std::optional<PlayedScript> played_;  // --script
  std::optional<SdlSpeaker> speaker_;
  KeyControls controls_{
      keys_, session_.pacer,
      static_cast<int>(helpPages(nullptr, false, HelpFrontend::kWindow, kWindowHelpRows).size()),
      options_.palette};
  std::string title_;
  SDL_Point windowed_{}, windowedAt_{};  // the window's size and place before full screen
  bool coversScreen_ = false;  // full screen without a window manager: the window made as large
  // The help's page in the frame presented (0: none) and what it told.
  int helpPageDrawn_ = 0;
  const ScreenQuestion* questionDrawn_ = nullptr;
  bool graphicsDrawn_ = false;
  PaceNotice notice_;        // full screen has no title to tell the pace
  PaceNotice ownNotice_;     // a screenshot saved or not, keys dropped
  std::string noticeDrawn_;  // the notice in the frame presented
  HelpHint hint_;            // F1's English, told at the first question
  std::string hintDrawn_;
  ScreenSnapshot snapshot_;  // the copy presented
  bool repaint_ = true;      // the copy changed or the window needs it again
  std::vector<std::uint32_t> frame_;

  std::atomic<bool> programDone_{false};
  bool holdingReport_ = false;  // the program ended with a report being shown
  int reportRow_ = 0;
  std::string reportNote_;  // under the report: what its code means
  std::string reportTitle_;
  bool leave_ = false;
};

bool Window::open() {
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  const SDL_Point size = windowSize(options_);
  window_ = SDL_CreateWindow("orbits", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x,
                             size.y, SDL_WINDOW_RESIZABLE);
  if (!window_) return false;
  renderer_ = SDL_CreateRenderer(window_, -1, 0);
  if (renderer_ && renderedBySoftwareGl(renderer_) && !std::getenv("SDL_RENDER_DRIVER")) {
    // OpenGL drawn by the processor (as under Xvfb) costs a core at 60 frames
    // a second; SDL's own software path does the same job for a fraction.
    SDL_DestroyRenderer(renderer_);
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!renderer_) return false;
  texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                               kFrameWidth, kFrameHeight);
  if (!texture_) return false;
  wakeEvent_ = SDL_RegisterEvents(1);
  SDL_StartTextInput();
  // Only now: a change of renderer may have put a new X window under it.
  LostWindowWatch::watch(window_);
  return wakeEvent_ != static_cast<Uint32>(-1);
}

void Window::raiseStop() { controls_.stop(); }

void Window::handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      if (holdingReport_) leave_ = true;
      else raiseStop();
      break;
    case SDL_WINDOWEVENT: repaint_ = true; break;
    case SDL_KEYDOWN: handleKeyPress(event.key); break;
    case SDL_KEYUP: pressKey({FrontendKey::kRelease, false, event.key.keysym.scancode}); break;
    case SDL_TEXTINPUT: pressKey({FrontendKey::kText}, mapTextInput(event.text.text)); break;
    default: break;
  }
}

void Window::handleKeyPress(const SDL_KeyboardEvent& key) {
  const WindowKey mapped = mapKeyPress(key.keysym.scancode, key.keysym.sym, key.keysym.mod);
  switch (pressKey({mapped.key, key.repeat != 0, key.keysym.scancode}, {mapped.programKey})) {
    case KeyAction::kFullScreen: toggleFullScreen(); break;
    case KeyAction::kScreenshot: saveScreenshot(); break;
    case KeyAction::kPalette: repaint_ = true; break;
    case KeyAction::kLeave: leave_ = true; break;
    default: break;
  }
}

KeyAction Window::pressKey(const KeyPress& press, const std::vector<std::string>& programKeys) {
  controls_.setEnded(programDone_);
  controls_.setCloseOnKey(holdingReport_);
  controls_.setScripted(played_ && !played_->ended());
  return controls_.press(press, programKeys);
}

bool Window::fullScreen() const {
  return coversScreen_ || (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

void Window::toggleFullScreen() {
  const bool full = fullScreen();
  if (!full) {
    SDL_GetWindowPosition(window_, &windowedAt_.x, &windowedAt_.y);
    SDL_GetWindowSize(window_, &windowed_.x, &windowed_.y);
  }
  SDL_Rect screen{};
  if (coversScreen_) {
    SDL_SetWindowSize(window_, windowed_.x, windowed_.y);
    SDL_SetWindowPosition(window_, windowedAt_.x, windowedAt_.y);
    coversScreen_ = false;
  } else if (!full && !windowManaged(window_) &&
             SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window_), &screen) == 0) {
    // SDL's full screen needs a window manager: without one the X window
    // would keep its size, the picture drawn for the whole screen and cut.
    SDL_SetWindowPosition(window_, screen.x, screen.y);
    SDL_SetWindowSize(window_, screen.w, screen.h);
    SDL_RaiseWindow(window_);
    coversScreen_ = true;
  } else {
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    // Should the window manager not resize it back, SDL would go on drawing
    // for the whole screen: the size is told again.
    if (full) SDL_SetWindowSize(window_, windowed_.x, windowed_.y);
  }
  repaint_ = true;
}

void Window::saveScreenshot() {
  const std::string name = screenshotName(localTime(std::time(nullptr)), [](const std::string& n) {
    std::error_code ignored;
    return std::filesystem::exists(n, ignored);
  });
  std::string error;
  // What is shown, in the colours shown.
  if (writeScreenPng(name, snapshot_.screen(), &error, controls_.palette())) {
    std::fprintf(stderr, "orbits: screen saved in %s\n", name.c_str());
    ownNotice_.show("screen saved in " + name, Clock::now());
  } else {
    std::fprintf(stderr, "orbits: cannot write %s: %s\n", name.c_str(), error.c_str());
    // A failure stays a while longer: it is to be read.
    ownNotice_.show("screenshot not saved: " + error, Clock::now(), std::chrono::seconds(5));
  }
}

void Window::presentFrame() {
  // The held report is on the window's own copy, which stays as it is.
  if (!holdingReport_ && snapshot_.take(machine_)) repaint_ = true;
  // Not over a run-time error's report: that is to be read.
  const int helpPage = holdingReport_ ? 0 : controls_.helpPage();
  const ScreenQuestion* question = helpPage > 0 ? questionOnScreen(snapshot_.screen()) : nullptr;
  const bool graphics = snapshot_.screen().mode == kGraphicsMode;
  const auto now = Clock::now();
  notice_.update(session_.pacer.paceState(), now);
  if (keys_.takeDropped() > 0) ownNotice_.show(droppedKeysNotice(KeyQueue::kCapacity), now);
  const std::string pause = session_.pacer.paused() ? session_.pacer.paceState() : std::string();
  std::string notice =
      windowNotice(ownNotice_.text(now), pause, notice_.text(now), fullScreen(), holdingReport_);
  std::string hint = hint_.text(snapshot_.screen(), helpPage > 0 || holdingReport_, now);
  if (hint != hintDrawn_) repaint_ = true;
  if (helpPage != helpPageDrawn_ || question != questionDrawn_ || graphics != graphicsDrawn_ ||
      notice != noticeDrawn_)
    repaint_ = true;
  if (!repaint_) return;
  repaint_ = false;
  helpPageDrawn_ = helpPage;
  questionDrawn_ = question;
  graphicsDrawn_ = graphics;
  noticeDrawn_ = std::move(notice);
  hintDrawn_ = std::move(hint);
  buildFrame(snapshot_.screen(), frame_, controls_.palette());
  if (helpPage > 0) {
    const auto figures = session_.physics.figures();
    const PaletteChoice palette = controls_.palette();
    drawKeyHelp(
        frame_,
        helpPages(question, graphics, HelpFrontend::kWindow, kWindowHelpRows,
                  figures ? &*figures : nullptr,
                  palette == PaletteChoice::kContrast)[static_cast<std::size_t>(helpPage - 1)],
        promptGridRow(snapshot_.screen()), palette);
  }
  if (!noticeDrawn_.empty()) drawNotice(frame_, noticeDrawn_);
  if (!hintDrawn_.empty()) drawHint(frame_, hintDrawn_);
  if (holdingReport_) drawReportNote(frame_, reportRow_, reportNote_);
  SDL_UpdateTexture(texture_, nullptr, frame_.data(), kFrameWidth * sizeof(std::uint32_t));
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  // The picture's place in the window as it is now, black bars for the rest.
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(renderer_, &width, &height);
  const PicturePlace place =
      placePicture(width, height, kFrameWidth, kFrameHeight, pictureScaling(options_));
  const SDL_Rect target{place.x, place.y, place.width, place.height};
  SDL_RenderCopy(renderer_, texture_, nullptr, &target);
  SDL_RenderPresent(renderer_);
}

void Window::showTitle() {
  std::string title = holdingReport_ ? reportTitle_ : windowTitle(session_.pacer);
  if (title == title_) return;
  title_ = std::move(title);
  SDL_SetWindowTitle(window_, title_.c_str());
}

Machine& Window::machine() {
  speaker_.emplace();
  machine_.keyboard = played_ ? static_cast<KeyboardPort*>(&*played_) : &keys_;
  machine_.speaker = &*speaker_;
  return machine_;
}

void Window::serve(bool untilProgramEnds) {
  auto nextPresent = Clock::now();
  while (!leave_) {
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(nextPresent - Clock::now());
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, std::max<int>(0, static_cast<int>(wait.count())))) {
      handle(event);
      while (SDL_PollEvent(&event)) handle(event);
    }
    if (notedEndSignal() != 0 || LostWindowWatch::lost()) {
      if (holdingReport_) leave_ = true;
      else raiseStop();
    }
    if (!LostWindowWatch::lost()) showTitle();
    if (untilProgramEnds && programDone_) return;
    const auto now = Clock::now();
    if (now >= nextPresent) {
      if (!LostWindowWatch::lost()) presentFrame();
      nextPresent += kPresentInterval;
      if (nextPresent < now) nextPresent = now + kPresentInterval;
    }
  }
}

void Window::closeAudio() {
  holdEndSignals(false);
  speaker_->drain(kAudioDrainLimitMs);
}

// The program on its own thread; this one serves the window until it ends.
ProgramOutcome Window::present(const std::function<ProgramOutcome()>& program) {
  // The end signals and SIGQUIT end the program as closing the window does;
  // a second one ends the process at once.
  installEndSignals(
      {.beforeDying = nullptr, .noted = nullptr, .coreSignals = false, .quitEnds = true});
  holdEndSignals(true);

  ProgramOutcome outcome;
  std::exception_ptr failure;
  std::thread thread([&] {
    try {
      outcome = program();
    } catch (...) {
      failure = std::current_exception();
    }
    programDone_ = true;
    SDL_Event wake{};
    wake.type = wakeEvent_;
    SDL_PushEvent(&wake);
  });
  serve(/*untilProgramEnds=*/true);
  thread.join();
  if (failure) {
    session_.finish();
    closeAudio();
    std::rethrow_exception(failure);
  }
  return outcome;
}

// After a run-time error the report, now on standard error, stays readable
// in the window until a key or the close button, its code told in plain
// words below it and in the title.
void Window::reportWritten(const ProgramOutcome& outcome) {
  if (outcome.reason == EndReason::kRunTimeError) {
    snapshot_.takeNow(machine_);
    reportRow_ = placeReport(snapshot_.screen(), outcome.report);
    reportNote_ = runTimeErrorLine(outcome.code) + " - press any key to close";
    reportTitle_ = "orbits - " + runTimeErrorTitle(outcome.code) + " - press any key to close";
    repaint_ = true;
    holdingReport_ = true;
    serve(/*untilProgramEnds=*/false);
  }
  closeAudio();
}

}  // namespace

std::optional<int> runWindow(const Options& options) {
  // --frontend=window asks for the window: without it the program does not run.
  const bool asked = options.frontend == FrontendKind::kWindow;
  // The terminal front-end, when it is the fallback, handles signals itself.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // SDL_VIDEODRIVER, when set, still wins over this.
  SDL_SetHint(SDL_HINT_VIDEODRIVER, windowDrivers());
  LostWindowWatch lostWindow;
  if (SDL_Init(SDL_INIT_VIDEO) != 0 || !realDisplay()) {
    SDL_Quit();
    if (!asked) return std::nullopt;
    std::fprintf(stderr, "orbits: cannot open the window: %s\n", noDisplayReason().c_str());
    return 2;
  }
  bool opened = false;
  int status = 0;
  {
    auto window = std::make_unique<Window>(options);  // two screens' worth: not on the stack
    opened = window->open();
    if (opened) status = window->run();
    else std::fprintf(stderr, "orbits: cannot open the window: %s\n", SDL_GetError());
  }
  // SDL's end would destroy a lost window all the same.
  if (!LostWindowWatch::lost()) SDL_Quit();
  if (opened) return status;
  if (!asked) return std::nullopt;
  return 2;
}

}  // namespace orbits
