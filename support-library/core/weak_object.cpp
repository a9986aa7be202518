// Weak references through one token per object.
#include <support-library/core/weak_object.h>

#include <map>
#include <mutex>

namespace calivox {

namespace {

struct Tokens {
    std::mutex mutex;
    // The alive flag each object holds a token of; an entry whose flag went false (or whose
    // object's address was taken again by a new object) is replaced.
    std::map<const platform::IUnknown*, std::weak_ptr<std::atomic<bool>>> alive;
};

Tokens& tokens() {
    static Tokens table;
    return table;
}

} // namespace

WeakObject::WeakObject(platform::IUnknown* object) : m_object(object) {
    if (object == nullptr)
        return;
    Tokens& table = tokens();
    std::lock_guard lock(table.mutex);
    if (auto known = table.alive[object].lock(); known && known->load()) {
        m_alive = std::move(known);
        return;
    }
    std::erase_if(table.alive, [](const auto& item) {
        auto flag = item.second.lock();
        return !flag || !flag->load();
    });
    auto alive = std::make_shared<std::atomic<bool>>(true);
    // The object's end drops the token, which clears the flag.
    object->holdUntilDestroyed(std::shared_ptr<void>(nullptr, [alive](void*) { *alive = false; }));
    table.alive[object] = alive;
    m_alive = std::move(alive);
}

platform::ComPtr<platform::IUnknown> WeakObject::lock() const {
    if (expired() || !m_object->tryAddRef())
        return nullptr;
    return platform::ComPtr<platform::IUnknown>::adopt(m_object);
}

} // namespace calivox
