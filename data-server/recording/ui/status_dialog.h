// CStatusDialog: the "Scan and System Information" window. Its poller lays out the scan set-up,
// the positions, the memory and the stand's mode on a worker thread and posts what changed; the
// window keeps the cells, sizes itself to the layout and paints on the user-interface thread.
// Two buttons switch the image memory between RAM and disk; the switch follows the option when
// it is changed elsewhere.
#pragma once

#include <data-server/recording/status_poller.h>
#include <data-server/recording/ui/saved_window_position.h>

#include <QDialog>
#include <QPointer>

#include <functional>
#include <memory>

class QButtonGroup;
class QWidget;

namespace ostra {

// The session's options the window reads, on the user-interface thread only: the image-memory
// option and the rows switched on.
class IStatusDialogOptions {
public:
    virtual ~IStatusDialogOptions() = default;
    virtual StatusRowsShown GetRowsShown() = 0;
    virtual bool GetUseDiskForImageMemory() = 0;
    virtual void SetUseDiskForImageMemory(bool useDisk) = 0;
};

namespace StatusCommand {
inline constexpr std::int32_t kMemoryOnDisk = 1272;
inline constexpr std::int32_t kMemoryInRam = 1273;
inline constexpr std::int32_t kSynchronise = 1274;
} // namespace StatusCommand

class CStatusDialog final : public QDialog {
public:
    using SourceFactory = std::function<std::unique_ptr<IStatusSource>()>;

    // `visibilityChanged` is told when the window is shown or hidden (the client hears it).
    CStatusDialog(SourceFactory sources, IStatusDialogOptions& options,
                  std::function<void()> visibilityChanged, QWidget* parent = nullptr);
    ~CStatusDialog() override;

    // Hardware events on the user-interface thread.
    CStatusHardwareState& HardwareState() { return m_feed->State(); }

    void OnCommand(std::int32_t command);

    // What the window shows.
    std::size_t CellCount() const { return m_cells.size(); }
    const StatusCell& Cell(std::size_t index) const { return m_cells[index]; }
    const std::string& ModeText() const { return m_mode; }
    bool DiskChecked() const;
    bool IsPolling() const;
    // How many cells the last update brought (unchanged cells are not sent again).
    std::size_t LastUpdateCells() const { return m_lastUpdateCells; }
    std::int32_t UpdatesOffUiThread() const { return m_offUiThread.load(); }
    std::int32_t Updates() const { return m_updates; }

protected:
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    void Apply(const StatusUpdate& update);
    // Reads the options for the next poll and lets the switch follow the image-memory option.
    void ReadOptions();
    void StartPoller();
    void StopPoller();

    SourceFactory m_sources;
    IStatusDialogOptions& m_options;
    std::function<void()> m_visibilityChanged;
    std::shared_ptr<CStatusFeed> m_feed;
    std::unique_ptr<QObject> m_uiContext; // receives the posted updates
    CStatusPoller* m_poller = nullptr;    // counted reference while it runs
    std::vector<StatusCell> m_cells;
    std::string m_mode, m_date, m_time;
    FrameRect m_modeField, m_dateField, m_timeField;
    bool m_cachedUseDisk = false;
    QWidget* m_memorySwitch = nullptr;
    QButtonGroup* m_memoryButtons = nullptr;
    std::size_t m_lastUpdateCells = 0;
    std::int32_t m_updates = 0;
    std::atomic<std::int32_t> m_offUiThread{0};
    // Kept under "StatusDisplay".
    CSavedWindowPosition m_position;
};

} // namespace ostra
