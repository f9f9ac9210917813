#include "frontends/terminal/key_decoder.h"

#include <cstdint>

#include "machine/cp866.h"
#include "machine/machine.h"

namespace orbits {
namespace {

constexpr char kEsc = 0x1B;
constexpr unsigned char kCtrlC = 0x03;
constexpr unsigned char kCtrlQ = 0x11;
constexpr unsigned char kCtrlS = 0x13;
constexpr unsigned char kCtrlZ = 0x1A;

void pushKey(std::vector<DecodedInput>& out, std::string key) {
  out.push_back({FrontendKey::kProgram, std::move(key)});
}

void pushControl(std::vector<DecodedInput>& out, FrontendKey key) { out.push_back({key, {}}); }

// F1, in whichever form, is the terminal's help.
void pushScan(std::vector<DecodedInput>& out, std::uint8_t scan) {
  if (scan == keys::kScanF1) pushControl(out, FrontendKey::kHelp);
  else pushKey(out, keys::scanKey(scan));
}

std::uint8_t functionKeyScan(int number) {  // F1..F12
  if (number <= 10) return static_cast<std::uint8_t>(keys::kScanF1 + number - 1);
  return number == 11 ? keys::kScanF11 : keys::kScanF12;
}

// The final letter of "ESC [ A" or "ESC O A" and their modified forms
// ("ESC [ 1 ; 5 A"); 0 for a letter without a key.
std::uint8_t letterKeyScan(char letter) {
  switch (letter) {
    case 'A': return keys::kScanUp;
    case 'B': return keys::kScanDown;
    case 'C': return keys::kScanRight;
    case 'D': return keys::kScanLeft;
    case 'H': return keys::kScanHome;
    case 'F': return keys::kScanEnd;
    case 'P': return functionKeyScan(1);
    case 'Q': return functionKeyScan(2);
    case 'R': return functionKeyScan(3);
    case 'S': return functionKeyScan(4);
    default: return 0;
  }
}

// The number of "ESC [ n ~" (xterm, tmux, rxvt); 0 for a number without a key.
std::uint8_t tildeKeyScan(int number) {
  switch (number) {
    case 1:
    case 7: return keys::kScanHome;
    case 2: return keys::kScanInsert;
    case 3: return keys::kScanDelete;
    case 4:
    case 8: return keys::kScanEnd;
    case 5: return keys::kScanPageUp;
    case 6: return keys::kScanPageDown;
    case 11:
    case 12:
    case 13:
    case 14:
    case 15: return functionKeyScan(number - 10);
    case 17:
    case 18:
    case 19:
    case 20:
    case 21: return functionKeyScan(number - 11);
    case 23:
    case 24: return functionKeyScan(number - 12);
    default: return 0;
  }
}

bool isParameterByte(unsigned char b) { return b >= 0x30 && b <= 0x3F; }
bool isIntermediateByte(unsigned char b) { return b >= 0x20 && b <= 0x2F; }
bool isFinalByte(unsigned char b) { return b >= 0x40 && b <= 0x7E; }

int leadingNumber(std::string_view text) {
  int n = 0;
  for (char c : text) {
    if (c < '0' || c > '9') break;
    n = n * 10 + (c - '0');
    if (n > 9999) break;
  }
  return n;
}

// The xterm modifier of "ESC [ n ; m ~": m - 1 holds Shift 1, Alt 2, Ctrl 4.
bool withCtrl(std::string_view parameters) {
  const std::size_t semicolon = parameters.find(';');
  if (semicolon == std::string_view::npos) return false;
  const int modifier = leadingNumber(parameters.substr(semicolon + 1));
  return modifier >= 1 && ((modifier - 1) & 4) != 0;
}

// Bytes of the UTF-8 character that `lead` starts; 0 for a byte that cannot
// start one.
std::size_t utf8Length(unsigned char lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

}  // namespace

void KeyDecoder::feed(std::string_view bytes, std::vector<DecodedInput>& out) {
  waiting_.append(bytes);
  decode(false, out);
}

void KeyDecoder::flush(std::vector<DecodedInput>& out) { decode(true, out); }

void KeyDecoder::decode(bool atEnd, std::vector<DecodedInput>& out) {
  std::size_t pos = 0;
  while (pos < waiting_.size()) {
    const std::size_t used = decodeOne(std::string_view(waiting_).substr(pos), atEnd, out);
    if (used == 0) break;
    pos += used;
  }
  waiting_.erase(0, pos);
}

std::size_t KeyDecoder::decodeOne(std::string_view s, bool atEnd, std::vector<DecodedInput>& out) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  const unsigned char first = byte(0);
  const bool afterCr = afterCarriageReturn_;
  afterCarriageReturn_ = false;

