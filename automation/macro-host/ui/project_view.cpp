// The project window: its controls, the design layer with the trackers, commands and printing.
#include <automation/macro-host/ui/project_view.h>

#include <automation/macro-host/kyr7vba_doc.h>

#include <platform/ui/pack_controls.h>
#include <platform/ui/pack_slider.h>
#include <platform/ui/print_surface.h>

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QInputDialog>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPrinter>

#include <optional>

namespace kyr7vba {

namespace {

QRect ToQRect(const ItemRect& rect) {
    return {rect.left, rect.top, rect.width, rect.height};
}

// The canvas grows with the items; at least 100 x 100 as a fresh view.
QSize CanvasSize(std::span<const ControlItem> items, QSize viewport) {
    // With a viewport of 80 x 300 the canvas starts at 100 x 300. An item at left 280 with width
    // 60 then widens it to 340 plus one handle size, so the handles on its right side still lie on
    // the canvas.
    int width = std::max(100, viewport.width());
    int height = std::max(100, viewport.height());
    for (const ControlItem& item : items) {
        width = std::max(width, item.rect.left + item.rect.width + kTrackerHandleSize);
        height = std::max(height, item.rect.top + item.rect.height + kTrackerHandleSize);
    }
    return {width, height};
}

// The cursor a tracker shows over its part: the direction it moves or sizes the item.
Qt::CursorShape TrackerCursor(TrackerHit part) {
    switch (part) {
    case TrackerHit::Nowhere:
        return Qt::ArrowCursor;
    case TrackerHit::Inside:
        return Qt::SizeAllCursor;
    case TrackerHit::TopLeft:
    case TrackerHit::BottomRight:
        return Qt::SizeFDiagCursor;
    case TrackerHit::TopRight:
    case TrackerHit::BottomLeft:
        return Qt::SizeBDiagCursor;
    case TrackerHit::Top:
    case TrackerHit::Bottom:
        return Qt::SizeVerCursor;
    case TrackerHit::Left:
    case TrackerHit::Right:
        return Qt::SizeHorCursor;
    }
    // A value without a case above gets the plain arrow.
    return Qt::ArrowCursor;
}

} // namespace

// The layer above the controls in design mode: it paints the trackers and takes the mouse.
class CProjectDesignLayer final : public QWidget {
public:
    CProjectDesignLayer(CKyr7VbaView& view, QWidget* parent) : QWidget(parent), m_view(view) {
        setObjectName("DesignLayer");
        // Without a background of its own the layer lets the controls beneath it show through.
        setAttribute(Qt::WA_NoSystemBackground);
        // The selected item's tracker sets the cursor as the mouse passes over it.
        setMouseTracking(true);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const CProjectViewModel& model = m_view.Model();
        for (std::size_t i = 0; i < model.Items().size(); ++i) {
            // Each item gets an outline, selected or not. The dragged one is drawn at its
            // provisional place, while the model and the real control stay put until the release.
            QRect item = ToQRect(model.Items()[i].rect);
            if (m_drag && m_drag->item == i)
                item = ToQRect(m_drag->now);
            painter.setBrush(Qt::NoBrush);
            painter.setPen(QPen(Qt::black, 1, Qt::SolidLine));
            // A one-pixel pen draws one pixel beyond the rectangle's size, so a 50 x 20 item is
            // drawn as 49 x 19 to cover exactly its own pixels.
            painter.drawRect(item.adjusted(0, 0, -1, -1));
            if (!model.IsSelected(i))
                continue;
            // The hatched border between the item and the handles, then the handles.
            const QRect outer = item.adjusted(-kTrackerHandleSize, -kTrackerHandleSize,
                                              kTrackerHandleSize, kTrackerHandleSize);
            // The path's default odd-even rule leaves the area inside both rectangles unfilled, so
            // the hatching covers just the ring around the item.
            QPainterPath border;
            border.addRect(outer);
            border.addRect(item);
            painter.fillPath(border, QBrush(Qt::black, Qt::BDiagPattern));
            const int h = kTrackerHandleSize;
            // QRect's right() and bottom() are the last pixels inside, hence the + 1. With an
            // outer left of 10, a width of 60 and, say, h = 6, right() is 69 and the handle covers
            // 64 to 69.
            for (const QPoint corner :
                 {outer.topLeft(), QPoint(outer.center().x() - h / 2, outer.top()),
                  QPoint(outer.right() - h + 1, outer.top()),
                  QPoint(outer.right() - h + 1, outer.center().y() - h / 2),
                  QPoint(outer.right() - h + 1, outer.bottom() - h + 1),
                  QPoint(outer.center().x() - h / 2, outer.bottom() - h + 1),
                  QPoint(outer.left(), outer.bottom() - h + 1),
                  QPoint(outer.left(), outer.center().y() - h / 2)})
                painter.fillRect(QRect(corner, QSize(h, h)), Qt::black);
        }
    }
    void mousePressEvent(QMouseEvent* event) override {
        const QPoint at = event->position().toPoint();
        CProjectViewModel& model = m_view.Model();
        if (event->button() == Qt::RightButton) {
            // A right press selects what lies under it, so that the context menu's commands apply
            // to that item. It starts no drag.
            model.SetSelection(model.HitTestItems(at.x(), at.y()));
            return;
        }
        if (event->button() != Qt::LeftButton)
            return;
        // The model does the hit test and updates the selection, so the selection is read only
        // after this call.
        const TrackerHit part = model.OnLeftButtonDown(at.x(), at.y());
        m_drag.reset();
        if (const auto selected = model.Selection(); selected && part != TrackerHit::Nowhere) {
            const ItemRect rect = model.Items()[*selected].rect;
            // Both rectangles start as the item's present one, so a press and release without a
            // move hands the model the same rectangle back.
            m_drag = Drag{*selected, part, at, rect, rect};
        }
        update();
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        // Without a drag a move only sets the cursor, and only the selected item's tracker is
        // tested for it.
        if (!m_drag) {
            const QPoint at = event->position().toPoint();
            const CProjectViewModel& model = m_view.Model();
            const auto selected = model.Selection();
            setCursor(TrackerCursor(selected ? model.HitTestTracker(*selected, at.x(), at.y())
                                             : TrackerHit::Nowhere));
            return;
        }
        // Measured from the press, not from the last move, and applied to the starting rectangle,
        // so no error adds up over many moves. A press at 50, 50 and a pointer at 62, 45 give 12,
        // -5.
        const QPoint delta = event->position().toPoint() - m_drag->start;
        m_drag->now = CProjectViewModel::Dragged(m_drag->from, m_drag->part, delta.x(), delta.y());
        update();
    }
    // A double click selects as a press does, then opens the code of what it hit (its Click or
    // Change procedure), as the item's first verb.
    void mouseDoubleClickEvent(QMouseEvent* event) override {
        if (event->button() != Qt::LeftButton)
            return;
        mousePressEvent(event);
        // Drops the drag the press has just begun, so the release that follows finds none and does
        // not set the item's rectangle.
        m_drag.reset();
        if (m_view.Model().Selection())
            (void)m_view.RunCommand(view_command::kViewCode);
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (!m_drag || event->button() != Qt::LeftButton)
            return;
        // The drag is copied and ended before the model is told, so a repaint caused by the change
        // already draws the item from the model. If the model keeps the old rectangle, the outline
        // goes back there.
        const Drag drag = *m_drag;
        m_drag.reset();
        (void)m_view.Model().SetItemRect(drag.item, drag.now);
        update();
    }

private:
    // The item is an index into the model's items. The rectangle at the press stays fixed, and the
    // current one is worked out from it at each move.
    struct Drag {
        std::size_t item;
        TrackerHit part;
        QPoint start;
        ItemRect from;
        ItemRect now;
    };
    CKyr7VbaView& m_view;
    std::optional<Drag> m_drag;
};

CKyr7VbaView::CKyr7VbaView(platform::ComPtr<CKyr7VbaDoc> document, bool runMode, QWidget* parent)
    : QScrollArea(parent), m_model(std::move(document), runMode) {
    setObjectName("ProjectView");
    auto* canvas = new QWidget;
    canvas->setObjectName("ProjectCanvas");
    canvas->setAutoFillBackground(true);
    canvas->setBackgroundRole(QPalette::Window);
    setWidget(canvas);
    // Sync() sizes the canvas itself, so the scroll area must not stretch it to the viewport.
    setWidgetResizable(false);
    m_layer = new CProjectDesignLayer(*this, canvas);
    for (const ViewCommand& command : ViewCommands()) {
        // A command's text holds its title and, after a tab, its keys: "Cut\tCtrl+X" would give
        // the title "Cut" and the shortcut Ctrl+X.
        auto* action = new QAction(QString::fromUtf8(command.text).section('\t', 0, 0), this);
        const QString keys = QString::fromUtf8(command.text).section('\t', 1);
        if (!keys.isEmpty()) {
            action->setShortcut(QKeySequence(keys));
            // The shortcut works only while the focus is in this view or a child of it, and the
            // action must be added to the view for that to take effect.
            action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
            addAction(action);
        }
        // The id is copied into the lambda, which runs long after the loop's variable has gone.
        connect(action, &QAction::triggered, this, [this, id = command.id] { RunCommand(id); });
        m_actions[command.id] = action;
    }
    // Set only now because Sync() uses the canvas, the layer and the actions, which all have to
    // exist by then.
    m_model.SetChanged([this] { Sync(); });
    m_model.OnUpdate();
}

CKyr7VbaView::~CKyr7VbaView() {
    // No change reported by the model can now call Sync() while the view's members are being
    // destroyed.
    m_model.SetChanged({});
}

QWidget* CKyr7VbaView::ItemWidget(std::size_t item) const {
    // Null for an index without a control and for a control that has been destroyed already.
    return item < m_controls.size() ? m_controls[item].data() : nullptr;
}

QAction* CKyr7VbaView::Action(std::int32_t id) const {
    const auto found = m_actions.find(id);
    return found == m_actions.end() ? nullptr : found->second;
}

QWidget* CKyr7VbaView::MakeControl(std::size_t index, const ControlItem& item) {
    QWidget* canvas = widget();
    const QString caption = QString::fromStdString(item.caption);
    // Captures the index by value and not the item, whose reference need not outlive this call.
    // The widget is thereby bound to its position, and Sync() makes a new one when another item
    // takes that position.
    const auto fire = [this, index](double value) { m_model.OnControlEvent(index, value); };
    switch (item.kind) {
    case ControlItemKind::CommandButton: {
        auto* button = new platform::PackButton(canvas);
        button->setCaption(caption);
        connect(button, &QPushButton::clicked, this, [fire] { fire(0); });
        return button;
    }
    case ControlItemKind::Slider: {
        auto* slider = new platform::PackSlider(canvas);
        slider->setMin(0);
        slider->setMax(100);
        slider->setValue(item.value);
        // Connected after the value is set, so making the control raises no event. The two option
        // kinds below keep the same order.
        connect(slider, &platform::PackSlider::valueChanged, this, fire);
        return slider;
    }
    case ControlItemKind::Frame: {
        auto* frame = new platform::PackFrame(canvas);
        frame->setCaption(caption);
        return frame;
    }
    case ControlItemKind::Label: {
        auto* label = new platform::PackStaticText(canvas);
        label->setCaption(caption);
        return label;
    }
    case ControlItemKind::OptionButton: {
        auto* radio = new platform::PackRadio(canvas);
        radio->setCaption(caption);
        radio->setValue(item.value != 0);
        // Only being selected is reported, with the value 1. The toggle button below reports both
        // directions, as 1 and 0.
        connect(radio, &platform::PackRadio::selected, this, [fire] { fire(1); });
        return radio;
    }
    case ControlItemKind::ToggleButton: {
        auto* toggle = new platform::PackOptionButton(canvas);
        toggle->setCaption(caption);
        toggle->setValue(item.value != 0);
        connect(toggle, &platform::PackOptionButton::valueChanged, this,
                [fire](bool on) { fire(on ? 1 : 0); });
        return toggle;
    }
    }
    // A kind without a case still gets a widget, so the lists of controls and items keep matching
    // indexes.
    return new QWidget(canvas);
}

// Brings widgets, canvas, design layer and actions in line with the model. It runs on the model's
// changes, on a resize and before the context menu, so it must be repeatable at any time.
// m_controls and m_kinds run in parallel, and their index is the item's index.
void CKyr7VbaView::Sync() {
    const std::span<const ControlItem> items = m_model.Items();
    // Widgets of items that went or changed kind go later: one of them may be the sender of
    // the event whose code changed the items.
    while (m_controls.size() > items.size()) {
        if (m_controls.back())
            m_controls.back()->deleteLater();
        m_controls.pop_back();
        m_kinds.pop_back();
    }
    for (std::size_t i = 0; i < items.size(); ++i) {
        const ControlItem& item = items[i];
        // A widget is kept only if the kind and name at its index are unchanged. When B goes from
        // A, B, C, the loop above drops the last widget, C's, then index 1 finds B's widget where
        // C is expected and replaces it with a new one bound to index 1.
        if (i < m_controls.size() && m_controls[i] && m_kinds[i] == item.kind &&
            m_controls[i]->objectName() == QString::fromStdString(item.name)) {
            QWidget* control = m_controls[i];
            const QString caption = QString::fromStdString(item.caption);
            if (auto* button = qobject_cast<QAbstractButton*>(control);
                button && button->text() != caption)
                button->setText(caption);
            else if (auto* frame = qobject_cast<platform::PackFrame*>(control))
                frame->setCaption(caption);
            else if (auto* label = qobject_cast<QLabel*>(control))
                label->setText(caption);
        } else {
            if (i < m_controls.size() && m_controls[i])
                m_controls[i]->deleteLater();
            QWidget* control = MakeControl(i, item);
            // The object name is what the next Sync() compares to decide whether the widget still
            // belongs to the item.
            control->setObjectName(QString::fromStdString(item.name));
            if (i < m_controls.size()) {
                m_controls[i] = control;
                m_kinds[i] = item.kind;
            } else {
                m_controls.emplace_back(control);
                m_kinds.push_back(item.kind);
            }
        }
        QWidget* control = m_controls[i];
        control->setGeometry(ToQRect(item.rect));
        // Design mode: the controls are pictures under the design layer.
        control->setAttribute(Qt::WA_TransparentForMouseEvents, m_model.IsDesignMode());
        // In design mode the controls take no keyboard focus either, so keys cannot operate them
        // under the layer.
        control->setFocusPolicy(m_model.IsDesignMode() ? Qt::NoFocus : Qt::StrongFocus);
        // A child made while its parent is already visible stays hidden until it is shown.
        control->show();
    }
    widget()->resize(CanvasSize(items, viewport()->size()));
    m_layer->setGeometry(widget()->rect());
    m_layer->setVisible(m_model.IsDesignMode());
    // Controls made above were stacked over the layer, so it has to be raised again to cover them
    // and get the mouse.
    m_layer->raise();
    m_layer->update();
    // Printing is done by the view and not by the model's Run(), so it stays enabled whatever the
    // model answers.
    for (const auto& [id, action] : m_actions)
        action->setEnabled(m_model.IsEnabled(id) || id == view_command::kPrint);
    const bool design = m_model.IsDesignMode();
    // The first run finds no mode recorded and stores it without a call. Later the new mode is
    // stored before the callback, so a Sync() from inside the callback does not report the same
    // switch twice.
    if (m_shownDesign != design) {
        const bool first = !m_shownDesign;
        m_shownDesign = design;
        if (!first && m_modeChanged)
            m_modeChanged();
    }
}

void CKyr7VbaView::contextMenuEvent(QContextMenuEvent* event) {
    // Stored in canvas coordinates, so scrolling is accounted for, and before the menu opens,
    // because Insert Object runs from within exec() and puts the new item at this point.
    m_insertAt = widget()->mapFrom(this, event->pos());
    ContextMenu()->exec(event->globalPos());
}

void CKyr7VbaView::resizeEvent(QResizeEvent* event) {
    QScrollArea::resizeEvent(event);
    // The canvas is never smaller than the viewport, so a new viewport size means a new canvas and
    // layer size.
    Sync();
}

std::unique_ptr<QMenu> CKyr7VbaView::ContextMenu() {
    // Refreshes the enabled states before the menu shows them.
    Sync();
    auto menu = std::make_unique<QMenu>();
    // The menu borrows the view's own actions. Deleting it leaves them in place for the shortcuts
    // and the next menu.
    for (const ViewCommand& command : ViewCommands())
        if (command.inContextMenu)
            menu->addAction(m_actions.at(command.id));
    menu->addSeparator();
    // Only the mode the view is not in is offered.
    menu->addAction(m_actions.at(m_model.IsDesignMode() ? view_command::kNormalMode
                                                        : view_command::kDesignMode));
    return menu;
}

bool CKyr7VbaView::InsertObject(ControlItemKind kind, QPoint at) {
    return m_model.InsertItem(kind, at.x(), at.y()).has_value();
}

// Inserting and printing need a dialog or a printer and are handled here; other commands go to the
// model. False means that nothing was done, also when the person cancels the dialog.
bool CKyr7VbaView::RunCommand(std::int32_t id) {
    if (id == view_command::kInsertObject) {
        // Asked before the dialog, so nobody picks a type that could not be inserted.
        if (!m_model.IsEnabled(id))
            return false;
        QStringList titles;
        for (const ControlItemKindInfo& kind : ControlItemKinds())
            titles << QString::fromUtf8(kind.title);
        bool chosen = false;
        const QString title =
            QInputDialog::getItem(this, "Insert Object", "Object Type:", titles, 0, false, &chosen);
        if (!chosen)
            return false;
        // The titles were listed in the order of the kinds, so a title's index is its kind's
        // index. A title not found gives -1, which becomes a huge unsigned number and fails the
        // range check.
        const auto index = static_cast<std::size_t>(titles.indexOf(title));
        return index < ControlItemKinds().size() &&
               InsertObject(ControlItemKinds()[index].kind, m_insertAt);
    }
    if (id == view_command::kPrint) {
        QPrinter printer;
        auto surface = platform::createPrinterSurface(printer);
        // The steps stop at the first failure: no surface means no drawing, and the document is
        // ended only after Print() succeeded.
        return surface && Print(**surface) && (*surface)->endDoc();
    }
    return m_model.Run(id);
}

platform::Status CKyr7VbaView::Print(platform::PrintSurface& surface) {
    if (!surface.isOpen())
        return platform::Status::failure(1, "the print surface is closed");
    // The layer is a child of the canvas and would be printed with its trackers, so it is hidden
    // while the canvas is drawn.
    const bool layerShown = m_layer->isVisible();
    m_layer->hide();
    QWidget* canvas = widget();
    QPainter& painter = surface.painter();
    const QSize page = surface.pageSize();
    // Shrinks to fit the page but never enlarges. A canvas of 1200 x 600 on a page of 600 x 800
    // gives the smallest of 1, 0.5 and 1.33, so it prints at 600 x 300.
    const double scale = std::min(
        {1.0, double(page.width()) / canvas->width(), double(page.height()) / canvas->height()});
    // The painter belongs to the surface, so the scaling is undone afterwards for whatever is
    // drawn next.
    painter.save();
    painter.scale(scale, scale);
    // Drawing only the children leaves the canvas's own background off the paper.
    canvas->render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
    painter.restore();
    m_layer->setVisible(layerShown);
    return {};
}

} // namespace kyr7vba
