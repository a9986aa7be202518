// The tables of the module's dialogs that carry data: the list of sample positions bound to the
// current carrier of the measurement parameters, and the fit-parameter table of the result page.
#pragma once

#include <correlation-module/fcs_control_scales.h>
#include <correlation-module/fcs_table.h>

namespace fluctor {

class CFcsDataServer;

// Columns: number, x, y, z; positions in micrometres.
class CPositionTable : public CTable {
public:
    using CTable::CTable;

    void Setup(CFcsDataServer* server);
    void AppendPosition(double x, double y, double z) const;
    bool DeleteSelected() const;
    bool DeleteAll() const;
    int GetUsedCount() const { return GetNumberOfUsedLines(); }
    int GetSelected() const { return GetSelectedLine(); }
    // Empty cell: Refused and `value` untouched. See ReadCellNumber for the rest.
    CellNumber ReadCell(int row, int column, double& value) const;
    // Nothing without a connection.
    void WriteToCarrier() const;
    void ReadFromCarrier() const;

private:
    CFcsDataServer* m_server = nullptr;
};

// 14 fit parameters by row, one column per correlation (1 to 3).
class CFitParameterTable : public CTable {
public:
    using CTable::CTable;

    void Setup(int correlations) const;
    void SetValue(int row, int column, double value) const;
};

} // namespace fluctor
