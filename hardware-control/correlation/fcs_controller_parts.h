// The parts of the correlation controller in one block: the shared context, the beam path and
// lighting, the sample carrier and positioning, the acquisition and the workers, and the routes
// by which the photon data path reaches the operations it counts for.
#pragma once

#include <hardware-control/correlation/fcs_acquisition.h>
#include <hardware-control/correlation/fcs_beam_path.h>
#include <hardware-control/correlation/fcs_controller_context.h>
#include <hardware-control/correlation/fcs_initialization_worker.h>
#include <hardware-control/correlation/fcs_lighting.h>
#include <hardware-control/correlation/fcs_measurement_worker.h>
#include <hardware-control/correlation/fcs_pinhole_adjust_worker.h>
#include <hardware-control/correlation/fcs_sample_carrier.h>
#include <hardware-control/correlation/fcs_sample_positioning.h>
#include <hardware-control/correlation/fcs_temperature_worker.h>
#include <hardware-control/correlation/fcs_z_scan_worker.h>

#include <memory>

namespace mavik {

class CKyrObject;

// The controller owns the block; its worker threads hold it by counted reference (through the
// context's lease) while they run, so that a worker that did not end within its stop time
// keeps every part it uses alive until it ends. The parts refer to one another by reference:
// they are made and destroyed together, in the order below.
class FcsControllerParts final : private FcsDataPathHost {
public:
    // The block, leased to its own workers; errors go to `reporter` until the context's
    // reporter is detached.
    static std::shared_ptr<FcsControllerParts> Create(FcsControllerServices services,
                                                      CKyrObject& reporter);

    FcsControllerParts(FcsControllerServices services, CKyrObject& reporter);
    FcsControllerParts(const FcsControllerParts&) = delete;
    FcsControllerParts& operator=(const FcsControllerParts&) = delete;

    FcsControllerContext context;
    FcsBeamPath beamPath;
    FcsLighting lighting;
    FcsSampleCarrier carrier;
    FcsSamplePositioning positioning;
    FcsTemperatureWorker temperature;
    FcsAcquisition acquisition;
    FcsMeasurementWorker measurement;
    FcsPinholeAdjustWorker pinholeAdjust;
    FcsZScanWorker zScan;
    FcsInitializationWorker initialization;

private:
    // ---- FcsDataPathHost: called under the controller's lock ----
    std::uint32_t FcsStatusWord() override;
    bool TakeOverTemperature() override { return temperature.TakeOverTemperature(); }
    void SetState(enumFcsState state) override { acquisition.SetState(state); }
    void ClearDetectorInputsReady() override { acquisition.ClearDetectorInputsReady(); }
    void Signal(FcsDataPathEvent event) override;
    void ReportError(const std::string& text) override { context.ReportError(text); }
    void FeedDisplayStatistics(const std::uint16_t* words, std::int32_t count) override {
        acquisition.Display().Feed(words, count);
    }
    void WriteRawData(const std::uint16_t* words, std::int32_t count) override {
        acquisition.RawFile().WriteRawData(words, count * 2);
    }
    bool AppendPinholeResult(double countsPerSecond) override {
        return pinholeAdjust.AppendResult(countsPerSecond);
    }
    bool AppendZScanResult(double countsPerSecond) override {
        return zScan.AppendResult(countsPerSecond);
    }
    bool IsMeasurementBusy() override { return context.Flags().measure.Active(); }
    bool IsMeasurementRunning() override { return context.Flags().measure.running.load(); }
    bool IsMeasurementIdle() override { return measurement.IsIdle(); }
    bool AreAllOperationsAborted() override { return context.Flags().AllAborted(); }
    bool IsDspDummy() override;
    const FcsCorrelationList& Correlations() override { return measurement.Correlations(); }
    const FcsCorrelationList& WorkingCorrelations() override {
        return measurement.WorkingCorrelations();
    }
    bool BaseLineCorrection() override { return measurement.BaseLineCorrection(); }
    std::string TempRawDataFileName() override { return acquisition.TempRawDataFileName(); }
};

} // namespace mavik
