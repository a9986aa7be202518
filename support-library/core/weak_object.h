// A reference to an automation object that does not keep it alive, for the library's tables of
// clients that must not own them (subclassing's clients, the keyboard hook's menus): lock()
// gives a counted reference while the object lives and null once it ended or while it ends. The
// object holds a token until it is destroyed (IUnknown::holdUntilDestroyed); one token serves
// every weak reference to it.
#pragma once

#include <platform/automation/unknown.h>

#include <atomic>
#include <memory>

namespace calivox {

class WeakObject {
public:
    WeakObject() = default;
    explicit WeakObject(platform::IUnknown* object);

    platform::ComPtr<platform::IUnknown> lock() const;
    bool expired() const { return !m_alive || !m_alive->load(std::memory_order_acquire); }
    // For telling objects apart only: never called through.
    const platform::IUnknown* address() const { return m_object; }

private:
    platform::IUnknown* m_object = nullptr;
    std::shared_ptr<const std::atomic<bool>> m_alive;
};

} // namespace calivox
