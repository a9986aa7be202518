// The "Count rate" window.
#include <data-server/correlation/dialogs/ui/count_rate_display_dialog.h>

#include <data-server/core/error_report.h>
#include <data-server/core/string_table.h>
#include <data-server/correlation/dialogs/count_rate_display_thread.h>
#include <data-server/correlation/dialogs/ui/fcs_painted_field.h>
#include <data-server/correlation/model/fcs_worker_connection.h>

#include <platform/ui/control_id.h>
#include <platform/ui/dialog_template.h>

#include <QAbstractButton>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QScreen>

#include <cmath>

namespace ostra {
namespace {

// Shows the live count rate, correlation or counts per molecule of two channels and their cross
// correlation in a modeless window. SetChannel opens the window with the first channel shown and
// closes it with the last. Opening reads the stored settings, copies them to the state shared with
// the worker and starts the worker, which reports through the mailbox. Clicks change both
// m_settings and the shared state. Painting uses the last snapshot copied and the geometry kept by
// layOut, so layOut has to run whenever the size, the channels or the type change.
constexpr const char* kPanelTitles[3] = {" Channel 1", " Channel 2", " Cross Correlation"};
// Indexed by panel like the titles: channel 1, channel 2, cross correlation.
const QColor kPanelColours[3] = {QColor(127, 0, 0), QColor(0, 0, 127), QColor(0, 0, 0)};

struct Choice {
    unsigned id;
    const char* text;
};
// The order is the order on screen, since layOut places the entries from left to right and starts
// a new group at each label.
constexpr Choice kFirstRow[] = {
    {CountRateIds::kUnitLabel, "Unit"}, {CountRateIds::kHz, "Hz"},
    {CountRateIds::kKiloHz, "kHz"},     {CountRateIds::kAverageLabel, "Average"},
    {CountRateIds::kAverageOff, "Off"}, {CountRateIds::kAverage1, "1 s"},
    {CountRateIds::kAverage3, "3 s"},   {CountRateIds::kAverage10, "10 s"}};
constexpr Choice kSecondRow[] = {{CountRateIds::kDisplayLabel, "Display"},
                                 {CountRateIds::kCountRate, "Count rate"},
                                 {CountRateIds::kCorrelation, "Correlation"},
                                 {CountRateIds::kCountsPerMolecule, "Counts / Molecule"}};
// A button's index in these three lists is the value kept in the settings: kKiloHz is entry 1, so
// choosing it sets unit to 1. Reordering a list would change what stored settings mean. The
// lengths 2, 4 and 3 are repeated as literals in OnCommand and showChoices.
constexpr unsigned kUnitButtons[] = {CountRateIds::kHz, CountRateIds::kKiloHz};
constexpr unsigned kAverageButtons[] = {CountRateIds::kAverageOff, CountRateIds::kAverage1,
                                        CountRateIds::kAverage3, CountRateIds::kAverage10};
constexpr unsigned kTypeButtons[] = {CountRateIds::kCountRate, CountRateIds::kCorrelation,
                                     CountRateIds::kCountsPerMolecule};

bool IsLabel(unsigned id) {
    return id == CountRateIds::kUnitLabel || id == CountRateIds::kAverageLabel ||
           id == CountRateIds::kDisplayLabel;
}

// Positions and sizes in this template are mostly provisional, because layOut moves the controls
// once they exist. Registration happens on the first call only.
void RegisterCountRateTemplate() {
    using namespace platform;
    static bool done = false;
    if (done)
        return;
    done = true;
    DialogTemplate t;
    t.cx = 300;
    t.cy = 320;
    t.title = "Count rate";
    const std::uint32_t visible = WS_CHILD | WS_VISIBLE;
    const std::uint32_t stop = visible | WS_TABSTOP;
    // The panels are stacked 80 units apart, at y = 7, 87 and 167.
    for (int i = 0; i < 3; ++i) {
        t.items.push_back({kButtonClass,
                           kPanelTitles[i],
                           int(CountRateIds::kPanels[i]),
                           7,
                           7 + 80 * i,
                           230,
                           75,
                           visible | BS_GROUPBOX,
                           0,
                           {}});
        // These items have no window class and only hold the place for the painted fields made in
        // OnInitDialog.
        for (const unsigned id :
             {CountRateIds::kValues[i], CountRateIds::kBars[i], CountRateIds::kStrips[i]})
            t.items.push_back({"", "", int(id), 10, 10, 20, 10, visible, 0, {}});
        t.items.push_back(
            {kUpDownClass, "", int(CountRateIds::kStartSpins[i]), 10, 40, 11, 14, visible, 0, {}});
        t.items.push_back(
            {kUpDownClass, "", int(CountRateIds::kEndSpins[i]), 40, 40, 11, 14, visible, 0, {}});
        // The edits are created without WS_VISIBLE. They are there to carry the bound scale
        // indices, while the user works the spin buttons and reads the painted strip.
        t.items.push_back(
            {kEditClass, "", int(CountRateIds::kStartEdits[i]), 0, 0, 10, 10, WS_CHILD, 0, {}});
        t.items.push_back(
            {kEditClass, "", int(CountRateIds::kEndEdits[i]), 0, 0, 10, 10, WS_CHILD, 0, {}});
    }
    t.items.push_back({kButtonClass,
                       "",
                       int(CountRateIds::kBottomBar),
                       7,
                       250,
                       230,
                       46,
                       visible | BS_GROUPBOX,
                       0,
                       {}});
    for (const Choice& c : kFirstRow)
        t.items.push_back({IsLabel(c.id) ? kStaticClass : kButtonClass,
                           c.text,
                           int(c.id),
                           10,
                           255,
                           24,
                           12,
                           IsLabel(c.id) ? visible : stop,
                           0,
                           {}});
    for (const Choice& c : kSecondRow)
        t.items.push_back({IsLabel(c.id) ? kStaticClass : kButtonClass,
                           c.text,
                           int(c.id),
                           10,
                           275,
                           60,
                           12,
                           IsLabel(c.id) ? visible : stop,
                           0,
                           {}});
    t.items.push_back(
        {kButtonClass, "&Close", int(CountRateIds::kClose), 243, 7, 50, 14, stop, 0, {}});
    registerDialogTemplate(CountRateIds::kTemplate, t);
}

int TextWidth(const QFont& font, const QString& text) {
    return QFontMetrics(font).horizontalAdvance(text);
}

} // namespace

// The template is registered inside the base class argument, before its id is used. The window has
// no parent and is created only when SetChannel first needs it.
CCountRateDisplayDialog::CCountRateDisplayDialog(MavikDocumentFactory createDocument)
    : CExtendedDialog((RegisterCountRateTemplate(), CountRateIds::kTemplate), nullptr),
      m_createDocument(createDocument ? std::move(createDocument) : DefaultMavikDocumentFactory()),
      m_shared(std::make_shared<CCountRateDisplayShared>()),
      m_mailbox(CFcsDialogMailbox::Create()) {
    setWindowFlag(Qt::Window);
    setSizeGripEnabled(true);
    setMinimumSize(kMinimumCountRateWidth, kMinimumCountRateHeight);
    m_mailbox->Attach([this](std::uint32_t command) { onMailbox(command); });
}

CCountRateDisplayDialog::~CCountRateDisplayDialog() {
    // Detached first, so that a command posted while the worker stops cannot reach the handler,
    // which holds a plain this pointer.
    m_mailbox->Detach();
    m_worker.Stop(CWorkerThread::kDefaultStopTimeoutMs);
}

bool CCountRateDisplayDialog::OnInitDialog() {
    CExtendedDialog::OnInitDialog();
    for (int i = 0; i < 3; ++i) {
        // The lambdas copy i, since they run long after the loop has ended.
        m_valueFields[i] = CFcsPaintedField::Replace(
            this, int(CountRateIds::kValues[i]),
            [this, i](QPainter& p, const QRect& r) { paintValue(p, r, i); });
        m_barFields[i] = CFcsPaintedField::Replace(
            this, int(CountRateIds::kBars[i]),
            [this, i](QPainter& p, const QRect& r) { paintBar(p, r, i); });
        m_stripFields[i] = CFcsPaintedField::Replace(
            this, int(CountRateIds::kStrips[i]),
            [this, i](QPainter& p, const QRect& r) { paintStrip(p, r, i); });
        const auto k = static_cast<std::size_t>(i);
        // The controls are bound to the addresses of the m_settings entries and change them
        // directly. That is why routeCommand and OnBoundVScroll compare the values before and
        // after the base class call.
        if (!BindLongControl(&m_settings.indexStart[k], CountRateIds::kStartEdits[i], 0,
                             CountRateIds::kStartSpins[i], 1, 1, 0, 6, 1, 10) ||
            !BindLongControl(&m_settings.indexEnd[k], CountRateIds::kEndEdits[i], 0,
                             CountRateIds::kEndSpins[i], 1, 1, 1, 7, 1, 10))
            return ReportLowMemory();
    }
    // Qt ignores setChecked on a button that is not checkable, so showChoices depends on this
    // step.
    for (const auto& list :
         {std::vector<unsigned>(std::begin(kUnitButtons), std::end(kUnitButtons)),
          std::vector<unsigned>(std::begin(kAverageButtons), std::end(kAverageButtons)),
          std::vector<unsigned>(std::begin(kTypeButtons), std::end(kTypeButtons))})
        for (const unsigned id : list)
            if (auto* b = qobject_cast<QAbstractButton*>(platform::findControl(this, int(id))))
                b->setCheckable(true);
    return true;
}

// Shows or hides one channel. Hiding the last one closes the window and returns true. Without
// bringToFront the result is false even after the channel has been shown, so false alone does not
// tell a caller that the call failed.
bool CCountRateDisplayDialog::SetChannel(std::int32_t channel, bool show, bool bringToFront) {
    if (channel != 0 && channel != 1)
        return false;
    m_channelShown[channel] = show;
    if (!m_channelShown[0] && !m_channelShown[1]) {
        DestroyWindow();
        return true;
    }
    if (!m_open && !openWindow())
        return false;
    // A window that was already open has a running worker, which learns of the new channel choice
    // through the shared state.
    m_shared->channel1 = m_channelShown[0];
    m_shared->channel2 = m_channelShown[1];
    layOut();
    update();
    if (!bringToFront)
        return false;
    setEnabled(true);
    raise();
    activateWindow();
    return isVisible();
}

bool CCountRateDisplayDialog::IsChannelShown(std::int32_t channel) const {
    if (!m_open || (channel != 0 && channel != 1))
        return false;
    return m_channelShown[channel];
}

// Places the window, loads the settings, fills the shared state and then starts the worker, in
// that order, so the worker's first cycle finds valid choices.
bool CCountRateDisplayDialog::openWindow() {
    if (!ensureCreated())
        return false;
    // setGeometry can trigger moveEvent and resizeEvent, which would otherwise be able to store a
    // placement that the user did not choose.
    m_placing = true;
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect desktop = screen ? screen->availableGeometry() : QRect(0, 0, 1280, 1024);
    setGeometry(PlaceCountRateWindow(ReadCountRateWindowPlacement(), geometry(), desktop));
    m_placing = false;
    ReadCountRateDisplaySettings(m_settings);
    // The settings were read straight into the bound variables, so the controls have to be told to
    // show the new values.
    for (int i = 0; i < 3; ++i) {
        (void)RefreshBinding(CountRateIds::kStartEdits[i]);
        (void)RefreshBinding(CountRateIds::kEndEdits[i]);
    }
    m_shared->unit = m_settings.unit;
    m_shared->average = m_settings.average;
    m_shared->type = m_settings.type;
    m_shared->channel1 = m_channelShown[0];
    m_shared->channel2 = m_channelShown[1];
    // Drops the values of the previous opening. Value and bar fields stay blank while the
    // snapshot's cycle is 0.
    m_painted = CountRateSnapshot{};
    // Set before the worker starts, because onMailbox discards every command while m_open is
    // false.
    m_open = true;
    auto* worker = new CCountRateDisplayThread(m_shared, m_mailbox, m_createDocument);
    worker->SetPriority(-1);
    if (!m_worker.Start(worker)) {
        (void)ReportLowMemory();
        // Puts the flags back as well, so both channels count as hidden and a later SetChannel can
        // try again.
        DestroyWindow();
        return false;
    }
    show();
    layOut();
    showChoices();
    return true;
}

// Stops the worker and hides the window, but does not delete the object. SetChannel can open it
// again, and openWindow then starts a new worker.
void CCountRateDisplayDialog::DestroyWindow() {
    m_worker.Stop(CWorkerThread::kDefaultStopTimeoutMs);
    m_channelShown[0] = m_channelShown[1] = false;
    m_shared->channel1 = false;
    m_shared->channel2 = false;
    m_open = false;
    hide();
}

void CCountRateDisplayDialog::closeEvent(QCloseEvent* event) {
    // Closing by the user takes the same path as hiding the last channel, so the worker does not
    // run on behind a hidden window.
    DestroyWindow();
    event->accept();
}

void CCountRateDisplayDialog::onMailbox(std::uint32_t command) {
    // A command may still arrive after the window was closed and must not repaint it or raise a
    // message.
    if (!m_open)
        return;
    switch (command) {
    case kSnapshotChangedCommand:
        TakeSnapshot();
        break;
    case kCountRateOverloadCommand:
    case kCountRateOverTemperatureCommand:
        // The worker is stopped and the window hidden before the message is reported.
        DestroyWindow();
        (void)ReportSystemResourceError(command == kCountRateOverloadCommand
                                            ? ErrorCode::kBoxOk | StringId::kFcsLightTooHigh
                                            : ErrorCode::kBoxOk | StringId::kFcsApdTooHot);
        break;
    default:
        break;
    }
}

// Copies the shared snapshot under the lock and repaints from the copy. The strips are left out
// because they show the scale, which does not depend on measured values.
void CCountRateDisplayDialog::TakeSnapshot() {
    {
        std::lock_guard guard(m_shared->lock);
        m_painted = m_shared->snapshot;
    }
    for (int i = 0; i < 3; ++i) {
        if (m_valueFields[i] && m_valueFields[i]->isVisible())
            m_valueFields[i]->update();
        if (m_barFields[i] && m_barFields[i]->isVisible())
            m_barFields[i]->update();
    }
}

bool CCountRateDisplayDialog::OnCommand(unsigned id, int notification, QWidget* control) {
    // Gives the position of id in the list, or -1 when it is not there. That position is the new
    // setting.
    const auto pick = [&](const unsigned* buttons, std::size_t n) -> int {
        for (std::size_t i = 0; i < n; ++i)
            if (buttons[i] == id)
                return static_cast<int>(i);
        return -1;
    };
    if (const int unit = pick(kUnitButtons, 2); unit >= 0) {
        m_settings.unit = unit;
        m_shared->unit = unit;
        // The unit only affects how an existing value is formatted, so the display is refreshed at
        // once. A new average shows with a later snapshot.
        TakeSnapshot();
    } else if (const int average = pick(kAverageButtons, 4); average >= 0) {
        m_settings.average = average;
        m_shared->average = average;
    } else if (const int type = pick(kTypeButtons, 3); type >= 0) {
        m_settings.type = type;
        m_shared->type = type;
        // The type decides whether the cross correlation panel is shown, so the panels have to be
        // arranged again.
        layOut();
    } else if (id == kIdCancel) {
        close();
        return true;
    } else {
        return CExtendedDialog::OnCommand(id, notification, control);
    }
    // A click on a checkable button toggles it, so clicking the current choice could clear its
    // mark. Setting all marks from m_settings restores it.
    showChoices();
    return true;
}

void CCountRateDisplayDialog::showChoices() {
    const auto mark = [this](const unsigned* buttons, std::size_t n, std::int32_t current) {
        for (std::size_t i = 0; i < n; ++i)
            if (auto* b =
                    qobject_cast<QAbstractButton*>(platform::findControl(this, int(buttons[i]))))
                b->setChecked(static_cast<std::int32_t>(i) == current);
    };
    mark(kUnitButtons, 2, m_settings.unit);
    mark(kAverageButtons, 4, m_settings.average);
    mark(kTypeButtons, 3, m_settings.type);
}

bool CCountRateDisplayDialog::routeCommand(unsigned id, int notification, QWidget* control) {
    // Copies, not references: the base class call may change the bound values, and the rules need
    // the old ones to see which end of the scale moved.
    const auto start = m_settings.indexStart;
    const auto end = m_settings.indexEnd;
    const bool handled = CExtendedDialog::routeCommand(id, notification, control);
    applyScaleRules(start, end);
    return handled;
}

void CCountRateDisplayDialog::OnBoundVScroll(QWidget* control) {
    // The same comparison for changes that arrive through the spin buttons.
    const auto start = m_settings.indexStart;
    const auto end = m_settings.indexEnd;
    CExtendedDialog::OnBoundVScroll(control);
    applyScaleRules(start, end);
}

// Keeps the start and end of each panel's scale consistent after either has changed. The change in
// start is looked at first, and when it has moved the end too, only the end's control needs
// refreshing, since the start's control already shows its value.
void CCountRateDisplayDialog::applyScaleRules(const std::array<std::int32_t, 3>& startBefore,
                                              const std::array<std::int32_t, 3>& endBefore) {
    for (int i = 0; i < 3; ++i) {
        const auto k = static_cast<std::size_t>(i);
        std::int32_t& start = m_settings.indexStart[k];
        std::int32_t& end = m_settings.indexEnd[k];
        // Panels whose scale is unchanged are not repainted.
        if (start == startBefore[k] && end == endBefore[k])
            continue;
        if (start != startBefore[k] && AfterStartIndexChanged(start, end))
            (void)RefreshBinding(CountRateIds::kEndEdits[i]);
        else if (end != endBefore[k] && AfterEndIndexChanged(start, end))
            (void)RefreshBinding(CountRateIds::kStartEdits[i]);
        if (m_stripFields[i])
            m_stripFields[i]->update();
        if (m_barFields[i])
            m_barFields[i]->update();
    }
}

void CCountRateDisplayDialog::resizeEvent(QResizeEvent* event) {
    CExtendedDialog::resizeEvent(event);
    layOut();
    // Stored only for an open window that is not being placed by openWindow, so creation and
    // restoring do not overwrite the saved placement.
    if (m_open && !m_placing)
        WriteCountRateWindowPlacement(frameGeometry());
}

void CCountRateDisplayDialog::moveEvent(QMoveEvent* event) {
    CExtendedDialog::moveEvent(event);
    if (m_open && !m_placing)
        WriteCountRateWindowPlacement(frameGeometry());
}

// Computes the geometry and moves all controls. The result stays in m_layout, from which
// paintStrip later takes the bar's position.
void CCountRateDisplayDialog::layOut() {
    QWidget* close = platform::findControl(this, int(CountRateIds::kClose));
    QWidget* bottom = platform::findControl(this, int(CountRateIds::kBottomBar));
    // Resize events can arrive before the controls have been created.
    if (!close || !bottom)
        return;
    CountRateControlSizes sizes;
    sizes.close = close->size();
    sizes.bottomBarHeight = std::max(bottom->height(), 70);
    if (QWidget* spin = platform::findControl(this, int(CountRateIds::kStartSpins[0])))
        sizes.spin = QSize(spin->width(), 22);
    // The cross panel depends on the display type as well as on both channels.
    const bool cross = CrossPanelShown(m_settings.type, m_channelShown[0], m_channelShown[1]);
    m_layout = ComputeCountRateLayout(size(), sizes, m_channelShown[0], m_channelShown[1], cross);
    (void)MoveItem(CountRateIds::kClose, m_layout.close);
    (void)MoveItem(CountRateIds::kBottomBar, m_layout.bottomBar);
    // Places one row from left to right, with y as the bottom edge when fromBottom is set and as
    // the top edge otherwise. For a label text 20 pixels wide the label takes 24, and the next
    // button starts at 8 + 24 + 2 = 34 from the bar. With a 12 pixel text that button gets the
    // minimum of 28, so the next control starts at 34 + 28 + 4 = 66. A label that follows is set
    // off by 10 more.
    const auto placeRow = [this](const Choice* row, std::size_t n, int y, bool fromBottom) {
        int x = m_layout.bottomBar.x() + 8;
        for (std::size_t i = 0; i < n; ++i) {
            QWidget* w = platform::findControl(this, int(row[i].id));
            if (!w)
                continue;
            const int text =
                QFontMetrics(w->font()).horizontalAdvance(w->property("text").toString());
            const int width = IsLabel(row[i].id) ? text + 4 : std::max(text + 14, 28);
            const int height = 22;
            (void)MoveItem(row[i].id, QRect(x, fromBottom ? y - height : y, width, height));
            // The row lies inside the bottom group box, a sibling widget that could otherwise
            // cover it.
            w->raise();
            x += width + (IsLabel(row[i].id) ? 2 : 4);
            if (i + 1 < n && IsLabel(row[i + 1].id))
                x += 10;
        }
    };
    placeRow(kFirstRow, std::size(kFirstRow), m_layout.firstRowBottom, true);
    placeRow(kSecondRow, std::size(kSecondRow), m_layout.secondRowTop, false);
    const QRect away(-1000, -1000, 10, 10);
    for (int i = 0; i < 3; ++i) {
        const CountRatePanelLayout& p = m_layout.panels[static_cast<std::size_t>(i)];
        // An empty panel rectangle means that the panel is not shown. Its parts are then hidden
        // and also moved out of the window.
        const bool shown = !p.panel.isEmpty();
        const std::pair<unsigned, QRect> parts[] = {{CountRateIds::kPanels[i], p.panel},
                                                    {CountRateIds::kValues[i], p.value},
                                                    {CountRateIds::kBars[i], p.bar},
                                                    {CountRateIds::kStrips[i], p.strip},
                                                    {CountRateIds::kStartSpins[i], p.leftSpin},
                                                    {CountRateIds::kEndSpins[i], p.rightSpin}};
        for (const auto& [id, rect] : parts) {
            (void)MoveItem(id, shown ? rect : away);
            (void)ShowItem(id, shown);
        }
        // Lifts the parts above their group box. The box itself is skipped, because raising it
        // would cover parts already lifted.
        if (shown)
            for (const auto& [id, rect] : parts)
                if (QWidget* w = platform::findControl(this, int(id));
                    w && id != CountRateIds::kPanels[i])
                    w->raise();
    }
}

void CCountRateDisplayDialog::paintValue(QPainter& painter, const QRect& rect, int panel) {
    painter.fillRect(rect, Qt::white);
    // Nothing but the white ground is drawn until a first cycle has delivered a value for this
    // panel.
    if (!m_painted.shown[static_cast<std::size_t>(panel)] || m_painted.cycle == 0)
        return;
    // The type comes from the snapshot, so a value is formatted as what it was measured as even
    // just after the user chose another type. The unit comes from the settings and applies at
    // once.
    const QString text = QString::fromStdString(FormatCountRateValue(
        m_painted.type, m_settings.unit, m_painted.value[static_cast<std::size_t>(panel)]));
    QFont font("Arial");
    int height = static_cast<int>(0.625 * rect.height());
    font.setPixelSize(std::max(height, 1));
    const int width = TextWidth(font, text);
    // Shrinks the font until the text takes about nine tenths of the width. In a field of 200 by
    // 80 the height starts at 50; if the text is 300 wide, it becomes 50 * 200 * 0.9 / 300 = 30
    // and the text about 180 wide. The minimum of 1 is needed because Qt accepts only pixel sizes
    // above zero.
    if (width > rect.width() && width > 0) {
        height = static_cast<int>(height * rect.width() * 0.9 / width);
        font.setPixelSize(std::max(height, 1));
    }
    painter.setFont(font);
    painter.setPen(kPanelColours[panel]);
    painter.drawText(rect, Qt::AlignCenter | Qt::TextSingleLine, text);
}

void CCountRateDisplayDialog::paintBar(QPainter& painter, const QRect& rect, int panel) {
    const QColor face = palette().color(QPalette::Button);
    painter.fillRect(rect, face);
    DrawSunkenFrame(painter, rect, palette());
    const auto k = static_cast<std::size_t>(panel);
    const std::int32_t first = m_settings.indexStart[k];
    const std::int32_t last = m_settings.indexEnd[k];
    const QRect inside = rect.adjusted(2, 2, -2, -2);
    // An empty scale would make the division below fail, and without a first cycle there is no
    // value to draw.
    if (last <= first || inside.isEmpty() || !m_painted.shown[k] || m_painted.cycle == 0)
        return;
    const double value = m_painted.value[k];
    // Every decade gets the same width. With a scale from 2 to 6 and 200 pixels inside, a decade
    // is 50 wide; decade 3 then starts at 50, and a fill of 0.5 paints 25 pixels of it.
    const double segment = double(inside.width()) / (last - first);
    for (std::int32_t d = first; d < last; ++d) {
        const double fill = DecadeFill(value, d);
        if (fill <= 0.0)
            continue;
        const double left = inside.x() + (d - first) * segment;
        const std::uint32_t c = DecadeColour(d);
        // Red is in the high byte here. It is not masked, so the bits above it have to be zero.
        painter.fillRect(QRectF(left, inside.y(), fill * segment, inside.height()),
                         QColor(int(c >> 16), int((c >> 8) & 0xFF), int(c & 0xFF)));
    }
}

// Draws the scale's ticks and labels into an image and copies that to the field in one go, so that
// no half-drawn state shows.
void CCountRateDisplayDialog::paintStrip(QPainter& painter, const QRect& rect, int panel) {
    QImage strip(rect.size(), QImage::Format_RGB32);
    strip.fill(palette().color(QPalette::Button));
    {
        QPainter p(&strip);
        QFont font("MS Sans Serif");
        font.setPointSize(8);
        p.setFont(font);
        const QFontMetrics metrics(font);
        const int labelHeight = metrics.height();
        const auto k = static_cast<std::size_t>(panel);
        const std::int32_t first = m_settings.indexStart[k];
        const std::int32_t last = m_settings.indexEnd[k];
        // The bar's position within the strip (both in the window's coordinates).
        const QRect bar = m_layout.panels[k].bar;
        // The image starts at the strip's left edge, so the bar's position is made relative to it.
        const int barLeft = bar.x() - m_layout.panels[k].strip.x();
        // The end is included, because a scale of n decades has n + 1 ticks.
        if (last > first)
            for (std::int32_t i = first; i <= last; ++i) {
                // The offset of 2 and the width less 4 match the frame left free in paintBar, so
                // ticks meet the decade borders. For a bar 204 wide and a scale from 2 to 6, the
                // tick for 3 is at barLeft + 2 + 50.
                const int x =
                    barLeft + 2 +
                    static_cast<int>(double(i - first) / (last - first) * (bar.width() - 4));
                p.setPen(Qt::black);
                p.drawLine(x, 0, x, labelHeight / 2);
                const QString label = QString::fromLatin1(DecadeLabel(i));
                const int w = metrics.horizontalAdvance(label);
                // Centres the label under its tick.
                p.drawText(x - w / 2, labelHeight * 3 / 4 + metrics.ascent() - 2, label);
            }
    }
    // The inner painter has ended with its block, so the image is complete when it is copied.
    painter.drawImage(rect.topLeft(), strip);
}

} // namespace ostra
