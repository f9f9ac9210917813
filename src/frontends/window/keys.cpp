#include "frontends/window/keys.h"

#include "machine/cp866.h"
#include "machine/machine.h"

namespace orbits {
namespace {

WindowKey programKey(std::string key) { return {FrontendKey::kProgram, std::move(key)}; }
WindowKey own(FrontendKey key) { return {key, {}}; }

struct ScanKey {
  SDL_Keycode keycode;
  std::uint8_t scan;
};

constexpr ScanKey kScanKeys[] = {
    {SDLK_UP, keys::kScanUp},         {SDLK_DOWN, keys::kScanDown},
    {SDLK_LEFT, keys::kScanLeft},     {SDLK_RIGHT, keys::kScanRight},
    {SDLK_HOME, keys::kScanHome},     {SDLK_END, keys::kScanEnd},
    {SDLK_PAGEUP, keys::kScanPageUp}, {SDLK_PAGEDOWN, keys::kScanPageDown},
    {SDLK_INSERT, keys::kScanInsert}, {SDLK_DELETE, keys::kScanDelete},
};

}  // namespace

WindowKey mapKeyPress(SDL_Scancode scancode, SDL_Keycode keycode, Uint16 modifiers) {
  const bool ctrl = (modifiers & KMOD_CTRL) != 0;
  const bool alt = (modifiers & KMOD_ALT) != 0;
  const bool latinLetter = keycode >= SDLK_a && keycode <= SDLK_z;
  // Shift, Ctrl, Alt and the like pressed alone.
  if (scancode >= SDL_SCANCODE_LCTRL && scancode <= SDL_SCANCODE_RGUI)
    return own(FrontendKey::kNone);

  if (ctrl && scancode == SDL_SCANCODE_PAUSE) return own(FrontendKey::kStop);
  // Ctrl+C by its letter, or by its place where the layout's letters are not Latin.
  if (ctrl && !alt && (keycode == SDLK_c || (!latinLetter && scancode == SDL_SCANCODE_C)))
    return own(FrontendKey::kStop);
  if (scancode == SDL_SCANCODE_PAUSE) return own(FrontendKey::kPauseToggle);
  // With Ctrl the two keys set the pace instead.
  if (keycode == SDLK_F11) return own(ctrl ? FrontendKey::kSlower : FrontendKey::kFullScreen);
  if (keycode == SDLK_F12) return own(ctrl ? FrontendKey::kFaster : FrontendKey::kScreenshot);
  if (keycode == SDLK_F1) return own(FrontendKey::kHelp);
  if (ctrl && keycode == SDLK_F10) return own(FrontendKey::kDefaultPace);
  if (ctrl && keycode == SDLK_F9) return own(FrontendKey::kPalette);

  switch (keycode) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      if (alt) return own(FrontendKey::kFullScreen);
      return programKey(keys::charKey(keys::kEnter));
    case SDLK_BACKSPACE: return programKey(keys::charKey(keys::kBackspace));
    case SDLK_ESCAPE: return programKey(keys::charKey(keys::kEscape));
    case SDLK_TAB: return programKey(keys::charKey(9));
    default: break;
  }
  if (keycode >= SDLK_F2 && keycode <= SDLK_F10)
    return programKey(
        keys::scanKey(static_cast<std::uint8_t>(keys::kScanF1 + (keycode - SDLK_F1))));
  for (const ScanKey& k : kScanKeys)
    if (keycode == k.keycode) return programKey(keys::scanKey(k.scan));
  // Ctrl with a letter gives its control character (Ctrl+A 1 ... Ctrl+Z 26),
  // which text input never delivers.
  if (ctrl && !alt && latinLetter)
    return programKey(keys::charKey(static_cast<std::uint8_t>(keycode - SDLK_a + 1)));
  return own(FrontendKey::kOther);
}

std::vector<std::string> mapTextInput(std::string_view utf8) {
  std::vector<std::string> out;
  for (const char code : utf8ToCp866(utf8)) out.push_back(std::string(1, code));
  return out;
}

}  // namespace orbits
