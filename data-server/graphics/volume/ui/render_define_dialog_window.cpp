// The "3D Rendering" dialog's window.
#include <data-server/graphics/volume/ui/render_define_dialog_window.h>

#include <data-server/core/safe_string.h>
#include <data-server/display/channel_color_table.h>
#include <data-server/panels/dialogs/ui/color_bar_button.h>
#include <data-server/panels/dialogs/ui/colour_question.h>
#include <data-server/panels/dialogs/ui/name_entry_dialog.h>

#include <platform/ui/control_id.h>
#include <platform/ui/dialog_template.h>
#include <platform/ui/owner_draw_button.h>

#include <QGuiApplication>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QSignalBlocker>

#include <algorithm>
#include <string>

namespace ostra {

namespace {

namespace Id = RenderDefineControlId;
using Value = RenderDefineValue;

// Every control the arrangement places (the list, its frame, Close and Define stay).
std::vector<unsigned> ArrangedControls() {
    // These ids are both measured and hidden by Arrange, so a control added to the template that
    // should come and go with the layout has to be listed here too. Otherwise it has no size for
    // the layout and is never hidden.
    std::vector<unsigned> ids{
        Id::kLightFrame,  Id::kMaterialFrame, Id::kProjectionFrame, Id::kUseChannelColors,
        Id::kAllChannels, Id::kAddToList,     Id::kRemove};
    // An id of 0 means that the row has no such control. Those zeros are skipped, so a row with
    // just a label and a colour button adds two ids, not five.
    for (const RenderDefineRow& r : kRenderDefineRows)
        for (unsigned id : {r.label, r.slider, r.edit, r.spin, r.colourButton})
            if (id != 0)
                ids.push_back(id);
    ids.insert(ids.end(), Id::kChannelButtons.begin(), Id::kChannelButtons.end());
    return ids;
}

// The controls that Arrange places are created without WS_VISIBLE and stay hidden until it shows
// them. Their positions here are provisional, but their sizes count, because Arrange measures the
// live controls and hands those sizes to the layout.
bool RegisterDefineTemplate() {
    using namespace platform;
    constexpr std::uint32_t visible = WS_CHILD | WS_VISIBLE;
    constexpr std::uint32_t tab = visible | WS_TABSTOP;
    DialogTemplate t;
    t.cx = 288;
    t.cy = 417;
    t.title = "3D Rendering";
    auto add = [&](const char* cls, const char* title, unsigned id, int x, int y, int cx, int cy,
                   std::uint32_t style) {
        t.items.push_back({cls, title, int(id), x, y, cx, cy, style, 0, {}});
    };
    add(kButtonClass, " Shading Model List", Id::kListFrame, 7, 6, 229, 79, visible | BS_GROUPBOX);
    add(kListBoxClass, "", Id::kList, 15, 26, 212, 51, tab);
    add(kButtonClass, " Light", Id::kLightFrame, 7, 93, 229, 100, WS_CHILD | BS_GROUPBOX);
    add(kButtonClass, " Material", Id::kMaterialFrame, 7, 200, 229, 100, WS_CHILD | BS_GROUPBOX);
    add(kButtonClass, " Projection", Id::kProjectionFrame, 7, 310, 229, 50, WS_CHILD | BS_GROUPBOX);
    add(kButtonClass, "&Close", Id::kClose, 246, 5, 35, 35, tab | BS_DEFPUSHBUTTON);
    add(kButtonClass, "&Define", Id::kDefine, 246, 47, 35, 33, tab | BS_AUTOCHECKBOX | BS_PUSHLIKE);
    add(kButtonClass, "A&dd to\nList", Id::kAddToList, 246, 87, 35, 33, WS_CHILD | WS_TABSTOP);
    add(kButtonClass, "R&emove", Id::kRemove, 246, 126, 35, 33, WS_CHILD | WS_TABSTOP);
    add(kButtonClass, "Use channel colors", Id::kUseChannelColors, 120, 230, 96, 10,
        WS_CHILD | WS_TABSTOP | BS_AUTOCHECKBOX);
    // All channel buttons and "All" start on the same spot. They don't cover each other in use,
    // because they are hidden here and the ones shown are given their own rectangles later.
    for (std::size_t i = 0; i < Id::kChannelButtons.size(); ++i)
        add(kButtonClass, "", Id::kChannelButtons[i], 60, 215, 30, 14,
            WS_CHILD | WS_TABSTOP | BS_OWNERDRAW);
    add(kButtonClass, "All", Id::kAllChannels, 60, 215, 30, 14,
        WS_CHILD | WS_TABSTOP | BS_OWNERDRAW);
    // The rows step down by 16 units from 110, whichever controls they have: the first is at 110,
    // the second at 126, the third at 142.
    int y = 110;
    for (const RenderDefineRow& r : kRenderDefineRows) {
        if (r.label != 0)
            add(kStaticClass, (std::string(r.text) + " :").c_str(), r.label, 12, y, 56, 11,
                WS_CHILD);
        // The slider's id alone decides for all three controls, so a row with a slider must also
        // have an edit and a spin id.
        if (r.slider != 0) {
            add(kTrackbarClass, "", r.slider, 57, y, 101, 15, WS_CHILD | WS_TABSTOP);
            add(kEditClass, "", r.edit, 164, y, 28, 12, WS_CHILD | WS_TABSTOP);
            add(kUpDownClass, "", r.spin, 196, y, 11, 16, WS_CHILD);
        }
        if (r.colourButton != 0)
            add(kButtonClass, "", r.colourButton, 211, y, 19, 16,
                WS_CHILD | WS_TABSTOP | BS_OWNERDRAW);
        y += 16;
    }
    registerDialogTemplate(Id::kTemplate, std::move(t));
    return true;
}

// The static local makes the registration run once, at the first call. The constructor calls this
// while it builds its base class, so the template is registered before the base receives its id.
int DefineTemplateId() {
    static const bool registered = RegisterDefineTemplate();
    (void)registered;
    return Id::kTemplate;
}

QRect ToQt(const DefineRect& r) {
    return {r.left, r.top, r.width, r.height};
}

DefineRect FromQt(const QRect& r) {
    return {r.left(), r.top(), r.width(), r.height()};
}

RampGraphArea GraphArea(const RenderDefineArrangement& a) {
    return a.graph;
}

} // namespace

// The state is kept by reference and must outlive the window. Nothing is bound or opened here;
// that waits for OnInitDialog, when the controls exist.
CRenderDefineDialogWindow::CRenderDefineDialogWindow(CRenderDefineDialog& state, QWidget* owner)
    : CDisplayDialogWindow(DefineTemplateId(), state, owner), m_state(state) {
    // The mapping is installed before OnInitDialog binds any control, so the logarithmic sliders
    // go through the two conversions below from their first value on.
    controlManager().setPositionMapping(this);
    // No value means that the user cancelled, which keeps a cancelled question apart from an empty
    // name confirmed with OK.
    m_state.SetNameQuestion([this]() -> std::optional<std::string> {
        CShadingModelNameDialog dialog(this);
        if (dialog.DoModal() != int(kIdOk))
            return std::nullopt;
        return dialog.Name();
    });
    m_state.SetColourQuestion([this](std::uint32_t initial, CustomColours& customs) {
        return AskColourWithCustoms(this, initial, customs);
    });
}

// This and ValueToPosition must pick the logarithmic scale by the same test. If they differed for
// a control, its slider would be placed on one scale and read on the other.
double CRenderDefineDialogWindow::PositionToValue(unsigned controlId, double position) const {
    if (IsRenderDefineLogControl(controlId))
        return RenderDefineLogValue(position);
    return PositionMapping::PositionToValue(controlId, position);
}

double CRenderDefineDialogWindow::ValueToPosition(unsigned controlId, double value) const {
    if (IsRenderDefineLogControl(controlId))
        return RenderDefineLogPosition(value);
    return PositionMapping::ValueToPosition(controlId, value);
}

// The result is null when the control is missing or is not a list, so callers test it. The
// const_cast serves the lookup, which wants a non-const widget; nothing is changed here.
QListWidget* CRenderDefineDialogWindow::List() const {
    return qobject_cast<QListWidget*>(
        platform::findControl(const_cast<CRenderDefineDialogWindow*>(this), int(Id::kList)));
}

// The steps depend on each other: the controls must exist before they are bound, the state must be
// open before its variables are used, and the bindings must exist before the first refresh. A
// missing control or a failed binding makes the dialog fail to open.
bool CRenderDefineDialogWindow::OnInitDialog() {
    if (!CExtendedDialog::OnInitDialog())
        return false;
    // A state that is already open is taken as it is; Open runs only for a closed one.
    if (!m_state.IsOpen() && !m_state.Open())
        return false;
    // The scope lasts to the end of the function, so the list handler connected below ignores
    // selection changes made during the set-up.
    const RefreshScope scope(*this);
    for (const RenderDefineRow& r : kRenderDefineRows) {
        if (r.value == Value::None)
            continue;
        const RenderDefineBinding& b = RenderDefineBindingOf(r.value);
        // The binding gets the address of the state's own variable, not a copy.
        // OnBoundValuesEdited later reads the edited value through the same BoundVariable call,
        // and m_shown starts out equal to it so that nothing counts as edited yet.
        double* variable = m_state.BoundVariable(r.value);
        m_shown[std::size_t(r.value)] = *variable;
        if (!BindDoubleControl(variable, r.edit, r.slider, r.spin, b.resolution, b.displayFactor,
                               b.minimum, b.maximum, b.smallStep, b.largeStep))
            return false;
    }
    auto ownerDraw = [this](unsigned id) {
        return qobject_cast<platform::OwnerDrawButton*>(platform::findControl(this, int(id)));
    };
    for (unsigned id : {Id::kLightAmbientColour, Id::kLightDiffuseColour, Id::kBackgroundColour,
                        Id::kMaterialAmbientColour, Id::kMaterialSpecularColour}) {
        platform::OwnerDrawButton* button = ownerDraw(id);
        if (!button)
            return false;
        // The colour is asked for at each painting, not captured here, so a repaint is enough to
        // show a new one.
        button->setPainter([this, id](platform::OwnerDrawButton& self,
                                      const platform::OwnerDrawButton::DrawItem& item) {
            (void)DrawColorBarButton(*item.painter, self, item.rect, m_state.ButtonColour(id),
                                     QString(), item.pressed, item.focused);
        });
    }
    // The loop runs one step past the channel buttons on purpose: the last step takes the "All"
    // button, with channel -1.
    for (std::size_t i = 0; i <= Id::kChannelButtons.size(); ++i) {
        const unsigned id =
            i < Id::kChannelButtons.size() ? Id::kChannelButtons[i] : Id::kAllChannels;
        const std::int32_t channel = i < Id::kChannelButtons.size() ? std::int32_t(i) : -1;
        platform::OwnerDrawButton* button = ownerDraw(id);
        if (!button)
            return false;
        button->setPainter([this, id, channel](platform::OwnerDrawButton&,
                                               const platform::OwnerDrawButton::DrawItem& item) {
            PaintChannelButton(id, channel, *item.painter, item.rect, item.pressed, item.focused);
        });
    }
    QListWidget* list = List();
    if (!list)
        return false;
    // The user's choice, not the current row (the list makes its first row current when it gets
    // the focus).
    connect(list, &QListWidget::itemSelectionChanged, this, [this, list] {
        const QList<QListWidgetItem*> chosen = list->selectedItems();
        // An emptied selection is ignored too, so the state keeps its model when the list has
        // nothing selected.
        if (!Refreshing() && !chosen.isEmpty())
            m_state.OnListSelChange(list->row(chosen.front()));
    });
    RefreshDialogValues();
    CDisplayDialog& base = m_state;
    // The dialog is placed after the refresh, because Arrange has fixed its height by then.
    base.PlaceBesideOwner();
    return true;
}

void CRenderDefineDialogWindow::PaintChannelButton(unsigned id, std::int32_t channel,
                                                   QPainter& painter, const QRect& rect,
                                                   bool pressed, bool focused) {
    auto* button = platform::findControl(this, int(id));
    if (!button)
        return;
    QString text = QStringLiteral("All");
    if (channel >= 0) {
        CChannelColorTable* table = nullptr;
        CSafeString name;
        // Without a colour table or a name for the channel, the text falls back to a number
        // counted from 1: channel 0 is shown as "Ch1".
        if (m_state.ImagePipe().GetChannelColorTable(table) && table &&
            table->GetChannelName(name, channel))
            text = QString::fromUtf8(name.GetString());
        else
            text = QStringLiteral("Ch%1").arg(channel + 1);
    }
    // The current channel's button is drawn as if held down. For "All" the comparison is -1 with
    // -1, so it looks pressed when no single channel is chosen.
    const bool selected = m_state.CurrentChannel() == channel;
    (void)DrawColorBarButton(painter, *button, rect, -1, text, pressed || selected, focused);
}

void CRenderDefineDialogWindow::FillListControl() {
    QListWidget* list = List();
    if (!list)
        return;
    // Clearing, filling and selecting would otherwise emit selection signals and report the
    // state's own selection back to it as a user's choice. The blocker ends with the function.
    const QSignalBlocker blocker(list);
    list->clear();
    for (const auto& model : m_state.Models())
        list->addItem(QString::fromUtf8(model->name.GetString()));
    // Rows are added in the order of Models(), so a row number is also the model's index, here and
    // in the selection handler.
    list->setCurrentRow(m_state.Selection());
}

void CRenderDefineDialogWindow::RefreshDialogValues() {
    // A refresh can be asked for before OnInitDialog has bound anything; there is nothing to show
    // then.
    if (controlManager().bindingCount() == 0)
        return;
    const RefreshScope scope(*this);
    FillListControl();
    for (const RenderDefineRow& r : kRenderDefineRows) {
        if (r.value == Value::None)
            continue;
        (void)RefreshBinding(r.edit);
        // Recording the value just shown means that the next OnBoundValuesEdited reports only what
        // the user changes after this refresh.
        m_shown[std::size_t(r.value)] = *m_state.BoundVariable(r.value);
    }
    (void)SetCheck(Id::kUseChannelColors, m_state.Parameters().useChannelColors != 0 ? 1 : 0);
    (void)SetCheck(Id::kDefine, m_state.IsDefinitionShown() ? 1 : 0);
    (void)EnableItem(Id::kRemove, m_state.IsRemoveEnabled());
    Arrange();
    // The painters read colours, names and the current channel from the state, so these buttons
    // need a repaint even if nothing about the controls themselves has changed. The update after
    // it covers the ramp graph, which is painted on the dialog itself.
    for (QWidget* child : findChildren<platform::OwnerDrawButton*>())
        child->update();
    update();
}

// Works in three steps: measure the controls, let ArrangeRenderDefineControls compute the layout
// from the sizes and the state, then apply it. The result stays in m_arrangement, which painting
// and the mouse handlers use to find the graph.
void CRenderDefineDialogWindow::Arrange() {
    const std::vector<unsigned> ids = ArrangedControls();
    RenderDefineMeasures m;
    for (unsigned id : ids) {
        const QRect r = GetItemRect(id);
        m.sizes.emplace_back(id, DefineSize{r.width(), r.height()});
    }
    m.listFrame = FromQt(GetItemRect(Id::kListFrame));
    m.defineButton = FromQt(GetItemRect(Id::kDefine));
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    // QRect::bottom() is the last row inside the rectangle, so 1 is added to get the edge below
    // it: a work area with top 0 and height 1040 has bottom 1039 and gives 1040.
    if (screen)
        m.desktopBottom = screen->availableGeometry().bottom() + 1;
    m.dialogTop = frameGeometry().top();
    m_arrangement = ArrangeRenderDefineControls(m, m_state.LayoutState());
    // The moves are collected and applied together at EndDeferPositions, so the two calls must
    // stay paired around both loops.
    BeginDeferPositions();
    for (unsigned id : ids)
        if (!m_arrangement.IsShown(id))
            (void)ShowItem(id, false);
    for (const auto& [id, rect] : m_arrangement.shown) {
        (void)MoveItem(id, ToQt(rect));
        (void)ShowItem(id, true);
    }
    EndDeferPositions();
    setFixedHeight(m_arrangement.dialogHeight);
    // The window moves only upwards and only when the layout asks for it, which it can judge from
    // the dialog's top and the desktop's bottom measured above.
    if (m_arrangement.moveUp > 0)
        move(x(), y() - m_arrangement.moveUp);
}

QImage CRenderDefineDialogWindow::GraphImage() const {
    const RampGraphArea area = GraphArea(m_arrangement);
    // No area means that no graph is shown; the null image tells paintEvent to draw nothing.
    if (area.width <= 0 || area.height <= 0)
        return {};
    QImage image(area.width, area.height, QImage::Format_RGB32);
    image.fill(palette().color(QPalette::Window));
    QPainter p(&image);
    p.setPen(palette().color(QPalette::Mid));
    // A one-pixel outline reaches one pixel beyond the given width and height. With a width of
    // 100, the 99 passed here puts the right edge on column 99, the last one in the image.
    p.drawRect(0, 0, area.width - 1, area.height - 1);
    p.setPen(QPen(Qt::black, 1));
    const std::vector<GraphPoint> points =
        RampGraphPolyline(m_state.Ramp(), area.width, area.height);
    QPolygonF line;
    for (const GraphPoint& point : points)
        line << QPointF(point.x, point.y);
    p.drawPolyline(line);
    return image;
}

void CRenderDefineDialogWindow::paintEvent(QPaintEvent* event) {
    // The base paints first, so that the graph lies on top of the dialog's background.
    CExtendedDialog::paintEvent(event);
    const RampGraphArea area = GraphArea(m_arrangement);
    const QImage graph = GraphImage();
    if (graph.isNull())
        return;
    QPainter p(this);
    p.drawImage(area.left, area.top, graph);
}

void CRenderDefineDialogWindow::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    // BeginRampDrag is asked only for the left button. When it accepts the point, the mouse is
    // grabbed so that the drag goes on outside the dialog; otherwise the press goes to the base
    // class.
    if (event->button() == Qt::LeftButton &&
        m_state.BeginRampDrag(GraphArea(m_arrangement), at.x(), at.y())) {
        grabMouse();
        event->accept();
        return;
    }
    CDisplayDialogWindow::mousePressEvent(event);
}

