// The z-scan dialogs: CZScanSetupDialog ("Z-Scan", range, positions and channel),
// CZScanWarningDialog ("Warning" before a range more than 1 mm above the focus) and
// CZScanRunDialog ("Z-Scan", the run on CZScanThread with the live profile, then a marker the
// user drags to move the focus).
#pragma once

#include <data-server/correlation/dialogs/fcs_dialog_mailbox.h>
#include <data-server/correlation/dialogs/fcs_worker_slot.h>
#include <data-server/correlation/dialogs/z_scan_model.h>
#include <data-server/correlation/model/fcs_measure_parameters.h>
#include <data-server/hardware/mavik_proxy.h>
#include <data-server/printing/chart/diagram_with_text.h>
#include <data-server/ui/extended_dialog.h>

#include <cstdint>
#include <memory>

namespace ostra {

class CFcsPaintedField;

namespace ZScanIds {
inline constexpr int kSetupTemplate = 4105;
inline constexpr int kWarningTemplate = 4088;
inline constexpr int kRunTemplate = 4106;
inline constexpr unsigned kStartEdit = 2118, kStartSpin = 9118;
inline constexpr unsigned kEndEdit = 2119, kEndSpin = 9119;
inline constexpr unsigned kPositionsEdit = 2120, kPositionsSpin = 9120;
inline constexpr unsigned kCurrentPosition = 2124;
inline constexpr unsigned kChannel1 = 1919, kChannel2 = 1920;
inline constexpr unsigned kWarningTitle = 1997, kWarningText = 1998;
inline constexpr unsigned kChart = 1999;
} // namespace ZScanIds

class CZScanSetupDialog : public CExtendedDialog {
    Q_OBJECT
public:
    explicit CZScanSetupDialog(QWidget* parent = nullptr);

    // TRUE when every address is given and the dialog ends with IDOK; the values then hold the
    // entries.
    bool Run(double* start, double* end, std::int32_t* positions, std::int32_t* channel,
             bool channelSelectable, double currentPosition,
             double maximumPosition = kDefaultZScanMaximumPosition);
    // Prepares the dialog as Run does, without running it (for callers that show it modeless).
    bool Prepare(double* start, double* end, std::int32_t* positions, std::int32_t* channel,
                 bool channelSelectable, double currentPosition, double maximumPosition);

    bool OnInitDialog() override;
    bool OnCommand(unsigned id, int notification, QWidget* control) override;
    bool routeCommand(unsigned id, int notification, QWidget* control) override;
    void OnBoundVScroll(QWidget* control) override;

private:
    void applyRules(double startBefore, double endBefore);

    double* m_start = nullptr;
    double* m_end = nullptr;
    std::int32_t* m_positions = nullptr;
    std::int32_t* m_channel = nullptr;
    bool m_channelSelectable = false;
    double m_current = 0.0;
    double m_maximum = kDefaultZScanMaximumPosition;
};

class CZScanWarningDialog : public CExtendedDialog {
    Q_OBJECT
public:
    CZScanWarningDialog(QWidget* parent, double start, double end);
    bool OnInitDialog() override;

private:
    double m_start;
    double m_end;
};

class CZScanRunDialog : public CExtendedDialog {
    Q_OBJECT
public:
    CZScanRunDialog(QWidget* parent, CFcsMeasureParameters* parameters, std::int32_t channel,
                    std::int32_t positionCount, double start, double end,
                    MavikDocumentFactory createDocument = {});
    ~CZScanRunDialog() override;

    CDiagramWithText& Chart() { return m_chart; }
    const ZScanSnapshot& Painted() const { return m_painted; }
    bool WorkerEnded() const { return m_ended; }
    // The chart area's inner rectangle in the field's coordinates (where the chart is drawn).
    QRect ChartRect() const;
    QWidget* ChartField() const;

    bool OnInitDialog() override;
    bool OnCommand(unsigned id, int notification, QWidget* control) override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void onMailbox(std::uint32_t command);
    void takeSnapshot();
    void placeMarker();
    void onPress(QMouseEvent& event);
    void onMove(QMouseEvent& event);
    void onRelease(QMouseEvent& event);
    QPoint chartPoint(const QPoint& fieldPoint) const;

    platform::ComPtr<CFcsMeasureParameters> m_parameters;
    std::shared_ptr<CZScanShared> m_shared;
    std::shared_ptr<CFcsDialogMailbox> m_mailbox;
    MavikDocumentFactory m_createDocument;
    CFcsWorkerSlot m_worker;
    CDiagramWithText m_chart;
    bool m_hasChart = false;
    ZScanSnapshot m_painted;
    CFcsPaintedField* m_chartField = nullptr;
    bool m_markerDragged = false;
    bool m_buttonDown = false;
    bool m_ended = false;
};

} // namespace ostra
