// CDspLoadDialog: the "DSP Performance" window: three load bars of the signal processor (DSP
// load red, input queue green, output queue blue) with their percentages. Its poller reads the
// loads on a worker thread while the window is visible and posts them; the window paints them
// on the user-interface thread.
#pragma once

#include <data-server/recording/dsp_load_poller.h>
#include <data-server/recording/ui/saved_window_position.h>

#include <QDialog>

#include <atomic>
#include <memory>

namespace ostra {

class CDspLoadDialog final : public QDialog {
public:
    // `source` is handed to each poller the window starts; it makes one connection per start.
    using SourceFactory = std::function<std::unique_ptr<IDspLoadSource>()>;

    explicit CDspLoadDialog(SourceFactory sources, QWidget* parent = nullptr);
    ~CDspLoadDialog() override;

    // The loads shown now (none before the first reading).
    std::optional<DspLoads> Shown() const { return m_loads; }
    bool IsPolling() const;
    // How many readings arrived on a thread other than the window's.
    std::int32_t ReadingsOffUiThread() const { return m_offUiThread.load(); }

    // The inner rectangle of bar `index` (0 DSP, 1 input queue, 2 output queue) and how many of
    // its pixels are coloured.
    QRect BarRect(int index) const;
    std::int32_t BarFill(int index) const;

protected:
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void FitToFont();
    void StartPoller();
    void StopPoller();
    void OnLoads(const DspLoads& loads);

    SourceFactory m_sources;
    std::shared_ptr<CDspLoadFeed> m_feed;
    std::unique_ptr<QObject> m_uiContext; // receives the posted readings
    CDspLoadPoller* m_poller = nullptr;   // counted reference while it runs
    std::optional<DspLoads> m_loads;
    int m_barLeft = 0;   // right of the widest label
    int m_rowHeight = 0; // a label's height and the bars' gap
    std::atomic<std::int32_t> m_offUiThread{0};
    // Kept under the window's title.
    CSavedWindowPosition m_position;
};

} // namespace ostra
