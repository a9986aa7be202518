// The keyed collection.
#include <support-library/utilities/coll.h>

#include <support-library/core/arguments.h>
#include <support-library/core/errors.h>
#include <support-library/core/key_text.h>
#include <support-library/interface/calivox_errors.h>

#include <platform/automation/variant_enumerator.h>
#include <platform/base/vb.h>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace calivox {

namespace {

// Keeps object references in order and finds them by key through an open-addressed table. A
// look-up folds the key, takes its spread, probes m_slots and gets a position, which indexes
// m_items and m_places; each place in turn names its slot. The two directions must agree, so code
// that shifts items calls repointFrom afterwards, and code that moves a table entry writes the new
// slot back into its place. Changes to the items or their order also drop the list kept for
// enumeration.
constexpr std::int32_t kSmallestSetting = 20;
constexpr float kSmallestFillRatio = 1.5F;
constexpr std::size_t kHashedUnits = 256;
constexpr std::int64_t kHashMask = 0x3FFFFFFF;

using platform::Variant;

} // namespace

cColl::cColl() {
    Clear();
}

// The first unit is added to 17 without the mask, and each later one doubles the sum: "ab" gives
// 97 + 17 = 114, then 2 * 114 + 98 = 326. A single unit from 0x8000 up can therefore give a
// negative hash, while the mask makes longer texts non-negative.
std::int32_t cColl::HashKey(std::string_view key) {
    std::int64_t h = 0;
    bool first = true;
    forEachUtf16Unit(key, kHashedUnits, [&](char16_t unit) {
        const auto u = static_cast<std::int16_t>(unit); // units from 0x8000 count as negative
        if (first) {
            h = u + 17;
            first = false;
        } else {
            h = (2 * h + u) & kHashMask;
        }
    });
    return first ? 17 : static_cast<std::int32_t>(h);
}

std::int32_t cColl::slotCountFor(std::int32_t capacity) const {
    const double wanted = platform::vb::bankersRound(static_cast<double>(capacity) * m_fillRatio);
    // Setting the lowest bit also makes good a half rounded down: 23 places at 1.5 want 34.5,
    // which rounds to 34 and becomes 35, so the count does not fall below 1.5 times the capacity.
    return static_cast<std::int32_t>(wanted) | 1;
}

// The standard promises equal std::hash results only within one run of the program, so a spread
// must not be stored or compared across runs.
std::uint32_t cColl::spreadOf(std::string_view foldedKey) {
    const std::uint64_t mixed = std::hash<std::string_view>{}(foldedKey);
    return static_cast<std::uint32_t>(mixed >> 32);
}

// With 2048 slots the shift is 21, so the largest spread, 0xFFFFFFFF, gives 2047 + 1 = 2048, the
// last slot. Shifting a 32-bit value by 32 is undefined, hence the separate case.
std::int32_t cColl::homeSlot(std::uint32_t spread) const {
    // The spread's top bits, 1..T (a shift of 32 only for a table of one slot).
    return m_spreadShift >= 32 ? 1 : static_cast<std::int32_t>(spread >> m_spreadShift) + 1;
}

std::int32_t cColl::freeSlot(std::uint32_t spread) const {
    std::int32_t j = homeSlot(spread);
    // Ends only because the table has an empty slot. Keys are not compared here, so a key already
    // in the table would be entered twice.
    while (m_slots[static_cast<std::size_t>(j)].position != 0)
        j = nextSlot(j);
    return j;
}

