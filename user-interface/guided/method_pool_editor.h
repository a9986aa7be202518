// The method loading dialog's rules without its window (RecordLoad): every method of the
// guided-mode database as an entry with its mark (standard method, user method or neither), the
// two mark options of the entry shown, moving a method between the standard slots and the pool,
// and the copy taken on load that "Cancel" puts back.
//
// An entry's icon follows the lists: a method in a standard slot is a standard method, else one
// in the pool a user method. A method is in the pool at most once. The standard option is
// disabled when a method that is no standard method is shown while every slot is taken, and
// enabled again only when a standard method is shown. User-interface thread only.
#pragma once

#include <user-interface/guided/method_database.h>
#include <user-interface/guided/method_list_store.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kyr710 {

// The list view's small icons.
enum class MethodMark : std::uint8_t { None = 0, Standard = 1, User = 2 };

struct MarkOptions {
    bool standardOn = false;
    bool standardEnabled = true;
    bool userOn = false;
    bool operator==(const MarkOptions&) const = default;
};

class MethodPoolEditor {
public:
    using Entry = MethodEntry;

    // Edits `selection` (the guide's slots and pool), which must outlive the editor.
    explicit MethodPoolEditor(MethodSelection& selection) : m_selection(selection) {}

    // Every method of the database, in its order, the first one shown; the copy for "Cancel" is
    // taken. Raises what the database raises, with nothing listed and no copy.
    void Load(IMethodDatabase& database);

    const std::vector<Entry>& Entries() const { return m_entries; }
    MethodMark Mark(std::size_t entry) const;
    // The entry whose marks the options show; none before Load found one.
    std::optional<std::size_t> Current() const { return m_current; }
    const MarkOptions& Options() const { return m_options; }
    const MethodSelection& Selection() const { return m_selection; }

    // A click on an entry: it is shown.
    void Show(std::size_t entry);
    // The options clicked, with the value they have after the click.
    void MarkStandard(bool on);
    void MarkUser(bool on);
    // A double click: the entry shown and made a user method.
    void MakeUserMethod(std::size_t entry);
    // "Cancel": the slots and the pool as on load.
    void RestoreLoaded();

private:
    std::optional<int> SlotOf(std::int32_t id) const;
    std::optional<int> FreeSlot() const;
    bool InPool(std::int32_t id) const;
    void RemoveFromPool(std::int32_t id);
    void SetOptionsFor(std::int32_t id);

    MethodSelection& m_selection;
    std::optional<MethodSelection> m_loaded;
    std::vector<Entry> m_entries;
    std::optional<std::size_t> m_current;
    MarkOptions m_options;
};

} // namespace kyr710
