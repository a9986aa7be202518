// The correlation window manager.
#include <data-server/correlation/presentation/fcs_window_manager.h>

#include <data-server/core/error_code.h>
#include <data-server/core/error_report.h>
#include <data-server/core/string_table.h>
#include <data-server/correlation/jobs/fcs_operation.h>
#include <data-server/correlation/model/fcs_doc_template.h>
#include <data-server/correlation/model/fcs_document.h>
#include <data-server/printing/documentation/docu_editor.h>

#include <platform/sync/message_queue.h>

#include <algorithm>
#include <new>

namespace ostra {

namespace {

namespace E = ErrorCode;
// Each code joins an error class with the string id of its message by a bitwise or, so one word
// carries both to ReportError.
constexpr ErrorCodeWord kInvalidParameter = E::kInternal | StringId::kInvalidFcsWindowParameter;
constexpr ErrorCodeWord kCannotCreateFrame =
    E::kSystemResources | StringId::kCannotCreateViewWindow;
constexpr ErrorCodeWord kCannotBuildStatusBar =
    E::kSystemResources | StringId::kCannotBuildStatusBar;
constexpr ErrorCodeWord kCannotCreateView = E::kSystemResources | StringId::kUnableToCreateWindow;
constexpr ErrorCodeWord kCannotBuildToolbar = E::kSystemResources | StringId::kCannotBuildToolbar;

// The bars that share one length in EqualizeBarLengths and have their strips filled in CreateBars.
// The status bar is not among them: its window comes from the frame's CreateStatusBar.
constexpr std::array<FcsBar, 4> kRightBars{FcsBar::ViewSelect, FcsBar::Correlation, FcsBar::Table,
                                           FcsBar::Print};
// The order in which the views' windows go.
constexpr std::array<std::int32_t, 9> kDestroyOrder{2, 3, 4, 5, 6, 7, 8, 10, 9};

// Holds an operation by counted reference until the posted work that carries it is gone.
class OperationHold {
public:
    // A null operation is accepted and passes through as null, so the holder can be posted without
    // a check.
    explicit OperationHold(CFcsOperation* operation) : m_operation(operation) {
        if (m_operation)
            m_operation->AddRef();
    }
    ~OperationHold() {
        if (m_operation)
            m_operation->Release();
    }
    // Not copyable, since a copy would release a second time for a single AddRef. Posted work
    // therefore shares one holder through a shared_ptr, and the reference goes with the last copy
    // of that work.
    OperationHold(const OperationHold&) = delete;
    OperationHold& operator=(const OperationHold&) = delete;
    CFcsOperation* Get() const { return m_operation; }

private:
    CFcsOperation* m_operation;
};

} // namespace

CFcsWindowManager::CFcsWindowManager(CFcsDocument& document, IFcsWindowSystem& windows)
    : m_owner(document), m_windows(windows), m_lifeline(std::make_shared<Lifeline>()) {
    m_lifeline->manager = this;
    // The settings and data pipes form a chain: each bar's pipe has the manager's as its peer (see
    // CreateBars), and the manager's has the document's.
    m_general.SetPeer(&document.GetOptionsPipe());
    m_data.SetPeer(&document.GetDataPipe());
}

CFcsWindowManager::~CFcsWindowManager() {
    {
        // A worker's notifier in the middle of its call is let finish; after it none reaches
        // this manager.
        std::lock_guard guard(m_lifeline->lock);
        // Clearing the pointer is what stops the callers. A notifier from ActiveViewNotifier owns
        // the lifeline too, so dropping the manager's own reference below would not be enough.
        m_lifeline->manager = nullptr;
    }
    m_lifeline.reset();
    // DetachFrame works through m_frame, so the views go before the pointer is cleared. The frame
    // is told last, by way of the local copy.
    if (m_frame) {
        IFcsFrameWindow* frame = m_frame;
        DetachFrame();
        m_frame = nullptr;
        frame->DetachManager();
    }
}

// ---- frames ----

bool CFcsWindowManager::CreateWindowOfType(std::int32_t type, CFcsDocument* document, bool hosted,
                                           bool visible) {
    // Checked here as well as in OpenWindow so that a bad argument is reported as such, and not as
    // a frame that could not be made.
    if (!IsFcsViewKind(type) || !document) {
        (void)ReportError(kInvalidParameter);
        return false;
    }
    if (!OpenWindow(*document, type, hosted, visible)) {
        (void)ReportError(kCannotCreateFrame);
        return false;
    }
    return true;
}

bool CFcsWindowManager::OpenWindow(CFcsDocument& document, std::int32_t kind, bool hosted,
                                   bool makeVisible) {
    if (!IsFcsViewKind(kind))
        return false;
    // Set before the frame is made, so that Document() already answers for whatever the window
    // system calls during CreateFrame.
    m_document = &document;
    return m_windows.CreateFrame(*this, FcsViewType(kind), hosted, document.GetTitle(),
                                 makeVisible);
}

// The pointer must have become void* from an IFcsFrameWindow*: a static_cast from void* does not
// adjust the address, so a pointer to a class derived from it could come out wrong. The flag is
// ignored.
bool CFcsWindowManager::CreateViews(CFcsDocument& document, void* frame, bool) {
    return AttachFrame(static_cast<IFcsFrameWindow*>(frame), &document, eFcsViewCorrelation);
}

bool CFcsWindowManager::AttachFrame(IFcsFrameWindow* frame, CFcsDocument* document,
                                    std::int32_t type) {
    if (!frame || !frame->IsWindow() || !document)
        return false;
    m_document = document;
    // Shared by the failing steps. DetachFrame does nothing while there is no frame, so it can
    // also be called when the bars already failed; it has to come before m_frame is cleared
    // because it destroys the views through it.
    auto fail = [this] {
        DetachFrame();
        m_frame = nullptr;
        return false;
    };
    if (!CreateBars())
        return fail();
    // From here on DetachFrame, SwitchToView and EnsureView can work, as they all go through
    // m_frame.
    m_frame = frame;
    DetachFrame();
    if (!frame->CreateStatusBar(*m_status)) {
        (void)ReportError(kCannotBuildStatusBar);
        return fail();
    }
    if (!SwitchToView(type))
        return fail();
    return true;
}

// Makes only the bars that are missing, so attaching again reuses those from before along with
// their state. Running out of memory gives false; bars already made stay for the next attempt.
bool CFcsWindowManager::CreateBars() {
    try {
        if (!m_status)
            m_status = std::make_unique<CFcsStatusBar>();
        if (!m_viewSelect)
            m_viewSelect = std::make_unique<CFcsViewSelectDialogBar>();
        if (!m_correlation)
            m_correlation = std::make_unique<CFcsCorrelationDialogBar>();
        if (!m_table)
            m_table = std::make_unique<CFcsTableDialogBar>();
        if (!m_print)
            m_print = std::make_unique<CFcsPrintDialogBar>();
    } catch (const std::bad_alloc&) {
        return false;
    }
    // All five bars exist here, so Bar() needs no null check in this loop.
    for (int i = 0; i < kFcsBarCount; ++i) {
        CFcsDialogBarWithPipes* bar = Bar(FcsBar(i));
        bar->GeneralPipe().SetPeer(&m_general);
        bar->DataPipe().SetPeer(&m_data);
        // The target looks up m_frame at the time of the click, so a bar follows a change of frame
        // and its commands are dropped while there is none. Capturing this is enough because the
        // manager owns the bars.
        bar->SetCommandTarget([this](std::int32_t id) {
            if (m_frame)
                m_frame->PostCommand(id);
        });
    }
    const IBarResources& resources = m_windows.BarResources();
    for (FcsBar bar : kRightBars)
        if (!Bar(bar)->FillStrips(resources))
            return false;
    return true;
}

// Leaves m_frame and m_type as they are; callers that give up the frame clear m_frame afterwards.
void CFcsWindowManager::DetachFrame() {
    if (!m_frame || !m_frame->IsWindow())
        return;
    // No view may be active while the views are destroyed, so the frame lets go of it first.
    m_frame->SetActiveView(nullptr);
    for (std::int32_t type : kDestroyOrder) {
        IFcsView*& view = m_views[std::size_t(type)];
        if (view) {
            // The slot is emptied before the window is destroyed, so that code running during the
            // destruction gets null from View() and not a view that is half gone.
            IFcsView* going = view;
            view = nullptr;
            m_frame->DestroyView(*going);
        }
    }
}

// A second call finds no frame and does nothing. The operations finish while the views still
// exist, because an operation may still have an update for the active view.
void CFcsWindowManager::OnFrameDestroyed() {
    if (!m_frame)
        return;
    if (m_document)
        m_document->FinishOperations();
    DetachFrame();
    m_frame = nullptr;
}

void CFcsWindowManager::OnFrameActivated() {
    if (m_document)
        m_document->MakeCurrent();
}

void CFcsWindowManager::CloseFrames() {
    if (m_frame)
        m_frame->Close();
}

std::int64_t CFcsWindowManager::GetStackingRank() const {
    return m_frame ? m_frame->StackingRank() : -1;
}

// ---- views ----

IFcsView* CFcsWindowManager::View(std::int32_t type) const {
    // The kind check keeps an unknown type from indexing past the array and turns it into null,
    // which callers treat as no view.
    return IsFcsViewKind(type) ? m_views[std::size_t(type)] : nullptr;
}

IFcsView* CFcsWindowManager::GetActiveView() const {
    return View(m_type.load());
}

// The caller must have checked the type and the frame, as neither is tested here. A view that
// could not be made leaves its slot empty, so the next switch tries again.
bool CFcsWindowManager::EnsureView(std::int32_t type) {
    if (m_views[std::size_t(type)])
        return true;
    IFcsView* view = m_frame->CreateView(FcsViewType(type));
    if (!view) {
        (void)ReportError(kCannotCreateView);
        return false;
    }
    m_views[std::size_t(type)] = view;
    return true;
}

bool CFcsWindowManager::SwitchToView(std::int32_t type) {
    // Asking for the type already shown does nothing, not even a refresh; RefreshActiveView is the
    // call for that.
    if (type == m_type.load())
        return true;
    if (!m_frame || !m_frame->IsWindow() || !IsFcsViewKind(type))
        return false;
    // Read before m_type changes, since the active view is found through m_type. The views needed
    // are then made before anything visible changes: if one fails, the old view simply stays.
    IFcsView* old = GetActiveView();
    // The correlation view shows its report through the preview, which prints from the
    // documentation editor: both come with it, hidden.
    if (!EnsureView(type))
        return false;
    if (type == eFcsViewCorrelation &&
        (!EnsureView(eFcsViewDocumentationEditor) || !EnsureView(eFcsViewPreview)))
        return false;
    if (type == eFcsViewPreview && !EnsureView(eFcsViewDocumentationEditor))
        return false;
    IFcsView& view = *m_views[std::size_t(type)];
    std::optional<FrameRect> oldSize;
    // Measured while the old view still fills the pane; AdjustFrameToView takes it as the size to
    // keep. Without an old view it stays empty, which marks the first placement.
    if (old)
        oldSize = m_frame->ViewFullClientRect(*old);
    // The type changes first, so that GetActiveView already gives the new view to anything called
    // from here on. The new view is shown before the old one is hidden.
    m_type = type;
    m_frame->SetActiveView(&view);
    m_frame->ShowViewAsPane(view);
    if (old) {
        m_frame->HideView(*old);
        old->OnLeave();
    }
    view.OnEnter();
    // A minimized or maximized frame keeps its size. Otherwise it is sized before UpdateContents,
    // so the contents are built for the room the view ends up with.
    if (!m_frame->IsMinimizedOrMaximized())
        AdjustFrameToView(view, oldSize);
    view.UpdateContents();
    m_frame->FocusView(view);
    return true;
}

FrameRect CFcsWindowManager::PlacementArea(const FrameRect& frame) {
    return FcsPlacementArea(m_frame->PlacementSurface(), frame, m_firstPlacement);
}

// Gives the view the room it asks for. Without oldView this is the frame's first placement, where
// the stored placement applies; with it the frame only grows from where it is. A view without a
// preferred size leaves the frame alone.
void CFcsWindowManager::AdjustFrameToView(IFcsView& view, const std::optional<FrameRect>& oldView) {
    const std::optional<ControlSize> preferred = view.GetPreferredSize();
    if (!preferred)
        return;
    ControlSize wanted = *preferred;
    // The larger of both on each axis, so a switch does not ask for less room than the old view
    // had: 600 x 500 wanted after a view of 800 x 400 gives 800 x 500.
    if (oldView) {
        wanted.width = std::max(wanted.width, oldView->Width());
        wanted.height = std::max(wanted.height, oldView->Height());
    }
    // Drawing stays off through the moves below, so the steps in between are not seen.
    m_frame->SetRedraw(false);
    m_frame->RecalcLayout();
    // Measured only after the layout has run, as the bars and the status bar decide what is left
    // for the view.
    const FrameRect newView = m_frame->ViewFullClientRect(view);
    FrameRect frame =
        GrowFrameForView(m_frame->WindowRect(), oldView.value_or(newView), newView, wanted);
    const bool first = !oldView;
    if (first) {
        const CFcsDocTemplate* docTemplate = m_document ? m_document->GetTemplate() : nullptr;
        // The template's list is taken to include this document, so more than one entry means that
        // another is open as well; the stored placement is read accordingly.
        const bool others = docTemplate && docTemplate->GetDocuments().size() > 1;
        frame =
            ApplyStoredPlacement(frame, ReadFcsStoredPlacement(others, m_frame->CaptionHeight()));
    }
    // A bordered view gives one pixel less for each scroll bar: with a bar 17 high, 16 is passed
    // on.
    const std::int32_t border = m_frame->ViewHasBorder(view) ? 1 : 0;
    auto fit = [&](const FrameRect& rect) {
        return ClipFrameToArea(rect, PlacementArea(rect),
                               m_frame->HorizontalScrollBarHeight() - border,
                               m_frame->VerticalScrollBarWidth() - border);
    };
    m_frame->MoveWindow(fit(frame));
    // A window system that knows the frame's decoration (caption, status bar, bars) only once
    // the frame has its new size leaves the view short of what it wanted: the frame grows once
    // more by what is missing.
    m_frame->RecalcLayout();
    const FrameRect placed = m_frame->ViewFullClientRect(view);
    if (placed.Width() < wanted.width || placed.Height() < wanted.height) {
        // An axis that already has enough keeps its size: 800 x 480 wanted and 780 x 500 placed
        // asks for 800 x 500, so only the width grows.
        const ControlSize missing{std::max(wanted.width, placed.Width()),
                                  std::max(wanted.height, placed.Height())};
        m_frame->MoveWindow(fit(GrowFrameForView(m_frame->WindowRect(), placed, placed, missing)));
    }
    m_frame->SetRedraw(true);
    // Stored after the last move, so it is the centre of the frame as it really stands, and only
    // for the first placement.
    if (first)
        StoreFcsOpenedCentre(m_frame->WindowRect().Centre());
}

void CFcsWindowManager::ShowNewData() {
    // The data that comes in is what the person waits for: the frame comes to the front.
    if (m_frame)
        m_frame->BringToTop();
    // A failed switch is not fatal: a correlation view made earlier still gets the data below, and
    // without one the call ends quietly.
    if (m_type.load() != eFcsViewCorrelation)
        (void)SwitchToView(eFcsViewCorrelation);
    if (IFcsView* view = View(eFcsViewCorrelation))
        view->OnNewData();
}

void CFcsWindowManager::RefreshActiveView() {
    if (IFcsView* view = GetActiveView())
        view->EnterAndUpdate();
}

// On the user-interface thread the result is the view's own answer. From a worker, 1 only says
// that the update was posted; the view may be another one, or gone, by the time it arrives.
std::int32_t CFcsWindowManager::NotifyActiveView(CFcsOperation* operation) {
    if (platform::uiQueue().isOwnerThread()) {
        IFcsView* view = GetActiveView();
        return view ? view->OnOperationUpdate(operation) : 0;
    }
    // Only the atomic type is read here. m_views belongs to the user-interface thread and is
    // looked at in the posted work.
    if (!IsFcsViewKind(m_type.load()))
        return 0;
    auto hold = std::make_shared<OperationHold>(operation);
    // The weak reference lets the manager go while work is still queued. The holder keeps the
    // operation alive until that work is dropped, even when it returns early.
    platform::uiQueue().post([life = std::weak_ptr<Lifeline>(m_lifeline), hold] {
        // A notifier held by a handed-on operation keeps the lifeline after the manager went.
        const auto alive = life.lock();
        if (!alive || !alive->manager)
            return;
        if (IFcsView* view = alive->manager->GetActiveView())
            (void)view->OnOperationUpdate(hold->Get());
    });
    return 1;
}

FcsViewNotifier CFcsWindowManager::ActiveViewNotifier() {
    // The notifier may outlive the manager, so it holds the lifeline and not the manager. The lock
    // covers the whole call, which keeps the destructor from going on while NotifyActiveView still
    // uses the members.
    return [life = m_lifeline](CFcsOperation* operation) {
        std::lock_guard guard(life->lock);
        if (life->manager)
            (void)life->manager->NotifyActiveView(operation);
    };
}

bool CFcsWindowManager::HasUsableFrame() const {
    return m_frame && m_frame->IsWindow() && !m_frame->IsMinimized();
}

std::int32_t CFcsWindowManager::SetCorrelationDiagrams(bool countRate, bool correlationCurve,
                                                       bool countRateHistogram,
                                                       bool pulseDensityHistogram) {
    IFcsView* view = View(eFcsViewCorrelation);
    if (!view ||
        !view->SetDiagrams(countRate, correlationCurve, countRateHistogram, pulseDensityHistogram))
        return 0;
    // More diagrams want more room: the frame grows for them, as for a view switch.
    if (m_frame && m_type.load() == eFcsViewCorrelation && !m_frame->IsMinimizedOrMaximized())
        AdjustFrameToView(*view, m_frame->ViewFullClientRect(*view));
    return 1;
}

bool CFcsWindowManager::SetDisplayedDiagrams(bool countRate, bool correlation,
                                             bool countRateHistogram, bool pulseDensityHistogram) {
    return SetCorrelationDiagrams(countRate, correlation, countRateHistogram,
                                  pulseDensityHistogram) != 0;
}

// Runs one report step on the preview and gives its result. On the user-interface thread it runs
// at once; from another thread it goes through the queue, and a missing preview, a manager that is
// gone or a wait that ran out all give false.
bool CFcsWindowManager::OnReportPreview(const std::function<bool(IFcsView&)>& step) {
    if (platform::uiQueue().isOwnerThread()) {
        IFcsView* preview = View(eFcsViewPreview);
        return preview && step(*preview);
    }
    // The report lives on the user-interface thread: the step runs there, after the steps
    // handed over before it, and never beside an interactive rebuild.
    bool result = false;
    const platform::Status status = platform::uiQueue().invoke(
        [life = std::weak_ptr<Lifeline>(m_lifeline), &step, &result] {
            const auto alive = life.lock();
            if (!alive || !alive->manager)
                return;
            IFcsView* preview = alive->manager->View(eFcsViewPreview);
            result = preview && step(*preview);
        },
        m_reportStepTimeoutMs.load());
    return status.ok() && result;
}

bool CFcsWindowManager::BeginReport() {
    return OnReportPreview([](IFcsView& preview) { return preview.BeginReport(); });
}

bool CFcsWindowManager::AddReportItem(std::int32_t index, std::int32_t repeat,
                                      std::int32_t printMode) {
    return OnReportPreview(
        [&](IFcsView& preview) { return preview.AddReportEntry(index, repeat, printMode); });
}

bool CFcsWindowManager::EndReport(std::int32_t printMode) {
    return OnReportPreview([&](IFcsView& preview) { return preview.FinishReport(printMode); });
}

// Made on first use and owned by the manager, so callers must not delete it. Null means that no
// document is set or that memory ran out; in the second case the next call tries again.
CDocuEditor* CFcsWindowManager::GetDocuEditor() {
    if (!m_document)
        return nullptr;
    if (!m_docuEditor)
        m_docuEditor.reset(new (std::nothrow) CDocuEditor());
    return m_docuEditor.get();
}

FcsPrintInfo* CFcsWindowManager::GetPrintInfo() {
    if (!m_document)
        return nullptr;
    if (!m_printInfo)
        m_printInfo.reset(new (std::nothrow) FcsPrintInfo());
    return m_printInfo.get();
}

// ---- commands ----

void CFcsWindowManager::OnFrameCommand(std::uint32_t command) {
    // The view and the document both get the command, whether or not the view acted on it. The
    // view comes first.
    if (IFcsView* view = GetActiveView())
        view->OnCommand(command);
    // Then the document, as a frame routes what its view leaves (closing the window).
    if (m_document)
        m_document->OnCommand(command);
}

bool CFcsWindowManager::PostCommandToViews(std::uint32_t command) {
    return PostToViews(command, true);
}

bool CFcsWindowManager::PostCommandToFirstView(std::uint32_t command) {
    return PostToViews(command, false);
}

// Only queues the command, so true means posted and not carried out. Once the manager is gone the
// queued work does nothing.
bool CFcsWindowManager::PostToViews(std::uint32_t command, bool allViews) {
    platform::uiQueue().post([life = std::weak_ptr<Lifeline>(m_lifeline), command, allViews] {
        if (const auto alive = life.lock(); alive && alive->manager)
            alive->manager->Deliver(command, allViews);
    });
    return true;
}

void CFcsWindowManager::Deliver(std::uint32_t command, bool allViews) {
    if (allViews) {
        // Goes through the views in the order of their types, hidden ones included.
        for (IFcsView* view : m_views)
            if (view)
                view->OnCommand(command);
    } else if (IFcsView* view = GetActiveView()) {
        view->OnCommand(command);
    }
    // What the views do not act on reaches the document, as its views route it there (the
    // title's update shows the title in the frame).
    m_owner.OnCommand(command);
}

void CFcsWindowManager::ShowTitle(const std::string& title) {
    if (m_frame)
        m_frame->SetTitle(title);
}

// ---- bars ----

CFcsDialogBarWithPipes* CFcsWindowManager::Bar(FcsBar bar) const {
    switch (bar) {
    case FcsBar::Status:
        return m_status.get();
    case FcsBar::ViewSelect:
        return m_viewSelect.get();
    case FcsBar::Correlation:
        return m_correlation.get();
    case FcsBar::Table:
        return m_table.get();
    case FcsBar::Print:
        return m_print.get();
    }
    return nullptr;
}

// The tallest bar sets the length: layout heights of 310 and 280 give 310 for both. Only bars with
// a window are measured, but every bar made gets the length. The caller must have checked m_frame
// and keeps the result in m_barLength.
std::int32_t CFcsWindowManager::EqualizeBarLengths() {
    std::int32_t length = 0;
    for (FcsBar bar : kRightBars)
        if (Bar(bar) && m_frame->IsBarWindow(bar))
            length = std::max(length, m_frame->BarLayoutHeight(bar));
    for (FcsBar bar : kRightBars)
        if (Bar(bar))
            m_frame->SetBarLength(bar, length);
    return length;
}

bool CFcsWindowManager::ShowBar(FcsBar bar, bool show) {
    CFcsDialogBarWithPipes* state = Bar(bar);
    if (!m_frame || !state)
        return false;
    // A bar's window is made the first time it is shown. Hiding a bar that has none makes nothing
    // and ends in the false below.
    if (show && bar != FcsBar::Status && !m_frame->IsBarWindow(bar)) {
        if (!m_frame->IsWindow() || !m_frame->CreateBarWindow(bar, *state)) {
            (void)ReportError(kCannotBuildToolbar);
            return false;
        }
    }
    if (!m_frame->IsBarWindow(bar))
        return false;
    // Nothing to change, so the frame is neither laid out nor moved.
    if (m_frame->IsBarVisible(bar) == show)
        return true;
    if (const std::int32_t length = EqualizeBarLengths(); length != m_barLength) {
        m_barLength = length;
        m_frame->InvalidateAll();
    }
    // Noted before the bar changes, for a window system that lays the frame out at once.
    const FrameRect paneBefore = m_frame->PaneRect();
    m_frame->ShowBarWindow(bar, show);
    // Such a frame must keep its size, so the bar takes its room from the pane.
    if (m_frame->IsMinimizedOrMaximized()) {
        m_frame->RecalcLayout();
        return true;
    }
    m_frame->SetRedraw(false);
    m_frame->RecalcLayout();
    auto paneEmpty = [this] {
        const FrameRect pane = m_frame->PaneRect();
        return pane.Width() <= 0 || pane.Height() <= 0;
    };
    // A new bar can use up the whole pane, so the frame is widened in steps of 20 until the pane
    // has an area again. The limit of 101 steps, 2020 pixels in all, ends the loop when width does
    // not help.
    for (int attempt = 0; attempt < kBarWideningAttempts && paneEmpty(); ++attempt) {
        FrameRect wider = m_frame->WindowRect();
        wider.right += kBarWideningStep;
        m_frame->MoveWindow(wider);
        m_frame->RecalcLayout();
    }
    // The frame is fitted around the pane's earlier rectangle first and moved into the area
    // afterwards, so the area has the last word on the position.
    FrameRect frame = KeepPaneInPlace(m_frame->WindowRect(), paneBefore, m_frame->PaneRect());
    frame = ShiftIntoArea(frame, PlacementArea(frame));
    m_frame->SetRedraw(true);
    m_frame->MoveWindow(frame);
    return true;
}

} // namespace ostra
