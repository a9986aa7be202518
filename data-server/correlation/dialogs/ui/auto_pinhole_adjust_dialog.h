// CAutoPinholeAdjustDialog: the modal "Automatic Pinhole Adjustment". Its worker
// (CAutoPinholeAdjustThread) adjusts the pinhole of one channel along the requested axes; the
// dialog paints the running scan's chart and the history of the positions found from the
// worker's snapshot, and ends with IDOK when the positions are to be stored.
#pragma once

#include <data-server/correlation/dialogs/auto_pinhole_adjust_thread.h>
#include <data-server/correlation/dialogs/fcs_worker_slot.h>
#include <data-server/printing/chart/diagram.h>
#include <data-server/ui/extended_dialog.h>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace ostra {

class CFcsDevice;
class CFcsPaintedField;

namespace PinholeAdjustIds {
inline constexpr int kTemplate = 4089;
inline constexpr unsigned kChart = 1999;
inline constexpr unsigned kHistory = 2000;
inline constexpr unsigned kPanel = 9540;
} // namespace PinholeAdjustIds

class CAutoPinholeAdjustDialog : public CExtendedDialog {
    Q_OBJECT
public:
    CAutoPinholeAdjustDialog(QWidget* parent, std::int32_t channel, const char* axes,
                             MavikDocumentFactory createDocument = {});
    ~CAutoPinholeAdjustDialog() override;

    // Set by the caller before the run.
    bool SinglePass = true;
    bool WideFirstScan = true;
    // The correlation device's limits of the channel's pinhole (name and X, Y, Z ranges).
    void SetDeviceLimits(std::string pinholeName,
                         const std::array<PinholeDriveRange, kPinholeAxisCount>& limits);
    // The same from the correlation device's pinhole of the dialog's channel; false (no limits
    // held) when the device has no such pinhole.
    bool SetDeviceLimits(CFcsDevice& device);

    // After IDOK: the adjusted positions.
    std::array<double, kPinholeAxisCount> Positions() const;
    bool IsRunning() const { return m_shared->running.load(); }
    CDiagram& Chart() { return m_chart; }
    const PinholeAdjustSnapshot& Painted() const { return m_painted; }

    bool OnInitDialog() override;
    bool OnCommand(unsigned id, int notification, QWidget* control) override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void onMailbox(std::uint32_t command);
    void takeSnapshot();
    void paintHistory(QPainter& painter, const QRect& rect);

    std::shared_ptr<CAutoPinholeAdjustShared> m_shared;
    std::shared_ptr<CFcsDialogMailbox> m_mailbox;
    MavikDocumentFactory m_createDocument;
    CFcsWorkerSlot m_worker;
    CDiagram m_chart;
    PinholeAdjustSnapshot m_painted;
    CFcsPaintedField* m_chartField = nullptr;
    CFcsPaintedField* m_historyField = nullptr;
};

} // namespace ostra
