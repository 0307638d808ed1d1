/*
 * Answers two questions about a key message: whether its window is a text field, and whether it is
 * an Alt release to swallow. The guard keeps one flag, set when a command takes an Alt key and
 * cleared by the release or by a fresh press.
 */
#include "shell/key_routing.h"

#include "text/cp932.h"

namespace rosk {

bool IsTextFieldClass(std::string_view windowClass) {
  static constexpr std::string_view kTextClasses[] = {"Edit", "RichEdit20A", "RichEdit20W", "RICHEDIT50W",
                                                      "RichEdit"};
  for (std::string_view c : kTextClasses)
    if (cp932::EqualNoCase(windowClass, c)) return true;
  return false;
}

bool AltReleaseGuard::Drop(Key key, unsigned vk, bool repeat) {
  const bool alt = vk == kVkMenu || vk == kVkLMenu || vk == kVkRMenu;
  if (!alt) return false;
  if (key == Key::kDown || key == Key::kSysDown) {
    if (!repeat) armed_ = false;  // a release missed elsewhere must not eat this one
    return false;
  }
  if ((key == Key::kUp || key == Key::kSysUp) && armed_) {
    // One command eats one release; the next lone Alt reaches the menu bar again.
    armed_ = false;
    return true;
  }
  return false;
}

}  // namespace rosk
