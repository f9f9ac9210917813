// The machine the program runs on, as plain memory: the text grid, the
// 640 x 480 canvas, the screen mode, the cursor, and the ports through which
// a front-end feeds keys and the stop request and plays tones.  Program code
// writes the screen model under `mutex`; a front-end copies it under the same
// lock and presents the copy.  Nothing here knows how it is shown.
#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace orbits {

inline constexpr int kColumns = 80;
inline constexpr int kRows = 25;
inline constexpr int kScrollRows = 24;  // rows 1..24 scroll, row 25 does not
inline constexpr int kCanvasWidth = 640;
inline constexpr int kCanvasHeight = 480;
inline constexpr int kCellWidth = 8;
inline constexpr int kCellHeight = 16;
inline constexpr std::uint8_t kBlank = 0x20;

// Screen modes.  The screen found at program start is a text screen that
// counts as different from mode 0.
inline constexpr int kStartupScreen = -1;
inline constexpr int kTextMode = 0;
inline constexpr int kGraphicsMode = 12;

struct ScreenModel {
  // Code page 866 characters, row-major, kRows x kColumns.  In graphics mode
  // the grid keeps the characters the console wrote, for front-ends that
  // show text cells as text; the canvas pixels are the picture itself.
  std::array<std::uint8_t, kRows* kColumns> text = blankText();
  int cursorRow = 0;           // 0-based, 0..24
  int cursorColumn = 0;        // 0-based, 0..79
  bool cursorVisible = false;  // true only while a line is typed
  int mode = kStartupScreen;
  bool modeWasSet = false;  // setScreenMode was called at some time
  // Colour indices 0..15, row-major, kCanvasHeight x kCanvasWidth.
  std::array<std::uint8_t, kCanvasWidth * kCanvasHeight> pixels{};
  // For each text cell of the graphics screen, 1 + the character whose
  // glyph its pixels are known to show, 0 when that is not known: the day
  // counter, printed again at every step, repaints only what changed.
  // pixel() forgets the cell whose pixel it gives; whatever writes `pixels`
  // by other means calls forgetGlyphs().
  std::array<std::uint16_t, kRows * kColumns> glyphShown{};
  std::uint64_t generation = 0;  // moves on with every change

  std::uint8_t& cell(int row, int column) { return text[row * kColumns + column]; }
  std::uint8_t cell(int row, int column) const { return text[row * kColumns + column]; }
  std::uint8_t& pixel(int x, int y) {
    if (y < kRows * kCellHeight) glyphShown[y / kCellHeight * kColumns + x / kCellWidth] = 0;
    return pixels[y * kCanvasWidth + x];
  }
  void forgetGlyphs() { glyphShown.fill(0); }
  std::uint8_t pixel(int x, int y) const { return pixels[y * kCanvasWidth + x]; }
  // The row's characters from column 1 to its last non-blank (may be empty).
  std::string rowText(int row) const { return std::string(rowView(row)); }
  std::string_view rowView(int row) const;

  static std::array<std::uint8_t, kRows * kColumns> blankText() {
    std::array<std::uint8_t, kRows * kColumns> t{};
    t.fill(kBlank);
    return t;
  }
};

// Keys reach the program as texts of one code page 866 character, or of two
// characters (0, then a scan code) for keys without a character.
namespace keys {
inline constexpr char kEnter = 13;
inline constexpr char kBackspace = 8;
inline constexpr char kEscape = 27;
inline constexpr std::uint8_t kScanF1 = 59;  // F1..F10 are 59..68
inline constexpr std::uint8_t kScanF11 = 133;
inline constexpr std::uint8_t kScanF12 = 134;
inline constexpr std::uint8_t kScanUp = 72;
inline constexpr std::uint8_t kScanLeft = 75;
inline constexpr std::uint8_t kScanRight = 77;
inline constexpr std::uint8_t kScanDown = 80;
inline constexpr std::uint8_t kScanHome = 71;
inline constexpr std::uint8_t kScanEnd = 79;
inline constexpr std::uint8_t kScanPageUp = 73;
inline constexpr std::uint8_t kScanPageDown = 81;
inline constexpr std::uint8_t kScanInsert = 82;
inline constexpr std::uint8_t kScanDelete = 83;
inline std::string scanKey(std::uint8_t scan) { return std::string{'\0', static_cast<char>(scan)}; }
inline std::string charKey(std::uint8_t code) { return std::string(1, static_cast<char>(code)); }
}  // namespace keys

