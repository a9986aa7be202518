// The "Automatic Pinhole Adjustment" dialog.
#include <data-server/correlation/dialogs/ui/auto_pinhole_adjust_dialog.h>

#include <data-server/core/error_report.h>
#include <data-server/correlation/dialogs/ui/fcs_painted_field.h>
#include <data-server/correlation/model/fcs_device.h>
#include <data-server/correlation/model/fcs_worker_connection.h>

#include <platform/ui/control_id.h>
#include <platform/ui/dialog_template.h>

#include <QCloseEvent>
#include <QFontMetrics>
#include <QPainter>

namespace ostra {
namespace {

// Runs the pinhole adjustment as a modal dialog around a worker thread. The dialog and the worker
// share one state object: options, limits and the stop request go in, and the snapshot and
// positions come out under its lock. The worker announces news as mailbox commands, on which the
// dialog copies the snapshot and repaints from that copy. Options and limits have to be set before
// OnInitDialog starts the worker. The dialog ends with IDOK or IDCANCEL after the worker slot has
// been told to stop.
constexpr std::int64_t kOkStopMs = 5000;
// Passed to Stop by Cancel, by closing the window and by the destructor, while OK passes the
// shorter time.
constexpr std::int64_t kCancelStopMs = 15000;

// Registers the template on the first call and does nothing on later ones. The chart and history
// items carry no window class: they are placeholders that OnInitDialog replaces with painted
// fields.
void RegisterPinholeTemplate() {
    using namespace platform;
    static bool done = false;
    if (done)
        return;
    done = true;
    DialogTemplate t;
    t.cx = 330;
    t.cy = 200;
    t.title = "Automatic Pinhole Adjustment";
    const std::uint32_t visible = WS_CHILD | WS_VISIBLE;
    const std::uint32_t stop = visible | WS_TABSTOP;
    t.items = {
        {kStaticClass, "", int(PinholeAdjustIds::kPanel), 0, 0, 330, 200, WS_CHILD, 0, {}},
        {"", "", int(PinholeAdjustIds::kChart), 7, 7, 230, 186, visible, 0, {}},
        {"", "", int(PinholeAdjustIds::kHistory), 243, 26, 80, 167, visible, 0, {}},
        {kButtonClass, "&OK", int(kIdOk), 243, 7, 38, 14, stop | BS_DEFPUSHBUTTON, 0, {}},
        {kButtonClass, "&Cancel", int(kIdCancel), 285, 7, 38, 14, stop, 0, {}},
    };
    registerDialogTemplate(PinholeAdjustIds::kTemplate, t);
}

} // namespace

// The comma expression registers the template before the base class constructor receives its id. A
// null axes pointer becomes an empty string, and an empty factory is replaced by the default one.
// The mailbox is attached last, when the members its handler uses exist.
CAutoPinholeAdjustDialog::CAutoPinholeAdjustDialog(QWidget* parent, std::int32_t channel,
                                                   const char* axes,
                                                   MavikDocumentFactory createDocument)
    : CExtendedDialog((RegisterPinholeTemplate(), PinholeAdjustIds::kTemplate), parent),
      m_shared(std::make_shared<CAutoPinholeAdjustShared>()),
      m_mailbox(CFcsDialogMailbox::Create()),
      m_createDocument(createDocument ? std::move(createDocument) : DefaultMavikDocumentFactory()) {
    m_shared->channel = channel;
    m_shared->axes = axes ? axes : "";
    m_mailbox->Attach([this](std::uint32_t command) { onMailbox(command); });
}

CAutoPinholeAdjustDialog::~CAutoPinholeAdjustDialog() {
    // The handler holds a plain this pointer, so it is detached before the worker is stopped and
    // the members go away.
    m_mailbox->Detach();
    m_worker.Stop(kCancelStopMs);
}

void CAutoPinholeAdjustDialog::SetDeviceLimits(
    std::string pinholeName, const std::array<PinholeDriveRange, kPinholeAxisCount>& limits) {
    // Written without taking the lock, which is why this has to happen before the worker runs.
    m_shared->pinholeName = std::move(pinholeName);
    m_shared->deviceLimits = limits;
}

bool CAutoPinholeAdjustDialog::SetDeviceLimits(CFcsDevice& device) {
    const std::int32_t c = m_shared->channel;
    CSafeString name;
    // A missing or empty name leaves the shared limits as they were.
    if (!device.GetPinholeName(c, name) || name.View().empty())
        return false;
    SetDeviceLimits(std::string(name.View()),
                    {PinholeDriveRange{device.GetPinholeMinimumPositionX(c),
                                       device.GetPinholeMaximumPositionX(c)},
                     PinholeDriveRange{device.GetPinholeMinimumPositionY(c),
                                       device.GetPinholeMaximumPositionY(c)},
                     PinholeDriveRange{device.GetPinholeMinimumPositionZ(c),
                                       device.GetPinholeMaximumPositionZ(c)}});
    return true;
}

std::array<double, kPinholeAxisCount> CAutoPinholeAdjustDialog::Positions() const {
    // The worker shares this state, so the three values are copied under the lock and belong
    // together.
    std::lock_guard guard(m_shared->lock);
    return m_shared->positions;
}

bool CAutoPinholeAdjustDialog::OnInitDialog() {
    CExtendedDialog::OnInitDialog();
    // The base call above has to come first, because Replace looks for the template's placeholder
    // items in this dialog.
    m_chartField = CFcsPaintedField::Replace(
        this, int(PinholeAdjustIds::kChart),
        [this](QPainter& p, const QRect& r) { (void)DrawChartArea(p, r, palette(), &m_chart); });
    m_historyField =
        CFcsPaintedField::Replace(this, int(PinholeAdjustIds::kHistory),
                                  [this](QPainter& p, const QRect& r) { paintHistory(p, r); });
    // Copied once, just before the start: changing the public members later has no effect on this
    // run.
    m_shared->singlePass = SinglePass;
    m_shared->wideFirstScan = WideFirstScan;
    // Several axes run to the end: OK is no stop for them.
    const auto axes = RequestedPinholeAxes(m_shared->axes);
    // OK is greyed when all three axes are requested and stays enabled for one or two.
    EnableItem(kIdOk, !(axes[0] && axes[1] && axes[2]));
    if (!m_worker.Start(new CAutoPinholeAdjustThread(m_shared, m_mailbox, m_createDocument))) {
        (void)ReportLowMemory();
        EndDialog(int(kIdCancel));
    }
    return true;
}

// OK pressed during a run sets only stopRequested, and the dialog then stays open until the worker
// reports success here. Without that request, success merely enables and focuses OK, so the user
// can look at the result before accepting it.
void CAutoPinholeAdjustDialog::onMailbox(std::uint32_t command) {
    switch (command) {
    case kSnapshotChangedCommand:
        takeSnapshot();
        break;
    case kPinholeAdjustSucceededCommand:
        takeSnapshot();
        EnableItem(kIdOk, true);
        if (QWidget* ok = platform::findControl(this, int(kIdOk)))
            ok->setFocus();
        if (m_shared->stopRequested.load()) {
            m_worker.Stop(kOkStopMs);
            EndDialog(int(kIdOk));
        }
        break;
    case kPinholeAdjustFailedCommand:
        takeSnapshot();
        // With OK disabled, a failed run can be left only by cancelling or closing, so its
        // positions are not accepted.
        EnableItem(kIdOk, false);
        if (QWidget* cancel = platform::findControl(this, int(kIdCancel)))
            cancel->setFocus();
        break;
    default:
        break;
    }
}

void CAutoPinholeAdjustDialog::takeSnapshot() {
    {
        // The lock covers just the copy. Chart building and painting work on m_painted and never
        // hold up the worker.
        std::lock_guard guard(m_shared->lock);
        m_painted = m_shared->snapshot;
    }
    (void)BuildPinholeChart(m_chart, m_painted.scan);
    if (m_chartField)
        m_chartField->update();
    if (m_historyField)
        m_historyField->update();
}

bool CAutoPinholeAdjustDialog::OnCommand(unsigned id, int notification, QWidget* control) {
    if (id == kIdOk && notification == BN_CLICKED) {
        // While the worker runs, OK is a request to finish early: the click is consumed and
        // onMailbox ends the dialog later. Once it has stopped running, OK ends the dialog
        // directly.
        if (m_shared->running.load()) {
            m_shared->stopRequested = true;
            return true;
        }
        m_worker.Stop(kOkStopMs);
        EndDialog(int(kIdOk));
        return true;
    }
    if (id == kIdCancel && notification == BN_CLICKED) {
        m_worker.Stop(kCancelStopMs);
        EndDialog(int(kIdCancel));
        return true;
    }
    return CExtendedDialog::OnCommand(id, notification, control);
}

void CAutoPinholeAdjustDialog::closeEvent(QCloseEvent* event) {
    m_worker.Stop(kCancelStopMs);
    CExtendedDialog::closeEvent(event);
}

// Draws one column for each requested axis, with the letter on top and the valid history entries
// in sunken boxes below it.
void CAutoPinholeAdjustDialog::paintHistory(QPainter& painter, const QRect& rect) {
    const QPalette& colours = palette();
    painter.fillRect(rect, colours.color(QPalette::Button));
    const auto axes = RequestedPinholeAxes(m_shared->axes);
    int columns = 0;
    for (const bool on : axes)
        columns += on ? 1 : 0;
    // Without a requested axis the width calculation below would divide by zero.
    if (columns == 0)
        return;
    QFont font("MS Sans Serif");
    font.setPointSize(8);
    painter.setFont(font);
    const QFontMetrics metrics(font);
    const int textHeight = metrics.height();
    const int width = rect.width() / columns;
    const int top = rect.y() + textHeight + textHeight / 2;
    // QRect::bottom() is y + height - 1, so the added 1 gives the true lower edge.
    const int boxHeight = (rect.bottom() + 1 - top) / kPinholeHistoryLength;
    int column = 0;
    for (int axis = 0; axis < kPinholeAxisCount; ++axis) {
        if (!axes[static_cast<std::size_t>(axis)])
            continue;
        // Columns count requested axes only. With the first and third requested in an 80 pixel
        // field, they start at 0 and 40 and no gap is left for the second.
        const int left = rect.x() + column * width;
        painter.setPen(colours.color(QPalette::ButtonText));
        painter.drawText(QRect(left, rect.y(), width, textHeight), Qt::AlignCenter,
                         QString::fromLatin1(PinholeAxisLetter(axis)));
        for (int slot = 0; slot < kPinholeHistoryLength; ++slot) {
            const auto a = static_cast<std::size_t>(axis);
            const auto s = static_cast<std::size_t>(slot);
            if (!m_painted.history.valid[a][s])
                continue;
            const QRect box(left + 2, top + slot * boxHeight, width - 4, boxHeight - 2);
            DrawSunkenFrame(painter, box, colours);
            painter.setPen(colours.color(QPalette::ButtonText));
            // The cast cuts the fraction off instead of rounding, so 12.9 is shown as 12.
            painter.drawText(box, Qt::AlignCenter,
                             QString::number(static_cast<long>(m_painted.history.position[a][s])));
        }
        ++column;
    }
}

} // namespace ostra
