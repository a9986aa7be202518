// Columns for table tests: value vectors of doubles or implicit steps, and axes with a title,
// a unit and a fixed number of decimals.
#pragma once

#include <data-server/printing/chart/diagram_axis.h>
#include <data-server/printing/chart/diagram_axis_presets.h>
#include <data-server/printing/chart/diagram_data.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace ostra::test_support {

inline std::unique_ptr<CDiagramData> Doubles(const std::vector<double>& values,
                                             std::uint32_t color = 0) {
    auto data = std::make_unique<CDiagramData>();
    if (values.empty())
        (void)data->SetImplicitValues(0, 0, 0); // no rows
    else
        (void)data->CopyDoubles(values.data(), static_cast<std::int32_t>(values.size()), true);
    data->Color = color;
    return data;
}

inline std::unique_ptr<CDiagramData> Steps(double start, double step, std::int32_t count) {
    auto data = std::make_unique<CDiagramData>();
    (void)data->SetImplicitValues(start, step, count);
    return data;
}

// The axis over (min, max) with `decimals` decimals, as a pane sets them up.
template <class Axis = CDiagramAxis>
std::unique_ptr<CDiagramAxis> MakeAxis(const char* title, double min, double max,
                                       std::int32_t decimals) {
    auto axis = std::make_unique<Axis>();
    (void)axis->SetTitle(title);
    (void)axis->SetRange(min, max);
    axis->LabelDecimals = decimals;
    axis->LabelWidth = 12;
    return axis;
}

} // namespace ostra::test_support
