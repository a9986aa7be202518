// CFcsWindowManager: the window manager of a correlation document with a display. The document
// owns it. It makes the document's frame through the window system, and once the frame attaches
// it makes the five bars (their settings read once), the status bar's window and the views (one
// per view type, made on the first switch to it and kept until the frame goes); it switches the
// visible view, shows and hides the right-hand bars and sizes and places the frame so that the
// view gets the room it asks for.
//
// Threads: everything runs on the user-interface thread except NotifyActiveView,
// PostCommandToViews and PostCommandToFirstView, which the operations call on their workers:
// they read only the current view type and post the work to the user-interface thread, holding
// the operation by counted reference until it has been delivered; and BeginReport,
// AddReportItem and EndReport, which the evaluation calls on its worker: each runs on the
// user-interface thread while the worker waits for its result, up to a bound. What is posted
// reaches the views that exist when it arrives and nothing once the manager is gone.
#pragma once

#include <data-server/correlation/presentation/fcs_correlation_dialog_bar.h>
#include <data-server/correlation/presentation/fcs_presentation_windows.h>
#include <data-server/correlation/presentation/fcs_print_dialog_bar.h>
#include <data-server/correlation/presentation/fcs_result_table.h>
#include <data-server/correlation/presentation/fcs_status_bar.h>
#include <data-server/correlation/presentation/fcs_table_dialog_bar.h>
#include <data-server/correlation/presentation/fcs_view_select_dialog_bar.h>
#include <data-server/interface/pipes/pipes.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

namespace ostra {

class CDocuEditor;
class CFcsDocument;

// The print job of a document's reports: a print dialog for printing (not set-up) without a
// selection choice, pages 1 to 65535, copies as the printer's settings give them.
struct FcsPrintInfo {
    bool setupOnly = false;
    bool selectionChoice = false;
    std::int32_t fromPage = 1;
    std::int32_t toPage = 65535;
    std::int32_t copies = 1;
};

class CFcsWindowManager final : public IFcsWindowManager {
public:
    static constexpr int kBarWideningStep = 20;
    static constexpr int kBarWideningAttempts = 101;
    // How long a measurement's report step waits for the user-interface thread.
    static constexpr std::int64_t kReportStepTimeoutMs = 60000;

    CFcsWindowManager(CFcsDocument& document, IFcsWindowSystem& windows);
    ~CFcsWindowManager() override;
    CFcsWindowManager(const CFcsWindowManager&) = delete;
    CFcsWindowManager& operator=(const CFcsWindowManager&) = delete;

    // ---- IFcsWindowManager ----
    // As CreateWindowOfType, failures left to the document to report.
    bool OpenWindow(CFcsDocument& document, std::int32_t kind, bool hosted,
                    bool makeVisible) override;
    // Attaches `frame` (an IFcsFrameWindow) with the correlation view.
    bool CreateViews(CFcsDocument& document, void* frame, bool flag) override;
    void ShowNewData() override;
    void RefreshCurrentView() override { RefreshActiveView(); }
    std::int32_t GetCurrentViewKind() const override { return m_type.load(); }
    std::int64_t GetStackingRank() const override;
    bool SetDisplayedDiagrams(bool countRate, bool correlation, bool countRateHistogram,
                              bool pulseDensityHistogram) override;
    // The report steps of a measurement series, called on its worker: each runs on the
    // user-interface thread in the preview, in the order called; false when it failed, there is
    // no preview or the user-interface thread did not take it in time.
    bool BeginReport() override;
    bool AddReportItem(std::int32_t index, std::int32_t repeat, std::int32_t printMode) override;
    bool EndReport(std::int32_t printMode) override;
    bool PostCommandToViews(std::uint32_t command) override;
    bool PostCommandToFirstView(std::uint32_t command) override;
    void CloseFrames() override;
    void ShowTitle(const std::string& title) override;
    bool HasUsableFrame() const override;
    FcsViewNotifier ActiveViewNotifier() override;

