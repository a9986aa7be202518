/*
 * Turns each table operation into one automation call on the control, taking the DISPID and the
 * name from the member's ITable row. Nothing of the table is cached, so each getter asks the
 * control anew, and the methods can be const because they change the control and not the wrapper.
 * Calls go through the local Invoke, which throws on failure; GetSelectedLine alone goes around
 * it.
 */
#include <correlation-module/fcs_table.h>

#include <platform/automation/dispatch_client.h>
#include <platform/automation/dispatch_driver.h>
#include <platform/automation/safe_array.h>
#include <table-control/interface/table_interface.h>

namespace fluctor {

namespace {

using platform::InvokeKind;
using platform::Variant;
using tabulon::ITable;

// Here `row` is the description of an interface member, not a line of the table. The arguments are
// consumed by the call.
Variant Invoke(const platform::ComPtr<platform::IDispatch>& table, const platform::MemberInfo& row,
               std::vector<Variant> args, InvokeKind kind = InvokeKind::Method) {
    auto result = platform::invokeDispatch(table.get(), row.id, kind, std::move(args));
    // ThrowCallFailure must not return, because the next statement takes the value out of a result
    // that holds none after a failure.
    if (!result)
        platform::driver_detail::ThrowCallFailure(result.error(), "ITable", row.name);
    return std::move(*result);
}

// Flags travel as a 32-bit 1 or 0, unlike automation's own boolean, whose true is -1.
std::int32_t Flag(bool on) {
    return on ? 1 : 0;
}

} // namespace

void CTable::SetNumberOfColumns(std::int32_t columns) const {
    // The column count is a property of the control, so it needs the property-put kind in place of
    // the default method call.
    if (m_table)
        Invoke(m_table, ITable::NumberOfColumns, platform::makeArgs(columns),
               InvokeKind::PropertyPut);
}

void CTable::SetFocus(std::int32_t row, std::int32_t column) const {
    if (m_table)
        Invoke(m_table, ITable::SetFocus, platform::makeArgs(row, column));
}

void CTable::HighlightLine(std::int32_t row) const {
    if (m_table)
        Invoke(m_table, ITable::HighlightLine, platform::makeArgs(row));
}

void CTable::EnableField(std::int32_t row, std::int32_t column, bool enable) const {
    if (m_table)
        Invoke(m_table, ITable::EnableField, platform::makeArgs(row, column, Flag(enable)));
}

void CTable::SetTitleText(std::int32_t column, const std::string& text) const {
    if (m_table)
        Invoke(m_table, ITable::SetTitleText, platform::makeArgs(column, text));
}

void CTable::InsertLine(std::int32_t index, const std::vector<std::string>& texts) const {
    if (!m_table)
        return;
    // The cell texts travel as one array of BSTR with its length beside it; an empty list sends an
    // array of no elements and the length 0.
    auto array = platform::SafeArray::create1D(platform::VarType::Bstr,
                                               static_cast<std::uint32_t>(texts.size()));
    if (!array)
        platform::driver_detail::ThrowCallFailure(array.error(), "ITable", ITable::InsertLine.name);
    for (std::size_t i = 0; i < texts.size(); ++i)
        (void)array->put(static_cast<std::int32_t>(i),
                         Variant(texts[i])); // a BSTR array takes any text
    Invoke(m_table, ITable::InsertLine,
           platform::makeArgs(index, Variant(std::move(*array)),
                              static_cast<std::int32_t>(texts.size())));
}

void CTable::DeleteLine(std::int32_t index) const {
    if (m_table)
        Invoke(m_table, ITable::DeleteLine, platform::makeArgs(index));
}

void CTable::SetCellText(std::int32_t row, std::int32_t column, const std::string& text) const {
    if (m_table)
        Invoke(m_table, ITable::SetCellText, platform::makeArgs(row, column, text));
}

std::string CTable::GetCell(std::int32_t row, std::int32_t column) const {
    if (!m_table)
        return {};
    // The control writes its answer through the reference, so the variant must outlive the call.
    // It starts as an empty string, which is also the result if the control leaves it alone.
    Variant text{std::string()};
    Invoke(m_table, ITable::GetCell, platform::makeArgs(row, column, Variant::byRef(text)));
    auto s = text.toString();
    // An answer that does not convert to text reads the same as an empty cell.
    return s ? *s : std::string();
}

std::int32_t CTable::GetSelectedLine() const {
    if (!m_table)
        return -1;
    // The control fails the call while no line is selected: that is "none", not an error.
    Variant line{std::int32_t{-1}};
    auto result =
        platform::invokeDispatch(m_table.get(), ITable::GetSelectedLine.id, InvokeKind::Method,
                                 platform::makeArgs(Variant::byRef(line)));
    auto n = line.toI4();
    // Both the call and the conversion must succeed; otherwise the answer is -1, whatever the
    // control may have written to `line`. CPositionTable::DeleteSelected relies on that negative
    // value to delete nothing.
    return result && n ? *n : -1;
}

std::int32_t CTable::GetNumberOfUsedLines() const {
    if (!m_table)
        return 0;
    Variant lines{std::int32_t{0}};
    // A failure throws here, unlike in GetSelectedLine, so a 0 is not a hidden call error.
    // AppendPosition uses the count as the index of its new line.
    Invoke(m_table, ITable::GetNumberOfUsedLines, platform::makeArgs(Variant::byRef(lines)));
    auto n = lines.toI4();
    return n ? *n : 0;
}

void CTable::EnableColumn(std::int32_t column, bool enable) const {
    if (m_table)
        Invoke(m_table, ITable::EnableColumn, platform::makeArgs(column, Flag(enable)));
}

void CTable::CellAsComboBox(std::int32_t row, std::int32_t column, bool on) const {
    if (m_table)
        Invoke(m_table, ITable::CellAsComboBox, platform::makeArgs(row, column, Flag(on)));
}

// CFitParameterTable::Setup makes the cell a combo box first and then adds the choices one call at
// a time.
void CTable::AddComboBoxString(std::int32_t row, std::int32_t column,
                               const std::string& text) const {
    if (m_table)
        Invoke(m_table, ITable::AddComboBoxString, platform::makeArgs(row, column, text));
}

void CTable::DeleteAllLines() const {
    if (m_table)
        Invoke(m_table, ITable::DeleteAllLines, {});
}

void CTable::SetLineReadOnly(std::int32_t row, bool on) const {
    if (m_table)
        Invoke(m_table, ITable::SetLineReadOnly, platform::makeArgs(row, Flag(on)));
}

} // namespace fluctor
