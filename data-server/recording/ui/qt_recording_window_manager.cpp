// The recording window manager with frames and views.
#include <data-server/recording/ui/qt_recording_window_manager.h>

#include <data-server/core/error_report.h>
#include <data-server/core/string_table.h>
#include <data-server/core/worker_thread.h>
#include <data-server/display/render/painter_channel_colors.h>
#include <data-server/graphics/volume/ui/render_define_dialog_window.h>
#include <data-server/graphics/volume/ui/render_series_dialog_window.h>
#include <data-server/graphics/volume/ui/render_threshold_dialog_window.h>
#include <data-server/panels/bars/ui/dialog_bar_with_pipes_window.h>
#include <data-server/panels/bars/ui/overlay_text_dialog_runner.h>
#include <data-server/panels/bars/ui/right_bar_dock.h>
#include <data-server/panels/dialogs/ui/animate_dialog_window.h>
#include <data-server/panels/dialogs/ui/lut_editor_dialog_window.h>
#include <data-server/panels/dialogs/ui/palette_editor_dialog_window.h>
#include <data-server/panels/dialogs/ui/render_properties_dialog_window.h>
#include <data-server/panels/dialogs/ui/topography_threshold_dialog_window.h>
#include <data-server/recording/animation_thread.h>
#include <data-server/recording/display_mode_switch.h>
#include <data-server/recording/document_session.h>
#include <data-server/recording/frame_centre_store.h>
#include <data-server/recording/frame_placement.h>
#include <data-server/recording/recording_document.h>
#include <data-server/recording/scan_progress_routing.h>
#include <data-server/recording/ui/frame_rect_qt.h>
#include <data-server/recording/ui/gallery_subset_flow.h>
#include <data-server/recording/ui/recording_window_host.h>
#include <data-server/recording/ui/view_bar_states.h>
#include <data-server/views/extraction_mask.h>
#include <data-server/views/roi_pixel_store.h>
#include <data-server/views/ui/recording_view.h>
#include <data-server/views/ui/recording_view_factory.h>
#include <data-server/views/ui/recording_view_status_bar.h>
#include <data-server/views/ui/recording_view_status_dialog_bar.h>

#include <platform/ui/queued_call.h>

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QStackedWidget>
#include <QStyle>
#include <QTimer>

#include <algorithm>
#include <optional>

