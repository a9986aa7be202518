/*
 * Turns a finished profile into two table columns, distance first and z second, by filling a data
 * object and a micrometre axis for each and handing the pair to the table. The z column is built
 * only after the distance column was accepted, and the first failure ends the work with false.
 */
#include <data-server/analysis/topography/topography_profile_table.h>

#include <data-server/analysis/table_renderer.h>
#include <data-server/core/string_table.h>
#include <data-server/printing/chart/diagram_axis_presets.h>
#include <data-server/printing/chart/diagram_data.h>

#include <memory>

namespace ostra {

bool AddProfileTableColumns(CTableRenderer& table, const TopographyProfile& profile, bool quiet) {
    const auto n = std::int32_t(profile.heights.size());
    auto distances = std::make_unique<CDiagramData>();
    (void)distances->SetImplicitValues(0.0, profile.step, n);
    distances->SetValid(1);
    // The axis ends one step past the last sample: 4 samples 0.5 µm apart run from 0 to 1.5 µm on
    // an axis up to 2 µm.
    auto distanceAxis = std::make_unique<CDiagramAxisMicrometers>();
    (void)distanceAxis->SetTitle(FindResourceText(StringId::kProfileDistance));
    (void)distanceAxis->SetRange(0.0, double(n) * profile.step);
    distanceAxis->LabelDecimals = profile.decimals;
    if (!table.AddColumn(distances, std::move(distanceAxis), quiet))
        return false;
    auto heights = std::make_unique<CDiagramData>();
    if (!heights->CopyDoubles(profile.heights.data(), n, quiet))
        return false;
    heights->SetValid(1);
    auto heightAxis = std::make_unique<CDiagramAxisMicrometers>();
    (void)heightAxis->SetTitle(FindResourceText(StringId::kTopographyZAxisTitle));
    (void)heightAxis->SetRange(0.0, profile.heightTop);
    heightAxis->LabelDecimals = profile.decimals;
    return table.AddColumn(heights, std::move(heightAxis), quiet);
}

} // namespace ostra