// At a fill ratio of 2, capacity 1000 gives S = 2001 and 2048 slots, with 11 bits and a shift of
// 21. Capacities 3000 and 4000 give 6001 and 8001, both served by 8192 slots, so that step needs
// no rebuild.
void cColl::fitTable(bool always) {
    std::int32_t slots = 1;
    int bits = 0;
    while (slots < m_slotCount) {
        slots *= 2;
        ++bits;
    }
    if (!always && slots == m_tableSlots)
        return;
    m_tableSlots = slots;
    m_spreadShift = 32 - bits;
    m_slots.assign(static_cast<std::size_t>(m_tableSlots) + 1, Slot{});
    constexpr std::int32_t kAhead = 16; // the slot of an item a few places on is fetched early
    // The stored spreads are enough to enter the items again, so no key is read or hashed. Slots
    // found before a rebuild mean nothing after it, which is why each place gets its new one.
    for (std::int32_t p = 1; p <= m_count; ++p) {
        if (p + kAhead <= m_count)
            __builtin_prefetch(&m_slots[static_cast<std::size_t>(
                homeSlot(m_places[static_cast<std::size_t>(p + kAhead)].spread))]);
        Place& place = m_places[static_cast<std::size_t>(p)];
        const std::int32_t t = freeSlot(place.spread);
        m_slots[static_cast<std::size_t>(t)] = Slot{p, place.spread};
        place.slot = t;
    }
}

std::int32_t cColl::lookupKey(std::string_view foldedKey, std::uint32_t spread) const {
    std::int32_t j = homeSlot(spread);
    while (true) {
        const Slot& slot = m_slots[static_cast<std::size_t>(j)];
        // Slots are numbered from 1, so the sign alone tells a hit from a miss. The free slot
        // returned for a miss holds good only until the table next changes.
        if (slot.position == 0)
            return -j;
        // The spread is compared first because it lies in the slot itself; the key text is read
        // only when the spreads match, and it decides, since different keys can share a spread.
        if (slot.spread == spread &&
            m_items[static_cast<std::size_t>(slot.position)].key == foldedKey)
            return j;
        j = nextSlot(j);
    }
}

std::int32_t cColl::requireSlot(std::string_view key) const {
    const std::string folded = foldKey(key);
    const std::int32_t s = lookupKey(folded, spreadOf(folded));
    if (s < 0)
        raiseRunTimeError(runtime_error::kInvalidCall);
    return s;
}

void cColl::Clear() {
    // The count must be zero before fitTable runs, or it would enter places that have just been
    // blanked. The sorted mode and the memory settings survive a Clear, but capacity gained by
    // growth is given up.
    m_count = 0;
    m_highKey = Variant("0");
    m_capacity = m_numItms;
    m_items.clear();
    m_items.resize(static_cast<std::size_t>(m_capacity) + 1);
    m_places.assign(static_cast<std::size_t>(m_capacity) + 1, Place{});
    m_slotCount = slotCountFor(m_capacity);
    // The rebuild is forced because a table that already has the right size would otherwise keep
    // its old entries.
    fitTable(true);
    m_enumerationCache.reset();
}

void cColl::SetMemory(std::int32_t numItms, std::int32_t allocChunk, float fillRatio) {
    numItms = std::max(numItms, kSmallestSetting);
    if (allocChunk < kSmallestSetting)
        allocChunk = numItms;
    // Written as a negated comparison so that a NaN ratio is replaced too. An omitted ratio
    // arrives as 0 and becomes 1.5, not the 2.0 of a new collection.
    if (!(fillRatio >= kSmallestFillRatio))
        fillRatio = kSmallestFillRatio;
    const std::int64_t capacity = std::max<std::int64_t>(numItms, m_count);
    // Tested before any member is assigned, so a refused request leaves the settings as they were.
    // The capacity is 64-bit, which keeps the sum with the chunk from overflowing.
    if (capacity > kMaxCapacity || allocChunk > kMaxCapacity ||
        static_cast<double>(capacity + allocChunk) * fillRatio > static_cast<double>(kMaxSlots))
        raiseRunTimeError(runtime_error::kOutOfMemory);
    m_numItms = numItms;
    m_allocChunk = allocChunk;
    m_fillRatio = fillRatio;
    if (m_count > 0)
        resize(std::max(numItms, m_count)); // the places must still hold every item
    else
        Clear();
}

