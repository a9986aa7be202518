/*
 * Shows sample positions as rows of text, moves them between the table and the server's sample
 * carrier, and lays out the fit-parameter table. The position table keeps no numbers of its own:
 * what reaches the carrier is parsed back from the cells, so it carries the one decimal shown
 * there. The carrier's values are scaled by 1e6 on the way in and by 1e-6 on the way out. Setup
 * has to come first, since both transfers do nothing without a server.
 */
#include <correlation-module/fcs_position_table.h>

#include <correlation-module/fcs_data_server.h>

#include <algorithm>
#include <platform/base/cformat.h>

namespace fluctor {

namespace {

using Carrier = ostra::IOleFcsSampleCarrier;

std::string Micrometres(double value) {
    return platform::formatC("%.1f", value);
}

} // namespace

// The server is borrowed: nothing here deletes it, so it must outlive the table's use of it.
void CPositionTable::Setup(CFcsDataServer* server) {
    m_server = server;
    SetTitleText(0, "Number");
    SetTitleText(1, "x [\xC2\xB5m]");
    SetTitleText(2, "y [\xC2\xB5m]");
    SetTitleText(3, "z [\xC2\xB5m]");
}

void CPositionTable::AppendPosition(double x, double y, double z) const {
    // The row index counts from 0 and the shown number from 1: with two rows in use the new one
    // goes to index 2 and reads "3".
    const int n = GetNumberOfUsedLines();
    InsertLine(n, {std::to_string(n + 1), Micrometres(x), Micrometres(y), Micrometres(z)});
    HighlightLine(n);
}

bool CPositionTable::DeleteSelected() const {
    const int selected = GetSelectedLine();
    if (selected < 0)
        return false;
    DeleteLine(selected);
    // Counted after the deletion, so the loop ends at the new last row. Deleting row 1 of four
    // leaves three, and rows 1 and 2 are renumbered "2" and "3".
    const int used = GetNumberOfUsedLines();
    for (int row = selected; row < used; ++row)
        SetCellText(row, 0, std::to_string(row + 1));
    return true;
}

bool CPositionTable::DeleteAll() const {
    // Taken before the rows go, as the count would be 0 afterwards.
    const bool held = GetNumberOfUsedLines() > 0;
    DeleteAllLines();
    return held;
}

CellNumber CPositionTable::ReadCell(int row, int column, double& value) const {
    return ReadCellNumber(GetCell(row, column), value);
}

void CPositionTable::WriteToCarrier() const {
    if (!m_server)
        return;
    const auto carrier = m_server->MeasureParameters().SampleCarrier().Driver();
    const int used = GetNumberOfUsedLines();
    carrier.Put<Carrier::NumberSamplePositions>(std::int32_t{used});
    for (int i = 0; i < used; ++i) {
        // Set to 0 afresh for each row: an empty cell leaves its variable untouched and so must
        // not pass on the previous row's value.
        double x = 0, y = 0, z = 0;
        ReadCell(i, 1, x);
        ReadCell(i, 2, y);
        ReadCell(i, 3, z);
        carrier.Put<Carrier::SamplePositionX>(std::int32_t{i}, x * 1e-6);
        carrier.Put<Carrier::SamplePositionY>(std::int32_t{i}, y * 1e-6);
        carrier.Put<Carrier::SamplePositionZ>(std::int32_t{i}, z * 1e-6);
    }
}

void CPositionTable::ReadFromCarrier() const {
    if (!m_server)
        return;
    const auto carrier = m_server->MeasureParameters().SampleCarrier().Driver();
    // A count from the server is outside input: a negative or absurd one is an empty list.
    constexpr std::int32_t kMostPositions = 100000;
    std::int32_t count = carrier.Call<Carrier::NumberSamplePositions>();
    if (count < 0 || count > kMostPositions)
        count = 0;
    if (count == GetNumberOfUsedLines())
        return;
    DeleteAllLines();
    for (std::int32_t i = 0; i < count; ++i)
        AppendPosition(carrier.Call<Carrier::SamplePositionX>(i) * 1e6,
                       carrier.Call<Carrier::SamplePositionY>(i) * 1e6,
                       carrier.Call<Carrier::SamplePositionZ>(i) * 1e6);
    // AppendPosition highlights each row it adds, which leaves the last one marked; this moves the
    // mark to the first.
    if (count > 0)
        HighlightLine(0);
}

void CFitParameterTable::Setup(int correlations) const {
    // A count outside the range still gives a usable table: 0 makes one column, 5 makes three.
    const int columns = std::clamp(correlations, 1, 3);
    SetNumberOfColumns(columns);
    for (int row = 0; row < kFitParameterRows; ++row)
        InsertLine(row, std::vector<std::string>(static_cast<std::size_t>(columns)));
    for (int column = 0; column < columns; ++column) {
        CellAsComboBox(0, column, true);
        for (const char* choice : {"1", "2", "3"})
            AddComboBoxString(0, column, choice);
    }
    SetLineReadOnly(12, true);
    SetLineReadOnly(13, true);
}

void CFitParameterTable::SetValue(int row, int column, double value) const {
    SetCellText(row, column, FitParameterText(row, value));
}

} // namespace fluctor
