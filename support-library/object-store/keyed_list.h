// An ordered list of values under unique keys compared without case, positions from 1: the
// collection behind the object store's recordset cache, partner lists and roles. Its errors are
// a collection's: 9 for a position outside 1..Count, 5 for a key that is absent, 457 for a key
// added twice.
//
// Invariant: m_index maps the folded key of every entry to its place in m_entries, and nothing
// else.
#pragma once

#include <support-library/core/errors.h>
#include <support-library/core/key_text.h>
#include <support-library/interface/calivox_errors.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace calivox::internal {

template <class T>
class KeyedList {
public:
    struct Entry {
        std::string key; // as added
        T value;
    };

    std::int32_t count() const { return static_cast<std::int32_t>(m_entries.size()); }
    bool empty() const { return m_entries.empty(); }

    bool contains(std::string_view key) const { return m_index.contains(foldKey(key)); }
    // 0 when the key is absent.
    std::int32_t positionOf(std::string_view key) const {
        const auto it = m_index.find(foldKey(key));
        return it == m_index.end() ? 0 : static_cast<std::int32_t>(it->second) + 1;
    }

    // Appends; 457 when the key is present.
    void add(std::string key, T value) {
        std::string folded = foldKey(key);
        if (m_index.contains(folded))
            raiseRunTimeError(runtime_error::kKeyPresent);
        m_index.emplace(std::move(folded), m_entries.size());
        m_entries.push_back(Entry{std::move(key), std::move(value)});
    }

    T& at(std::int32_t position) { return m_entries[placeOf(position)].value; }
    const T& at(std::int32_t position) const { return m_entries[placeOf(position)].value; }
    const std::string& keyAt(std::int32_t position) const {
        return m_entries[placeOf(position)].key;
    }
    T& at(std::string_view key) { return m_entries[placeOf(key)].value; }
    const T& at(std::string_view key) const { return m_entries[placeOf(key)].value; }
    // Null when the key is absent.
    T* find(std::string_view key) {
        const auto it = m_index.find(foldKey(key));
        return it == m_index.end() ? nullptr : &m_entries[it->second].value;
    }

    // False when nothing was there to remove.
    bool removeAt(std::int32_t position) {
        if (position < 1 || position > count())
            return false;
        const auto place = static_cast<std::size_t>(position - 1);
        m_index.erase(foldKey(m_entries[place].key));
        m_entries.erase(m_entries.begin() + (position - 1));
        for (auto& [key, at] : m_index)
            if (at > place)
                --at;
        return true;
    }
    bool remove(std::string_view key) { return removeAt(positionOf(key)); }

    void clear() {
        m_entries.clear();
        m_index.clear();
    }

    // The entries in order, for walking and reordering; reorder() must be called after the
    // order changed.
    std::vector<Entry>& entries() { return m_entries; }
    const std::vector<Entry>& entries() const { return m_entries; }
    void reorder() { reindex(); }

private:
    std::size_t placeOf(std::int32_t position) const {
        if (position < 1 || position > count())
            raiseRunTimeError(runtime_error::kSubscript);
        return static_cast<std::size_t>(position - 1);
    }
    std::size_t placeOf(std::string_view key) const {
        const auto it = m_index.find(foldKey(key));
        if (it == m_index.end())
            raiseRunTimeError(runtime_error::kInvalidCall);
        return it->second;
    }
    void reindex() {
        m_index.clear();
        for (std::size_t i = 0; i < m_entries.size(); ++i)
            m_index.emplace(foldKey(m_entries[i].key), i);
    }

    std::vector<Entry> m_entries;
    std::unordered_map<std::string, std::size_t> m_index;
};

} // namespace calivox::internal