void cColl::resize(std::int32_t newCapacity) {
    m_capacity = newCapacity;
    // The places grow by a chunk at a time; their storage doubles or more, so that a collection
    // growing in small chunks moves its items (and touches new memory) only now and then.
    const std::size_t places = static_cast<std::size_t>(newCapacity) + 1;
    if (m_items.capacity() < places) {
        // With storage for 1001 places, growth to 2001 reserves 2002 and growth to 3001 reserves
        // 4004, so the next step to 4001 moves nothing.
        const std::size_t reserved = std::max(places, 2 * m_items.capacity());
        m_items.reserve(reserved);
        m_places.reserve(reserved);
    }
    m_items.resize(places);
    m_places.resize(places);
    m_slotCount = slotCountFor(newCapacity);
    fitTable(false);
}

// Items change position without changing slot, so only the position in each slot is rewritten.
// m_places must already be shifted when this runs.
void cColl::repointFrom(std::int32_t first) {
    for (std::int32_t i = first; i <= m_count; ++i)
        m_slots[static_cast<std::size_t>(m_places[static_cast<std::size_t>(i)].slot)].position = i;
}

// Returns the match, or the place where the key belongs: with "a" and "c" stored, "b" moves lo to
// 2, then hi to 1, and 2 is returned. Valid only while the items ascend by key.
std::int32_t cColl::findSortedPos(std::string_view foldedKey) const {
    std::int32_t lo = 1;
    std::int32_t hi = m_count;
    while (lo <= hi) {
        const std::int32_t mid = lo + (hi - lo) / 2;
        const int order = m_items[static_cast<std::size_t>(mid)].key.compare(foldedKey);
        if (order < 0)
            lo = mid + 1;
        else if (order == 0)
            return mid;
        else
            hi = mid - 1;
    }
    return lo;
}

std::int32_t cColl::insertionPlace(const Variant& before, const Variant& after) const {
    const bool hasBefore = !before.isMissing();
    const bool hasAfter = !after.isMissing();
    if (!hasBefore && !hasAfter)
        return m_count + 1;
    std::int32_t p = 0;
    if (!hasBefore) {
        const std::int32_t a = isKeyArgument(after) ? Index(after.stringValue()) : toLong(after);
        // After 0 means the first place. An unknown key has Index -1, which gives 0 here and -1
        // for Before, so both fail the range test below.
        p = a + 1;
    } else {
        if (hasAfter)
            raiseRunTimeError(runtime_error::kInvalidCall);
        p = isKeyArgument(before) ? Index(before.stringValue()) : toLong(before);
    }
    if (p < 1 || p > m_count + 1)
        raiseRunTimeError(runtime_error::kSubscript);
    return p;
}

void cColl::Add(const Variant& itm, std::string_view key, const Variant& before,
                const Variant& after, bool ignoreIfPresent) {
    std::string folded = foldKey(key);
    const std::uint32_t spread = spreadOf(folded);
    std::int32_t s = lookupKey(folded, spread);
    std::int32_t p = 0;
    if (s > 0) {
        if (!ignoreIfPresent)
            raiseRunTimeError(runtime_error::kKeyPresent);
        p = m_slots[static_cast<std::size_t>(s)].position;
    } else {
        // HighKey takes the key as the caller wrote it, before folding, and only for a key not yet
        // present.
        m_highKey = Variant(std::string(key));
        if (m_count == m_capacity) {
            if (std::int64_t{m_capacity} + m_allocChunk > kMaxCapacity)
                raiseRunTimeError(runtime_error::kOutOfMemory);
            resize(m_capacity + m_allocChunk);
            // Growing may have rebuilt the table, so the free slot found earlier can be out of
            // date.
            s = lookupKey(folded, spread);
        }
        const std::int32_t t = -s;
        // The place is worked out before the count rises, so both searches see only stored items,
        // and a bad Before or After raises with no slot taken. In sorted mode those two arguments
        // are not looked at.
        p = m_sorted ? findSortedPos(folded) : insertionPlace(before, after);
        ++m_count;
        m_slots[static_cast<std::size_t>(t)] = Slot{p, spread};
        if (p < m_count) {
            // Shifted from the end backwards because the ranges overlap: inserting at 2 among 3
            // items moves 3 to 4, then 2 to 3. The vacated record is then blanked, so a key
            // entered without an object has an empty item.
            const auto first = m_items.begin() + p;
            std::move_backward(first, m_items.begin() + m_count, m_items.begin() + m_count + 1);
            *first = ItemRecord{};
            std::copy_backward(m_places.begin() + p, m_places.begin() + m_count,
                               m_places.begin() + m_count + 1);
            repointFrom(p + 1);
        }
        ItemRecord& record = m_items[static_cast<std::size_t>(p)];
        record.hash = HashKey(folded);
        record.key = std::move(folded);
        m_places[static_cast<std::size_t>(p)] = Place{spread, t};
    }
    // Dropped before the object test, because a new key is already in the collection when that
    // test raises.
    m_enumerationCache.reset();
    if (!itm.isObject())
        raiseRunTimeError(runtime_error::kObjectRequired); // the key stays entered
    m_items[static_cast<std::size_t>(p)].item = itm.object();
}

