// CPageArray<T>: the growable array of the surface engine (the meshes' vertex and length arrays,
// the extraction's pools, flags and free lists), its elements stored in one CPageBuffer.
//
// Growth, one rule for every element size s: when count + n exceeds the capacity, the new
// capacity is the initial capacity (0x4000 unless set) for an empty array; else 2 x needed while
// needed x s is at most 1 MiB, else needed + floor(1 MiB / s) (0x100000, 0x40000, 43690, 0x8000
// and 29127 elements for 1, 4, 24, 32 and 36 bytes); never less than needed. Push grows as a
// stack does: twice the capacity while capacity x s is at most 1 MiB, else capacity + the step.
// A growth may move the buffer: element pointers taken before are then stale, which is why the
// engine's records name each other by index.
//
// Invariants: count <= capacity; capacity x s <= committed bytes; data is the buffer's base
// while the capacity is not 0, else null. A failed growth leaves the array as it was.
// Not locked: the owner serialises every use.
#pragma once

#include <data-server/graphics/surface/page_buffer.h>

#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace ostra {

class CPageArrayBase {
public:
    static constexpr std::int32_t kDefaultInitialCapacity = 0x4000;
    // Where doubling ends, in bytes.
    static constexpr std::int64_t kDoublingLimit = 0x100000;

    CPageArrayBase(std::int32_t elementSize, std::int32_t initialCapacity);
    CPageArrayBase(const CPageArrayBase&) = delete;
    CPageArrayBase& operator=(const CPageArrayBase&) = delete;

    // The capacity an array of `capacity` grows to for `needed` elements of `elementSize` bytes
    // by Append (byStack false) or Push (true); 0 when no such array can be had.
    static std::int64_t GrownCapacity(std::int64_t capacity, std::int64_t initialCapacity,
                                      std::int64_t needed, std::int64_t elementSize, bool byStack);

    // The first of n new elements (uninitialised), or null: n <= 0 changes nothing.
    void* AppendElements(std::int32_t n);
    // One new element, growing as a stack does.
    void* PushElement();
    // At least `bytes` of address space without committing (moving what is committed when the
    // range is smaller); false on failure, the array unchanged.
    bool ReserveBytes(std::size_t bytes);
    // Room for at least `capacity` elements committed; false on failure, the array unchanged.
    bool EnsureCapacity(std::int32_t capacity);
    // Gives the range back: data null, count, spare and capacity 0; the initial capacity stays.
    void Reset();
    // Drops the elements from n on (n below the count).
    void Truncate(std::int32_t n);

    std::int32_t GetCount() const { return m_count; }
    std::int32_t GetCapacity() const { return m_capacity; }
    std::int32_t GetInitialCapacity() const { return m_initialCapacity; }
    void SetInitialCapacity(std::int32_t n) { m_initialCapacity = n > 0 ? n : 1; }
    std::int32_t GetElementSize() const { return m_elementSize; }
    // The word the array keeps for its owner (a slice bin's handed-out count).
    std::int32_t GetSpare() const { return m_spare; }
    void SetSpare(std::int32_t value) { m_spare = value; }
    const CPageBuffer& Buffer() const { return m_buffer; }
    std::byte* Bytes() const { return m_data; }
    std::byte* BytesAt(std::int64_t index) const { return m_data + index * m_elementSize; }

protected:
    // Resets this array, then takes the other's elements, count, spare, capacity and range (each
    // keeps its own initial capacity); the other, of the same element size, is left empty.
    void TakeOver(CPageArrayBase& other);

private:
    bool growTo(std::int64_t capacity);

    std::byte* m_data = nullptr;
    std::int32_t m_count = 0;
    std::int32_t m_spare = 0;
    std::int32_t m_capacity = 0;
    std::int32_t m_initialCapacity;
    std::int32_t m_elementSize;
    CPageBuffer m_buffer;
};

template <class T>
class CPageArray : public CPageArrayBase {
    static_assert(std::is_trivially_copyable_v<T>, "elements move as bytes");

public:
    explicit CPageArray(std::int32_t initialCapacity = kDefaultInitialCapacity)
        : CPageArrayBase(static_cast<std::int32_t>(sizeof(T)), initialCapacity) {}

    T* Append(std::int32_t n) { return static_cast<T*>(AppendElements(n)); }
    T* Push() { return static_cast<T*>(PushElement()); }
    bool PushValue(const T& value) {
        T* slot = Push();
        if (slot != nullptr)
            *slot = value;
        return slot != nullptr;
    }
    T* Data() const { return reinterpret_cast<T*>(Bytes()); }
    T& operator[](std::int64_t i) const { return Data()[i]; }
    void TakeOver(CPageArray& other) { CPageArrayBase::TakeOver(other); }
};

template <class T>
using CPagedArray = CPageArray<T>;

} // namespace ostra
