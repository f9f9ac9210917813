#include "frontends/platform/terminal_device.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>

namespace orbits {
namespace {

struct termios found;
struct termios raw;
int terminalFd = -1;

}  // namespace

bool isTerminal(int fd) { return isatty(fd) == 1; }

bool keepTerminalSettings(int fd) {
  struct termios settings;
  if (tcgetattr(fd, &settings) != 0) return false;
  found = settings;
  terminalFd = fd;
  return true;
}

bool setRawInput() {
  struct termios settings = found;
  settings.c_iflag &=
      ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
  settings.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  settings.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  settings.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
  settings.c_cflag |= CS8;
  settings.c_cc[VMIN] = 1;
  settings.c_cc[VTIME] = 0;
  if (tcsetattr(terminalFd, TCSANOW, &settings) != 0) return false;
  raw = settings;
  return true;
}

void setRawInputAgain() noexcept { tcsetattr(terminalFd, TCSANOW, &raw); }

void restoreTerminalSettings(bool drain) noexcept {
  tcsetattr(terminalFd, drain ? TCSADRAIN : TCSANOW, &found);
}

bool terminalSize(int fd, int& rows, int& columns) {
  struct winsize size {};
  if (ioctl(fd, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0) return false;
  rows = size.ws_row;
  columns = size.ws_col;
  return true;
}

bool waitForInput(int fd, bool watch, int milliseconds) {
  pollfd input{fd, POLLIN, 0};
  const int ready = poll(&input, watch ? 1 : 0, milliseconds);
  return ready > 0 && (input.revents & (POLLIN | POLLHUP | POLLERR));
}

long readInput(int fd, char* buffer, std::size_t size) {
  const ssize_t count = ::read(fd, buffer, size);
  if (count > 0) return static_cast<long>(count);
  return count == 0 || (errno != EINTR && errno != EAGAIN) ? -1 : 0;
}

}  // namespace orbits