Variant cColl::Item(const Variant& index) const {
    std::int32_t p = 0;
    if (isKeyArgument(index)) {
        p = m_slots[static_cast<std::size_t>(requireSlot(index.stringValue()))].position;
    } else {
        p = toLong(index);
        if (p < 1 || p > m_count)
            raiseRunTimeError(runtime_error::kSubscript);
    }
    return Variant(m_items[static_cast<std::size_t>(p)].item);
}

void cColl::Remove(const Variant& index, bool ignoreIfNotFound) {
    std::int32_t p = 0;
    std::int32_t s = 0;
    if (isKeyArgument(index)) {
        const std::string folded = foldKey(index.stringValue());
        s = lookupKey(folded, spreadOf(folded));
        if (s < 0) {
            if (ignoreIfNotFound)
                return;
            raiseRunTimeError(runtime_error::kInvalidCall);
        }
        p = m_slots[static_cast<std::size_t>(s)].position;
    } else {
        p = toLong(index);
        if (p < 1 || p > m_count) {
            if (ignoreIfNotFound)
                return;
            raiseRunTimeError(runtime_error::kSubscript);
        }
        s = m_places[static_cast<std::size_t>(p)].slot;
    }
    // Removing 2 of 4 moves 3 and 4 down by one, then blanks place 4, so no reference stays behind
    // past the new count.
    const auto removed = m_items.begin() + p;
    std::move(removed + 1, m_items.begin() + m_count + 1, removed);
    m_items[static_cast<std::size_t>(m_count)] = ItemRecord{};
    std::copy(m_places.begin() + p + 1, m_places.begin() + m_count + 1, m_places.begin() + p);
    m_places[static_cast<std::size_t>(m_count)] = Place{};
    --m_count;
    // Must come before the table repair, which uses the positions in the slots to index the places
    // already shifted.
    repointFrom(p);

    // Every entry of the probe run after the hole is placed again, so that no later look-up
    // stops early at it.
    m_slots[static_cast<std::size_t>(s)] = Slot{};
    std::int32_t j = s;
    while (true) {
        j = nextSlot(j);
        const Slot moving = m_slots[static_cast<std::size_t>(j)];
        if (moving.position == 0)
            break;
        // Taken out before the search so that the entry may land in its own slot again. If slots
        // 5, 6 and 7 all hold entries starting at 5 and 5 is emptied, the entry in 6 goes to 5 and
        // that in 7 to 6; an empty slot 8 ends the run.
        m_slots[static_cast<std::size_t>(j)] = Slot{};
        Place& place = m_places[static_cast<std::size_t>(moving.position)];
        const std::int32_t u = freeSlot(moving.spread);
        m_slots[static_cast<std::size_t>(u)] = moving;
        place.slot = u;
    }
    if (m_count == 0)
        m_highKey = Variant("0");
    m_enumerationCache.reset();
}

