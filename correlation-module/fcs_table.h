// The module's wrapper of the table control: the ITable members its dialogs use, called by
// DISPID on the control's automation object. A failing call throws platform::DispatchException
// naming "ITable.<member>"; an unbound wrapper sends nothing and answers empty values.
#pragma once

#include <platform/automation/dispatch.h>

#include <cstdint>
#include <string>
#include <vector>

namespace fluctor {

class CTable {
public:
    CTable() = default;
    explicit CTable(platform::ComPtr<platform::IDispatch> table) : m_table(std::move(table)) {}
    void Attach(platform::ComPtr<platform::IDispatch> table) { m_table = std::move(table); }
    bool IsBound() const { return static_cast<bool>(m_table); }

    void SetNumberOfColumns(std::int32_t columns) const;
    void SetFocus(std::int32_t row, std::int32_t column) const;
    void HighlightLine(std::int32_t row) const;
    void EnableField(std::int32_t row, std::int32_t column, bool enable) const;
    void SetTitleText(std::int32_t column, const std::string& text) const;
    void InsertLine(std::int32_t index, const std::vector<std::string>& texts) const;
    void DeleteLine(std::int32_t index) const;
    void SetCellText(std::int32_t row, std::int32_t column, const std::string& text) const;
    std::string GetCell(std::int32_t row, std::int32_t column) const;
    // Negative when no line is selected.
    std::int32_t GetSelectedLine() const;
    std::int32_t GetNumberOfUsedLines() const;
    void EnableColumn(std::int32_t column, bool enable) const;
    void CellAsComboBox(std::int32_t row, std::int32_t column, bool on) const;
    void AddComboBoxString(std::int32_t row, std::int32_t column, const std::string& text) const;
    void DeleteAllLines() const;
    void SetLineReadOnly(std::int32_t row, bool on) const;

private:
    platform::ComPtr<platform::IDispatch> m_table;
};

} // namespace fluctor
