// The signal-processor load window.
#include <data-server/recording/ui/dsp_load_dialog.h>

#include <data-server/recording/status_figures.h>

#include <platform/ui/queued_call.h>

#include <algorithm>

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QThread>

namespace ostra {

namespace {

// Draws three load figures as labelled bars, fed by a poller through a shared feed. Showing the
// window marks the feed visible and starts a poller if there is none; hiding it just marks the
// feed invisible. New figures pass from the feed's sink through a queued call to OnLoads, which
// stores them and requests a repaint. The sink has to be cleared before the poller is stopped at
// destruction.
constexpr std::int64_t kStopMs = 5000;
constexpr int kMinBarLeft = 70;
constexpr int kLabelGap = 12;
constexpr int kBarWidth = 150;
constexpr int kTextWidth = 40;
constexpr int kMinRowHeight = 18;
constexpr int kTop = 8;

constexpr const char* kTitle = "DSP Performance";
const char* const kLabels[] = {"DSP Load :", "Iq Load :", "Oq Load :"};
const QColor kColours[] = {QColor(255, 0, 0), QColor(0, 255, 0), QColor(0, 0, 255)};

// Index order must match kLabels and kColours, as paintEvent uses one index for all three.
double LoadOf(const DspLoads& loads, int index) {
    return index == 0 ? loads.dsp : index == 1 ? loads.inputQueue : loads.outputQueue;
}

} // namespace

CDspLoadDialog::CDspLoadDialog(SourceFactory sources, QWidget* parent)
    : QDialog(parent), m_sources(std::move(sources)), m_feed(std::make_shared<CDspLoadFeed>()),
      m_uiContext(std::make_unique<QObject>()), m_position(*this, kTitle) {
    setWindowTitle(QString::fromLatin1(kTitle));
    setModal(false);
    FitToFont();
    // The sink captures the dialog itself, so it must not outlive it; the queued call takes its
    // own copy of the loads.
    m_feed->SetSink([this, context = m_uiContext.get()](const DspLoads& loads) {
        platform::postQueued(context, [this, loads] { OnLoads(loads); });
    });
}

CDspLoadDialog::~CDspLoadDialog() {
    // A poller that does not stop in time keeps the feed, whose sink is gone by then.
    m_feed->SetSink({});
    StopPoller();
    m_position.Save();
}

bool CDspLoadDialog::IsPolling() const {
    return m_poller && m_poller->IsRunning();
}

// An empty factory gives the poller a null source. If Start fails, the new poller is released and
// m_poller stays null, so the next show tries again.
void CDspLoadDialog::StartPoller() {
    StopPoller();
    auto* poller = new CDspLoadPoller(m_feed, m_sources ? m_sources() : nullptr);
    if (!poller->Start()) {
        poller->Release();
        return; // the window opens without figures
    }
    m_poller = poller;
}

void CDspLoadDialog::StopPoller() {
    if (!m_poller)
        return;
    (void)m_poller->Stop(kStopMs);
    // Released whether or not Stop succeeded: this gives up the dialog's own reference, and a late
    // poller still shares the feed.
    m_poller->Release();
    m_poller = nullptr;
}

void CDspLoadDialog::showEvent(QShowEvent* e) {
    m_position.OnShow();
    m_feed->SetVisible(true);
    if (!m_poller)
        StartPoller();
    QDialog::showEvent(e);
}

void CDspLoadDialog::hideEvent(QHideEvent* e) {
    // A hidden window keeps its poller and connection, idle.
    m_feed->SetVisible(false);
    QDialog::hideEvent(e);
}

void CDspLoadDialog::closeEvent(QCloseEvent* e) {
    m_position.Save();
    QDialog::closeEvent(e);
}

void CDspLoadDialog::OnLoads(const DspLoads& loads) {
    // Counts deliveries on a wrong thread, which the queued call is meant to prevent.
    if (QThread::currentThread() != thread())
        ++m_offUiThread;
    // Equal figures cause no repaint.
    if (m_loads == loads)
        return;
    m_loads = loads;
    update();
}

void CDspLoadDialog::FitToFont() {
    // The labels' column is as wide as the widest label in the window's font.
    const QFontMetrics metrics(font());
    // The column grows with the font but never falls below its minimum: a widest label of 60
    // pixels needs 4 + 60 + 12 = 76, which exceeds 70.
    m_barLeft = kMinBarLeft;
    for (const char* label : kLabels)
        m_barLeft = std::max(m_barLeft,
                             4 + metrics.horizontalAdvance(QString::fromLatin1(label)) + kLabelGap);
    // A font height of 16 gives rows of 20 pixels, one of 12 the minimum of 18.
    m_rowHeight = std::max(kMinRowHeight, metrics.height() + 4);
    resize(m_barLeft + kBarWidth + kTextWidth + 16, kTop * 2 + 3 * m_rowHeight);
}

void CDspLoadDialog::changeEvent(QEvent* e) {
    if (e->type() == QEvent::FontChange)
        FitToFont();
    QDialog::changeEvent(e);
}

// Returns the inner area that the fill covers. With 18-pixel rows, row 1 starts at 8 + 18 + 2 = 28
// and is 146 by 10 pixels.
QRect CDspLoadDialog::BarRect(int index) const {
    // Inside the sunken frame and the button-face frame.
    return QRect(m_barLeft, kTop + index * m_rowHeight, kBarWidth, m_rowHeight - 4)
        .adjusted(2, 2, -2, -2);
}

// Scaled to the inner width, so a full bar ends inside its frame; 0 until the first figures
// arrive.
std::int32_t CDspLoadDialog::BarFill(int index) const {
    return m_loads ? LoadBarFill(LoadOf(*m_loads, index), BarRect(index).width()) : 0;
}

void CDspLoadDialog::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QColor face = palette().color(QPalette::Button);
    for (int i = 0; i < 3; ++i) {
        const QRect bar = BarRect(i);
        painter.setPen(Qt::black);
        painter.drawText(QRect(4, bar.top() - 2, m_barLeft - 8, bar.height() + 4),
                         Qt::AlignVCenter | Qt::AlignLeft, QString::fromLatin1(kLabels[i]));
        painter.setPen(palette().color(QPalette::Dark));
        // drawRect paints one pixel beyond the rectangle's width and height, so right and bottom
        // grow by 1 where left and top grow by 2, and the frame lies evenly around the bar.
        painter.drawRect(bar.adjusted(-2, -2, 1, 1));
        painter.fillRect(bar, face);
        // Before the first figures the labels and empty bars appear without percentages.
        if (!m_loads)
            continue;
        painter.fillRect(QRect(bar.left(), bar.top(), BarFill(i), bar.height()), kColours[i]);
        const QRect text(bar.right() + 6, bar.top() - 2, kTextWidth, bar.height() + 4);
        painter.fillRect(text, face);
        painter.setPen(Qt::black);
        painter.drawText(text, Qt::AlignCenter,
                         QString::fromStdString(LoadPercentText(LoadOf(*m_loads, i))));
    }
}

} // namespace ostra
