// CAutoPinholeAdjustThread: the automatic pinhole adjustment's worker. Over its own connection to
// the hardware control program it reads the pinhole's positions and diameter, runs the passes
// (pinhole_adjust_plan.h), and for each axis scan lets the correlation controller step the
// pinhole while it polls the count rates every 100 ms, smooths them and hands the picture to the
// dialog. It ends by posting 1455 (success) or 1490 (failure). Targets outside the pinhole's
// limits in the correlation device are refused with a message and never sent.
#pragma once

#include <data-server/core/worker_thread.h>
#include <data-server/correlation/dialogs/fcs_dialog_charts.h>
#include <data-server/correlation/dialogs/fcs_dialog_mailbox.h>
#include <data-server/correlation/dialogs/pinhole_adjust_plan.h>
#include <data-server/hardware/mavik_proxy.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace ostra {

inline constexpr std::uint32_t kPinholeAdjustSucceededCommand = 1455;
inline constexpr std::uint32_t kPinholeAdjustFailedCommand = 1490;
inline constexpr std::int64_t kPinholeAdjustPollMs = 100;

struct PinholeAdjustSnapshot {
    PinholeScanPicture scan;
    PinholeHistory history;
};

// Set by the dialog before the start (channel, axes, pass settings, ranges, limits); then the
// flags (one writer each) and, under Lock, the picture and the positions.
struct CAutoPinholeAdjustShared {
    std::int32_t channel = 0;
    std::string axes;
    bool singlePass = true;
    bool wideFirstScan = true;
    std::array<PinholeDriveRange, kPinholeAxisCount> ranges = DefaultPinholeDriveRanges();
    // The correlation device's pinhole limits; none when the device has none.
    std::optional<std::array<PinholeDriveRange, kPinholeAxisCount>> deviceLimits;
    std::string pinholeName;

    std::atomic<bool> stopRequested{false};
    std::atomic<bool> running{false};

    std::mutex lock; // the Part's Lock
    PinholeAdjustSnapshot snapshot;
    std::array<double, kPinholeAxisCount> positions{250.5, 250.5, 100.5};
};

class CAutoPinholeAdjustThread : public CWorkerThread, private IPinholeAxisScanner {
public:
    CAutoPinholeAdjustThread(std::shared_ptr<CAutoPinholeAdjustShared> shared,
                             std::shared_ptr<CFcsDialogMailbox> mailbox,
                             MavikDocumentFactory createDocument);

protected:
    std::uint32_t Run() override;

private:
    bool adjust();
    std::int32_t ScanAxis(const PinholeScanRequest& request) override;
    void HistoryChanged() override;
    // Reports a target outside the device's pinhole limits; true when it may be sent.
    bool mayMoveTo(std::int32_t axis, double position) const;
    bool moveAxis(std::int32_t axis, double position);
    // Polls one started scan until it ends; its result.
    std::int32_t pollScan(std::int32_t axis);
    // Smooths what was measured (under Lock); reports a failure.
    std::int32_t smoothMeasured(std::int32_t axis, bool final);

    std::shared_ptr<CAutoPinholeAdjustShared> m_shared;
    std::shared_ptr<CFcsDialogMailbox> m_mailbox;
    MavikDocumentFactory m_createDocument;
    // The worker's thread only.
    CMavikFcsControllerDriver m_controller;
    std::array<double, kPinholeAxisCount> m_best{};
    double m_diameter = 0.0;
    PinholeHistory m_history;
};

} // namespace ostra
