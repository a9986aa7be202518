// Intrusive reference counting for automation objects: the IUnknown base, ComPtr and comCast.
//
// An object starts with no references; the first ComPtr that takes it adds one, and the last
// Release deletes it. So `ComPtr<T> p = makeCom<T>(...)` owns the only reference, and handing
// the raw pointer to another ComPtr is always safe. Objects are created on the heap only.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace platform {

class IUnknown {
public:
    IUnknown() = default;
    IUnknown(const IUnknown&) = delete;
    IUnknown& operator=(const IUnknown&) = delete;

    // Returns the new count; the values are for diagnostics and tests only, as in COM.
    std::uint32_t AddRef() noexcept { return m_refs.fetch_add(1, std::memory_order_relaxed) + 1; }
    std::uint32_t Release() noexcept {
        const std::uint32_t left = m_refs.fetch_sub(1, std::memory_order_acq_rel) - 1;
        if (left == 0) {
            onFinalRelease();
        }
        return left;
    }
    std::uint32_t refCount() const noexcept { return m_refs.load(std::memory_order_acquire); }
    // Adds a reference only while the object is alive (count above zero), so that a table of
    // weak pointers can hand out an object without reviving one that is being destroyed.
    bool tryAddRef() noexcept {
        std::uint32_t current = m_refs.load(std::memory_order_acquire);
        while (current != 0) {
            if (m_refs.compare_exchange_weak(current, current + 1, std::memory_order_acq_rel)) {
                return true;
            }
        }
        return false;
    }

    // Keeps `token` alive until this object is destroyed: the class registry uses it to count
    // the objects it served, the remote layer to learn when a proxied object goes away.
    void holdUntilDestroyed(std::shared_ptr<void> token) { m_tokens.push_back(std::move(token)); }

protected:
    virtual ~IUnknown() = default;
    // Called once the count reaches zero. The default deletes the object.
    virtual void onFinalRelease() {
        // The destructor is virtual, so this frees the whole object even when IUnknown is not
        // its first base; GCC cannot see that through the base-pointer offset and warns.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wfree-nonheap-object"
        delete this;
#pragma GCC diagnostic pop
    }

private:
    std::atomic<std::uint32_t> m_refs{0};
    std::vector<std::shared_ptr<void>> m_tokens;
};

// A counted reference to T (IUnknown or a class derived from it).
template <class T>
class ComPtr {
public:
    ComPtr() = default;
    ComPtr(std::nullptr_t) {}
    // Adds a reference.
    ComPtr(T* object) : m_ptr(object) { addRef(); }
    ComPtr(const ComPtr& other) : m_ptr(other.m_ptr) { addRef(); }
    ComPtr(ComPtr&& other) noexcept : m_ptr(std::exchange(other.m_ptr, nullptr)) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> ComPtr(const ComPtr<U>& other) : m_ptr(other.get()) {
        addRef();
    }
    template <class U>
    requires std::is_convertible_v<U*, T*> ComPtr(ComPtr<U>&& other)
    noexcept : m_ptr(other.detach()) {}
    ~ComPtr() { release(); }

    ComPtr& operator=(ComPtr other) noexcept {
        std::swap(m_ptr, other.m_ptr);
        return *this;
    }

    // Takes over a reference the caller already owns (no AddRef).
    static ComPtr adopt(T* object) {
        ComPtr result;
        result.m_ptr = object;
        return result;
    }
    // Gives up the reference without releasing it.
    T* detach() noexcept { return std::exchange(m_ptr, nullptr); }
    void reset() noexcept {
        release();
        m_ptr = nullptr;
    }

    T* get() const noexcept { return m_ptr; }
    T* operator->() const noexcept { return m_ptr; }
    T& operator*() const noexcept { return *m_ptr; }
    explicit operator bool() const noexcept { return m_ptr != nullptr; }

    friend bool operator==(const ComPtr& a, const ComPtr& b) { return a.m_ptr == b.m_ptr; }
    friend bool operator==(const ComPtr& a, std::nullptr_t) { return a.m_ptr == nullptr; }

private:
    void addRef() {
        if (m_ptr) {
            m_ptr->AddRef();
        }
    }
    void release() {
        if (m_ptr) {
            std::exchange(m_ptr, nullptr)->Release();
        }
    }

    T* m_ptr = nullptr;
};

template <class T, class... Args>
ComPtr<T> makeCom(Args&&... args) {
    return ComPtr<T>(new T(std::forward<Args>(args)...));
}

// QueryInterface: the same object seen as another interface, or null when it has not got it.
template <class To, class From>
ComPtr<To> comCast(const ComPtr<From>& object) {
    return ComPtr<To>(dynamic_cast<To*>(object.get()));
}

template <class To, class From>
ComPtr<To> comCast(From* object) {
    return ComPtr<To>(dynamic_cast<To*>(object));
}

} // namespace platform
