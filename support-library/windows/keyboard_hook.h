// The thread's keyboard hook of the windows layer (mWinAPI): open popup menus register to be
// offered accelerator keys before the focused window sees them. The menus are held weakly: one
// that ends without unregistering is skipped and dropped. The hook itself (an application event
// filter, windows/ui/keyboard_hook_filter.h) exists while at least one menu is registered: the
// first attach of the thread installs it, the detach of the last removes it.
//
// A key qualifies when Alt or Ctrl is down, or it is F1 to F12, Escape or Delete (Shift alone
// does not make it qualify); releases and modifiers pressed alone never do. Its mask is 1 Shift + 2
// Ctrl + 4 Alt; the menus are asked from the last registered to the first, and the first that takes
// it swallows it.
#pragma once

#include <platform/automation/unknown.h>

#include <cstdint>

namespace calivox {

// What a popup menu offers the hook.
class IAcceleratorTarget {
public:
    virtual bool AcceleratorPress(std::int32_t key, std::int32_t mask) = 0;

protected:
    ~IAcceleratorTarget() = default;
};

// Installs and removes the thread's hook.
class KeyboardHookInstaller {
public:
    virtual ~KeyboardHookInstaller() = default;
    virtual void install() = 0;
    virtual void remove() = 0;
};

namespace mWinAPI {

inline constexpr std::int32_t kShiftMask = 1;
inline constexpr std::int32_t kCtrlMask = 2;
inline constexpr std::int32_t kAltMask = 4;

// The installer of every thread's hook (the Qt layer's, or a test's).
void SetKeyboardHookInstaller(KeyboardHookInstaller* installer);
// `menu` is an IAcceleratorTarget; registered once however often it attaches.
void AttachKeyboardHook(const platform::ComPtr<platform::IUnknown>& menu);
// Nothing for a menu that is not registered.
void DetachKeyboardHook(const platform::IUnknown* menu);
int HookedMenus();
bool IsKeyboardHookInstalled();
// The hook's procedure for a key of virtual-key code `key`: true when a menu took it.
bool OfferKey(std::int32_t key, bool shift, bool ctrl, bool alt, bool release);

} // namespace mWinAPI

} // namespace calivox
