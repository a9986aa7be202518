// CIntensityProfileTableView: the table pane of the intensity profile display: the profile the
// diagram shows as two columns, the distance (µm) or time (s) and the intensity, rebuilt from the
// bar at every refresh; "Copy Table" and "Save Table" as every analysis table has them. It is
// never printed nor copied as a picture.
//
// User-interface thread only; a rebuild holds the document lock.
#pragma once

#include <data-server/analysis/intensity_profile_diagram.h>
#include <data-server/analysis/ui/analysis_table_view.h>

#include <optional>

namespace ostra {

class CIntensityProfileTableView final : public AnalysisTableView {
public:
    explicit CIntensityProfileTableView(QWidget* parent);

    // The table anew from the bar; false when there is nothing to show (no columns then).
    bool BuildTable(bool quiet) { return RebuildTable(quiet); }
    // The same from a profile computed already (BarIntensityProfile).
    bool BuildTable(const std::optional<IntensityProfileSeries>& series, bool quiet);

protected:
    bool BuildColumns(CTableRenderer& table, bool quiet) override;

private:
    // The profile the build in progress takes; null: the bar's.
    const std::optional<IntensityProfileSeries>* m_given = nullptr;
};

} // namespace ostra
