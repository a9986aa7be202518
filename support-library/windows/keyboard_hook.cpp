// The hooked menus of the thread.
#include <support-library/windows/keyboard_hook.h>

#include <support-library/core/weak_object.h>

#include <algorithm>
#include <atomic>
#include <vector>

namespace calivox::mWinAPI {

namespace {

constexpr std::int32_t VK_ESCAPE = 0x1B;
constexpr std::int32_t VK_DELETE = 0x2E;
constexpr std::int32_t VK_F1 = 0x70;
constexpr std::int32_t VK_F12 = 0x7B;

struct HookState {
    std::vector<WeakObject> menus; // in order of registration
    bool installed = false;
};

thread_local HookState t_hook;
std::atomic<KeyboardHookInstaller*> g_installer{nullptr};

void dropEnded() {
    std::erase_if(t_hook.menus, [](const WeakObject& menu) { return menu.expired(); });
}

void removeHookIfUnused() {
    if (t_hook.menus.empty() && t_hook.installed) {
        if (KeyboardHookInstaller* installer = g_installer.load())
            installer->remove();
        t_hook.installed = false;
    }
}

} // namespace

void SetKeyboardHookInstaller(KeyboardHookInstaller* installer) {
    g_installer.store(installer);
}

void AttachKeyboardHook(const platform::ComPtr<platform::IUnknown>& menu) {
    if (!menu || dynamic_cast<IAcceleratorTarget*>(menu.get()) == nullptr)
        return;
    dropEnded();
    if (!t_hook.installed) {
        if (KeyboardHookInstaller* installer = g_installer.load())
            installer->install();
        t_hook.installed = true;
    }
    if (std::ranges::none_of(t_hook.menus,
                             [&](const WeakObject& held) { return held.address() == menu.get(); }))
        t_hook.menus.emplace_back(menu.get());
}

void DetachKeyboardHook(const platform::IUnknown* menu) {
    dropEnded();
    const auto found = std::ranges::find_if(
        t_hook.menus, [&](const WeakObject& held) { return held.address() == menu; });
    if (found != t_hook.menus.end())
        t_hook.menus.erase(found);
    removeHookIfUnused();
}

int HookedMenus() {
    return static_cast<int>(std::ranges::count_if(
        t_hook.menus, [](const WeakObject& menu) { return !menu.expired(); }));
}

bool IsKeyboardHookInstalled() {
    return t_hook.installed;
}

bool OfferKey(std::int32_t key, bool shift, bool ctrl, bool alt, bool release) {
    if (release || t_hook.menus.empty())
        return false;
    const bool qualifies =
        alt || ctrl || (key >= VK_F1 && key <= VK_F12) || key == VK_ESCAPE || key == VK_DELETE;
    if (!qualifies)
        return false;
    const std::int32_t mask =
        (shift ? kShiftMask : 0) | (ctrl ? kCtrlMask : 0) | (alt ? kAltMask : 0);
    // A menu may detach (or attach) while it is asked: the list is read from a copy.
    const std::vector<WeakObject> menus = t_hook.menus;
    try {
        for (auto it = menus.rbegin(); it != menus.rend(); ++it) {
            const platform::ComPtr<platform::IUnknown> menu = it->lock();
            if (!menu)
                continue; // ended without unregistering
            if (dynamic_cast<IAcceleratorTarget*>(menu.get())->AcceleratorPress(key, mask))
                return true;
        }
    } catch (...) {
        return false; // nothing escapes the hook
    }
    return false;
}

} // namespace calivox::mWinAPI
