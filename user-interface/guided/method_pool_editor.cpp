// The method loading dialog's marks.
#include <user-interface/guided/method_pool_editor.h>

#include <algorithm>

namespace kyr710 {

// Keeps the dialog's marks by editing the caller's MethodSelection in place. Load lists the
// database and takes the copy that RestoreLoaded puts back; Show picks the current entry and sets
// its options; MarkStandard and MarkUser then move that entry's ID between slots and pool, and do
// nothing while no entry is current. Marks are not stored with the entries: Mark works them out
// from the lists at the time of the call.
void MethodPoolEditor::Load(IMethodDatabase& database) {
    m_entries.clear();
    m_current.reset();
    m_loaded.reset();
    m_entries = database.ListMethods();
    if (m_entries.empty())
        return;
    Show(0);
    // Show changes the options but not the lists, so the copy is the selection as it was before
    // the first mark.
    m_loaded = m_selection;
}

MethodMark MethodPoolEditor::Mark(std::size_t entry) const {
    const std::int32_t id = m_entries.at(entry).id;
    if (SlotOf(id))
        return MethodMark::Standard;
    return InPool(id) ? MethodMark::User : MethodMark::None;
}

std::optional<int> MethodPoolEditor::SlotOf(std::int32_t id) const {
    const auto& slots = m_selection.standard;
    const auto it = std::find(slots.begin(), slots.end(), id);
    if (it == slots.end())
        return std::nullopt;
    return static_cast<int>(it - slots.begin());
}

// A free slot holds ID 0, so looking up 0 finds the first one: slots {12, 0, 7, 0, 0} give 1.
std::optional<int> MethodPoolEditor::FreeSlot() const {
    return SlotOf(0);
}

bool MethodPoolEditor::InPool(std::int32_t id) const {
    const auto& pool = m_selection.pool;
    return std::find(pool.begin(), pool.end(), id) != pool.end();
}

void MethodPoolEditor::RemoveFromPool(std::int32_t id) {
    auto& pool = m_selection.pool;
    if (const auto it = std::find(pool.begin(), pool.end(), id); it != pool.end())
        pool.erase(it);
}

void MethodPoolEditor::SetOptionsFor(std::int32_t id) {
    if (SlotOf(id)) {
        m_options = {.standardOn = true, .standardEnabled = true, .userOn = false};
        return;
    }
    m_options.standardOn = false;
    m_options.userOn = InPool(id);
    if (!FreeSlot())
        m_options.standardEnabled = false;
}

void MethodPoolEditor::Show(std::size_t entry) {
    m_current = entry;
    SetOptionsFor(m_entries.at(entry).id);
}

void MethodPoolEditor::MarkStandard(bool on) {
    if (!m_current)
        return;
    const std::int32_t id = m_entries[*m_current].id;
    const auto free = FreeSlot();
    if (on) {
        // With no free slot nothing is stored: the option is then disabled unless the method
        // is a standard method already.
        if (!SlotOf(id) && free) {
            m_selection.standard[*free] = id;
            RemoveFromPool(id);
        }
    } else if (const auto slot = SlotOf(id)) {
        // The method ends in neither list; it does not go back to the pool.
        m_selection.standard[*slot] = 0;
    }
    m_options.standardOn = SlotOf(id).has_value();
    m_options.userOn = false;
}

void MethodPoolEditor::MarkUser(bool on) {
    if (!m_current)
        return;
    const std::int32_t id = m_entries[*m_current].id;
    if (on) {
        // Keeps an ID from entering the pool twice; RemoveFromPool erases one match and relies on
        // that.
        if (!InPool(id))
            m_selection.pool.push_back(id);
        if (const auto slot = SlotOf(id))
            m_selection.standard[*slot] = 0;
    } else {
        RemoveFromPool(id);
        if (!FreeSlot())
            m_options.standardEnabled = false;
    }
    m_options.userOn = on;
    m_options.standardOn = false;
}

void MethodPoolEditor::MakeUserMethod(std::size_t entry) {
    Show(entry);
    MarkUser(true);
}

void MethodPoolEditor::RestoreLoaded() {
    if (m_loaded)
        m_selection = *m_loaded;
}

} // namespace kyr710
