// The "Filter" dialog's state and rules.
#include <data-server/database/record_filter_editor.h>

#include <data-server/core/safe_string.h>
#include <data-server/database/database_texts.h>
#include <data-server/database/record_filter.h>

#include <filesystem>

namespace ostra {

using namespace RecordFilterRow;

const char* CRecordFilterEditor::ValueLabel() const {
    const auto fields = RecordFilterFields();
    return DatabaseText(m_field < fields.size() ? fields[m_field].labelId
                                                : DatabaseStringId::kValuePlain);
}

bool CRecordFilterEditor::ValuePasses() const {
    return FilterValuePasses(m_field, m_value.c_str());
}

FilterButtonStates CRecordFilterEditor::ButtonStates() const {
    const bool passes = ValuePasses();
    const bool selected = m_selectedCondition >= 0 && m_selectedCondition < ConditionCount();
    return {passes, selected && passes, selected, ConditionCount() > 0,
            m_selectedSaved >= 0 && m_selectedSaved < static_cast<std::int32_t>(m_saved.size())};
}

bool CRecordFilterEditor::StoreCondition(std::int32_t c) {
    const auto fields = RecordFilterFields();
    const std::size_t field = m_field < kOfferedFilterFields ? m_field : 0;
    const char* conjunction = c == 0 ? nullptr : (m_or ? "OR" : "AND");
    const char* op = m_operator < std::size(kFilterOperators) ? kFilterOperators[m_operator] : "=";
    const bool stored = m_conditions.SetCell(kConjunction, c, conjunction) &&
                        m_conditions.SetCell(kNegation, c, m_not ? "NOT" : nullptr) &&
                        m_conditions.SetCell(kField, c, DatabaseText(fields[field].textId)) &&
                        m_conditions.SetCell(kOperator, c, op) &&
                        m_conditions.SetCell(kValue, c, m_value.c_str()) &&
                        m_conditions.Resize(kCount, std::max(ConditionCount(), c + 1));
    if (!stored && c >= ConditionCount() - 1)
        (void)m_conditions.Resize(kCount, c);
    return stored;
}

bool CRecordFilterEditor::Add() {
    if (!ButtonStates().add)
        return false;
    return StoreCondition(ConditionCount());
}

bool CRecordFilterEditor::Modify() {
    if (!ButtonStates().modify)
        return false;
    return StoreCondition(m_selectedCondition);
}

namespace {
bool RemoveColumn(CTextTable& table, std::int32_t column) {
    CTextTable rest;
    const std::int32_t columns = table.GetColumnCount();
    if (!rest.Resize(table.GetRowCount(), columns - 1))
        return false;
    for (std::int32_t c = 0, to = 0; c < columns; ++c) {
        if (c == column)
            continue;
        for (std::int32_t row = 0; row < table.GetRowCount(); ++row)
            if (!rest.SetCell(row, to, table.GetCell(row, c)))
                return false;
        ++to;
    }
    return table.Copy(rest);
}
} // namespace

bool CRecordFilterEditor::Delete() {
    if (!ButtonStates().remove)
        return false;
    // The new first condition keeps its stored conjunction; the statement ignores it.
    if (!RemoveColumn(m_conditions, m_selectedCondition))
        return false;
    m_selectedCondition = -1;
    return true;
}

bool CRecordFilterEditor::AcceptOk() {
    if (m_value.empty() || ConditionCount() > 0)
        return true;
    return Add();
}

void CRecordFilterEditor::FillFilterList() {
    m_saved = ListSavedFilters();
    m_selectedSaved = -1;
}

bool CRecordFilterEditor::SelectSaved(std::int32_t i) {
    if (i < 0 || i >= static_cast<std::int32_t>(m_saved.size()))
        return false;
    m_selectedSaved = i;
    CSafeString name;
    const std::unique_ptr<CTextTable> read =
        ReadFilterFile(m_saved[static_cast<std::size_t>(i)].path.c_str(), name, false);
    if (!read || !m_conditions.Copy(*read))
        return false;
    m_selectedCondition = -1;
    return true;
}

bool CRecordFilterEditor::AddToList(const char* name) {
    CSafeString path;
    if (!MakeFilterFileName(path, name) || !WriteFilterFile(path.GetString(), name, &m_conditions))
        return false;
    FillFilterList();
    return true;
}

bool CRecordFilterEditor::RemoveFromList() {
    if (!ButtonStates().removeFromList)
        return false;
    std::error_code ec;
    std::filesystem::remove(m_saved[static_cast<std::size_t>(m_selectedSaved)].path, ec);
    FillFilterList();
    return !ec;
}

std::vector<std::string> ConditionColumnTexts(const CTextTable& conditions, std::int32_t c) {
    std::vector<std::string> texts;
    for (std::int32_t row = 0; row < kCount; ++row) {
        const char* part = row == kConjunction && c == 0 ? nullptr : conditions.GetCell(row, c);
        texts.emplace_back(part && *part ? part : " ");
    }
    return texts;
}

} // namespace ostra
