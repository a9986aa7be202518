// The z-scan's set-up, warning and run dialogs.
#include <data-server/correlation/dialogs/ui/z_scan_dialogs.h>

#include <data-server/core/error_report.h>
#include <data-server/core/string_table.h>
#include <data-server/correlation/dialogs/fcs_dialog_charts.h>
#include <data-server/correlation/dialogs/ui/fcs_painted_field.h>
#include <data-server/correlation/dialogs/ui/fcs_warning_template.h>
#include <data-server/correlation/dialogs/z_scan_thread.h>
#include <data-server/correlation/model/fcs_worker_connection.h>

#include <platform/ui/control_id.h>
#include <platform/ui/dialog_template.h>

#include <QAbstractButton>
#include <QCloseEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

#include <cstdio>

namespace ostra {
namespace {

// Collects a z-scan's range, number of positions and channel, shows a warning for a range, and
// runs the scan with a live chart. The set-up dialog writes into the caller's variables through
// bound controls and keeps start and end in order after each command or spin. The run dialog
// shares a CZScanShared with its worker; mailbox commands make it copy the snapshot under the lock
// and rebuild the chart from that copy. Once the end command arrives, a marker is placed at the
// current focus, and dragging it moves the focus. OK, Cancel, closing the window and the
// destructor all stop the worker.
constexpr std::int64_t kRunStopMs = 5000;

// The constructors call this through a comma expression, so the templates are registered before
// CExtendedDialog receives the template id. The flag makes later calls return at once.
void RegisterZScanTemplates() {
    using namespace platform;
    static bool done = false;
    if (done)
        return;
    done = true;
    const std::uint32_t visible = WS_CHILD | WS_VISIBLE;
    const std::uint32_t stop = visible | WS_TABSTOP;
    const char* micrometres = "\xC2\xB5m";
    DialogTemplate setup;
    setup.cx = 200;
    setup.cy = 110;
    setup.title = "Z-Scan";
    // WS_GROUP on "Ch 1" alone opens the radio group, which "Ch 2" then joins, so the two buttons
    // exclude each other.
    setup.items = {
        {kStaticClass, "Current position :", -1, 7, 9, 70, 8, visible, 0, {}},
        {kStaticClass, "", int(ZScanIds::kCurrentPosition), 80, 9, 50, 8, visible, 0, {}},
        {kStaticClass, micrometres, -1, 132, 9, 12, 8, visible, 0, {}},
        {kStaticClass, "Start :", -1, 7, 26, 70, 8, visible, 0, {}},
        {kEditClass, "", int(ZScanIds::kStartEdit), 80, 24, 44, 12, stop, 0, {}},
        {kUpDownClass, "", int(ZScanIds::kStartSpin), 124, 24, 8, 12, visible, 0, {}},
        {kStaticClass, micrometres, -1, 134, 26, 12, 8, visible, 0, {}},
        {kStaticClass, "End :", -1, 7, 43, 70, 8, visible, 0, {}},
        {kEditClass, "", int(ZScanIds::kEndEdit), 80, 41, 44, 12, stop, 0, {}},
        {kUpDownClass, "", int(ZScanIds::kEndSpin), 124, 41, 8, 12, visible, 0, {}},
        {kStaticClass, micrometres, -1, 134, 43, 12, 8, visible, 0, {}},
        {kStaticClass, "Positions :", -1, 7, 60, 70, 8, visible, 0, {}},
        {kEditClass, "", int(ZScanIds::kPositionsEdit), 80, 58, 44, 12, stop, 0, {}},
        {kUpDownClass, "", int(ZScanIds::kPositionsSpin), 124, 58, 8, 12, visible, 0, {}},
        {kButtonClass,
         "Ch 1",
         int(ZScanIds::kChannel1),
         80,
         76,
         40,
         10,
         stop | BS_AUTORADIOBUTTON | WS_GROUP,
         0,
         {}},
        {kButtonClass,
         "Ch 2",
         int(ZScanIds::kChannel2),
         124,
         76,
         40,
         10,
         stop | BS_AUTORADIOBUTTON,
         0,
         {}},
        {kButtonClass, "&Start", int(kIdOk), 150, 7, 44, 14, stop | BS_DEFPUSHBUTTON, 0, {}},
        {kButtonClass, "&Cancel", int(kIdCancel), 150, 24, 44, 14, stop, 0, {}},
    };
    registerDialogTemplate(ZScanIds::kSetupTemplate, setup);

    RegisterFcsWarningTemplate();

    DialogTemplate run;
    run.cx = 300;
    run.cy = 200;
    run.title = "Z-Scan";
    // The chart item has no window class and only reserves the place that OnInitDialog gives to a
    // painted field. "Abort" lacks WS_VISIBLE and so starts hidden.
    run.items = {
        {"", "", int(ZScanIds::kChart), 7, 7, 286, 164, visible, 0, {}},
        {kButtonClass, "&Close", int(kIdOk), 125, 178, 50, 14, stop | BS_DEFPUSHBUTTON, 0, {}},
        {kButtonClass, "&Abort", int(kIdCancel), 180, 178, 50, 14, WS_CHILD, 0, {}},
    };
    registerDialogTemplate(ZScanIds::kRunTemplate, run);
}

} // namespace

// ---- set-up ----

CZScanSetupDialog::CZScanSetupDialog(QWidget* parent)
    : CExtendedDialog((RegisterZScanTemplates(), ZScanIds::kSetupTemplate), parent) {}

// Keeps the addresses, not copies: the four variables must outlive the dialog, as its controls
// write to them while it is open. If one address is null, nothing is stored.
bool CZScanSetupDialog::Prepare(double* start, double* end, std::int32_t* positions,
                                std::int32_t* channel, bool channelSelectable,
                                double currentPosition, double maximumPosition) {
    if (!start || !end || !positions || !channel)
        return false;
    m_start = start;
    m_end = end;
    m_positions = positions;
    m_channel = channel;
    m_channelSelectable = channelSelectable;
    m_current = currentPosition;
    m_maximum = maximumPosition;
    return true;
}

bool CZScanSetupDialog::Run(double* start, double* end, std::int32_t* positions,
                            std::int32_t* channel, bool channelSelectable, double currentPosition,
                            double maximumPosition) {
    if (!Prepare(start, end, positions, channel, channelSelectable, currentPosition,
                 maximumPosition))
        return false;
    // Callers should use the values only after true. A click on a channel is written at once, so a
    // cancelled dialog may already have changed it.
    return DoModal() == int(kIdOk);
}

bool CZScanSetupDialog::OnInitDialog() {
    CExtendedDialog::OnInitDialog();
    // Without a successful Prepare there is nothing to bind, and the dialog opens with its
    // template texts only.
    if (!m_start)
        return true;
    // The chain stops at the first binding that fails, which leaves the fields after it unbound.
    // The dialog still opens after the report.
    if (!BindDoubleControl(m_start, ZScanIds::kStartEdit, 0, ZScanIds::kStartSpin, 1e-6, 1e6, 0.0,
                           m_maximum, 1e-4, 1e-3) ||
        !BindDoubleControl(m_end, ZScanIds::kEndEdit, 0, ZScanIds::kEndSpin, 1e-6, 1e6, 0.0,
                           m_maximum, 1e-4, 1e-3) ||
        !BindLongControl(m_positions, ZScanIds::kPositionsEdit, 0, ZScanIds::kPositionsSpin, 1, 1,
                         kMinimumZScanPositions, kMaximumZScanPositions, 1, 10))
        (void)ReportLowMemory();
    char text[64];
    // The position is held in metres and shown in micrometres: 0.00015 gives "150.0000".
    std::snprintf(text, sizeof text, "%.4lf", m_current * 1e6);
    SetItemText(ZScanIds::kCurrentPosition, text);
    // When the channel is fixed, only its own button stays enabled: with *m_channel 1, "Ch 1" is
    // disabled and "Ch 2" is enabled and checked.
    EnableItem(ZScanIds::kChannel1, m_channelSelectable || *m_channel == 0);
    EnableItem(ZScanIds::kChannel2, m_channelSelectable || *m_channel == 1);
    SetCheck(ZScanIds::kChannel1, *m_channel == 0 ? 1 : 0);
    SetCheck(ZScanIds::kChannel2, *m_channel == 1 ? 1 : 0);
    return true;
}

bool CZScanSetupDialog::OnCommand(unsigned id, int notification, QWidget* control) {
    if ((id == ZScanIds::kChannel1 || id == ZScanIds::kChannel2) && notification == BN_CLICKED &&
        m_channel) {
        *m_channel = id == ZScanIds::kChannel1 ? 0 : 1;
        return true;
    }
    return CExtendedDialog::OnCommand(id, notification, control);
}

bool CZScanSetupDialog::routeCommand(unsigned id, int notification, QWidget* control) {
    // Start and end are read before the base class handles the command, because that may write a
    // new entry into them. applyRules needs the old values to tell which one the user changed.
    const double start = m_start ? *m_start : 0.0;
    const double end = m_end ? *m_end : 0.0;
    const bool handled = CExtendedDialog::routeCommand(id, notification, control);
    applyRules(start, end);
    return handled;
}

void CZScanSetupDialog::OnBoundVScroll(QWidget* control) {
    // The spin controls change the same bound values without passing through routeCommand, so the
    // comparison is made here too.
    const double start = m_start ? *m_start : 0.0;
    const double end = m_end ? *m_end : 0.0;
    CExtendedDialog::OnBoundVScroll(control);
    applyRules(start, end);
}

void CZScanSetupDialog::applyRules(double startBefore, double endBefore) {
    if (!m_start || !m_end)
        return;
    // The value just changed wins and the other follows: with start 0 and end 0.001, a new start
    // of 0.002 moves end to 0.002. Only the field that was moved along needs a refresh. If both
    // differ from before, the start rule is tried first.
    if (*m_start != startBefore && AfterZScanStartChanged(*m_start, *m_end))
        (void)RefreshBinding(ZScanIds::kEndEdit);
    else if (*m_end != endBefore && AfterZScanEndChanged(*m_start, *m_end))
        (void)RefreshBinding(ZScanIds::kStartEdit);
}

// ---- warning ----

CZScanWarningDialog::CZScanWarningDialog(QWidget* parent, double start, double end)
    : CExtendedDialog((RegisterZScanTemplates(), ZScanIds::kWarningTemplate), parent),
      m_start(start), m_end(end) {}

bool CZScanWarningDialog::OnInitDialog() {
    CExtendedDialog::OnInitDialog();
    QFont font("MS Sans Serif");
    font.setPixelSize(14);
    for (const unsigned id : {ZScanIds::kWarningTitle, ZScanIds::kWarningText})
        if (QWidget* w = platform::findControl(this, int(id)))
            w->setFont(font);
    const std::string range = ZScanRangeText(m_start, m_end);
    const char* warning = FindResourceText(StringId::kFcsZScanWarning);
    // An empty range text means that formatting failed. Without both texts the warning would be
    // meaningless, so the dialog ends as cancelled and its caller does not take it for consent.
    if (range.empty() || !warning || !SetItemText(ZScanIds::kWarningTitle, range.c_str()) ||
        !SetItemText(ZScanIds::kWarningText, warning)) {
        (void)ReportLowMemory();
        EndDialog(int(kIdCancel));
    }
    return true;
}

// ---- run ----

CZScanRunDialog::CZScanRunDialog(QWidget* parent, CFcsMeasureParameters* parameters,
                                 std::int32_t channel, std::int32_t positionCount, double start,
                                 double end, MavikDocumentFactory createDocument)
    : CExtendedDialog((RegisterZScanTemplates(), ZScanIds::kRunTemplate), parent),
      m_parameters(parameters), m_shared(std::make_shared<CZScanShared>()),
      m_mailbox(CFcsDialogMailbox::Create()),
      m_createDocument(createDocument ? std::move(createDocument) : DefaultMavikDocumentFactory()) {
    // These four values are set before the worker starts and are read later without the lock, so
    // they must not change during a run. Only the snapshot is exchanged under the lock.
    m_shared->channel = channel;
    m_shared->positionCount = positionCount;
    m_shared->start = start;
    m_shared->end = end;
    // The callback captures this, so it must be detached before the dialog's members are
    // destroyed.
    m_mailbox->Attach([this](std::uint32_t command) { onMailbox(command); });
}

CZScanRunDialog::~CZScanRunDialog() {
    // Detaching comes first, so that a command posted while the worker is stopping no longer
    // reaches a dialog under destruction.
    m_mailbox->Detach();
    m_worker.Stop(kRunStopMs);
}

QWidget* CZScanRunDialog::ChartField() const {
    return m_chartField;
}

QRect CZScanRunDialog::ChartRect() const {
    // Leaves a margin of 4 pixels on each side. chartPoint subtracts the same corner, so field
    // point (10, 10) is chart point (6, 6).
    return m_chartField ? m_chartField->rect().adjusted(4, 4, -4, -4) : QRect();
}

bool CZScanRunDialog::OnInitDialog() {
    CExtendedDialog::OnInitDialog();
    // Until a snapshot has produced a chart, the painter gets a null chart and draws the area
    // without one.
    m_chartField =
        CFcsPaintedField::Replace(this, int(ZScanIds::kChart), [this](QPainter& p, const QRect& r) {
            (void)DrawChartArea(p, r, palette(), m_hasChart ? &m_chart : nullptr);
        });
    if (m_chartField) {
        m_chartField->onPress = [this](QMouseEvent& e) { onPress(e); };
        m_chartField->onMove = [this](QMouseEvent& e) { onMove(e); };
        m_chartField->onRelease = [this](QMouseEvent& e) { onRelease(e); };
    }
    // The worker starts last, when the field and its mouse handlers are in place. If it cannot
    // start, the dialog reports low memory and ends as cancelled.
    if (!m_worker.Start(new CZScanThread(m_shared, m_mailbox, m_createDocument))) {
        (void)ReportLowMemory();
        EndDialog(int(kIdCancel));
    }
    return true;
}

void CZScanRunDialog::onMailbox(std::uint32_t command) {
    if (command == kSnapshotChangedCommand) {
        takeSnapshot();
    } else if (command == kZScanEndedCommand) {
        // The last snapshot is taken before the marker is placed, so that placeMarker sees the
        // final profile and m_hasChart is up to date.
        takeSnapshot();
        m_ended = true;
        placeMarker();
    }
}

void CZScanRunDialog::takeSnapshot() {
    {
        // The lock covers the copy alone; building the chart can take longer and must not hold up
        // the worker.
        std::lock_guard guard(m_shared->lock);
        m_painted = m_shared->snapshot;
    }
    // The marker settings are carried over the rebuild, so a new snapshot neither moves nor hides
    // a marker already shown.
    const std::int32_t marker = m_chart.LeftMarker;
    const std::int32_t shown = m_chart.LeftMarkerShown;
    const std::int32_t mode = m_chart.MouseMode;
    m_hasChart = BuildZScanChart(m_chart, m_painted.values, m_shared->channel, m_shared->start,
                                 m_shared->end, m_shared->positionCount);
    m_chart.LeftMarker = marker;
    m_chart.LeftMarkerShown = shown;
    m_chart.MouseMode = mode;
    if (m_chartField)
        m_chartField->update();
}

void CZScanRunDialog::placeMarker() {
    if (!m_parameters || m_shared->positionCount <= 1 || !m_hasChart)
        return;
    double z = 0.0;
    // A return of 0 is taken as no known focus position, and the chart then stays without a
    // marker.
    if (m_parameters->GetCurrentFocusPosition(z) == 0)
        return;
    const auto index = ZScanMarkerIndex(z, m_shared->start, m_shared->end, m_shared->positionCount);
    if (!index)
        return;
    // The marker is shown and made draggable only here, after the run has ended. With a focus of
    // 0.0005 in a range of 0 to 0.001 and 11 positions, it stands at index 5.
    m_chart.SetLeftMarker(*index);
    m_chart.LeftMarkerShown = 1;
    m_chart.MouseMode = CDiagram::kMouseLeftMarker;
    if (m_chartField)
        m_chartField->update();
}

QPoint CZScanRunDialog::chartPoint(const QPoint& fieldPoint) const {
    return fieldPoint - ChartRect().topLeft();
}

void CZScanRunDialog::onPress(QMouseEvent& event) {
    if (event.button() != Qt::LeftButton)
        return;
    m_buttonDown = true;
    // Cleared on each press, so that a plain click without a drag does not move the focus on
    // release.
    m_markerDragged = false;
    const QPoint at = chartPoint(event.position().toPoint());
    if (m_hasChart && m_chart.OnLButtonDown(at.x(), at.y()) && m_chartField)
        m_chartField->update();
}

void CZScanRunDialog::onMove(QMouseEvent& event) {
    const QPoint at = chartPoint(event.position().toPoint());
    // With no button held, a move only picks the cursor that shows whether the marker can be
    // grabbed.
    if (!m_buttonDown) {
        if (m_chartField)
            m_chartField->setCursor(m_hasChart && m_chart.SetCursorOverMarker(at.x(), at.y())
                                        ? Qt::SizeHorCursor
                                        : Qt::ArrowCursor);
        return;
    }
    // Only a move that the chart accepts counts as a drag; this flag is what lets onRelease move
    // the focus.
    if (m_hasChart && m_chart.OnMouseMove(at.x(), at.y())) {
        m_markerDragged = true;
        if (m_chartField)
            m_chartField->update();
    }
}

void CZScanRunDialog::onRelease(QMouseEvent& event) {
    if (event.button() != Qt::LeftButton || !m_buttonDown)
        return;
    m_buttonDown = false;
    const QPoint at = chartPoint(event.position().toPoint());
    // The chart handles the release before LeftMarker is read below, so the target comes from the
    // marker's final place.
    if (m_hasChart)
        (void)m_chart.OnLButtonUp(at.x(), at.y());
    if (m_markerDragged && m_parameters) {
        // Turns the marker index back into metres: index 3 of 11 positions from 0 to 0.001 gives
        // 0.0003. The focus moves once per drag, on release, and not while the mouse moves.
        const double target = ZScanFocusTarget(m_shared->start, m_shared->end,
                                               m_shared->positionCount, m_chart.LeftMarker);
        (void)m_parameters->MoveFocusToPosition(target);
    }
    m_markerDragged = false;
    if (m_chartField)
        m_chartField->update();
}

bool CZScanRunDialog::OnCommand(unsigned id, int notification, QWidget* control) {
    if ((id == kIdOk || id == kIdCancel) && notification == BN_CLICKED) {
        // The worker is stopped before the dialog ends, whichever button was used. The button's id
        // becomes the dialog's result.
        m_worker.Stop(kRunStopMs);
        EndDialog(int(id));
        return true;
    }
    return CExtendedDialog::OnCommand(id, notification, control);
}

void CZScanRunDialog::closeEvent(QCloseEvent* event) {
    // Closing the window does not pass through the button branch of OnCommand, so the worker is
    // stopped here as well.
    m_worker.Stop(kRunStopMs);
    CExtendedDialog::closeEvent(event);
}

} // namespace ostra
