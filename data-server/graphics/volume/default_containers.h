// The renderers' small owning containers, built once for every element kind:
//   CDefaultValueArray<T>  a growable array of values with a default value, which fills new
//                          places and answers reads out of range (CDefaultByteArray: bytes);
//   CDefaultObjectList<T>  a growable list of owned elements with an embedded default element,
//                          which answers reads out of range, so that GetAt never yields null.
// Both report a failed growth (memory) as false or null and keep what they held. The operations
// are virtual, as the classes built on them override some (CopyFrom calls SetCount and CreateAt
// calls InsertAt through their slots). Other names of the same operations are kept beside them.
// Not locked: their owners guard them.
#pragma once

#include <cstdint>
#include <memory>
#include <new>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

namespace ostra {

template <class T>
class CDefaultValueArray {
public:
    explicit CDefaultValueArray(T defaultValue = T()) : m_default(defaultValue) {}
    virtual ~CDefaultValueArray() = default;
    CDefaultValueArray(const CDefaultValueArray&) = default;
    CDefaultValueArray& operator=(const CDefaultValueArray&) = default;

    // Discards everything, then n default values; false for n < 1 (then empty) or no memory.
    virtual bool SetSize(int n) {
        m_values.clear();
        m_values.shrink_to_fit();
        return n >= 1 && grow(static_cast<std::size_t>(n));
    }
    // True at once when the count is n, else SetSize(n).
    virtual bool EnsureSize(int n) { return GetCount() == n || SetSize(n); }
    // Keeps the first values, fills new places with the default; n <= 0 frees everything.
    virtual bool Resize(int n) {
        if (n <= 0) {
            m_values.clear();
            m_values.shrink_to_fit();
            return true;
        }
        if (static_cast<std::size_t>(n) <= m_values.size()) {
            m_values.resize(static_cast<std::size_t>(n));
            return true;
        }
        return grow(static_cast<std::size_t>(n));
    }
    // Grows to index + 1 with default values when needed; false for index < 0.
    virtual bool SetAt(int index, T value) {
        if (index < 0)
            return false;
        if (static_cast<std::size_t>(index) >= m_values.size() &&
            !grow(static_cast<std::size_t>(index) + 1))
            return false;
        m_values[static_cast<std::size_t>(index)] = value;
        return true;
    }
    // SetAt for 0 .. length - 1, stopping at the first failure; false for null values.
    virtual bool SetFrom(const T* values, int length) {
        if (values == nullptr)
            return false;
        for (int i = 0; i < length; ++i)
            if (!SetAt(i, values[i]))
                return false;
        return true;
    }
    bool SetAll(const T* values, int count) { return SetFrom(values, count); }
    // The value, or the default outside 0 .. count - 1.
    virtual T GetAt(int index) const {
        return index >= 0 && static_cast<std::size_t>(index) < m_values.size()
                   ? m_values[static_cast<std::size_t>(index)]
                   : m_default;
    }
    // Closes the gap; the memory goes with the last value. False outside the range.
    virtual bool RemoveAt(int index) {
        if (index < 0 || static_cast<std::size_t>(index) >= m_values.size())
            return false;
        m_values.erase(m_values.begin() + index);
        if (m_values.empty())
            m_values.shrink_to_fit();
        return true;
    }
    bool Push(T value) { return SetAt(GetCount(), value); }
    // Removes and returns the last value; the default when empty.
    T Pop() {
        if (m_values.empty())
            return m_default;
        const T last = m_values.back();
        RemoveAt(GetCount() - 1);
        return last;
    }

    int GetCount() const { return static_cast<int>(m_values.size()); }
    T GetDefault() const { return m_default; }
    T* GetData() { return m_values.empty() ? nullptr : m_values.data(); }
    const T* GetData() const { return m_values.empty() ? nullptr : m_values.data(); }

private:
    bool grow(std::size_t n) {
        try {
            m_values.resize(n, m_default);
            return true;
        } catch (const std::bad_alloc&) {
            return false;
        } catch (const std::length_error&) {
            return false;
        }
    }