namespace ostra {

namespace {

constexpr ErrorCodeWord kUnableToCreateWindow = 0x1400706B;
constexpr ErrorCodeWord kInvalidImageWindowParameter = 0x120070B8;
constexpr ErrorCodeWord kUnableToStartAnimation = 0x13107020;
constexpr ErrorCodeWord kCannotBuildToolbar =
    ErrorCode::kBoxOk | ErrorCode::kSystemResources | StringId::kCannotBuildToolbar;
constexpr std::int64_t kAnimationStopMs = 1000;
constexpr std::int32_t kImageWindowDisplaySwitched = 205; // client event

// Window types. A type is also the index of its view in m_views, so kLastType bounds the lookups
// there.
constexpr std::int32_t kXy = 2;
constexpr std::int32_t kSplit = 9;
constexpr std::int32_t kLineScanXy = 21;
constexpr std::int32_t kPrintPreview = 22;
constexpr std::int32_t kLastType = 25;
// Step and limit for widening a frame whose view has been squeezed to nothing: at most 100 steps
// of 20 pixels, 2000 pixels in all.
constexpr int kBarLayoutWidening = 20;
constexpr int kBarLayoutAttempts = 100;

// Window types that are shown only inside another window's frame.
bool HasFrameOfItsOwn(std::int32_t type) {
    // Types 2 to 25 pass except 16, 17, 19 and 22. Type 9 can therefore open a frame, while type
    // 19 can only be switched to once a frame exists.
    return type >= kXy && type <= kLastType && type != 16 && type != 17 && type != 19 &&
           type != kPrintPreview;
}

} // namespace

// The feed is shared with the animation thread, so it can outlive the manager; its reader and sink
// capture `this` and have to be cleared before the manager goes. The reader takes the values
// directly, under the dialog's lock, while the sink only posts the slice index to the
// user-interface thread.
CRecordingWindowManager::CRecordingWindowManager(IRecordingWindowHost& host)
    : m_host(host), m_uiContext(std::make_unique<QObject>()),
      m_animationFeed(std::make_shared<CAnimationFeed>()) {
    m_painter.SetContainerOverlaySource(this);
    m_animationFeed->SetReader([this] { return ReadAnimateValues(); });
    // The animation thread posts each frame; the views are touched here.
    m_animationFeed->SetSink([this, context = m_uiContext.get()](std::int32_t index) {
        platform::postQueued(context, [this, index] { OnAnimationFrame(index); });
    });
}

// The order matters: the feed loses its callbacks before the thread is asked to stop, the timer
// goes before its source is cleared, and the frame is deleted while the members its windows use
// still exist. The last ReleaseAll covers a manager that has no frame; after a frame's destruction
// it has nothing left to delete.
CRecordingWindowManager::~CRecordingWindowManager() {
    // A thread that does not stop in time keeps the feed, whose reader and sink are gone by then.
    m_animationFeed->SetReader({});
    m_animationFeed->SetSink({});
    StopAnimationThread();
    m_liveTimer.reset();
    m_liveSource.SetSource(nullptr);
    if (m_frame)
        delete m_frame->Outer(); // its destruction releases every window
    ReleaseAll();
}

bool CRecordingWindowManager::HasUsableFrame() const {
    return m_frame && !m_frame->Outer()->isMinimized();
}

// The first call builds the frame with the view in it; later calls switch the view inside the
// existing frame. With `visible` false an existing frame keeps its present visibility. The
// document is taken over even when the call then fails.
bool CRecordingWindowManager::ShowWindowOfType(CRecordingDocument& document, std::int32_t type,
                                               std::int32_t, bool visible) {
    m_document = &document;
    if (!m_frame)
        return CreateWindowOfType(type, visible);
    if (!SwitchToWindowType(type, true, false))
        return false;
    if (visible)
        m_frame->Outer()->show();
    return true;
}

bool CRecordingWindowManager::CreateWindowOfType(std::int32_t type, bool visible) {
    // Checked before any frame is built, so an unsuitable type leaves no window to take back.
    if (!HasFrameOfItsOwn(type)) {
        ReportError(kInvalidImageWindowParameter);
        return false;
    }
    // The host decides the kind of frame: a host window gives a separate top-level frame parented
    // to it, an MDI area gives a subwindow, and with neither the child-window class stands alone.
    // Deletion on close is set on the outermost widget, which for an MDI child is the subwindow Qt
    // wraps around it.
    CRecordingFrame* frame = nullptr;
    if (QWidget* host = m_host.HostWindow()) {
        frame = new CRecordingVbFrameWindow(*this);
        frame->setParent(host, Qt::Window);
        frame->setAttribute(Qt::WA_DeleteOnClose);
    } else if (QMdiArea* area = m_host.MdiArea()) {
        frame = new CRecordingMdiChildWindow(*this);
        QMdiSubWindow* sub = area->addSubWindow(frame);
        sub->setAttribute(Qt::WA_DeleteOnClose);
    } else {
        frame = new CRecordingMdiChildWindow(*this);
        frame->setAttribute(Qt::WA_DeleteOnClose);
    }
    frame->setWindowTitle(QString::fromStdString(m_document->GetTitle()));
    // m_frame has to be set before the first switch, because views are created in its stack and
    // bars dock in it. ReleaseAll then clears what an earlier frame left, above all m_type: a
    // leftover 2 would make the switch to type 2 below return at once, with no view in the new
    // frame.
    m_frame = frame;
    m_firstView = true;
    ReleaseAll();
    if (!CreateDialogBars()) {
        // No window is left behind: the frame goes with what it holds.
        m_frame = nullptr;
        delete frame->Outer();
        ReportError(kUnableToCreateWindow);
        return false;
    }
    // The frame owns its status line, which draws the views' status state.
    frame->setStatusBar(new CRecordingViewStatusBar(m_barStates->status, frame));
    if (visible)
        frame->Outer()->show();
    if (!SwitchToWindowType(type, true, false)) {
        delete frame->Outer();
        return false;
    }
    return true;
}

// Builds the states of the bars and dialogs once and connects them to the manager's pipes. The set
// is held in a local until it is complete, so a failed allocation or a strip that cannot be filled
// leaves m_barStates null and a later call starts afresh. Once made, the set survives ReleaseAll
// and serves the next frame, which is why a second call returns at once.
bool CRecordingWindowManager::CreateDialogBars() {
    if (m_barStates)
        return true;
    std::unique_ptr<ViewBarStates> made;
    try {
        made = std::make_unique<ViewBarStates>();
    } catch (const std::bad_alloc&) {
        return false;
    }
    ViewBarStates& bars = *made;
    for (std::size_t i = 0; i < kRecordingDialogBarCount; ++i) {
        const auto kind = static_cast<RecordingDialogBar>(i);
        CDialogBarWithPipes* bar = bars.Bar(kind);
        // A kind without a state object is skipped; BarState later returns null for it.
        if (!bar)
            continue;
        bar->OptionsPipe().SetPeer(&m_pipes.options);
        if (UsesImageData(kind))
            bar->ImagePipe().SetPeer(&m_pipes.image);
        if (UsesChannelColours(kind))
            bar->ChannelColorPipe().SetPeer(&m_pipes.channelColor);
        // The target looks m_frame up when a command comes, not now: the states outlive a frame,
        // and a command that arrives between two frames is dropped.
        bar->SetCommandTarget([this](std::int32_t id) {
            if (m_frame)
                m_frame->PostCommand(id);
        });
        if (!bar->FillStrips(ProgramBarResources()))
            return false;
        // A bar with a window of its own starts as its table says; on the plain panels every
        // button can be used until the views decide what is possible.
        if (HasWindowOfItsOwn(kind))
            continue;
        // Entries with command id 0 are passed over, as they have no command to enable.
        for (int s = 0; s < bar->StripCount(); ++s) {
            ToolbarStripModel& strip = bar->Strip(s);
            for (int b = 0; b < strip.Count(); ++b)
                if (strip.At(b).commandId != 0)
                    (void)strip.EnableButton(strip.At(b).commandId, true);
        }
    }
    for (std::size_t i = 0; i < kRecordingDisplayDialogCount; ++i)
        bars.Dialog(static_cast<RecordingDisplayDialog>(i))
            ->SetCommandTarget([this](std::int32_t id) {
                if (m_frame)
                    m_frame->PostCommand(id);
            });
    // The overlay bar's text dialog opens beside the frame; its notices keep their codes.
    bars.overlay.SetNotificationTarget([this](std::int32_t id, std::int32_t notification) {
        if (m_frame)
            m_frame->PostCommand(id, notification);
    });
    bars.overlay.SetTextDialogFactory(
        [this, &overlay = bars.overlay] { return MakeOverlayTextDialog(overlay, m_frame); });
    // The lookup-table editor edits the document's channel display table, the palette editor
    // its palette table.
    bars.lutEditor.ImagePipe().SetPeer(&m_pipes.image);
    bars.paletteEditor.ImagePipe().SetPeer(&m_pipes.image);
    // The 3-D window's render dialogs name and colour the recording's channels.
    bars.renderDefine.ImagePipe().SetPeer(&m_pipes.image);
    bars.renderThreshold.ImagePipe().SetPeer(&m_pipes.image);
    // The scan-information bar reads the document's image and the session's options.
    bars.readout->ContainerPipe().SetPeer(&m_pipes.image);
    bars.readout->CommandPipe().SetPeer(&m_pipes.options);
    // The buttons start in the state the options report, so the bars agree with the options before
    // the first click.
    COptionsPipe& options = m_pipes.options;
    bars.select.SetChannelsCheck(options.GetShowChannelsToolbar());
    bars.select.SetZoomCheck(options.GetShowZoomToolbar());
    bars.select.SetSliceCheck(options.GetShowSliceToolbar());
    bars.select.SetOverlayCheck(options.GetShowOverlayToolbar());
    bars.display.SetInfoCheck(options.GetStatusDisplayInImageWindow());
    // While Crop is down the view shown then keeps the crop frame.
    bars.select.SetCheckListener([this](std::int32_t id, bool down) {
        if (id == DialogBarButton::kCrop)
            m_cropView = down ? GetActiveWindow() : nullptr;
    });
    m_barStates = std::move(made);
    m_refs = m_barStates->References();
    // From here on ReadAnimateValues finds a dialog; until then it returns nullopt and nothing can
    // play.
    m_animateDialog = &m_barStates->animate;
    return true;
}

CDialogBarWithPipes* CRecordingWindowManager::BarState(RecordingDialogBar bar) const {
    return m_barStates ? m_barStates->Bar(bar) : nullptr;
}

// Only the readout and channel bars bring a ready-made content widget. It belongs to the bar
// states, so ReleaseAll takes it out of its panel before deleting the panel.
QWidget* CRecordingWindowManager::BarContent(RecordingDialogBar bar) const {
    if (!m_barStates)
        return nullptr;
    if (bar == RecordingDialogBar::Readout)
        return m_barStates->readout.get();
    if (bar == RecordingDialogBar::Channels)
        return m_barStates->channelControl.get();
    return nullptr;
}

bool CRecordingWindowManager::ReadoutHasTable() const {
    return m_barStates && m_barStates->readout && m_barStates->readout->HasTable();
}

// Makes the view, stores it under its type and connects its pipes before its first update, so
// OnInitialUpdate can already use them and View(type) already finds it. Types below 2 or above 25
// give null, which also keeps the index into m_views in range. m_frame is used without a test here
// because both callers have made one. Reporting a failure is left to them too.
CRecordingView* CRecordingWindowManager::CreateView(std::int32_t type) {
    if (type < kXy || type > kLastType)
        return nullptr;
    // A print preview is built on the view it previews.
    if (type == kPrintPreview && !GetActiveWindow())
        return nullptr;
    CRecordingView* view = CRecordingViewFactory::Instance().Create(type, *this, &m_frame->Views());
    if (!view)
        return nullptr;
    m_frame->Views().addWidget(view);
    m_views[static_cast<std::size_t>(type)] = view;
    // The view's pipes lead up to the manager's.
    CRecordingViewPipes& pipes = view->Pipes();
    pipes.roi.SetPeer(&m_pipes.roi);
    pipes.fcsPosition.SetPeer(&m_pipes.fcsPosition);
    pipes.lineScan.SetPeer(&m_pipes.lineScan);
    pipes.rangeSelection.SetPeer(&m_pipes.rangeSelection);
    pipes.lineSelection.SetPeer(&m_pipes.lineSelection);
    pipes.crop.SetPeer(&m_pipes.crop);
    pipes.scanRegion.SetPeer(&m_pipes.scanRegion);
    pipes.event.SetPeer(&m_pipes.event);
    view->OnInitialUpdate();
    OfferGallerySubset(*this, *view);
    return view;
}

// Makes a view without switching to it: the current type and the bars stay as they are. An
// existing view is returned at once. Without a frame the answer is null and no error is reported.
CRecordingView* CRecordingWindowManager::ViewMadeOnDemand(std::int32_t type) {
    if (CRecordingView* view = View(type))
        return view;
    if (!m_frame)
        return nullptr;
    CRecordingView* view = CreateView(type);
    if (!view)
        ReportError(kUnableToCreateWindow);
    return view;
}

// Brings up the view of a type, creating it on first use. Type 1 stands for the current type, so 1
// while type 2 is shown returns true with nothing done. In a frame that shows nothing yet the
// current type is 0; 1 then becomes 0, which CreateView refuses, and the call reports an error and
// returns false. `place` also fits the frame to the view, and `keepFocus` leaves the keyboard
// focus where it is.
bool CRecordingWindowManager::SwitchToWindowType(std::int32_t type, bool place, bool keepFocus) {
    const std::int32_t current = m_type.load();
    if (type == 1)
        type = current;
    if (type == current && current != 0)
        return true;
    if (!m_frame)
        return false;
    // Taken before m_type changes, since GetActiveWindow looks the view up by it.
    CRecordingView* old = GetActiveWindow();
    CRecordingView* view = View(type);
    if (!view)
        view = CreateView(type);
    if (!view) {
        // The old view stays shown and active.
        ReportError(kUnableToCreateWindow);
        return false;
    }
    m_frame->Views().setCurrentWidget(view);
    m_frame->SetActiveView(view, false);
    if (!keepFocus)
        view->setFocus();
    // Set before the bar and activation calls, so whatever they ask through GetActiveWindow is
    // answered with the new view.
    m_type = type;
    // The hidden view takes its bars away, the shown one brings its own.
    if (old)
        old->HideDisplayBars();
    view->ShowDisplayBars();
    if (old)
        old->OnActivated(false);
    view->OnActivated(true);
    // The frame is placed after the bars have changed, because their width and height go into its
    // size.
    if (place)
        PlaceFrame(*view);
    view->OnSwitchComplete();
    (void)m_pipes.event.FireEventLong(kImageWindowDisplaySwitched, 0);
    return true;
}

// Makes pending layouts run now, the outer widget's first and then the frame's. Callers read sizes
// directly afterwards, and a layout still waiting in the event queue would give them the old ones.
void CRecordingWindowManager::LayOutFrame() {
    QWidget* outer = m_frame->Outer();
    if (outer->layout())
        outer->layout()->activate();
    if (m_frame->layout())
        m_frame->layout()->activate();
}

// Picks the rectangle the frame has to fit in. Tiles are computed with the desktop's corner at
// 0,0, so the frame is shifted into that system and the tile shifted back: with a desktop that
// starts at x = -1920, a frame at -1800 is looked up at 120. Without a screen the frame's own
// rectangle serves as the area; without a tile the whole available desktop does.
QRect CRecordingWindowManager::PlacementArea(const QRect& frame) {
    QWidget* outer = m_frame->Outer();
    // An MDI child stays inside the MDI area; a top-level frame inside a screen tile.
    if (QMdiArea* area = m_host.MdiArea(); area && outer != m_frame.data())
        return area->viewport()->rect();
    QScreen* screen = outer->screen() ? outer->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return frame;
    const QRect desktop = screen->virtualGeometry();
    const auto tiles = ScreenTiles(desktop.width(), desktop.height(), screen->geometry().width(),
                                   screen->geometry().height());
    const auto tile = PlacementTile(tiles, m_firstTilePlacement,
                                    ToFrameRect(frame.translated(-desktop.topLeft())));
    if (!tile)
        return screen->availableVirtualGeometry();
    // Cleared only after a tile was found, so the first-placement rule applies to one successful
    // lookup; the second pass of PlaceFrame then runs without it.
    m_firstTilePlacement = false;
    return ToQRect(*tile).translated(desktop.topLeft());
}

// m_placing is true only during the manager's own setGeometry, so a move or resize event delivered
// inside that call can be told from one the user caused.
void CRecordingWindowManager::SetFrameGeometry(const QRect& geometry) {
    m_placing = true;
    m_frame->Outer()->setGeometry(geometry);
    m_placing = false;
}

// Sizes the frame so that the view gets its preferred size, then clips it to the placement area. A
// minimised or maximised frame is left alone and keeps m_firstView, so its first placement is
// still to come. Only the first placement uses a stored centre, and it stores the centre it ended
// up with. Later ones start from the frame's present top-left corner.
void CRecordingWindowManager::PlaceFrame(CRecordingView& view) {
    QWidget* outer = m_frame->Outer();
    if (outer->isMinimized() || outer->isMaximized())
        return;
    const bool firstView = m_firstView;
    std::optional<FramePoint> centre;
    if (firstView && m_document) {
        const int caption = outer->style()->pixelMetric(QStyle::PM_TitleBarHeight);
        centre = StoredFrameCentre(m_host.OtherRecordingDocumentsOpen(*m_document), caption);
    }
    const int scrollBar = outer->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // The frame's borders, caption and panels are known only once it is laid out at some
    // size: the second pass corrects the first.
    for (int pass = 0; pass < 2; ++pass) {
        LayOutFrame();
        // Decoration is what surrounds the view inside the outer widget. With an outer size of 860
        // x 700 and a view of 800 x 600 it is 60 x 100, so a view that wants 512 x 512 gets a
        // frame of 572 x 612 before clipping, provided no visible bar is taller than 512.
        const QSize decoration = outer->size() - m_frame->Views().size();
        // The bars stand beside the view, as high as it is: a view that asks for less height
        // than their buttons take (the histogram of one channel) gets theirs, so none is cut.
        QSize wanted = view.PreferredSize();
        wanted.setHeight(std::max(wanted.height(), TallestVisibleBar()));
        QRect frame(outer->geometry().topLeft(), wanted + decoration);
        if (centre)
            frame = ToQRect(CentredOn(ToFrameRect(frame), *centre));
        frame = ToQRect(ClipFrameToArea(ToFrameRect(frame), ToFrameRect(PlacementArea(frame)),
                                        scrollBar, scrollBar));
        SetFrameGeometry(frame);
    }
    m_firstView = false;
    if (firstView)
        StoreOpenedFrameCentre(ToFrameRect(outer->geometry()).Centre());
}

// The rule is given the type now shown. If it answers with that same type, the switch returns true
// without placing the frame again.
bool CRecordingWindowManager::Ensure(EnsuredWindow which, bool severalChannels, bool volume) {
    const std::int32_t type = EnsuredWindowType(which, m_type.load(), severalChannels, volume);
    return SwitchToWindowType(type, true, false);
}

bool CRecordingWindowManager::EnsureLineScanTimeWindow() {
    return Ensure(EnsuredWindow::LineScanTime);
}
bool CRecordingWindowManager::EnsureLineScanWindow() {
    return Ensure(EnsuredWindow::LineScan);
}
bool CRecordingWindowManager::EnsureLineScanXyWindow() {
    return Ensure(EnsuredWindow::LineScanXy);
}
bool CRecordingWindowManager::EnsureImageWindow(bool severalChannels, bool volume) {
    return Ensure(EnsuredWindow::Image, severalChannels, volume);
}
bool CRecordingWindowManager::EnsureSelectLineWindow() {
    return Ensure(EnsuredWindow::SelectLine);
}
bool CRecordingWindowManager::EnsureSelectRangeWindow() {
    return Ensure(EnsuredWindow::SelectRange);
}
bool CRecordingWindowManager::EnsureScanMeanOfRoiWindow() {
    return Ensure(EnsuredWindow::ScanMeanOfRoi);
}
bool CRecordingWindowManager::EnsureLineScanOnlyWindow() {
    return Ensure(EnsuredWindow::LineScanOnly);
}

// The work runs later, so it has to capture by value what it needs and look up the frame and the
// views again when it runs; either may have changed or gone in between.
void CRecordingWindowManager::PostToUi(std::function<void()> work) {
    platform::postQueued(m_uiContext.get(), std::move(work));
}

// The title is copied into the posted call, because the caller's string need not exist any more
// when it runs.
void CRecordingWindowManager::OnTitleChanged(const std::string& title) {
    PostToUi([this, title] {
        if (m_frame)
            m_frame->setWindowTitle(QString::fromStdString(title));
    });
}

void CRecordingWindowManager::OnScanProgress(const void* scanJob) {
    // Called on the scan monitor: only the current type is read here; the views are touched
    // on the user-interface thread, which checks the type again when the work arrives.
    switch (ScanProgressRouteFor(m_type.load())) {
    case ScanProgressRoute::Ignore:
        return;
    case ScanProgressRoute::SwitchToXy:
        // The scan's final notice (no job) comes after its end: the window the user chose by
        // then stays.
        if (!scanJob)
            return;
        // The switch neither moves the frame nor takes the keyboard focus from where the user is
        // working.
        PostToUi([this] {
            if (ScanProgressRouteFor(m_type.load()) == ScanProgressRoute::SwitchToXy)
                (void)SwitchToWindowType(kXy, false, true);
        });
        return;
    case ScanProgressRoute::ToView: {
        // The job may end, leave the document's list and be freed before the posted call runs:
        // the call holds its own reference to it.
        platform::ComPtr<CSharedObjectThread> job(
            const_cast<CSharedObjectThread*>(static_cast<const CSharedObjectThread*>(scanJob)));
        PostToUi([this, job] {
            // The view active at this moment gets the notice, which need not be the one that was
            // shown when it was sent. A null job is passed on as null.
            CRecordingView* view = GetActiveWindow();
            if (view && ScanProgressRouteFor(m_type.load()) == ScanProgressRoute::ToView)
                view->OnScanProgress(job.get());
        });
        return;
    }
    }
}

platform::ComPtr<CVectorOverlayModel>
CRecordingWindowManager::GetContainerOverlay(CImageContainer& container, ContainerOverlay which) {
    return platform::ComPtr<CVectorOverlayModel>(
        container.FindVectorOverlay(static_cast<std::int32_t>(which)));
}

// RenderAgain asks for a new picture, unlike the plain update in SetHotSpot, which paints the kept
// one. Types that RepaintsOnRedraw leaves out are not touched.
void CRecordingWindowManager::RedrawActiveWindow() {
    if (!RepaintsOnRedraw(m_type.load()))
        return;
    if (CRecordingView* view = GetActiveWindow())
        view->RenderAgain();
}

// Null stops the timer but keeps it, so its timeout is connected once however often sources come
// and go. The source is set before the timer starts, so the first poll already sees it.
void CRecordingWindowManager::SetLiveSource(CProgressThread* source) {
    // A camera delivers some tens of frames a second; the look at its counter costs nothing.
    constexpr int kLiveSourcePollMs = 10;
    m_liveSource.SetSource(source);
    if (!source) {
        if (m_liveTimer)
            m_liveTimer->stop();
        return;
    }
    if (!m_liveTimer) {
        m_liveTimer = std::make_unique<QTimer>();
        m_liveTimer->setInterval(kLiveSourcePollMs);
        QObject::connect(m_liveTimer.get(), &QTimer::timeout, m_uiContext.get(),
                         [this] { FollowLiveSource(); });
    }
    m_liveTimer->start();
}

// Runs on each timer tick. When the source has ended, the timer stops and one more redraw follows,
// so the final state of the image is shown. An idle step leaves the picture alone.
void CRecordingWindowManager::FollowLiveSource() {
    switch (m_liveSource.Poll()) {
    case CLiveSourceFollower::Step::Idle:
        return;
    case CLiveSourceFollower::Step::Ended:
        m_liveTimer->stop();
        RedrawActiveWindow();
        return;
    case CLiveSourceFollower::Step::Redraw:
        RedrawActiveWindow();
        return;
    }
}

// Changes only the format of the shared painter; nothing is repainted here.
bool CRecordingWindowManager::ApplyChannelColors(const CChannelColorTable& colors,
                                                 std::int32_t channels) {
    ApplyTableChannelColors(m_painter.GetFormat(), colors, channels);
    return true;
}

// The active view keeps its resources. The others release theirs but stay in m_views, so going
// back to one needs no new view. The editor cast gives null when that dialog has never been
// opened, and the relayout is then skipped.
void CRecordingWindowManager::ReleaseInactiveWindows() {
    const CRecordingView* active = GetActiveWindow();
    for (const auto& view : m_views)
        if (view && view != active)
            view->ReleaseResources();
    // The channel count may have changed.
    if (auto* editor =
            dynamic_cast<CLutEditorDialogWindow*>(DisplayDialog(RecordingDisplayDialog::LutEditor)))
        (void)editor->Relayout();
}

void CRecordingWindowManager::RelayoutWindows() {
    for (const auto& view : m_views)
        if (view)
            view->Relayout();
}

QDialog* CRecordingWindowManager::MakeDisplayDialogWindow(RecordingDisplayDialog kind) {
    // Only the animate dialog's visibility has an effect, because it helps to decide whether the
    // animation plays. The flag is stored before UpdateAnimation, which reads it back through
    // ReadAnimateValues.
    auto changed = [this, kind] {
        if (kind != RecordingDisplayDialog::Animate)
            return;
        m_animateShown = IsDisplayDialogShown(kind);
        UpdateAnimation();
    };
    CDisplayDialogWindow* window = nullptr;
    switch (kind) {
    case RecordingDisplayDialog::Animate:
        window = new CAnimateDialogWindow(m_barStates->animate, m_frame);
        break;
    case RecordingDisplayDialog::LutEditor:
        window = new CLutEditorDialogWindow(m_barStates->lutEditor, m_frame);
        break;
    case RecordingDisplayDialog::TopographyThreshold:
        window = new CTopographyThresholdDialogWindow(m_barStates->topographyThreshold, m_frame);
        break;
    case RecordingDisplayDialog::PaletteEditor:
        window = new CPaletteEditorDialogWindow(m_barStates->paletteEditor, m_frame);
        break;
    case RecordingDisplayDialog::RenderProperties:
        window = new CRenderPropertiesDialogWindow(m_barStates->renderProperties, m_frame);
        break;
    case RecordingDisplayDialog::RenderDefine:
        window = new CRenderDefineDialogWindow(m_barStates->renderDefine, m_frame);
        break;
    case RecordingDisplayDialog::RenderThreshold:
        window = new CRenderThresholdDialogWindow(m_barStates->renderThreshold, m_frame);
        break;
    case RecordingDisplayDialog::RenderSeries:
        window = new CRenderSeriesDialogWindow(m_barStates->renderSeries, m_frame);
        break;
    default: {
        auto* standIn = new CDisplayDialogStandIn(kind, std::move(changed), m_frame);
        standIn->setWindowFlag(Qt::Tool);
        return standIn;
    }
    }
    window->SetVisibilityListener(std::move(changed));
    // Activated, it tells the frame (8501), which asks every dialog whether its document is
    // the one with the focus.
    window->SetActivationPoster([this](std::int32_t) {
        platform::postQueued(m_uiContext.get(), [this] { OnActivationNotice(); });
    });
    if (!window->CreateWindow()) {
        delete window;
        return nullptr;
    }
    return window;
}

bool CRecordingWindowManager::ShowDisplayDialog(RecordingDisplayDialog kind, bool show) {
    QPointer<QDialog>& dialog = m_dialogs[static_cast<std::size_t>(kind)];
    if (!dialog) {
        if (!show || !m_frame || !m_barStates)
            return false;
        // A window that cannot be initialised has said so itself.
        dialog = MakeDisplayDialogWindow(kind);
        if (!dialog)
            return false;
    }
    if (!dynamic_cast<CDisplayDialogWindow*>(dialog.data())) {
        dialog->setVisible(show);
        return true;
    }
    CDisplayDialog* state = m_barStates->Dialog(kind);
    // Asked for from the document's own windows, the dialog may show while they hold the focus.
    if (show && HoldsFocus())
        (void)state->SetDocumentActive(true);
    return state->SetRequested(show);
}

QDialog* CRecordingWindowManager::DisplayDialog(RecordingDisplayDialog kind) const {
    return m_dialogs[static_cast<std::size_t>(kind)].data();
}

COptionsPipe* CRecordingWindowManager::SessionOptions() const {
    return m_document ? m_host.SessionOptions(*m_document) : nullptr;
}

CRecordingView* CRecordingWindowManager::CropView() const {
    return m_cropView.data();
}

bool CRecordingWindowManager::IsDisplayDialogShown(RecordingDisplayDialog kind) const {
    const QDialog* dialog = DisplayDialog(kind);
    return dialog && dialog->isVisible();
}

// Called by the animation thread through the feed as well as by UpdateAnimation. The guard is held
// over all the reads so that the values belong together; without it the start could come from
// before a change and the end from after it. Visibility comes from m_animateShown, because a
// widget must not be asked outside the user-interface thread. Nullopt means that the dialog states
// have not been made.
std::optional<AnimateValues> CRecordingWindowManager::ReadAnimateValues() const {
    const CAnimateDialog* dialog = m_animateDialog.load();
    if (!dialog)
        return std::nullopt;
    const auto guard = dialog->LockValues();
    AnimateValues v;
    v.visible = m_animateShown.load();
    v.playing = dialog->IsPlaying();
    v.command = dialog->GetCommand();
    v.speedIndex = dialog->GetSpeedIndex();
    v.slicesPerSecond1 = dialog->GetSlicesPerSecond1();
    v.slicesPerSecond2 = dialog->GetSlicesPerSecond2();
    v.current = dialog->GetCurrent();
    v.start = dialog->GetStart();
    v.end = dialog->GetEnd();
    v.count = dialog->GetCount();
    v.increment = dialog->GetIncrement();
    return v;
}

// An earlier thread is stopped first, so the manager holds at most one. If Start fails, the new
// object's reference is given back and m_animation stays null. `probing` only silences the error
// report.
bool CRecordingWindowManager::StartAnimationThread(bool probing) {
    StopAnimationThread();
    auto* thread = new CAnimationThread(m_animationFeed, m_animationClock);
    if (!thread->Start()) {
        thread->Release();
        if (!probing)
            ReportError(kUnableToStartAnimation);
        return false;
    }
    m_animation = thread;
    return true;
}

// Allows the thread 1000 ms to stop. The manager's reference is given back whether or not it did;
// the thread was handed the shared feed when it was made, so a late one does not depend on the
// manager for it.
void CRecordingWindowManager::StopAnimationThread() {
    if (!m_animation)
        return;
    (void)m_animation->Stop(kAnimationStopMs);
    m_animation->Release();
    m_animation = nullptr;
}

// Brings the thread into line with the dialog: it is started only when the values say that
// something plays and none is running, and stopped when nothing plays or no dialog exists.
void CRecordingWindowManager::UpdateAnimation() {
    const std::optional<AnimateValues> values = ReadAnimateValues();
    if (values && IsAnimationPlaying(*values)) {
        if (!IsAnimationRunning())
            (void)StartAnimationThread(false);
    } else {
        StopAnimationThread();
    }
}

bool CRecordingWindowManager::IsAnimationRunning() const {
    return m_animation && m_animation->IsRunning();
}

// The type is checked on arrival, because a frame posted earlier can come in after the window has
// switched. Only types 2 and 9 follow the animation.
void CRecordingWindowManager::OnAnimationFrame(std::int32_t index) {
    const std::int32_t type = m_type.load();
    if (type != kXy && type != kSplit)
        return;
    if (CRecordingView* view = GetActiveWindow())
        view->ShowSliceByIndex(index);
}

bool CRecordingWindowManager::ShowFullScreenWindow() {
    const std::int32_t type = m_type.load();
    CRecordingView* view = GetActiveWindow();
    if (!view || type == RecordingWindowType::kIntensityProfile)
        return false;
    return view->ShowFullScreenWindow();
}

// The windows are hidden at once but the frame is destroyed later, from the event loop, so a close
// that starts in one of the frame's own handlers can still return through it. Until then m_frame
// stays set.
void CRecordingWindowManager::CloseFrame() {
    if (!m_frame)
        return;
    for (const auto& dialog : m_dialogs)
        if (dialog)
            dialog->hide();
    QWidget* outer = m_frame->Outer();
    outer->hide();
    outer->deleteLater();
}

// Takes down the windows of a frame but keeps the bar states and m_barsVisible for the next one.
// The thread is stopped and m_type set to 0 first, so that GetActiveWindow returns null while
// views are being deleted instead of one that is going. Repeated calls find nothing to do: the
// guarded pointers read null for a window Qt has already deleted, and deleting null has no effect.
void CRecordingWindowManager::ReleaseAll() {
    StopAnimationThread();
    m_animateShown = false;
    m_type = 0;
    m_barCreateFailed = {};
    for (auto& dialog : m_dialogs)
        delete dialog.data();
    m_dialogs = {};
    for (auto& bar : m_bars) {
        // The bar's own windows stay with the bar.
        if (auto* panel = dynamic_cast<CRecordingDialogBarStandIn*>(bar.data()))
            (void)panel->TakeContent();
        delete bar.data();
    }
    // A view taken from the frame's stack while it is shown brings up the next one, which must
    // not lay itself out over a document that is going: the shown view goes last.
    const QWidget* shown = m_frame ? m_frame->Views().currentWidget() : nullptr;
    CRecordingView* last = nullptr;
    for (auto& view : m_views) {
        if (view.data() == shown)
            last = view.data();
        else
            delete view.data();
    }
    delete last;
    m_bars = {};
    m_barsHiddenByFlag = {};
    m_views = {};
    m_barsWidth = 0;
    m_minimumWindowSize = 0;
}

// Null for a type outside 0 to 25, for a view not made yet and for one already destroyed.
// CreateView never fills slot 0, so type 0 reads as "no window".
CRecordingView* CRecordingWindowManager::View(std::int32_t type) const {
    return type >= 0 && type <= kLastType ? m_views[static_cast<std::size_t>(type)].data()
                                          : nullptr;
}

CRecordingView* CRecordingWindowManager::GetActiveWindow() const {
    return View(m_type.load());
}

QDockWidget* CRecordingWindowManager::Bar(RecordingDialogBar bar) const {
    return m_bars[static_cast<std::size_t>(bar)].data();
}

// isHidden is asked rather than isVisible: for a bar switched on inside a frame that is not shown
// yet it is already false, and such a bar needs its height counted too.
int CRecordingWindowManager::TallestVisibleBar() const {
    int height = 0;
    for (const auto& bar : m_bars)
        if (bar && !bar->isHidden())
            height = std::max(height, bar->sizeHint().height());
    return height;
}

int CRecordingWindowManager::VisibleBarsWidth() const {
    int width = 0;
    for (const auto& bar : m_bars)
        if (bar && !bar->isHidden())
            width += bar->width();
    return width;
}

// Shows or hides one bar and resizes the frame by what the bar takes or frees, so that the view
// keeps its size where the placement area allows it. The bar itself is made the first time it is
// to be shown.
bool CRecordingWindowManager::ShowDialogBar(RecordingDialogBar kind, bool show) {
    if (!m_frame)
        return false;
    // Without a table the scan-information bar would be an empty panel; the views ask again
    // as the image changes.
    if (kind == RecordingDialogBar::Readout && show && !ReadoutHasTable())
        show = false;
    QPointer<QDockWidget>& bar = m_bars[static_cast<std::size_t>(kind)];
    if (!bar && !show) {
        // A bar never shown is not made only to be hidden.
        m_barsHiddenByFlag[static_cast<std::size_t>(kind)] = false;
        return true;
    }
    // Remembered before the bar is made, for the rule at the end: the readout follows only the
    // display bar's first appearance, so a readout closed later is not brought back each time the
    // display bar is shown.
    const bool first = !bar;
    if (!bar && HasWindowOfItsOwn(kind)) {
        if (m_barCreateFailed[static_cast<std::size_t>(kind)])
            return false;
        bar = MakeBarWindow(kind);
        if (!bar) {
            // Reported once; the bar stays hidden while this frame lives.
            m_barCreateFailed[static_cast<std::size_t>(kind)] = true;
            ReportError(kCannotBuildToolbar);
            return false;
        }
    }
    if (!bar) {
        bar = new CRecordingDialogBarStandIn(kind, BarState(kind), BarContent(kind), m_frame);
        // Each bar at the right takes a column of its own beside the others.
        if (kind == RecordingDialogBar::Readout)
            m_frame->addDockWidget(Qt::LeftDockWidgetArea, bar);
        else
            m_frame->addDockWidget(Qt::RightDockWidgetArea, bar, Qt::Horizontal);
        // Hidden again at once, so that the view is measured below without this bar and the
        // difference after showing it is what the bar took.
        bar->hide();
        LayOutFrame();
    }
    if (!m_barsVisible) {
        // Shown once the panels are visible again.
        m_barsHiddenByFlag[static_cast<std::size_t>(kind)] = show;
        return true;
    }
    // Nothing is left to do when the bar is already as wanted and the visible bars are together as
    // wide as after the last layout. If a bar has changed its width since then, the call goes on
    // and fits the frame again.
    if (bar->isHidden() == !show && VisibleBarsWidth() == m_barsWidth)
        return true;
    QWidget* outer = m_frame->Outer();
    const QSize viewBefore = m_frame->Views().size();
    bar->setVisible(show);
    LayOutFrame();
    if (!outer->isMinimized() && !outer->isMaximized()) {
        // A view squeezed to nothing has lost its size; widen until the layout shows it again.
        for (int i = 0; i < kBarLayoutAttempts && m_frame->Views().rect().isEmpty(); ++i) {
            SetFrameGeometry(outer->geometry().adjusted(0, 0, kBarLayoutWidening, 0));
            LayOutFrame();
        }
        // If a bar squeezes a view of 800 x 600 to 680 x 600, the frame grows by 120 x 0. Hiding
        // the bar widens the view again, the difference turns negative and the frame shrinks by
        // the same amount.
        const QSize grow = viewBefore - m_frame->Views().size();
        QRect frame = outer->geometry();
        frame.setSize(frame.size() + grow);
        const int scrollBar = outer->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        frame = ToQRect(ClipFrameToArea(ToFrameRect(frame), ToFrameRect(PlacementArea(frame)),
                                        scrollBar, scrollBar));
        SetFrameGeometry(frame);
        LayOutFrame();
    }
    m_barsWidth = VisibleBarsWidth();
    m_minimumWindowSize = TallestVisibleBar();
    // A display bar made with its Info button down brings the readout bar with it.
    if (first && show && kind == RecordingDialogBar::Display && m_barStates &&
        m_barStates->display.GetCheck(DialogBarButton::kStatusInImage))
        return ShowDialogBar(RecordingDialogBar::Readout, true);
    return true;
}

// A kind without a state, or a bar that cannot be docked, gives null, which ShowDialogBar reports
// once and remembers. The name passed along differs for each kind: kind 3 gives "bar3". The layout
// runs here so that the caller measures the frame with the new dock in it.
QDockWidget* CRecordingWindowManager::MakeBarWindow(RecordingDialogBar kind) {
    CDialogBarWithPipes* state = BarState(kind);
    if (!state)
        return nullptr;
    QDockWidget* dock = DockBarAtRight(*m_frame, NewBarWindow(kind, *state),
                                       QStringLiteral("bar%1").arg(static_cast<int>(kind)));
    if (dock)
        LayOutFrame();
    return dock;
}

namespace {
constexpr std::int32_t kFirstImageWindowEvent = 201;
constexpr std::int32_t kLastImageWindowEvent = 204;
} // namespace

// Events 201 to 204 use slots 0 to 3, so 203 goes to slot 2. Other numbers are ignored here and
// read as disabled in the query below, which keeps the index inside the array.
void CRecordingWindowManager::EnableImageWindowEvent(std::int32_t event, bool enable) {
    if (event >= kFirstImageWindowEvent && event <= kLastImageWindowEvent)
        m_imageWindowEvents[static_cast<std::size_t>(event - kFirstImageWindowEvent)] = enable;
}

bool CRecordingWindowManager::IsImageWindowEventEnabled(std::int32_t event) const {
    return event >= kFirstImageWindowEvent && event <= kLastImageWindowEvent &&
           m_imageWindowEvents[static_cast<std::size_t>(event - kFirstImageWindowEvent)];
}

// The cursor's global position is turned into the view's own coordinates before the view looks for
// a voxel there. Without a visible active view the answer is false and `voxel` is left untouched.
bool CRecordingWindowManager::GetCurrentMousePosition(ImageVoxel& voxel) {
    const CRecordingView* view = GetActiveWindow();
    return view && view->isVisible() && view->VoxelAt(view->mapFromGlobal(QCursor::pos()), voxel);
}

// isAncestorOf accepts only children in the same window, so a cursor over a display dialog, which
// is a window of its own, does not count as over the frame.
bool CRecordingWindowManager::IsCursorOverFrame() {
    if (!m_frame)
        return false;
    const QWidget* outer = m_frame->Outer();
    const QWidget* under = QApplication::widgetAt(QCursor::pos());
    return under && (under == outer || outer->isAncestorOf(under));
}

bool CRecordingWindowManager::SwitchToDisplayMode(std::int32_t mode) {
    return SwitchDocumentToDisplayMode(m_document, *this, mode);
}

bool CRecordingWindowManager::CanSwitchToDisplayMode(std::int32_t mode) {
    return CanSwitchDocumentToDisplayMode(m_document, mode, true);
}

std::int32_t CRecordingWindowManager::GetFrameWindowHandle() {
    // Window ids of the display server fit in 32 bits.
    return m_frame ? static_cast<std::int32_t>(m_frame->Outer()->effectiveWinId()) : 0;
}

// Both values are written only on success. An empty size, such as 0 x 300, returns false and
// leaves them as they were.
bool CRecordingWindowManager::GetActiveViewSize(std::int32_t& width, std::int32_t& height) {
    CRecordingView* view = GetActiveWindow();
    if (view == nullptr)
        return false;
    // A view that is not shown has not been laid out: it would get the size it asks for.
    const QSize size = view->isVisible() ? view->size() : view->PreferredSize();
    if (size.isEmpty())
        return false;
    width = size.width();
    height = size.height();
    return true;
}

// The voxel is stored as it comes, without a range check, and also when no view can show it now.
bool CRecordingWindowManager::SetHotSpot(const ImageVoxel& voxel) {
    m_hotSpot = voxel;
    // The image is unchanged: the window paints its kept picture with the hot spot.
    if (CRecordingView* view = RepaintsOnRedraw(m_type.load()) ? GetActiveWindow() : nullptr)
        view->update();
    return true;
}

bool CRecordingWindowManager::GetHotSpot(ImageVoxel& voxel) {
    voxel = m_hotSpot;
    return true;
}

// Hides the bars together and later restores just those that should be showing. With two bars
// shown and a third hidden, switching off marks the two, and switching on shows those two and
// clears the marks. ShowDialogBar may change the marks in between. Unlike there, the frame is not
// resized, so the view takes or gives up the room and has to lay itself out again.
void CRecordingWindowManager::SetBarsVisible(bool visible) {
    if (visible == m_barsVisible)
        return;
    m_barsVisible = visible;
    for (std::size_t i = 0; i < m_bars.size(); ++i) {
        QDockWidget* bar = m_bars[i].data();
        if (!visible && bar && !bar->isHidden()) {
            bar->hide();
            m_barsHiddenByFlag[i] = true;
        } else if (visible && m_barsHiddenByFlag[i]) {
            if (bar)
                bar->show();
            m_barsHiddenByFlag[i] = false;
        }
    }
    if (!m_frame)
        return;
    LayOutFrame();
    m_barsWidth = VisibleBarsWidth();
    if (CRecordingView* view = GetActiveWindow())
        view->Relayout();
}

// A frame in an MDI area is first made the active subwindow through the area. The show call also
// brings back a frame that was hidden.
bool CRecordingWindowManager::BringToTop() {
    if (!m_frame)
        return false;
    QWidget* outer = m_frame->Outer();
    if (auto* sub = qobject_cast<QMdiSubWindow*>(outer); sub && sub->mdiArea())
        sub->mdiArea()->setActiveSubWindow(sub);
    outer->show();
    outer->raise();
    outer->activateWindow();
    return true;
}

// `curved` is written only when the active view is of type 21; otherwise false is returned and the
// caller's value stays.
bool CRecordingWindowManager::GetLineScanCurve(bool& curved) {
    const CRecordingView* view = GetActiveWindow();
    if (!view || view->WindowType() != kLineScanXy)
        return false;
    curved = view->IsScanLineCurved();
    return true;
}

// m_cropView is cleared here directly, so it does not depend on the button having been down. The
// crop frame in the type 2 view is cleared whether or not that view is the one shown.
void CRecordingWindowManager::LeaveCropMode() {
    if (m_barStates)
        (void)m_barStates->select.SetCropCheck(false);
    m_cropView = nullptr;
    if (CRecordingView* xy = View(kXy))
        xy->ClearCropFrame();
}

QWidget* CRecordingWindowManager::CurrentViewWidget() {
    return GetActiveWindow();
}

void CRecordingWindowManager::OnFrameActivated() {
    if (m_document)
        m_host.OnFrameActivated(*m_document);
}

bool CRecordingWindowManager::HoldsFocus() const {
    if (!m_frame)
        return false;
    // The window with the focus, or the active window when none of its children has it: the
    // document's when it is its frame or lies in it (its bars, its display dialogs).
    QWidget* window = QApplication::focusWidget();
    if (!window)
        window = QApplication::activeWindow();
    const QWidget* outer = m_frame->Outer();
    // Both widgets are compared because in an MDI area the outer one is the subwindow around
    // m_frame. The display dialogs are reached as well, since they are made with m_frame as their
    // parent.
    for (; window; window = window->parentWidget())
        if (window == outer || window == m_frame.data())
            return true;
    return false;
}

// The focus is read once, so the dialog states all get the same answer. They are told rather than
// the windows, so a dialog that has not been opened yet also knows it.
void CRecordingWindowManager::OnActivationNotice() {
    // Every display dialog of the document hears whether its windows have the focus now.
    if (m_barStates) {
        const bool active = HoldsFocus();
        for (std::size_t i = 0; i < kRecordingDisplayDialogCount; ++i)
            (void)m_barStates->Dialog(static_cast<RecordingDisplayDialog>(i))
                ->SetDocumentActive(active);
    }
    if (m_document)
        m_host.OnActivationNotice(*m_document);
}

void CRecordingWindowManager::OnFrameClosing() {
    for (const auto& view : m_views)
        if (view)
            view->OnFrameClosing();
}

// ReleaseAll still asks m_frame which view is shown, so the pointer is cleared only afterwards.
void CRecordingWindowManager::OnFrameDestroyed() {
    ReleaseAll();
    m_frame = nullptr;
}

bool CRecordingWindowManager::OnFrameCommand(std::int32_t id, std::int32_t) {
    // What the view leaves goes to the document (Reuse, Save, SaveAs, its menu's switches).
    return m_document && m_document->OnCommand(id);
}

void CRecordingWindowManager::SetDocumentModified() {
    if (m_document)
        m_document->SetModifiedFlag(true);
}

bool CRecordingWindowManager::CanExtractMaskedSubStack() const {
    const IDocumentSession* session = m_document ? m_document->GetSession() : nullptr;
    return session && session->CanExtractMaskedRegion();
}

// An empty mask is refused before the session is asked. The bits travel with the edges of the
// mask's own rectangle, which give them their place in the image.
bool CRecordingWindowManager::ExtractMaskedSubStack(const CExtractionMask& mask) {
    IDocumentSession* session = m_document ? m_document->GetSession() : nullptr;
    if (!session || mask.IsEmpty())
        return false;
    const RoiRect& r = mask.Rect();
    return session->ExtractMaskedRegion(*m_document, mask.Bits(), r.left, r.top, r.right, r.bottom);
}

bool CRecordingWindowManager::StartRenderSeries(const CRender3dJobParameters& order) {
    IDocumentSession* session = m_document ? m_document->GetSession() : nullptr;
    return session && session->RenderSeries(*m_document, order);
}

// Made at the first request and kept for the life of the manager, which owns it; callers only
// borrow the pointer.
CRoiPixelStore* CRecordingWindowManager::GetRoiPixelStore() {
    if (!m_roiStore)
        m_roiStore = std::make_unique<CRoiPixelStore>();
    return m_roiStore.get();
}

// The null test is needed because GetActiveWindow is null too when no view is active, and the two
// nulls would compare equal.
bool CRecordingWindowManager::IsActiveView(const void* view) const {
    return view != nullptr && view == static_cast<const void*>(GetActiveWindow());
}

// A document counts as loaded once it has a path name; without a document the answer is 0.
std::int32_t CRecordingWindowManager::GetLoadedFlag() const {
    return m_document && !m_document->GetPathName().empty() ? 1 : 0;
}

std::int32_t CRecordingWindowManager::GetScanIntoAllowed() const {
    return m_document && m_document->AcceptsNewScan() ? 1 : 0;
}

// Besides giving the running job, this call makes the views catch up with finished ones. They
// render again whenever the count of ended operations differs from the last one seen, so a count
// that went from 3 to 5 between two calls causes one round, not two. The count is stored before
// the loop, so a call made from within RenderAgain does not start another round.
CSharedObjectThread* CRecordingWindowManager::GetCurrentOperation() {
    if (!m_document)
        return nullptr;
    CSharedObjectThread* operation = m_document->GetRunningOperation();
    // A job that wrote the image has ended: the windows may never have seen it run (it can end
    // between two of their refreshes), so their kept pictures of the image as it was before are
    // rendered again.
    const std::uint32_t ended = m_document->GetEndedOperationCount();
    if (ended != m_endedOperationsSeen) {
        m_endedOperationsSeen = ended;
        for (const auto& view : m_views)
            if (view)
                view->RenderAgain();
    }
    return operation;
}

bool CRecordingWindowManager::QueueOperation(CSharedObjectThread* operation) {
    return m_document && m_document->AddPendingOperation(operation);
}

} // namespace ostra
