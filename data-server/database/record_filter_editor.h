// CRecordFilterEditor: what the "Filter" dialog edits, without its window: the field, operator,
// And/Or and Not choices and the typed value, the list of conditions with its selection, the
// saved filters with theirs, and the rules for which buttons are enabled.
//
// States: a condition may be selected (m_selectedCondition >= 0) and a saved filter may be
// selected (m_selectedSaved >= 0); every change of the conditions or saved filters clears the
// selection it invalidates.
#pragma once

#include <data-server/core/text_table.h>
#include <data-server/database/filter_file.h>

#include <cstdint>
#include <string>
#include <vector>

namespace ostra {

struct FilterButtonStates {
    bool add = false;
    bool modify = false;
    bool remove = false;
    bool addToList = false;
    bool removeFromList = false;
};

class CRecordFilterEditor {
public:
    CRecordFilterEditor() = default;

    // The conditions to start with (copied).
    bool SetConditions(const CTextTable& conditions) { return m_conditions.Copy(conditions); }
    const CTextTable& GetConditions() const { return m_conditions; }
    std::int32_t ConditionCount() const { return m_conditions.GetColumnCount(); }

    // The label of the value field for the chosen field.
    const char* ValueLabel() const;
    FilterButtonStates ButtonStates() const;
    bool ValuePasses() const;

    // The condition the controls describe, appended, put in place of the selected one, or the
    // selected one removed. False (nothing changed) when the buttons would be disabled.
    bool Add();
    bool Modify();
    bool Delete();
    // OK: with a typed value and no condition the controls become the first condition, when
    // the value reads; false keeps the dialog open.
    bool AcceptOk();

    // The saved filters anew.
    void FillFilterList();
    const std::vector<SavedFilter>& SavedFilters() const { return m_saved; }
    // Loads saved filter i into the conditions (reported when it does not read).
    bool SelectSaved(std::int32_t i);
    // Saves the conditions as a new filter file of that name and lists the saved filters anew.
    bool AddToList(const char* name);
    // Deletes the selected saved filter's file and lists the saved filters anew.
    bool RemoveFromList();

    std::size_t m_field = 0;
    std::size_t m_operator = 0;
    bool m_or = false;
    bool m_not = false;
    std::string m_value;
    std::int32_t m_selectedCondition = -1;
    std::int32_t m_selectedSaved = -1;

private:
    // Stores the controls' condition in column c; cut back to c columns when a part cannot be
    // stored.
    bool StoreCondition(std::int32_t c);

    CTextTable m_conditions;
    std::vector<SavedFilter> m_saved;
};

// The texts of a condition's five parts as the list draws them: the first condition's
// conjunction is not drawn and an empty part is a blank.
std::vector<std::string> ConditionColumnTexts(const CTextTable& conditions, std::int32_t c);

} // namespace ostra
