// CCountRateDisplayDialog: the modeless, resizable "Count rate" window. It shows the live count
// rate, correlation amplitude or counts per molecule of channel 1 and 2 (and the
// cross-correlation) as large numbers and decade bars, painted from the snapshot its worker
// (CCountRateDisplayThread) leaves ten times a second. The object is made once and kept; its
// window opens and closes as channels are switched on and off (SetChannel).
#pragma once

#include <data-server/correlation/dialogs/count_rate_display_model.h>
#include <data-server/correlation/dialogs/fcs_dialog_mailbox.h>
#include <data-server/correlation/dialogs/fcs_worker_slot.h>
#include <data-server/hardware/mavik_proxy.h>
#include <data-server/ui/extended_dialog.h>

#include <array>
#include <cstdint>
#include <memory>

namespace ostra {

class CFcsPaintedField;

namespace CountRateIds {
inline constexpr int kTemplate = 4090;
inline constexpr unsigned kPanels[3] = {9540, 9541, 9542};
inline constexpr unsigned kValues[3] = {2002, 2003, 2017};
inline constexpr unsigned kBars[3] = {2000, 2001, 2018};
inline constexpr unsigned kStrips[3] = {2008, 2014, 2021};
inline constexpr unsigned kStartSpins[3] = {9118, 9120, 9122};
inline constexpr unsigned kEndSpins[3] = {9119, 9121, 9123};
// The hidden buddy fields of the spins, which hold the bound numbers.
inline constexpr unsigned kStartEdits[3] = {9124, 9126, 9128};
inline constexpr unsigned kEndEdits[3] = {9125, 9127, 9129};
inline constexpr unsigned kBottomBar = 9543;
inline constexpr unsigned kUnitLabel = 2016, kHz = 2009, kKiloHz = 2010;
inline constexpr unsigned kAverageLabel = 2015, kAverageOff = 2011, kAverage1 = 2012,
                          kAverage3 = 2026, kAverage10 = 2013;
inline constexpr unsigned kDisplayLabel = 2022, kCountRate = 2023, kCorrelation = 2024,
                          kCountsPerMolecule = 2025;
inline constexpr unsigned kClose = 8;
} // namespace CountRateIds

class CCountRateDisplayDialog : public CExtendedDialog {
    Q_OBJECT
public:
    explicit CCountRateDisplayDialog(MavikDocumentFactory createDocument = {});
    ~CCountRateDisplayDialog() override;

    // Channel 0 or 1 shown or hidden; see the class comment. FALSE at once for another channel.
    bool SetChannel(std::int32_t channel, bool show, bool bringToFront);
    bool IsChannelShown(std::int32_t channel) const;
    // Closes the window: the worker stops (5 s) and both channels are hidden.
    void DestroyWindow();
    bool IsOpen() const { return m_open; }

    const CountRateDisplaySettings& Settings() const { return m_settings; }
    CCountRateDisplayShared& Shared() { return *m_shared; }
    const CountRateLayout& Layout() const { return m_layout; }
    // The snapshot the window paints (copied from the worker's under Lock).
    const CountRateSnapshot& Painted() const { return m_painted; }
    // Takes the worker's latest snapshot and repaints the value fields and bars.
    void TakeSnapshot();

    bool OnInitDialog() override;
    bool OnCommand(unsigned id, int notification, QWidget* control) override;
    bool routeCommand(unsigned id, int notification, QWidget* control) override;
    void OnBoundVScroll(QWidget* control) override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    bool openWindow();
    void layOut();
    void showChoices();
    void applyScaleRules(const std::array<std::int32_t, 3>& startBefore,
                         const std::array<std::int32_t, 3>& endBefore);
    void onMailbox(std::uint32_t command);
    void paintValue(QPainter& painter, const QRect& rect, int panel);
    void paintBar(QPainter& painter, const QRect& rect, int panel);
    void paintStrip(QPainter& painter, const QRect& rect, int panel);

    MavikDocumentFactory m_createDocument;
    std::shared_ptr<CCountRateDisplayShared> m_shared;
    std::shared_ptr<CFcsDialogMailbox> m_mailbox;
    CFcsWorkerSlot m_worker;
    CountRateDisplaySettings m_settings;
    CountRateSnapshot m_painted;
    CountRateLayout m_layout;
    std::array<CFcsPaintedField*, 3> m_valueFields{};
    std::array<CFcsPaintedField*, 3> m_barFields{};
    std::array<CFcsPaintedField*, 3> m_stripFields{};
    bool m_channelShown[2] = {false, false};
    bool m_open = false;
    bool m_placing = false;
};

} // namespace ostra