// Where keys and the stop request come from.
class KeyboardPort {
 public:
  virtual ~KeyboardPort() = default;
  // Whether a key waits; never blocks.
  virtual bool keyWaiting() = 0;
  // Takes the waiting key; called only after keyWaiting() said yes.
  virtual std::string takeKey() = 0;
  // Whether the stop request is raised.
  virtual bool stopRequested() = 0;
  // Blocks until a key waits (true) or the stop request is raised or no key
  // can ever come (false).
  virtual bool waitForKey() = 0;
};

// Where tones sound.  The tone queue (32 waiting, played one after another in
// the background) lives in the console; a speaker only starts and stops.
class SpeakerPort {
 public:
  virtual ~SpeakerPort() = default;
  virtual void startTone(double frequencyHz, double seconds) = 0;
  virtual void silence() = 0;
  // False where tones are neither played nor waited for (headless).
  virtual bool keepsTime() const { return true; }
  // Lets `seconds` pass.  A build without threads (the web page) plays the
  // tone queue without a player thread: the speaker then sounds each tone
  // after the one before it, and the queue's waits go through here, where
  // the page can go on meanwhile.
  virtual void wait(double seconds) {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
  }
};

// Optional observers, for front-ends that record what the program does.
class ConsoleObserver {
 public:
  virtual ~ConsoleObserver() = default;
  // The console ends the line on `row` (before any scroll).  Called with
  // the screen lock held.
  virtual void lineEnded(const ScreenModel& screen, int row) = 0;
  // The program is ending; the screen is as the program left it, before the
  // start-up screen is restored.
  virtual void programEnding(const ScreenModel& screen) = 0;
};

// Holds the program at its key polls: a front-end's pace (at most so many
// polls a second) and its pause.  Only the timing changes, never a result.
class PollPacer {
 public:
  virtual ~PollPacer() = default;
  virtual void beforeKeyPoll() = 0;
};

// A mutex that a waiter spins on a while before it sleeps.  A front-end
// copies the whole screen (some 300 KB) under the screen lock about 60 times
// a second, while the program takes the lock several times a step: blocked
// in the kernel, the program thread would wake only when the scheduler gets
// round to it, which on a busy machine costs far more than the copy.
class SpinThenBlockMutex {
 public:
  void lock() {
    for (int tries = 0; tries < kSpinTries; ++tries) {
      if (mutex_.try_lock()) return;
      pause();
    }
    mutex_.lock();
  }
  bool try_lock() { return mutex_.try_lock(); }
  void unlock() { mutex_.unlock(); }

 private:
  // Some tens of microseconds in all, longer than a copy of the screen.
  static constexpr int kSpinTries = 2000;
  static void pause() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
  }
  std::mutex mutex_;
};

struct Machine {
  SpinThenBlockMutex mutex;  // guards `screen`
  ScreenModel screen;
  KeyboardPort* keyboard = nullptr;
  SpeakerPort* speaker = nullptr;  // null: silent, no waiting
  ConsoleObserver* observer = nullptr;
  PollPacer* pacer = nullptr;
  bool batchOpen = false;  // a ScreenBatch holds `mutex` (the program's thread only)

  void touch() { ++screen.generation; }
};

// The screen lock as program code takes it: for the scope, unless a
// ScreenBatch of the same thread already holds it.
class ScreenLock {
 public:
  explicit ScreenLock(Machine& machine) : machine_(machine.batchOpen ? nullptr : &machine) {
    if (machine_) machine_->mutex.lock();
  }
  ~ScreenLock() {
    if (machine_) machine_->mutex.unlock();
  }
  ScreenLock(const ScreenLock&) = delete;
  ScreenLock& operator=(const ScreenLock&) = delete;

 private:
  Machine* machine_;
};

// Holds the screen lock across all that one step of the run draws and
// prints: a front-end copies the step whole or not at all, and where two
// threads share the lock the step pays for it once.  Nothing inside may
// wait for a key or a tone.
class ScreenBatch {
 public:
  explicit ScreenBatch(Machine& machine) : machine_(machine) {
    machine_.mutex.lock();
    machine_.batchOpen = true;
  }
  ~ScreenBatch() {
    machine_.batchOpen = false;
    machine_.mutex.unlock();
  }
  ScreenBatch(const ScreenBatch&) = delete;
  ScreenBatch& operator=(const ScreenBatch&) = delete;

 private:
  Machine& machine_;
};

}  // namespace orbits
