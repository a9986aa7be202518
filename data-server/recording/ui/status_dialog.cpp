// The scan and system information window.
#include <data-server/recording/ui/status_dialog.h>

#include <data-server/recording/ui/frame_rect_qt.h>

#include <platform/ui/queued_call.h>

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QPaintEvent>
#include <QPainter>
#include <QThread>
#include <QToolButton>

#include <algorithm>

namespace ostra {

namespace {

// Longest wait StopPoller allows the worker, in milliseconds; after it the dialog gives up its
// reference and goes on.
constexpr std::int64_t kStatusPollerStopMs = 5000;
constexpr const char* kPositionSection = "StatusDisplay";
constexpr int kStatusFontPixels = 11;

} // namespace

// Builds the window but starts no poller: the first show does that, so a window that is made and
// never shown has no worker behind it.
CStatusDialog::CStatusDialog(SourceFactory sources, IStatusDialogOptions& options,
                             std::function<void()> visibilityChanged, QWidget* parent)
    : QDialog(parent), m_sources(std::move(sources)), m_options(options),
      m_visibilityChanged(std::move(visibilityChanged)), m_feed(std::make_shared<CStatusFeed>()),
      m_uiContext(std::make_unique<QObject>()), m_position(*this, kPositionSection) {
    setWindowTitle(QStringLiteral("Scan and System Information"));
    setModal(false);
    // The layout's cells are measured for a small face of Arial's widths.
    QFont face(QStringLiteral("Liberation Sans"));
    face.setStyleHint(QFont::SansSerif);
    face.setPixelSize(kStatusFontPixels);
    setFont(face);
    // Sized with the rows the options show before the first figures arrive, so that the saved
    // centre places a window of its real size.
    StatusFigures expected;
    expected.shown = m_options.GetRowsShown();
    const FrameRect empty = LayOutStatus(expected).clientNeeded;
    resize(empty.Width(), empty.Height());

    // A child widget laid over the layout's MemorySwitch cell. It stays hidden until an update
    // brings such a cell, and Apply then gives it the cell's place.
    m_memorySwitch = new QWidget(this);
    auto* layout = new QHBoxLayout(m_memorySwitch);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(2);
    m_memoryButtons = new QButtonGroup(m_memorySwitch);
    m_memoryButtons->setExclusive(true);
    for (const auto& [id, text] : {std::pair{StatusCommand::kMemoryInRam, "RAM"},
                                   std::pair{StatusCommand::kMemoryOnDisk, "Disk"}}) {
        auto* button = new QToolButton(m_memorySwitch);
        button->setText(QString::fromLatin1(text));
        button->setCheckable(true);
        // The button ids are the commands themselves, so a click's id goes to OnCommand unchanged
        // and DiskChecked can compare the checked id with a command.
        m_memoryButtons->addButton(button, id);
        layout->addWidget(button);
    }
    // idClicked comes from clicks, not from setChecked, so checking a button in kSynchronise does
    // not come back here as a new command.
    connect(m_memoryButtons, &QButtonGroup::idClicked, this, [this](int id) { OnCommand(id); });
    m_memorySwitch->hide();
    // Takes over the option's present value. Both buttons must be in the group by now, because
    // kSynchronise looks one of them up by id and uses it unchecked.
    OnCommand(StatusCommand::kSynchronise);

    // The sink is called on the publishing thread, so it touches no widget: it moves the update
    // into a call queued for m_uiContext, which lives on the user-interface thread, and Apply runs
    // there.
    m_feed->SetSink([this, context = m_uiContext.get()](StatusUpdate update) {
        platform::postQueued(context, [this, update = std::move(update)] { Apply(update); });
    });
}

CStatusDialog::~CStatusDialog() {
    // A poller that does not stop in time keeps the feed, whose sink is gone by then.
    m_feed->SetSink({});
    // The sink is cleared before this, since it holds plain pointers to the dialog and its
    // context; a poll finishing during the wait then has nowhere to post.
    StopPoller();
    m_position.Save();
}

void CStatusDialog::OnCommand(std::int32_t command) {
    switch (command) {
    case StatusCommand::kMemoryOnDisk:
    case StatusCommand::kMemoryInRam:
        // One expression serves both commands: 1272 gives true, 1273 gives false. The cache is set
        // along with the option so that ReadOptions sees no difference; if the option did not take
        // the value, the next ReadOptions finds them unequal and puts the switch back.
        m_cachedUseDisk = command == StatusCommand::kMemoryOnDisk;
        m_options.SetUseDiskForImageMemory(m_cachedUseDisk);
        break;
    case StatusCommand::kSynchronise:
        m_cachedUseDisk = m_options.GetUseDiskForImageMemory();
        m_memoryButtons
            ->button(m_cachedUseDisk ? StatusCommand::kMemoryOnDisk : StatusCommand::kMemoryInRam)
            ->setChecked(true);
        break;
    default:
        break;
    }
}

bool CStatusDialog::DiskChecked() const {
    return m_memoryButtons->checkedId() == StatusCommand::kMemoryOnDisk;
}

// The pointer alone does not answer this: it is kept until StopPoller, even when the poller is no
// longer running.
bool CStatusDialog::IsPolling() const {
    return m_poller && m_poller->IsRunning();
}

void CStatusDialog::StartPoller() {
    StopPoller();
    // An empty factory gives the poller a null source. m_poller is set only after a successful
    // start, so after a failure the next show tries again.
    auto* poller = new CStatusPoller(m_feed, m_sources ? m_sources() : nullptr);
    if (!poller->Start()) {
        poller->Release();
        return; // the window opens without figures
    }
    m_poller = poller;
}

void CStatusDialog::StopPoller() {
    if (!m_poller)
        return;
    (void)m_poller->Stop(kStatusPollerStopMs);
    // The reference goes whether or not the stop came in time, and the null pointer makes a second
    // call do nothing.
    m_poller->Release();
    m_poller = nullptr;
}

void CStatusDialog::showEvent(QShowEvent* e) {
    // Shown again, every cell is painted anew.
    m_position.OnShow();
    // The repaint request, the rows and the visibility are set before a poller starts, so its
    // first poll already finds them.
    m_feed->State().RequestRepaintAll();
    ReadOptions();
    m_feed->SetVisible(true);
    // Hiding leaves the poller in place, so a second show normally finds one and only the feed's
    // visibility changes.
    if (!m_poller)
        StartPoller();
    QDialog::showEvent(e);
    if (m_visibilityChanged)
        m_visibilityChanged();
}

void CStatusDialog::hideEvent(QHideEvent* e) {
    m_feed->SetVisible(false);
    QDialog::hideEvent(e);
    if (m_visibilityChanged)
        m_visibilityChanged();
}

void CStatusDialog::closeEvent(QCloseEvent* e) {
    // Saved before the base class goes on to hide the window.
    m_position.Save();
    QDialog::closeEvent(e);
}

// Merges an update that carries only changed cells into the kept ones, then brings the window
// size, the memory switch and the three text fields in line with it.
void CStatusDialog::Apply(const StatusUpdate& update) {
    if (QThread::currentThread() != thread())
        ++m_offUiThread;
    ++m_updates;
    if (update.discardAll)
        m_cells.clear();
    // Without discardAll the old cells survive the resize: going from 40 to 42 keeps the first 40
    // and adds two blank ones for the update to fill.
    m_cells.resize(update.cellCount);
    for (const auto& [index, cell] : update.cells) {
        if (index < m_cells.size()) {
            m_cells[index] = cell;
            // The parameter hides QWidget::update, hence the explicit this.
            this->update(ToQRect(cell.rect));
        }
    }
    m_lastUpdateCells = update.cells.size();

    const QSize needed(update.clientNeeded.Width(), update.clientNeeded.Height());
    if (size() != needed) {
        // A row more or less: the window grows or shrinks about the centre its position keeps.
        const QPoint centre = frameGeometry().center();
        // resize keeps the top left corner, so the centre drifts. A frame at y 100 growing from
        // 300 to 320 pixels has its centre 10 lower, and the move takes it to y 90. A hidden
        // window is not moved; showEvent places it.
        resize(needed);
        if (isVisible())
            move(pos() + (centre - frameGeometry().center()));
    }

    // Looks through the kept cells, not the update's: an unchanged switch cell is not sent again
    // and would otherwise seem to have gone.
    bool showSwitch = false;
    for (const StatusCell& cell : m_cells)
        if (cell.kind == StatusCellKind::MemorySwitch) {
            m_memorySwitch->setGeometry(ToQRect(cell.rect));
            showSwitch = true;
        }
    m_memorySwitch->setVisible(showSwitch);
    // Runs with each update, so a change made elsewhere is followed at the pace of the updates.
    ReadOptions();

    m_modeField = update.modeField;
    m_dateField = update.dateField;
    m_timeField = update.timeField;
    // An update without a mode leaves the last mode text standing.
    if (update.mode) {
        m_mode = *update.mode;
        this->update(ToQRect(m_modeField));
    }
    if (update.date != m_date || update.time != m_time) {
        m_date = update.date;
        m_time = update.time;
        this->update(ToQRect(m_dateField));
        this->update(ToQRect(m_timeField));
    }
}

void CStatusDialog::ReadOptions() {
    m_feed->SetRowsShown(m_options.GetRowsShown());
    // The option changed elsewhere: the switch follows it.
    if (m_options.GetUseDiskForImageMemory() != m_cachedUseDisk)
        OnCommand(StatusCommand::kSynchronise);
}

void CStatusDialog::paintEvent(QPaintEvent* e) {
    QPainter painter(this);
    const QColor face = palette().color(QPalette::Button);
    QFont regular = font();
    QFont bold = regular;
    bold.setBold(true);
    auto textCell = [&](const QRect& r, const QString& text, bool isBold) {
        painter.setPen(palette().color(QPalette::Dark));
        // A one pixel pen draws a rectangle one pixel wider and higher than its size, so a 100 x
        // 18 cell is drawn as 99 x 17 to stay inside its own pixels.
        painter.drawRect(r.adjusted(0, 0, -1, -1));
        const QRect inner = r.adjusted(2, 2, -2, -2);
        painter.fillRect(inner, face);
        painter.setFont(isBold ? bold : regular);
        painter.setPen(Qt::black);
        painter.drawText(inner, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, text);
    };
    for (const StatusCell& cell : m_cells) {
        const QRect r = ToQRect(cell.rect);
        // Apply invalidates cell by cell, so a paint usually needs few of them.
        if (!e->region().intersects(r))
            continue;
        switch (cell.kind) {
        case StatusCellKind::Label:
        case StatusCellKind::Value:
            textCell(r, QString::fromStdString(cell.text), cell.kind == StatusCellKind::Label);
            break;
        case StatusCellKind::MemoryBar: {
            // Wide enough for "99999 MB free".
            constexpr int kTextWidth = 82;
            const QRect inner = r.adjusted(2, 2, -2, -2);
            painter.fillRect(inner, face);
            textCell(QRect(inner.left(), inner.top(), kTextWidth, inner.height()),
                     QString::fromStdString(cell.text), false);
            const QRect bar = inner.adjusted(kTextWidth + 1, 1, -1, -1);
            // Clamping keeps the bar inside its cell. In a cell 204 wide, inner is 200 and the bar
            // 116 wide: a fraction of 0.25 fills 29 pixels, and 1.5 fills 116.
            const int fill = static_cast<int>(std::clamp(cell.fraction, 0.0, 1.0) * bar.width());
            painter.fillRect(QRect(bar.left(), bar.top(), fill, bar.height()),
                             QColor::fromRgb(static_cast<QRgb>(cell.colour)));
            break;
        }
        // The child widget paints itself here.
        case StatusCellKind::MemorySwitch:
            break;
        }
    }
    // These three fields are not among m_cells and are drawn at each paint; the painter's clipping
    // limits what reaches the screen.
    textCell(ToQRect(m_dateField), QString::fromStdString(m_date), false);
    textCell(ToQRect(m_timeField), QString::fromStdString(m_time), false);
    textCell(ToQRect(m_modeField), QString::fromStdString(m_mode), false);
}

} // namespace ostra
