// The lookup-table editor's window.
#include <data-server/panels/dialogs/ui/lut_editor_dialog_window.h>

#include <data-server/core/safe_string.h>
#include <data-server/display/channel_color_table.h>
#include <data-server/display/channel_display_table.h>
#include <data-server/panels/dialogs/ui/color_bar_button.h>
#include <data-server/panels/dialogs/ui/display_dialog_pictures.h>

#include <platform/ui/control_id.h>
#include <platform/ui/dialog_template.h>
#include <platform/ui/owner_draw_button.h>

#include <QPainter>

#include <algorithm>
#include <array>

namespace ostra {

namespace {

namespace LutId = LutEditorControlId;
namespace LutCmd = LutEditorCommand;

// The buttons that show the curve mode. Reset is left out because it is never the chosen one;
// Relayout shows or hides it by itself.
constexpr std::array<unsigned, 4> kCurveButtons{LutCmd::kRamp, LutCmd::kPolyline, LutCmd::kSpline,
                                                LutCmd::kGamma};
// The curve buttons and Reset with the bitmap each shows.
constexpr std::array<std::pair<unsigned, int>, 5> kCurveButtonBitmaps{{
    {LutCmd::kRamp, DisplayDialogPicture::kRampBitmap},
    {LutCmd::kPolyline, DisplayDialogPicture::kPolylineBitmap},
    {LutCmd::kSpline, DisplayDialogPicture::kSplineBitmap},
    {LutCmd::kGamma, DisplayDialogPicture::kGammaBitmap},
    {LutCmd::kResetCurve, DisplayDialogPicture::kResetCurveBitmap},
}};
// The controls of the lower panel, which move with it.
constexpr std::array<unsigned, 16> kLowerPanelControls{
    LutId::kShapeLabel,  LutId::kResultLabel, LutId::kPlotCorner, LutId::kYAxisLabel,
    LutId::kXAxisLabel,  LutCmd::kRamp,       LutCmd::kPolyline,  LutCmd::kSpline,
    LutCmd::kGamma,      LutCmd::kResetCurve, LutId::kGammaLabel, LutId::kGammaEdit,
    LutId::kGammaSlider, LutId::kKnotsLabel,  LutId::kKnotsEdit,  LutId::kKnotsSpin};
constexpr int kLegendLength = 45;
constexpr int kLegendGap = 5;
constexpr int kPanelBelowReset = 16;
constexpr int kPanelMargin = 6;

// Returns a value so that it can initialise the static in LutTemplateId.
bool RegisterLutTemplate() {
    using namespace platform;
    // Controls added without WS_VISIBLE start hidden. Relayout shows the two edits of the upper
    // panel; the panels and the plot corner stay hidden and just lend their rectangles to the
    // layout.
    constexpr std::uint32_t visible = WS_CHILD | WS_VISIBLE;
    constexpr std::uint32_t tab = visible | WS_TABSTOP;
    constexpr std::uint32_t pictured = tab | BS_OWNERDRAW;
    DialogTemplate t;
    t.cx = 280;
    t.cy = 271;
    t.title = "Brightness and Contrast ";
    auto add = [&](const char* cls, const char* title, unsigned id, int x, int y, int cx, int cy,
                   std::uint32_t style) {
        t.items.push_back({cls, title, int(id), x, y, cx, cy, style, 0, {}});
    };
    add(kStaticClass, "", LutId::kUpperPanel, 6, 6, 225, 78, WS_CHILD);
    add(kStaticClass, "", LutId::kBrightnessIcon, 14, 16, 20, 20, visible);
    add(kTrackbarClass, "", LutId::kBrightnessSlider, 39, 17, 149, 16, tab);
    add(kEditClass, "", LutId::kBrightnessEdit, 193, 18, 27, 13, WS_CHILD | WS_TABSTOP);
    add(kStaticClass, "", LutId::kContrastIcon, 14, 33, 20, 20, visible);
    add(kTrackbarClass, "", LutId::kContrastSlider, 39, 36, 149, 16, tab);
    add(kEditClass, "", LutId::kContrastEdit, 193, 38, 27, 13, WS_CHILD | WS_TABSTOP);
    // Eight cells 20 wide from 14: the last channel starts at 154, "All" follows at 174 and Reset
    // at 194. Relayout divides this row anew for the real channel count.
    for (unsigned c = 0; c < 8; ++c)
        add(kButtonClass, ("Ch " + std::to_string(c + 1)).c_str(), LutCmd::kFirstChannel + c,
            14 + 20 * int(c), 57, 20, 20, pictured);
    add(kButtonClass, "All", LutCmd::kAllChannels, 174, 57, 20, 20, pictured);
    add(kButtonClass, "&Reset", LutCmd::kReset, 194, 57, 29, 20, tab);
    add(kStaticClass, "", LutId::kLowerPanel, 6, 90, 225, 176, WS_CHILD);
    add(kStaticClass, "Shape", LutId::kShapeLabel, 53, 98, 28, 9, visible);
    add(kStaticClass, "Result", LutId::kResultLabel, 136, 98, 28, 9, visible);
    add(kStaticClass, "", LutId::kPlotCorner, 52, 109, 170, 80, WS_CHILD | WS_DISABLED);
    add(kStaticClass, "Intensity Screen", LutId::kYAxisLabel, 15, 138, 30, 20, visible);
    add(kStaticClass, "Intensity in Memory ", LutId::kXAxisLabel, 106, 192, 68, 9, visible);
    add(kButtonClass, "&Ramp", LutCmd::kRamp, 14, 214, 41, 21, pictured);
    add(kButtonClass, "&PolyLine", LutCmd::kPolyline, 56, 214, 41, 21, pictured);
    add(kButtonClass, "&Spline", LutCmd::kSpline, 98, 214, 41, 21, pictured);
    add(kButtonClass, "&Gamma", LutCmd::kGamma, 140, 214, 41, 21, pictured);
    add(kButtonClass, "Rese&t", LutCmd::kResetCurve, 182, 214, 41, 21, pictured);
    // The gamma row and the knots row below share the same place; Relayout shows at most one of
    // them, by curve mode.
    add(kStaticClass, "&Gamma :", LutId::kGammaLabel, 16, 243, 33, 9, visible);
    add(kEditClass, "", LutId::kGammaEdit, 53, 242, 22, 13, tab);
    add(kTrackbarClass, "", LutId::kGammaSlider, 82, 241, 138, 16, tab);
    add(kStaticClass, "&Number of Knots :", LutId::kKnotsLabel, 16, 244, 62, 9, visible);
    add(kEditClass, "", LutId::kKnotsEdit, 84, 243, 27, 13, tab);
    add(kUpDownClass, "", LutId::kKnotsSpin, 118, 239, 11, 21, visible);
    add(kButtonClass, "&Close", 2, 238, 6, 35, 35, tab | BS_DEFPUSHBUTTON);
    add(kButtonClass, "&More", LutCmd::kMore, 238, 48, 35, 35, tab);
    registerDialogTemplate(LutId::kTemplate, std::move(t));
    return true;
}

int LutTemplateId() {
    // Registers the template at the first call. The constructor calls this while building its base
    // class argument, so the template is there before the base class gets its id.
    static const bool registered = RegisterLutTemplate();
    (void)registered;
    return LutId::kTemplate;
}

QRect FromDialogRect(const DialogRect& r) {
    return QRect(r.left, r.top, r.Width(), r.Height());
}

} // namespace

CLutEditorDialogWindow::CLutEditorDialogWindow(CLutEditorDialog& state, QWidget* owner)
    : CCurveEditorDialogWindow(LutTemplateId(), state, owner), m_state(state) {}

bool CLutEditorDialogWindow::OnPlotPress(LutPoint at) {
    // True makes the plot grab the mouse, so the answer must tell whether a knot is now held.
    return m_state.BeginKnotDrag(at);
}

void CLutEditorDialogWindow::OnPlotDrag(LutPoint at) {
    // The bound values and the plot are shown anew just when the state reports true, not on every
    // mouse move.
    if (m_state.DragKnotTo(at))
        RefreshDialogValues();
}

void CLutEditorDialogWindow::OnPlotRelease() {
    m_state.EndKnotDrag();
}

bool CLutEditorDialogWindow::IsDraggingKnot() const {
    // Knot 0 counts as held; a negative index means none.
    return m_state.DragKnot() >= 0;
}

CLutEditorDialogWindow::ChannelLook
CLutEditorDialogWindow::ChannelButtonLook(std::int32_t channel) const {
    // The look used when the colour table fails: channel 0 is "Ch 1" in black. The colour and the
    // name are then replaced separately, so a missing name keeps "Ch 1" with the real colour.
    ChannelLook look{"Ch " + QString::number(channel + 1), 0};
    CChannelColorTable* colours = nullptr;
    if (!m_state.ImagePipe().GetChannelColorTable(colours) || !colours)
        return look; // black, and the button's own name
    look.colour = colours->GetChannelColor(channel);
    CSafeString name;
    if (colours->GetChannelName(name, channel))
        look.name = QString::fromUtf8(name.GetString());
    return look;
}

void CLutEditorDialogWindow::ShowButtonPictures() {
    using platform::OwnerDrawButton;
    // Nine turns: 0 to 7 are the channels, whose command ids must follow one another from
    // kFirstChannel, and 8 is "All".
    for (unsigned c = 0; c <= 8; ++c) {
        const unsigned id = c < 8 ? LutCmd::kFirstChannel + c : unsigned(LutCmd::kAllChannels);
        auto* b = qobject_cast<OwnerDrawButton*>(platform::findControl(this, int(id)));
        if (!b)
            continue;
        b->setCheckable(true);
        // The look is asked for at each paint, so a changed name or colour shows after a plain
        // update(). "All" passes -1, which means no bar.
        b->setPainter([this, c](OwnerDrawButton& self, const OwnerDrawButton::DrawItem& item) {
            const ChannelLook look =
                c < 8 ? ChannelButtonLook(std::int32_t(c)) : ChannelLook{self.text(), -1};
            (void)DrawColorBarButton(*item.painter, self, item.rect, look.colour, look.name,
                                     item.pressed, item.focused);
        });
    }
    ShowCurveButtonPictures(kCurveButtonBitmaps, LutCmd::kResetCurve);
    (void)controlManager().SetItemIcon(this, LutId::kBrightnessIcon,
                                       DisplayDialogPicture::kBrightnessIcon);
    (void)controlManager().SetItemIcon(this, LutId::kContrastIcon,
                                       DisplayDialogPicture::kContrastIcon);
}

// Copies the state into the members the controls are bound to. Without a table the knot count
// keeps its last value.
void CLutEditorDialogWindow::ReadState() {
    m_brightness = m_state.Brightness();
    m_contrast = m_state.Contrast();
    m_gamma = m_state.Gamma();
    if (const CChannelDisplayTable* table = m_state.Table())
        m_knots = table->GetKnotCount();
}

bool CLutEditorDialogWindow::OnInitDialog() {
    if (!CExtendedDialog::OnInitDialog())
        return false;
    // Without an owner or a table to load there is nothing to edit, and the window is not made.
    if (!owner() || !m_state.LoadFromTable())
        return false;
    // Values written into the controls while binding must not count as the user's edits.
    const RefreshScope scope(*this);
    // The members are filled before they are bound by address below, so the controls start from
    // the state's values.
    ReadState();
    if (!BindDoubleControl(&m_brightness, LutId::kBrightnessEdit, LutId::kBrightnessSlider, 0, 0.01,
                           100, 0.0, 1.0, 0.05, 0.1) ||
        !BindDoubleControl(&m_contrast, LutId::kContrastEdit, LutId::kContrastSlider, 0, 0.01, 100,
                           0.0, 1.0, 0.05, 0.1) ||
        !BindDoubleControl(&m_gamma, LutId::kGammaEdit, LutId::kGammaSlider, 0, 0.1, 1, 0.1, 2.0,
                           0.1, 0.1) ||
        !BindLongControl(&m_knots, LutId::kKnotsEdit, 0, LutId::kKnotsSpin, 1, 1, 2, 100, 1, 10))
        return false;
    ShowButtonPictures();
    // The plot must exist before Relayout, which fails without it. Until now RefreshDialogValues
    // and OnBoundValuesEdited have returned early for the same reason.
    CreatePlot();
    (void)EnableItem(LutCmd::kMore, true);
    if (!Relayout())
        return false;
    CDisplayDialog& base = m_state;
    // Placed last, because Relayout has just set the height the window is placed with.
    base.PlaceBesideOwner();
    return true;
}

LutPlotColours CLutEditorDialogWindow::Colours() const {
    // A negative channel stands for "All"; the colour then stays 0, black, as it does when the
    // colour table cannot be had.
    const std::int32_t channel = m_state.ValidChannel();
    std::uint32_t colour = 0;
    CChannelColorTable* colours = nullptr;
    if (channel >= 0 && m_state.ImagePipe().GetChannelColorTable(colours) && colours)
        colour = colours->GetChannelColor(channel);
    return LutPlotColoursOf(channel, colour);
}

void CLutEditorDialogWindow::RedrawPlot() {
    CChannelDisplayTable* table = m_state.Table();
    if (!Plot() || !table)
        return;
    // With the lower panel folded away the plot is hidden and its picture left as it was.
    if (table->GetMoreFlag() == 0) {
        Plot()->hide();
        return;
    }
    DrawLutPlot(*table, m_state.ValidChannel(), Colours(), palette().color(QPalette::Window),
                Plot()->Picture());
    // Moves the plot to its corner, which Relayout may have shifted, and repaints it. The update()
    // after it repaints the window itself, where paintEvent draws the legend lines in the current
    // colours.
    ShowPlotAt(LutId::kPlotCorner);
    update();
}

void CLutEditorDialogWindow::paintEvent(QPaintEvent* event) {
    CDisplayDialogWindow::paintEvent(event);
    const CChannelDisplayTable* table = m_state.Table();
    if (!table || table->GetMoreFlag() == 0)
        return;
    // The legend lines beside "Shape" and "Result".
    const LutPlotColours colours = Colours();
    QPainter painter(this);
    for (auto [label, colour] : {std::pair{LutId::kShapeLabel, colours.shape},
                                 std::pair{LutId::kResultLabel, colours.channel}}) {
        const QRect r = GetItemRect(label);
        const int y = r.top() + r.height() / 2;
        painter.setPen(colour);
        // The line is 45 pixels long and starts after a gap of 5: for a label whose last column is
        // 100 it runs from 106 to 150, at the label's middle height.
        painter.drawLine(r.right() + 1 + kLegendGap, y, r.right() + kLegendGap + kLegendLength, y);
    }
}

void CLutEditorDialogWindow::ShowButtonStates() {
    // A checkable button flips itself when clicked, so a click on the chosen one would let it up.
    // Setting every check from the state after each command that was carried out puts it down
    // again.
    const std::int32_t channel = m_state.ValidChannel();
    for (unsigned c = 0; c < 8; ++c)
        (void)SetCheck(LutCmd::kFirstChannel + c, std::int32_t(c) == channel ? 1 : 0);
    (void)SetCheck(LutCmd::kAllChannels, channel < 0 ? 1 : 0);
    // CurveButton() is compared with the command ids; when it matches none, no curve button is
    // down.
    for (unsigned id : kCurveButtons)
        (void)SetCheck(id, std::int32_t(id) == m_state.CurveButton() ? 1 : 0);
}

// Brings the whole window in line with the table: which controls show, where they stand, the
// height, the checks and the plot. It can be called again at any time once the plot exists; false
// without the plot or a table.
bool CLutEditorDialogWindow::Relayout() {
    CChannelDisplayTable* table = m_state.Table();
    if (!table || !Plot())
        return false;
    const RefreshScope scope(*this);
    // The window has eight channel buttons, so a table of 12 channels shows 8.
    const std::int32_t n = std::clamp(table->GetChannelCount(), 0, 8);
    const bool more = table->GetMoreFlag() != 0;
    const std::int32_t mode = table->GetCurveMode();
    // A channel the table no longer has, such as 5 of 3, falls back to "All". The state is asked
    // directly, not through the window's OnCommand, which would refresh and come back here. The
    // checks and the plot below then use the new channel.
    if (m_state.Channel() >= n && m_state.Channel() >= 0)
        (void)m_state.OnCommand(LutCmd::kAllChannels);
    (void)ShowItem(LutId::kBrightnessEdit, true);
    (void)ShowItem(LutId::kContrastEdit, true);
    for (unsigned id : {LutId::kYAxisLabel, LutId::kXAxisLabel, LutId::kResultLabel,
                        LutId::kShapeLabel, unsigned(LutCmd::kResetCurve)})
        (void)ShowItem(id, more);
    for (unsigned id : kCurveButtons)
        (void)ShowItem(id, more);
    // One mode holds at a time, so the knots row and the gamma row never show together; a ramp
    // shows neither.
    const bool knots = more && (mode == CurveMode::kPolyline || mode == CurveMode::kSpline);
    const bool gamma = more && mode == CurveMode::kGamma;
    for (unsigned id : {LutId::kKnotsLabel, LutId::kKnotsEdit, LutId::kKnotsSpin})
        (void)ShowItem(id, knots);
    for (unsigned id : {LutId::kGammaLabel, LutId::kGammaEdit, LutId::kGammaSlider})
        (void)ShowItem(id, gamma);

    // The channel row, divided anew for the channel count.
    const QRect first = GetItemRect(LutCmd::kFirstChannel);
    const QRect reset = GetItemRect(LutCmd::kReset);
    // The row runs from the first channel's left edge to Reset's right edge, as the last layout
    // left them. Both rectangles are read before anything in the row moves. The right edge is left
    // plus width, one past QRect::right().
    const DialogRect row{first.left(), first.top(), reset.left() + reset.width(),
                         first.top() + first.height()};
    const LutChannelCells cells = LayOutLutChannelCells(row, n);
    for (unsigned c = 0; c < 8; ++c) {
        // The size is tested before the cell is read below. Buttons beyond the channel count are
        // hidden and keep their old place.
        const bool shown = cells.shown && c < cells.channels.size();
        (void)ShowItem(LutCmd::kFirstChannel + c, shown);
        if (shown)
            (void)MoveItem(LutCmd::kFirstChannel + c, FromDialogRect(cells.channels[c]));
    }
    (void)ShowItem(LutCmd::kAllChannels, cells.shown);
    if (cells.shown)
        (void)MoveItem(LutCmd::kAllChannels, FromDialogRect(cells.all));
    (void)MoveItem(LutCmd::kReset, FromDialogRect(cells.reset));
    (void)SetItemText(LutCmd::kMore, more ? "&Less" : "&More");

    // The upper panel ends a little below Reset; the lower panel and its controls follow.
    const QRect upper = GetItemRect(LutId::kUpperPanel);
    const int wantedBottom = cells.reset.bottom + kPanelBelowReset;
    // The shift is a difference, so repeated calls do not drift: with Reset ending at 90 and the
    // panel at 100, the wanted bottom is 106 and everything below moves by 6. The next call finds
    // 0 while Reset stays put.
    const int dy = wantedBottom - (upper.top() + upper.height());
    if (dy != 0) {
        (void)MoveItem(LutId::kUpperPanel,
                       QRect(upper.left(), upper.top(), upper.width(), upper.height() + dy));
        (void)OffsetItem(LutId::kLowerPanel, 0, dy);
        // The plot corner and the labels are among these, so the shift must come before
        // RedrawPlot, which places the plot by that corner.
        for (unsigned id : kLowerPanelControls)
            (void)OffsetItem(id, 0, dy);
    }
    // The window ends 6 pixels below the lowest panel in use, so "Less" shrinks it to the upper
    // panel.
    const QRect last = GetItemRect(more ? LutId::kLowerPanel : LutId::kUpperPanel);
    setFixedHeight(last.top() + last.height() + kPanelMargin);
    ShowButtonStates();
    RedrawPlot();
    update(); // the channel buttons show the names and colours of now
    return true;
}

void CLutEditorDialogWindow::RefreshDialogValues() {
    if (!Plot())
        return;
    {
        // The scope ends before Relayout, which opens its own; the count lets scopes nest, as when
        // Relayout runs inside OnInitDialog.
        const RefreshScope scope(*this);
        ReadState();
        for (unsigned id :
             {LutId::kBrightnessEdit, LutId::kContrastEdit, LutId::kGammaEdit, LutId::kKnotsEdit})
            (void)RefreshBinding(id);
    }
    (void)Relayout();
}

bool CLutEditorDialogWindow::RunDialogCommand(unsigned id) {
    // False hands the command on to the display dialog window.
    return m_state.OnCommand(std::int32_t(id));
}

// Runs after every command and scroll outside a refresh, so it finds out itself what changed: each
// bound member is compared with the state, and those that differ are passed on. After a command
// that refreshed the members nothing differs, and this does nothing.
void CLutEditorDialogWindow::OnBoundValuesEdited() {
    CChannelDisplayTable* table = m_state.Table();
    if (!table || !Plot())
        return;
    bool changed = false;
    if (m_brightness != m_state.Brightness()) {
        m_state.OnBrightnessChanged(m_brightness);
        changed = true;
    }
    if (m_contrast != m_state.Contrast()) {
        m_state.OnContrastChanged(m_contrast);
        changed = true;
    }
    if (m_gamma != m_state.Gamma()) {
        m_state.OnGammaChanged(m_gamma);
        changed = true;
    }
    // Compared with the table itself, where ReadState took the count from.
    if (m_knots != table->GetKnotCount()) {
        m_state.OnKnotCountChanged(m_knots);
        changed = true;
    }
    // Redraws the plot without refreshing the bindings, so the edit the user is typing in is not
    // rewritten.
    if (changed)
        RedrawPlot();
}

} // namespace ostra