platform::ComPtr<platform::IUnknown> cColl::NewEnum() {
    // The list is built on the first request after a change and reused until Add, Remove, Clear or
    // a switch to sorted mode drops it.
    if (!m_enumerationCache) {
        std::vector<Variant> items;
        items.reserve(static_cast<std::size_t>(m_count));
        for (std::int32_t p = 1; p <= m_count; ++p)
            items.emplace_back(m_items[static_cast<std::size_t>(p)].item);
        m_enumerationCache = std::move(items);
    }
    return platform::ComPtr<platform::IUnknown>(
        platform::VariantEnumerator::over(*m_enumerationCache));
}

bool cColl::Exists(const Variant& key) const {
    if (isKeyArgument(key))
        return Index(key.stringValue()) > 0;
    // A value that does not convert to a number gives false instead of an error.
    const auto number = key.toI4();
    return number && *number >= 1 && *number <= m_count;
}

std::int32_t cColl::Index(std::string_view key) const {
    const std::string folded = foldKey(key);
    const std::int32_t s = lookupKey(folded, spreadOf(folded));
    return s > 0 ? m_slots[static_cast<std::size_t>(s)].position : -1;
}

// Returns the key in its folded form, which may differ in case from the text given to Add.
std::string cColl::Key(std::int32_t index) const {
    if (index < 1 || index > m_count)
        raiseRunTimeError(runtime_error::kSubscript);
    return m_items[static_cast<std::size_t>(index)].key;
}

void cColl::SetSorted(bool sorted) {
    // Switching the mode off leaves the items in their sorted order; only later additions go where
    // Before and After say.
    if (sorted == m_sorted)
        return;
    m_sorted = sorted;
    if (sorted) {
        sortItems();
        m_enumerationCache.reset();
    }
}

void cColl::sortItems() {
    // A shell sort of the positions by key, then the items and their places in that order.
    std::vector<std::int32_t> order(static_cast<std::size_t>(m_count) + 1);
    std::iota(order.begin(), order.end(), 0);
    const auto keyAt = [&](std::int32_t i) -> const std::string& {
        return m_items[static_cast<std::size_t>(order[static_cast<std::size_t>(i)])].key;
    };
    // For 10 items the gap climbs 1, 4, 13, and the passes then use 4 and 1. The last pass, with
    // gap 1, is what guarantees the order.
    std::int32_t h = 0;
    while (h <= m_count)
        h = 3 * h + 1;
    do {
        h /= 3;
        for (std::int32_t i = h + 1; i <= m_count; ++i) {
            if (keyAt(i - h) <= keyAt(i))
                continue;
            const std::int32_t t = order[static_cast<std::size_t>(i)];
            // This reference stays valid during the shifting because only the numbers in order
            // move; the records stay put until the sort is done.
            const std::string& key = m_items[static_cast<std::size_t>(t)].key;
            std::int32_t j = i;
            do {
                order[static_cast<std::size_t>(j)] = order[static_cast<std::size_t>(j - h)];
                j -= h;
            } while (j > h && keyAt(j - h) > key);
            order[static_cast<std::size_t>(j)] = t;
        }
    } while (h > 1);
    // Sized to every place, not just the count, so that the unused capacity is kept. The table
    // needs no rebuild, since the spreads and slots travel with their items.
    std::vector<ItemRecord> items(m_items.size());
    std::vector<Place> places(m_places.size());
    for (std::int32_t i = 1; i <= m_count; ++i) {
        const auto from = static_cast<std::size_t>(order[static_cast<std::size_t>(i)]);
        items[static_cast<std::size_t>(i)] = std::move(m_items[from]);
        places[static_cast<std::size_t>(i)] = m_places[from];
    }
    m_items = std::move(items);
    m_places = std::move(places);
    repointFrom(1);
}

