// CFcsElementArray: the owning list of one kind of entry that the correlation method objects
// keep (detectors, attenuators, beam splitters, collimators, lasers, correlations, pinhole
// diameters, attenuator powers): append, resize, remove, clear, indexed access, and its block in
// the structured property format ("Count", then one entry block per element).
//
// Invariants:
//  1. Every slot holds an element of its own (never null); the array owns and destroys them.
//  2. 0 <= GetCount() <= kMaxCount: no count from a client or a file ever reaches a resize
//     beyond it, so a hostile count cannot make the array allocate without bound.
// Every operation reports success instead of throwing; a failed one leaves the array as the
// operation describes (usually unchanged). One thread at a time.
#pragma once

#include <data-server/core/property_archive.h>

#include <cstdint>
#include <memory>
#include <new>
#include <vector>

namespace ostra {

// The most elements any list of a method holds; a larger count read from a file fails the read.
inline constexpr std::int32_t kFcsMaxElementCount = 4096;
// The version written into every list and entry block.
inline constexpr std::uint32_t kFcsBlockVersion = 0x10000;

template <class Element>
class CFcsElementArray {
public:
    static constexpr std::int32_t kMaxCount = kFcsMaxElementCount;

    CFcsElementArray() = default;
    CFcsElementArray(const CFcsElementArray&) = delete;
    CFcsElementArray& operator=(const CFcsElementArray&) = delete;

    std::int32_t GetCount() const { return static_cast<std::int32_t>(m_elements.size()); }
    bool IsEmpty() const { return m_elements.empty(); }

    // One new default element at the end; false (count unchanged) when memory runs out or the
    // array is full.
    bool Append() noexcept {
        if (GetCount() >= kMaxCount)
            return false;
        try {
            m_elements.push_back(std::make_unique<Element>());
            return true;
        } catch (const std::bad_alloc&) {
            return false;
        }
    }

    // n < 0 or n > kMaxCount: false, nothing changes. Growing appends default elements (the
    // first failing append gives false and keeps those appended so far); shrinking destroys the
    // elements from the end.
    bool SetSize(std::int32_t n) noexcept {
        if (n < 0 || n > kMaxCount)
            return false;
        if (n == 0) {
            RemoveAll();
            return true;
        }
        while (GetCount() < n)
            if (!Append())
                return false;
        while (GetCount() > n)
            m_elements.pop_back();
        return true;
    }

    // Later elements move down; false for an index outside the array.
    bool RemoveAt(std::int32_t index) noexcept {
        if (index < 0 || index >= GetCount())
            return false;
        m_elements.erase(m_elements.begin() + index);
        return true;
    }

    // Destroys every element, from index 0 upwards, and frees the table.
    void RemoveAll() noexcept {
        for (auto& element : m_elements)
            element.reset();
        m_elements.clear();
        m_elements.shrink_to_fit();
    }
    // RemoveAll for callers that chain results.
    bool Clear() noexcept {
        RemoveAll();
        return true;
    }

    // Null for an index outside the array.
    Element* GetAt(std::int32_t index) const noexcept {
        if (index < 0 || index >= GetCount())
            return nullptr;
        return m_elements[static_cast<std::size_t>(index)].get();
    }

    // The list block `blockName`: storing writes "Count" and every element's own block; loading
    // reads "Count", refuses a negative or absurd one (the array then stays as it was), resizes
    // to it (0 empties the list) and reads the elements. False at the first failing call.
    bool Serialize(CPropertyArchive& archive, const char* blockName) {
        std::uint32_t version = kFcsBlockVersion;
        if (!archive.BeginBlock(blockName, version))
            return false;
        std::int32_t count = GetCount();
        if (!archive.ExchangeLong("Count", count))
            return false;
        if (!archive.IsStoring() && (count < 0 || count > kMaxCount || !SetSize(count)))
            return false;
        for (std::int32_t i = 0; i < count; ++i)
            if (!m_elements[static_cast<std::size_t>(i)]->Exchange(archive))
                return false;
        return archive.EndBlock();
    }

private:
    std::vector<std::unique_ptr<Element>> m_elements;
};

} // namespace ostra
