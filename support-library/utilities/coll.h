// cColl: an ordered collection of object references under unique keys without case, with a
// hash table for look-up by key, positions from 1, an optional sorted mode and a free HighKey.
//
// Layout: items 1..Count in order (place 0 unused), capacity places, each with its key and item
// and, in a compact array beside them, its slot and probe start (a rebuild reads only those); a
// slot table of item positions (0 empty), each with its item's probe start so that a probe
// passes other keys without reading their items, probed linearly with wrap-around. The collection's
// slot count S = capacity * fillRatio rounded half to even and made odd; the table holds the least
// power of two of slots 1..T with T >= S, so that growing by a chunk rebuilds it only when S
// passes T (about once in every doubling of the items instead of at every chunk). Each item
// keeps the collection's own hash of its key (HashKey), but the probe starts at the slot that
// the top bits of a well-mixed hash of the whole key name: HashKey gives keys that differ in a
// few characters ("k1" ... "k100000") only a few hundred values, which would make linear
// probing from it quadratic.
//
// Invariants (checked by invariantProblem()):
//  1. for every position p in 1..Count, slots[items[p].slot] == p;
//  2. every key occurs once and is stored in lower case with both hashes of that text;
//  3. with Sorted, the keys of 1..Count ascend by character code;
//  4. Count <= capacity, S >= 1.5 * capacity and T >= S, so the slot table is never full.
#pragma once

#include <support-library/interface/utilities_rows.h>

#include <platform/automation/dispatch_map.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace calivox {

class cColl : public platform::DispatchObject<cColl> {
public:
    static constexpr std::int32_t kDefaultItems = 1000;
    static constexpr std::int32_t kDefaultChunk = 1000;
    static constexpr float kDefaultFillRatio = 2.0F;
    // The most item places and slots a collection takes (as a macro's largest array): a
    // request beyond them fails with error 7 and changes nothing.
    static constexpr std::int64_t kMaxCapacity = std::int64_t{1} << 22;
    static constexpr std::int64_t kMaxSlots = std::int64_t{1} << 24;

    cColl();

    static const platform::DispatchMap& dispatchMap();

    // The hash of a text as given (UTF-8 in, UTF-16 code units hashed): at most 256 units, the
    // empty text 17.
    static std::int32_t HashKey(std::string_view key);

    void SetMemory(std::int32_t numItms, std::int32_t allocChunk = 0, float fillRatio = 0.0F);
    void Clear();
    std::int32_t Count() const { return m_count; }
    // Before and After: a key (text) or a position; missing when Variant::missing().
    void Add(const platform::Variant& itm, std::string_view key,
             const platform::Variant& before = platform::Variant::missing(),
             const platform::Variant& after = platform::Variant::missing(),
             bool ignoreIfPresent = false);
    platform::Variant Item(const platform::Variant& index) const;
    void Remove(const platform::Variant& index, bool ignoreIfNotFound = false);
    platform::ComPtr<platform::IUnknown> NewEnum();
    bool Exists(const platform::Variant& key) const;
    std::int32_t Index(std::string_view key) const;
    std::string Key(std::int32_t index) const;
    bool Sorted() const { return m_sorted; }
    void SetSorted(bool sorted);
    const platform::Variant& HighKey() const { return m_highKey; }
    void SetHighKey(const platform::Variant& value) { m_highKey = value; }

    // The internal view, for tests and diagnostics.
    std::int32_t capacity() const { return m_capacity; }
    std::int32_t slotCount() const { return m_slotCount; }
    // T, the slots the table holds (1..T in slotTable()).
    std::int32_t tableSlots() const { return m_tableSlots; }
    std::int32_t numItms() const { return m_numItms; }
    std::int32_t allocChunk() const { return m_allocChunk; }
    float fillRatio() const { return m_fillRatio; }
    // A slot: the position of its item (0 empty) and that item's probe start.
    struct Slot {
        std::int32_t position = 0;
        std::uint32_t spread = 0;
    };
    std::span<const Slot> slotTable() const { return m_slots; }
    std::int32_t slotOf(std::int32_t position) const {
        return m_places.at(static_cast<std::size_t>(position)).slot;
    }
    std::int32_t hashOf(std::int32_t position) const {
        return m_items.at(static_cast<std::size_t>(position)).hash;
    }
    // Empty when every invariant holds, else the first one broken.
    std::string invariantProblem() const;

private:
    struct ItemRecord {
        std::int32_t hash = 0; // HashKey of the key
        std::string key;       // lower case
        platform::ComPtr<platform::IUnknown> item;
    };
    struct Place {
        std::uint32_t spread = 0; // the mixed hash the probe starts from
        std::int32_t slot = 0;
    };

    // > 0: the slot of the key; < 0: minus the free slot where it would go.
    std::int32_t lookupKey(std::string_view foldedKey, std::uint32_t spread) const;
    static std::uint32_t spreadOf(std::string_view foldedKey);
    std::int32_t homeSlot(std::uint32_t spread) const;
    // The first empty slot of the probe run, for a key known to be absent from the table.
    std::int32_t freeSlot(std::uint32_t spread) const;
    std::int32_t requireSlot(std::string_view key) const; // error 5 when missing
    void resize(std::int32_t newCapacity);
    void sortItems();
    std::int32_t findSortedPos(std::string_view foldedKey) const;
    std::int32_t insertionPlace(const platform::Variant& before,
                                const platform::Variant& after) const;
    void repointFrom(std::int32_t first);
    std::int32_t slotCountFor(std::int32_t capacity) const;
    // The table made anew with the least power of two of slots not below S, when it has not
    // that many already (or `always`), every item entered again.
    void fitTable(bool always);
    std::int32_t nextSlot(std::int32_t j) const { return j == m_tableSlots ? 1 : j + 1; }

    std::int32_t m_numItms = kDefaultItems;
    std::int32_t m_allocChunk = kDefaultChunk;
    float m_fillRatio = kDefaultFillRatio;

    std::vector<ItemRecord> m_items; // places 0..capacity
    std::vector<Place> m_places;     // beside m_items, one per place
    std::int32_t m_capacity = 0;
    std::vector<Slot> m_slots;       // places 0..T
    std::int32_t m_slotCount = 0;    // S
    std::int32_t m_tableSlots = 0;   // T, a power of two
    std::int32_t m_spreadShift = 32; // the spread's top log2(T) bits name a slot
    std::int32_t m_count = 0;
    bool m_sorted = false;
    std::optional<std::vector<platform::Variant>> m_enumerationCache;
    platform::Variant m_highKey;
};

} // namespace calivox