    T m_default;
    std::vector<T> m_values;
};

using CDefaultByteArray = CDefaultValueArray<std::uint8_t>;

template <class T>
class CDefaultObjectList {
public:
    CDefaultObjectList() = default;
    virtual ~CDefaultObjectList() = default;
    CDefaultObjectList(const CDefaultObjectList&) = delete;
    CDefaultObjectList& operator=(const CDefaultObjectList&) = delete;

    // Deletes every element, then creates n default ones; false for n <= 0 (then empty) or no
    // memory (the elements made so far stay).
    virtual bool SetCount(int n) {
        m_elements.clear();
        return n > 0 && append(static_cast<std::size_t>(n));
    }
    bool SetSize(int n) { return SetCount(n); }
    // Keeps the first elements, creates or deletes at the end; n <= 0 empties the list.
    virtual bool Resize(int n) {
        if (n <= 0) {
            m_elements.clear();
            return true;
        }
        if (static_cast<std::size_t>(n) <= m_elements.size()) {
            m_elements.resize(static_cast<std::size_t>(n));
            return true;
        }
        return append(static_cast<std::size_t>(n));
    }
    // SetCount(other's count), then every element assigned from the other's; false when that
    // fails, also for an empty source.
    // Elements that cannot be copied (device records) are never copied: false.
    virtual bool CopyFrom(const CDefaultObjectList& other) {
        if constexpr (std::is_copy_assignable_v<T>) {
            if (!SetCount(other.GetCount()))
                return false;
            for (int i = 0; i < other.GetCount(); ++i)
                *m_elements[static_cast<std::size_t>(i)] = *other.GetAt(i);
            return true;
        } else {
            (void)other;
            return false;
        }
    }
    bool Copy(const CDefaultObjectList& other) { return CopyFrom(other); }
    // The element, or the embedded default one outside the range: never null.
    virtual T* GetAt(int index) { return inRange(index) ? element(index) : &m_default; }
    virtual const T* GetAt(int index) const {
        return inRange(index) ? m_elements[static_cast<std::size_t>(index)].get() : &m_default;
    }
    // The element, default elements created up to the index when it lies beyond the end; null
    // for index < 0 or no memory.
    virtual T* GetOrCreate(int index) {
        if (index < 0)
            return nullptr;
        if (!inRange(index) && !append(static_cast<std::size_t>(index) + 1))
            return nullptr;
        return element(index);
    }
    T* ElementAt(int index) { return GetOrCreate(index); }
    // Takes the element (0 <= index <= count) and inserts it before position index; false, and
    // the element left with the caller, otherwise.
    virtual bool InsertAt(int index, std::unique_ptr<T>& element) {
        if (index < 0 || index > GetCount() || !element)
            return false;
        try {
            m_elements.insert(m_elements.begin() + index, std::move(element));
            return true;
        } catch (const std::bad_alloc&) {
            return false;
        }
    }
    // A default element inserted at the index through InsertAt; null when that fails.
    virtual T* CreateAt(int index) {
        std::unique_ptr<T> created;
        try {
            created = std::make_unique<T>();
        } catch (const std::bad_alloc&) {
            return nullptr;
        }
        T* raw = created.get();
        return InsertAt(index, created) ? raw : nullptr;
    }
    T* InsertNew(int index) { return CreateAt(index); }
    // Deletes the element and closes the gap; false outside the range.
    virtual bool RemoveAt(int index) {
        if (!inRange(index))
            return false;
        m_elements.erase(m_elements.begin() + index);
        return true;
    }

    int GetCount() const { return static_cast<int>(m_elements.size()); }
    const T& GetDefault() const { return m_default; }

private:
    bool inRange(int index) const {
        return index >= 0 && static_cast<std::size_t>(index) < m_elements.size();
    }
    T* element(int index) { return m_elements[static_cast<std::size_t>(index)].get(); }
    bool append(std::size_t n) {
        try {
            m_elements.reserve(n);
            while (m_elements.size() < n)
                m_elements.push_back(std::make_unique<T>());
            return true;
        } catch (const std::bad_alloc&) {
            return false;
        } catch (const std::length_error&) {
            return false;
        }
    }

    std::vector<std::unique_ptr<T>> m_elements;
    T m_default = T();
};

} // namespace ostra
