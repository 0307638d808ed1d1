// Which window a key belongs to before the main window's accelerators see
// it: a text field keeps its editing keys, and the release of Alt after a
// command taken with Alt held does not open the menu bar.
#pragma once

#include <string_view>

namespace rosk {

// Whether a window of this class is a text field, which keeps every key
// typed into it (Ctrl+V, Ctrl+A, Home, Delete...): edit boxes, the edit part
// of a combo box, rich edit boxes. The class name compares without case.
bool IsTextFieldClass(std::string_view windowClass);

// Alt pressed and released alone arms the menu bar. A command that took a
// key while Alt was held (Alt+Right, Alt+Up in the source list) leaves the
// release looking like a lone Alt to a window that did not see that key, so
// the release is eaten. Virtual-key codes and the key messages as Windows
// numbers them.
class AltReleaseGuard {
 public:
  static constexpr unsigned kVkMenu = 0x12;
  static constexpr unsigned kVkLMenu = 0xA4;
  static constexpr unsigned kVkRMenu = 0xA5;
  enum class Key { kDown, kUp, kSysDown, kSysUp, kOther };

  // A key pressed with Alt held became a command.
  void CommandTookAltKey() { armed_ = true; }
  // Whether this key message is the release to eat. A fresh press of Alt
  // (not the repeat of one held) starts over.
  bool Drop(Key key, unsigned vk, bool repeat = false);

 private:
  bool armed_ = false;
};

}  // namespace rosk
