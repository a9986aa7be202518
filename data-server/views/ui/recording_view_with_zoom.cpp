// The recording view with zoom by powers of two.
#include <data-server/views/ui/recording_view_with_zoom.h>

#include <data-server/panels/bars/ortho_dialog_bar.h>
#include <data-server/panels/bars/overlay_dialog_bar.h>
#include <data-server/panels/bars/profile_dialog_bar.h>
#include <data-server/panels/bars/select_dialog_bar.h>
#include <data-server/panels/bars/tool_dialog_bars.h>
#include <data-server/panels/bars/zoom_dialog_bar.h>
#include <data-server/views/ui/view_rect_qt.h>

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace ostra {

namespace {
// Qt gives wheel angles in eighths of a degree, and the usual notch of 15 degrees is therefore 15
// * 8 = 120.
constexpr int kWheelNotch = 120;
} // namespace

// OnCommand searches this table in order and calls the handler with the id, so one handler can
// serve several ids, as OnZoomFrame does for four of them.
const CRecordingViewWithZoom::Command CRecordingViewWithZoom::kCommands[] = {
    {ZoomViewCommand::kSlider, &CRecordingViewWithZoom::OnZoomBarChanged},
    {ZoomViewCommand::kFit, &CRecordingViewWithZoom::OnZoomBarChanged},
    {ZoomViewCommand::kMouseZoom, &CRecordingViewWithZoom::OnMouseZoom},
    {ZoomViewCommand::kEnlarge, &CRecordingViewWithZoom::OnZoomFrame},
    {ZoomViewCommand::kReduce, &CRecordingViewWithZoom::OnZoomFrame},
    {ZoomViewCommand::kOneToOne, &CRecordingViewWithZoom::OnZoomFrame},
    {ZoomViewCommand::kResizeFrame, &CRecordingViewWithZoom::OnZoomFrame},
    {ZoomViewCommand::kZoomToolbar, &CRecordingViewWithZoom::OnZoomToolbar},
};

CRecordingViewWithZoom::CRecordingViewWithZoom(std::int32_t windowType, QWidget* parent)
    : CRecordingView(windowType, parent) {}

// Ids in the table are handled whatever the notification says; other ids go on to the base class
// together with their notification.
bool CRecordingViewWithZoom::OnCommand(std::int32_t id, std::int32_t notification) {
    for (const Command& command : kCommands) {
        if (command.id == id) {
            (this->*command.handler)(id);
            return true;
        }
    }
    return CRecordingView::OnCommand(id, notification);
}

// The exponent counts only outside fit-to-window: 3 gives 8.0, 0 gives 1.0 and -2 gives 0.25. In
// fit-to-window the format may still hold an exponent, but no factor is returned for it.
std::optional<double> CRecordingViewWithZoom::GetZoomFactor() {
    IPainterDisplayKind& kind = Links().DisplayKind();
    if (kind.GetFitFlag() != 0)
        return std::nullopt;
    return std::ldexp(1.0, kind.GetZoomExponent());
}

// The three copies must move together. If the bar kept its old step, the next SyncZoomWithBar
// would see a difference and write that step back over the new one.
void CRecordingViewWithZoom::WriteZoomExponent(std::int32_t exponent) {
    Links().DisplayKind().SetZoomExponent(exponent);
    if (CZoomDialogBar* bar = Links().Refs().zoomBar)
        bar->SetZoomStep(exponent);
    ScrollModel().SetZoomExponent(exponent);
}

bool CRecordingViewWithZoom::SyncZoomWithBar() {
    LockDocument();
    CZoomDialogBar* bar = Links().Refs().zoomBar;
    if (!bar) {
        UnlockDocument();
        return false;
    }
    IPainterDisplayKind& kind = Links().DisplayKind();
    // In fit-to-window a differing exponent alone is no change, so moving between two equal fit
    // states lays nothing out. A change of the fit flag still writes the bar's exponent along with
    // it.
    const bool fit = bar->IsAuto() != 0;
    const bool changed =
        (kind.GetFitFlag() != 0) != fit || (!fit && kind.GetZoomExponent() != bar->GetZoomStep());
    if (changed) {
        kind.SetZoomExponent(bar->GetZoomStep());
        ScrollModel().SetZoomExponent(bar->GetZoomStep());
        kind.SetFitFlag(fit ? 1 : 0);
        (void)RecalcLayout(false, nullptr);
        UpdateScrollSizes();
    }
    // Runs even when the zoom is unchanged, since the mouse-zoom button can change by itself.
    ApplyMouseZoomState();
    UnlockDocument();
    return changed;
}

void CRecordingViewWithZoom::ApplyMouseZoomState() {
    const RecordingViewReferences& refs = Links().Refs();
    if (!refs.zoomBar)
        return;
    if (refs.zoomBar->IsMouseZoom()) {
        // One tool at a time: drawing, profile lines and the 3-D point selection end.
        if (refs.overlayBar)
            refs.overlayBar->UncheckAllTools();
        if (refs.profileBar)
            refs.profileBar->UncheckAllTools();
        if (refs.orthoBar)
            refs.orthoBar->SetMouseSelection(false);
        SetMouseMode(kMouseZoomMode);
    } else if (State().GetMouseMode() == kMouseZoomMode) {
        // Only the mode that mouse zoom set is taken back; another tool's mode stays as it is.
        SetMouseMode(0);
    }
}

// SyncZoomWithBar takes the document lock again inside this one, so the lock has to nest on the
// same thread.
void CRecordingViewWithZoom::OnZoomBarChanged(std::int32_t) {
    LockDocument();
    if (SyncZoomWithBar()) {
        (void)RecalcLayout(false, nullptr);
        UpdateScrollSizes();
        update();
    }
    UnlockDocument();
}

// The second argument is a relative step and the third an absolute exponent: 1 : 1 passes 0
// because 2^0 is 1. The default case, reached by kResizeFrame, leaves both automatic.
void CRecordingViewWithZoom::OnZoomFrame(std::int32_t id) {
    switch (id) {
    case ZoomViewCommand::kEnlarge:
        (void)ZoomFrame(true, 1, kAutomaticZoom);
        break;
    case ZoomViewCommand::kReduce:
        (void)ZoomFrame(true, -1, kAutomaticZoom);
        break;
    case ZoomViewCommand::kOneToOne:
        (void)ZoomFrame(true, kAutomaticZoom, 0);
        break;
    default:
        (void)ZoomFrame(true, kAutomaticZoom, kAutomaticZoom);
        break;
    }
}

void CRecordingViewWithZoom::OnZoomToolbar(std::int32_t) {
    const RecordingViewReferences& refs = Links().Refs();
    if (!refs.selectBar || !refs.zoomBar)
        return;
    // Showing the bar resumes mouse zoom only from mode 0, so a tool in use is not interrupted;
    // hiding it ends mouse zoom, whose button is then out of reach.
    const bool shown = refs.selectBar->IsZoomChecked() != 0;
    Bars().ShowZoomBar(shown);
    const std::int32_t mode = State().GetMouseMode();
    if (shown && mode == 0 && refs.zoomBar->IsMouseZoom())
        SetMouseMode(kMouseZoomMode);
    else if (!shown && mode == kMouseZoomMode)
        SetMouseMode(0);
}

bool CRecordingViewWithZoom::ZoomStepAt(const QPoint& point, std::int32_t step,
                                        bool keepUnderPointer) {
    CZoomDialogBar* bar = Links().Refs().zoomBar;
    if (!bar || bar->IsAuto())
        return false;
    ClipRect natural;
    if (!GetNaturalImageRect(natural))
        return false;
    // Taken as a copy before the zoom is written, because the clicked image point must be worked
    // out with the old layout.
    const ClipRect shown = ImageRect();
    if (RectIsEmpty(shown))
        return false;
    // The image point at factor 1, truncated toward zero.
    const double xi = std::trunc(static_cast<double>(point.x() - shown.left) * RectWidth(natural) /
                                 RectWidth(shown));
    const double yi = std::trunc(static_cast<double>(point.y() - shown.top) * RectHeight(natural) /
                                 RectHeight(shown));
    // At the limit the exponent stays put, but the view is still centred anew and the result is
    // still true.
    const std::int32_t exponent =
        std::clamp(bar->GetZoomStep() + step, kMinimumZoomStep, kMaximumZoomStep);
    LockDocument();
    WriteZoomExponent(exponent);
    (void)RecalcLayout(false, nullptr);
    UpdateScrollSizes();
    double centreX = xi;
    double centreY = yi;
    if (keepUnderPointer) {
        // The centre of the client lies this far from the pointer, in image pixels.
        const QRect client = ClientRect();
        // Image pixels per screen pixel at the new zoom. Example: image point 100 under pointer x
        // 300, client centre 400, exponent 2: the centre becomes 100 + (400 - 300) * 0.25 = 125,
        // which puts point 100 back at 400 - 25 * 4 = 300.
        const double scale = std::ldexp(1.0, -exponent);
        centreX += (client.left() + client.width() / 2.0 - point.x()) * scale;
        centreY += (client.top() + client.height() / 2.0 - point.y()) * scale;
    }
    // Follows UpdateScrollSizes so that the centre is set against the new extent; the second
    // layout then places the image for that centre.
    SetScrollCentre(static_cast<std::int64_t>(std::lround(centreX)),
                    static_cast<std::int64_t>(std::lround(centreY)));
    (void)RecalcLayout(false, nullptr);
    repaint();
    UnlockDocument();
    return true;
}

void CRecordingViewWithZoom::mousePressEvent(QMouseEvent* e) {
    CRecordingView::mousePressEvent(e);
    if (State().GetMouseMode() != kMouseZoomMode)
        return;
    if (e->button() == Qt::LeftButton)
        (void)ZoomStepAt(e->position().toPoint(), 1, false);
    else if (e->button() == Qt::RightButton)
        (void)ZoomStepAt(e->position().toPoint(), -1, false);
}

// The keys go through the virtual OnCommand, so a derived view sees the command first, just as
// when the bar sends it. Other keys go to the base class.
void CRecordingViewWithZoom::keyPressEvent(QKeyEvent* e) {
    struct KeyCommand {
        int key;
        std::int32_t command;
    };
    static constexpr KeyCommand kKeys[] = {
        {Qt::Key_Plus, ZoomViewCommand::kEnlarge},
        {Qt::Key_Minus, ZoomViewCommand::kReduce},
        {Qt::Key_1, ZoomViewCommand::kOneToOne},
    };
    for (const KeyCommand& k : kKeys) {
        if (e->key() == k.key) {
            (void)OnCommand(k.command, 0);
            e->accept();
            return;
        }
    }
    CRecordingView::keyPressEvent(e);
}

void CRecordingViewWithZoom::wheelEvent(QWheelEvent* e) {
    if ((e->modifiers() & Qt::ControlModifier) == 0) {
        CRecordingView::wheelEvent(e);
        return;
    }
    // The division truncates toward zero, so a delta of 60 gives 0 and no zoom. Only the sign is
    // used afterwards: 240 is two notches but still one step.
    const int notches = e->angleDelta().y() / kWheelNotch;
    if (notches != 0)
        (void)ZoomStepAt(e->position().toPoint(), notches > 0 ? 1 : -1, true);
    e->accept();
}

} // namespace ostra
