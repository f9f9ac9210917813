#include "frontends/web/page_keys.h"

#include "machine/cp866.h"
#include "machine/machine.h"

namespace orbits {
namespace {

PageKey programKey(std::string key) { return {FrontendKey::kProgram, std::move(key)}; }
PageKey own(FrontendKey key) { return {key, {}}; }

// Tab is not among them: it moves the focus along the page.
struct NamedKey {
  std::string_view name;
  std::string key;
};

const NamedKey kNamedKeys[] = {
    {"Enter", keys::charKey(keys::kEnter)},
    {"Backspace", keys::charKey(keys::kBackspace)},
    {"Escape", keys::charKey(keys::kEscape)},
    {"ArrowUp", keys::scanKey(keys::kScanUp)},
    {"ArrowDown", keys::scanKey(keys::kScanDown)},
    {"ArrowLeft", keys::scanKey(keys::kScanLeft)},
    {"ArrowRight", keys::scanKey(keys::kScanRight)},
    {"Home", keys::scanKey(keys::kScanHome)},
    {"End", keys::scanKey(keys::kScanEnd)},
    {"PageUp", keys::scanKey(keys::kScanPageUp)},
    {"PageDown", keys::scanKey(keys::kScanPageDown)},
    {"Insert", keys::scanKey(keys::kScanInsert)},
    {"Delete", keys::scanKey(keys::kScanDelete)},
};

// One character, as UTF-8: a key with a character rather than a key name.
bool oneCharacter(std::string_view key) {
  if (key.empty()) return false;
  const auto lead = static_cast<unsigned char>(key[0]);
  const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  return key.size() == length;
}

}  // namespace

PageKey mapPageKey(std::string_view key, std::string_view code, bool ctrl, bool alt) {
  // Ctrl+Break comes as "Cancel" (or as Pause with Ctrl held).
  if (key == "Cancel" || (ctrl && key == "Pause")) return own(FrontendKey::kStop);
  // Ctrl+C is the browser's copy, by its letter or by its place where the
  // layout's letters are not Latin.
  const bool latinLetter =
      key.size() == 1 && ((key[0] >= 'a' && key[0] <= 'z') || (key[0] >= 'A' && key[0] <= 'Z'));
  if (ctrl && !alt && ((latinLetter && (key[0] | 0x20) == 'c') || (!latinLetter && code == "KeyC")))
    return {};
  if (key == "Pause") return own(FrontendKey::kPauseToggle);
  if (key == "F11") return own(ctrl ? FrontendKey::kSlower : FrontendKey::kFullScreen);
  if (key == "F12") return own(ctrl ? FrontendKey::kFaster : FrontendKey::kNone);
  if (key == "F1") return own(FrontendKey::kHelp);
  if (ctrl && key == "F10") return own(FrontendKey::kDefaultPace);
  if (ctrl && key == "F9") return own(FrontendKey::kPalette);
  if (key == "Enter" && alt) return own(FrontendKey::kFullScreen);
  for (const NamedKey& named : kNamedKeys)
    if (key == named.name) return programKey(named.key);
  if (key.size() >= 2 && key.size() <= 3 && key[0] == 'F') {
    const int n = std::atoi(std::string(key.substr(1)).c_str());
    if (n >= 2 && n <= 10)
      return programKey(keys::scanKey(static_cast<std::uint8_t>(keys::kScanF1 + n - 1)));
  }
  if (!oneCharacter(key)) return {};
  // Ctrl with a letter gives its control character (Ctrl+A 1 ... Ctrl+Z 26).
  if (ctrl && !alt) {
    if (!latinLetter) return {};
    return programKey(keys::charKey(static_cast<std::uint8_t>((key[0] | 0x20) - 'a' + 1)));
  }
  if (alt) return {};
  const std::string cp866 = utf8ToCp866(key);
  if (cp866.size() != 1) return {};  // the code page lacks it
  return programKey(cp866);
}

}  // namespace orbits