  if (first == kEsc) {
    // A cut-off sequence waits; at the end it is the Esc key and the bytes
    // after it are keys of their own (Alt+key sends Esc and the key).
    const auto incomplete = [&]() -> std::size_t {
      if (!atEnd) return 0;
      pushKey(out, keys::charKey(keys::kEscape));
      return 1;
    };
    if (s.size() < 2) return incomplete();
    const char kind = s[1];
    if (kind == '[') {
      if (s.size() < 3) return incomplete();
      if (s[2] == '[') {  // the Linux console's F1..F5: ESC [ [ A..E
        if (s.size() < 4) return incomplete();
        if (s[3] >= 'A' && s[3] <= 'E') pushScan(out, functionKeyScan(s[3] - 'A' + 1));
        return 4;
      }
      std::size_t i = 2;
      while (i < s.size() && isParameterByte(byte(i))) ++i;
      while (i < s.size() && isIntermediateByte(byte(i))) ++i;
      if (i == s.size()) return incomplete();
      if (!isFinalByte(byte(i))) return i;  // broken off: drop it, decode the rest
      const std::string_view parameters = s.substr(2, i - 2);
      const char final = s[i];
      const bool privateForm = !parameters.empty() && parameters[0] >= '<';
      const int number = leadingNumber(parameters);
      // Ctrl+F9 / F10 / F11 / F12: xterm and tmux "ESC [ 23 ; 5 ~", rxvt "ESC [ 23 ^".
      const bool ctrlOwnKey =
          (number == 20 || number == 21 || number == 23 || number == 24) &&
          ((final == '~' && withCtrl(parameters)) || (final == '^' && parameters.size() == 2));
      if (privateForm) {
        // no key
      } else if (ctrlOwnKey) {
        pushControl(out, number == 20   ? FrontendKey::kPalette
                         : number == 21 ? FrontendKey::kDefaultPace
                         : number == 23 ? FrontendKey::kSlower
                                        : FrontendKey::kFaster);
      } else {
        const std::uint8_t scan = final == '~' ? tildeKeyScan(number) : letterKeyScan(final);
        if (scan != 0) pushScan(out, scan);
      }
      return i + 1;  // sequences without a key are swallowed
    }
    if (kind == 'O') {  // SS3: ESC O P (F1), ESC O A (Up) in cursor-key mode
      std::size_t i = 2;
      while (i < s.size() && isParameterByte(byte(i))) ++i;
      if (i == s.size()) return incomplete();
      if (s[i] == 'M') pushKey(out, keys::charKey(keys::kEnter));  // keypad Enter
      else if (const std::uint8_t scan = letterKeyScan(s[i]); scan != 0) pushScan(out, scan);
      return i + 1;
    }
    pushKey(out, keys::charKey(keys::kEscape));
    return 1;
  }

  if (first < 0x80) {
    switch (first) {
      case kCtrlC: pushControl(out, FrontendKey::kStop); break;
      case kCtrlS: pushControl(out, FrontendKey::kHold); break;
      case kCtrlQ: pushControl(out, FrontendKey::kResume); break;
      case kCtrlZ: pushControl(out, FrontendKey::kSuspend); break;
      case '\r':
        pushKey(out, keys::charKey(keys::kEnter));
        afterCarriageReturn_ = true;
        break;
      case '\n':
        if (!afterCr) pushKey(out, keys::charKey(keys::kEnter));
        break;
      case 0x7F:
      case 0x08: pushKey(out, keys::charKey(keys::kBackspace)); break;
      case 0x00:  // Ctrl+Space: no key of the program
        break;
      default:  // ASCII, and control characters with their own codes
        pushKey(out, keys::charKey(first));
        break;
    }
    return 1;
  }

  const std::size_t length = utf8Length(first);
  if (length == 0) return 1;  // not a lead byte: ignored
  for (std::size_t i = 1; i < length; ++i) {
    if (i == s.size()) return atEnd ? 1 : 0;
    if ((byte(i) & 0xC0) != 0x80) return 1;  // broken character: its lead byte goes
  }
  std::size_t at = 0;
  const char32_t character = decodeUtf8(s.substr(0, length), at);
  if (character != 0xFFFD) {
    if (const auto code = unicodeToCp866(character)) pushKey(out, keys::charKey(*code));
  }
  return length;
}

}  // namespace orbits