// The order of the tests matters: once the sizes and the number of used slots are known to be
// right, the table has an empty slot and the look-ups further down must end.
std::string cColl::invariantProblem() const {
    if (m_count > m_capacity)
        return "Count above the capacity";
    if (static_cast<double>(m_slotCount) < 1.5 * m_capacity)
        return "slot table below 1.5 times the capacity";
    if (m_tableSlots < m_slotCount || (m_tableSlots & (m_tableSlots - 1)) != 0 ||
        m_slots.size() != static_cast<std::size_t>(m_tableSlots) + 1)
        return "table of " + std::to_string(m_tableSlots) + " slots for " +
               std::to_string(m_slotCount);
    std::int32_t used = 0;
    for (std::int32_t j = 1; j <= m_tableSlots; ++j)
        used += m_slots[static_cast<std::size_t>(j)].position != 0 ? 1 : 0;
    if (used != m_count)
        return "slot table holds " + std::to_string(used) + " entries for " +
               std::to_string(m_count) + " items";
    for (std::int32_t p = 1; p <= m_count; ++p) {
        const ItemRecord& record = m_items[static_cast<std::size_t>(p)];
        const Place& place = m_places[static_cast<std::size_t>(p)];
        if (place.slot < 1 || place.slot > m_tableSlots ||
            m_slots[static_cast<std::size_t>(place.slot)].position != p ||
            m_slots[static_cast<std::size_t>(place.slot)].spread != place.spread)
            return "item " + std::to_string(p) + " is not pointed to by its slot";
        if (record.key != foldKey(record.key) || record.hash != HashKey(record.key) ||
            place.spread != spreadOf(record.key))
            return "item " + std::to_string(p) + " has a key not folded or a wrong hash";
        // Also catches a key stored twice: probing for the later copy stops at the slot of the
        // first.
        if (lookupKey(record.key, place.spread) != place.slot)
            return "key of item " + std::to_string(p) + " is not found by probing";
        if (m_sorted && p > 1 && !(m_items[static_cast<std::size_t>(p - 1)].key < record.key))
            return "sorted items out of order at " + std::to_string(p);
    }
    return {};
}

const platform::DispatchMap& cColl::dispatchMap() {
    using C = cColl;
    using platform::bind;
    using platform::bindProperty;
    static const platform::DispatchMap map(
        IcColl::kName, IcColl::kRows,
        {bind<IcColl::SetMemory>([](C& c, std::int32_t n, std::int32_t chunk, float ratio) {
             c.SetMemory(n, chunk, ratio);
         }),
         bind<IcColl::Clear>([](C& c) { c.Clear(); }),
         bindProperty<IcColl::Count>([](C& c) { return c.Count(); }, nullptr),
         bind<IcColl::Add>([](C& c, const Variant& itm, std::string_view key, const Variant& before,
                              const Variant& after,
                              bool ignore) { c.Add(itm, key, before, after, ignore); }),
         bind<IcColl::Item>([](C& c, const Variant& index) { return c.Item(index); }),
         bind<IcColl::Remove>(
             [](C& c, const Variant& index, bool ignore) { c.Remove(index, ignore); }),
         bind<IcColl::NewEnum>([](C& c) { return c.NewEnum(); }),
         bind<IcColl::Exists>([](C& c, const Variant& key) { return c.Exists(key); }),
         bind<IcColl::Index>([](C& c, std::string_view key) { return c.Index(key); }),
         bind<IcColl::Key>([](C& c, std::int32_t index) { return c.Key(index); }),
         bindProperty<IcColl::Sorted>([](C& c) { return c.Sorted(); },
                                      [](C& c, bool sorted) { c.SetSorted(sorted); }),
         bindProperty<IcColl::HighKey>([](C& c) { return c.HighKey(); },
                                       [](C& c, const Variant& value) { c.SetHighKey(value); })});
    return map;
}

} // namespace calivox
