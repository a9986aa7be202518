// CTopographyTableView: the topography display's profile table, the heights along the profile
// line as two columns (Distance, z) in micrometres with decimals by the pixel size. The
// distances use the table's own spacing (the line's length over the sample count); the heights
// are never shifted by the three-D threshold. "Copy Table" and "Save Table" are the analysis
// tables' own.
//
// User-interface thread only.
#pragma once

#include <data-server/analysis/topography/topography_profile.h>
#include <data-server/analysis/ui/analysis_table_view.h>

#include <QRect>

namespace ostra {

class CTopographyTableView final : public AnalysisTableView {
public:
    explicit CTopographyTableView(QWidget* parent);

    // Stores the line (display-image pixels), rebuilds the table and paints it at once.
    void SetProfileLine(double x1, double y1, double x2, double y2);
    // Rebuilds after a new display image.
    void RefreshTable();
    // The size the table needs; 300 x 80 without a table.
    QRect GetTableSize();
    // Command 1314.
    void SaveTable() { SaveAnalysisTable(); }
    const ProfileLine& Line() const { return m_line; }

protected:
    bool BuildColumns(CTableRenderer& table, bool quiet) override;

private:
    ProfileLine m_line;
};

} // namespace ostra
