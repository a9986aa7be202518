// A short list of Variants for one call (an event's arguments, a served call's argument slots),
// kept inside the object up to kInline of them so that a call allocates nothing; a longer list
// moves to the heap. Elements are moved when the list moves to the heap, which keeps a
// Variant::byRef element a reference (to a Variant outside the list: one to an element of the
// list itself would not follow the move).
#pragma once

#include <platform/automation/variant.h>

#include <cstddef>
#include <new>
#include <span>
#include <utility>
#include <vector>

namespace platform {

class VariantSlots {
public:
    static constexpr std::size_t kInline = 4;

    VariantSlots() = default;
    VariantSlots(const VariantSlots&) = delete;
    VariantSlots& operator=(const VariantSlots&) = delete;
    ~VariantSlots() { clear(); }

    void reserve(std::size_t count) {
        if (count > kInline && !m_onHeap)
            moveToHeap(count);
    }
    void push_back(const Variant& value) {
        emplace([&] { return value; });
    }
    void push_back(Variant&& value) {
        emplace([&] { return std::move(value); });
    }
    // A Variant::byRef to `target`, made in its place.
    void pushReference(Variant& target) {
        emplace([&] { return Variant::byRef(target); });
    }
    void clear() {
        if (m_onHeap) {
            m_heap.clear();
        } else {
            for (std::size_t i = 0; i < m_size; ++i)
                std::launder(inlineAt(i))->~Variant();
        }
        m_size = 0;
        m_onHeap = false;
    }

    std::size_t size() const { return m_size; }
    Variant& operator[](std::size_t i) { return data()[i]; }
    std::span<Variant> view() { return {data(), m_size}; }

private:
    Variant* inlineAt(std::size_t i) { return reinterpret_cast<Variant*>(m_inline) + i; }
    Variant* data() { return m_onHeap ? m_heap.data() : std::launder(inlineAt(0)); }
    // Makes the next element of what `make` returns, in place where it is kept inline.
    template <class Make>
    void emplace(Make make) {
        if (!m_onHeap && m_size < kInline)
            new (inlineAt(m_size)) Variant(make());
        else
            pushOnHeap(make());
        ++m_size;
    }
    // `made` is made before the move, as it may be a copy of an element of this list.
    [[gnu::noinline]] void pushOnHeap(Variant made) {
        if (!m_onHeap)
            moveToHeap(kInline * 2);
        m_heap.push_back(std::move(made));
    }
    void moveToHeap(std::size_t capacity) {
        m_heap.reserve(capacity);
        for (std::size_t i = 0; i < m_size; ++i) {
            Variant* slot = std::launder(inlineAt(i));
            m_heap.push_back(std::move(*slot));
            slot->~Variant();
        }
        m_onHeap = true;
    }

    alignas(Variant) std::byte m_inline[kInline * sizeof(Variant)];
    std::vector<Variant> m_heap;
    std::size_t m_size = 0;
    bool m_onHeap = false;
};

} // namespace platform