    // ---- the window manager's own operations ----
    // A frame for the document showing the view of `type`; reports an invalid type or document
    // (28887) and a frame that cannot be made (28709).
    bool CreateWindowOfType(std::int32_t type, CFcsDocument* document, bool hosted, bool visible);
    // From the frame's client creation: bars made and prepared, the status bar's window, the
    // first view switched to and the frame placed. False (nothing kept) on failure.
    bool AttachFrame(IFcsFrameWindow* frame, CFcsDocument* document, std::int32_t type);
    // Destroys every view's window (2 to 8, 10, 9) and forgets them; the current type stays.
    void DetachFrame();
    bool SwitchToView(std::int32_t type);
    // Shows or hides a bar; the frame grows or shrinks around the view. True when the bar has
    // the wanted visibility.
    bool ShowBar(FcsBar bar, bool show);
    std::int32_t EqualizeBarLengths();
    IFcsView* GetActiveView() const;
    IFcsView* View(std::int32_t type) const;
    void RefreshActiveView();
    // The active view's OnOperationUpdate: called directly on the user-interface thread,
    // posted from any other (the result is then 1 when a view was there to post to).
    std::int32_t NotifyActiveView(CFcsOperation* operation);
    std::int32_t SetCorrelationDiagrams(bool countRate, bool correlationCurve,
                                        bool countRateHistogram, bool pulseDensityHistogram);
    CDocuEditor* GetDocuEditor();
    FcsPrintInfo* GetPrintInfo();

    // ---- from the frame ----
    // The frame goes: the document's operations finish before the views go.
    void OnFrameDestroyed();
    void OnFrameActivated();
    // A command the frame routes: to the active view.
    void OnFrameCommand(std::uint32_t command);

    // The wait of a report step on another thread (tests shorten it).
    void SetReportStepTimeout(std::int64_t milliseconds) { m_reportStepTimeoutMs = milliseconds; }

    CFcsDocument* Document() const { return m_document; }
    IFcsFrameWindow* Frame() const { return m_frame; }
    COptionsPipe& GeneralPipe() { return m_general; }
    CFcsDataPipe& DataPipe() { return m_data; }
    std::int32_t CommonBarLength() const { return m_barLength; }
    CFcsDialogBarWithPipes* Bar(FcsBar bar) const;
    CFcsStatusBar* StatusBar() const { return m_status.get(); }
    CFcsViewSelectDialogBar* ViewSelectBar() const { return m_viewSelect.get(); }
    CFcsCorrelationDialogBar* CorrelationBar() const { return m_correlation.get(); }
    CFcsTableDialogBar* TableBar() const { return m_table.get(); }
    CFcsPrintDialogBar* PrintBar() const { return m_print.get(); }
    // The window's result table, shared by its table panes and read by the report.
    CFcsResultTable& ResultTable() { return m_resultTable; }

private:
    // What posted work and the workers' notifiers reach the manager through: null once it is
    // gone. The lock is held while a notifier calls in from a worker and while the manager goes.
    struct Lifeline {
        std::mutex lock;
        CFcsWindowManager* manager = nullptr;
    };

    bool CreateBars();
    bool OnReportPreview(const std::function<bool(IFcsView&)>& step);
    bool EnsureView(std::int32_t type);
    void AdjustFrameToView(IFcsView& view, const std::optional<FrameRect>& oldView);
    FrameRect PlacementArea(const FrameRect& frame);
    void Deliver(std::uint32_t command, bool allViews);
    bool PostToViews(std::uint32_t command, bool allViews);

    CFcsDocument& m_owner;
    IFcsWindowSystem& m_windows;
    COptionsPipe m_general;
    CFcsDataPipe m_data;
    std::int32_t m_barLength = 0;
    CFcsDocument* m_document = nullptr;
    IFcsFrameWindow* m_frame = nullptr;
    std::array<IFcsView*, 11> m_views{};
    std::unique_ptr<CFcsStatusBar> m_status;
    std::unique_ptr<CFcsViewSelectDialogBar> m_viewSelect;
    std::unique_ptr<CFcsCorrelationDialogBar> m_correlation;
    std::unique_ptr<CFcsTableDialogBar> m_table;
    std::unique_ptr<CFcsPrintDialogBar> m_print;
    CFcsResultTable m_resultTable;
    std::atomic<std::int32_t> m_type{0}; // read by the operations' workers
    bool m_firstPlacement = true;
    std::unique_ptr<CDocuEditor> m_docuEditor;
    std::unique_ptr<FcsPrintInfo> m_printInfo;
    std::shared_ptr<Lifeline> m_lifeline;
    std::atomic<std::int64_t> m_reportStepTimeoutMs{kReportStepTimeoutMs};
};

} // namespace ostra