void CRenderDefineDialogWindow::mouseMoveEvent(QMouseEvent* event) {
    if (m_state.DraggedHandle() == RampHandle::None) {
        CDisplayDialogWindow::mouseMoveEvent(event);
        return;
    }
    const QPoint at = event->position().toPoint();
    m_state.DragRamp(GraphArea(m_arrangement), at.x(), at.y());
    // Only the graph's rectangle is repainted while a handle moves, not the whole dialog.
    update(ToQt({m_arrangement.graph.left, m_arrangement.graph.top, m_arrangement.graph.width,
                 m_arrangement.graph.height}));
}

void CRenderDefineDialogWindow::mouseReleaseEvent(QMouseEvent* event) {
    // The test is for a running drag, not for a button, so the release that arrives during a drag
    // ends it and gives back the mouse grabbed at the press.
    if (m_state.DraggedHandle() == RampHandle::None) {
        CDisplayDialogWindow::mouseReleaseEvent(event);
        return;
    }
    m_state.EndRampDrag();
    releaseMouse();
}

bool CRenderDefineDialogWindow::OnCommand(unsigned id, int notification, QWidget* control) {
    for (std::size_t i = 0; i < Id::kChannelButtons.size(); ++i)
        if (Id::kChannelButtons[i] == id) {
            // The position in kChannelButtons is the channel number, as in the painters, so the
            // order of that array matters.
            m_state.SelectChannel(std::int32_t(i));
            return true;
        }
    switch (id) {
    case Id::kAllChannels:
        m_state.SelectChannel(-1);
        return true;
    case Id::kLightAmbientColour:
    case Id::kLightDiffuseColour:
    case Id::kBackgroundColour:
    case Id::kMaterialAmbientColour:
    case Id::kMaterialSpecularColour:
        (void)m_state.PickColour(id);
        // Raised whatever the answer was, because the colour question was a window of its own in
        // front of this one. Adding a model does the same after the name question.
        RaiseDialogWindow();
        return true;
    case Id::kUseChannelColors:
        // The check box switches itself before the command arrives, so the value read here is
        // already the new one.
        m_state.SetUseChannelColors(GetCheck(Id::kUseChannelColors) != 0);
        return true;
    case Id::kDefine:
        m_state.ToggleDefine();
        return true;
    case Id::kAddToList:
        (void)m_state.AddModel();
        RaiseDialogWindow();
        return true;
    case Id::kRemove:
        (void)m_state.Remove();
        return true;
    default:
        return CDisplayDialogWindow::OnCommand(id, notification, control);
    }
}

void CRenderDefineDialogWindow::OnBoundValuesEdited() {
    for (const RenderDefineRow& r : kRenderDefineRows) {
        if (r.value == Value::None)
            continue;
        double& shown = m_shown[std::size_t(r.value)];
        const double now = *m_state.BoundVariable(r.value);
        if (now == shown)
            continue;
        // The new value is recorded before the state is told, so if the call leads back here the
        // same edit is not reported twice. With 0.5 shown and 0.7 entered, OnValueChanged runs
        // once for that row.
        shown = now;
        m_state.OnValueChanged(r.value);
    }
}

} // namespace ostra
