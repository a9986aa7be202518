// The sample carrier of the correlation controller: its wells and their distances, the wells
// selected for measurement or the list of free positions, the working copy a measurement takes
// at its start with the direction it walks the wells, and the positions in metres.
#pragma once

#include <hardware-control/correlation/fcs_configuration.h>
#include <hardware-control/correlation/fcs_controller_context.h>
#include <hardware-control/correlation/fcs_settings_record.h>

#include <platform/automation/variant.h>

#include <cstdint>

namespace mavik {

// Invariant: the working copy changes only when a measurement starts, so that a running
// measurement walks the carrier it started with.
//
// The settings, the working copy and its direction are guarded by the controller's lock.
//
// Threads: automation calls and the measurement worker.
class FcsSampleCarrier {
public:
    explicit FcsSampleCarrier(FcsControllerContext& context)
        : m_context(context), m_carrier(context) {}

    // ---- the settings (automation) ----
    FcsSettingsRecord<FcsCarrierSettings>& Settings() { return m_carrier; }
    // Arrays of bytes: 28 per position (x, y, z as doubles; 4 bytes not read), 4 per well.
    platform::Variant GetSamplePositions();
    void PutSamplePositions(const platform::Variant& value);
    platform::Variant GetSampleDistribution();
    void PutSampleDistribution(const platform::Variant& value);

    // ---- the working copy ----
    // The settings as a measurement starts with them, its wells walked in `workingDirection`
    // (0 by rows, 1 by columns, 2 and 3 the same meandering).
    void TakeWorkingCopy(std::int32_t workingDirection);
    FcsCarrierSettings WorkingSettings();
    // The positions a measurement visits: the list's, or the selected wells of the carrier.
    static std::int32_t PositionCount(const FcsCarrierSettings& carrier);
    // The centre of a well in metres.
    static void WellPosition(const FcsCarrierSettings& carrier, std::int32_t row,
                             std::int32_t column, double& x, double& y);

    // Well number `well`, counted row by row, of the working copy or of the settings.
    bool SampleIndexToRowColumn(std::int32_t well, std::int32_t& row, std::int32_t& column,
                                bool working = true);
    // The `n`th selected well of the working copy in its walking order.
    bool SelectedWellToRowColumn(std::int32_t n, std::int32_t& row, std::int32_t& column);
    // Position `n` of the working copy in metres (a list entry outside the list is 0, 0).
    bool GetSamplePositionXY(std::int32_t n, double& x, double& y);

private:
    FcsControllerContext& m_context;
    FcsSettingsRecord<FcsCarrierSettings> m_carrier;
    FcsCarrierSettings m_working;
    std::int32_t m_workingDirection = 0;
};

} // namespace mavik
