#include <gtest/gtest.h>

#include "shell/key_routing.h"

namespace rosk {
namespace {

TEST(KeyRouting, TextFieldsAreTheEditClassesOfEveryKind) {
  for (const char* c : {"Edit", "EDIT", "edit", "RichEdit20W", "RichEdit20A", "RICHEDIT50W"})
    EXPECT_TRUE(IsTextFieldClass(c)) << c;
  for (const char* c : {"SysListView32", "ComboBox", "Button", "ListBox", "SysTreeView32", "", "Editor"})
    EXPECT_FALSE(IsTextFieldClass(c)) << c;
}

using Key = AltReleaseGuard::Key;
constexpr unsigned kAlt = AltReleaseGuard::kVkMenu;
constexpr unsigned kRight = 0x27;

// Alt down, Right down (a command), then the releases in either order: the
// Alt release is eaten once, so the menu bar stays closed; a lone Alt later
// still opens it.
TEST(KeyRouting, TheAltReleaseAfterACommandIsEatenOnce) {
  for (bool altFirst : {true, false}) {
    AltReleaseGuard guard;
    EXPECT_FALSE(guard.Drop(Key::kSysDown, kAlt));
    EXPECT_FALSE(guard.Drop(Key::kSysDown, kRight));
    guard.CommandTookAltKey();
    if (!altFirst) {
      EXPECT_FALSE(guard.Drop(Key::kSysUp, kRight));
    }
    EXPECT_TRUE(guard.Drop(Key::kSysUp, kAlt)) << altFirst;
    if (altFirst) {
      EXPECT_FALSE(guard.Drop(Key::kUp, kRight));
    }
    // A lone Alt afterwards is the user's and goes through.
    EXPECT_FALSE(guard.Drop(Key::kSysDown, kAlt));
    EXPECT_FALSE(guard.Drop(Key::kUp, kAlt));
  }
}

TEST(KeyRouting, AFreshAltPressForgetsAReleaseSeenElsewhere) {
  AltReleaseGuard guard;
  guard.CommandTookAltKey();
  EXPECT_FALSE(guard.Drop(Key::kSysDown, kAlt, /*repeat=*/true)) << "Alt still held";
  EXPECT_FALSE(guard.Drop(Key::kSysDown, AltReleaseGuard::kVkLMenu, /*repeat=*/false));
  EXPECT_FALSE(guard.Drop(Key::kUp, kAlt)) << "this lone Alt opens the menu as it should";
  EXPECT_FALSE(guard.Drop(Key::kSysUp, kRight));
  EXPECT_FALSE(guard.Drop(Key::kOther, kAlt));
}

}  // namespace
}  // namespace rosk
