// The terminal the program runs in: whether a descriptor is one, its raw
// input (the settings found kept, to be put back), its size, and waiting for
// its keys.
#pragma once

#include <cstddef>

namespace orbits {

bool isTerminal(int fd);

// Keeps the settings of the terminal on `fd` as found, to be put back;
// false, with errno, when they cannot be read.
bool keepTerminalSettings(int fd);
// Raw input on the terminal kept: every key arrives as its bytes (no echo,
// no line editing, no signals from Ctrl+C, no flow control by Ctrl+S /
// Ctrl+Q, CR left as CR).  False, with errno, on failure.
bool setRawInput();
// Raw input once more, after restoreTerminalSettings.  Safe in a signal
// handler.
void setRawInputAgain() noexcept;
// The settings kept, put back: at once, or with `drain` once the output
// written so far has gone out.  Safe in a signal handler.
void restoreTerminalSettings(bool drain) noexcept;

// The terminal's size in cells; false when it cannot be told.
bool terminalSize(int fd, int& rows, int& columns);

// Waits up to `milliseconds` for input on `fd` (for nothing but the time
// when not `watch`); true when input, its end or an error is there to read.
bool waitForInput(int fd, bool watch, int milliseconds);
// Reads what input there is: the bytes read; 0 when the read was
// interrupted and nothing came; -1 when the input has ended (or failed for
// good).
long readInput(int fd, char* buffer, std::size_t size);

}  // namespace orbits
