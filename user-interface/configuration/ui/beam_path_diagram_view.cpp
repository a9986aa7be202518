// The beam-path diagram's widgets: made from the description, drawn from its states, and the
// frame's clicks mapped back to its elements.
#include <user-interface/configuration/ui/beam_path_diagram_view.h>

#include <user-interface/configuration/ui/configuration_pictures.h>

#include <platform/ui/forms/controls.h>
#include <platform/ui/forms/shapes.h>
#include <platform/ui/pack_controls.h>
#include <platform/ui/twips.h>

namespace kyr710 {
namespace {

using platform::placeTwips;
// The handlers made in Build compare the frame's button number with this and ignore other buttons.
constexpr int kLeftButton = 1;

// These are the numbers the label's setAlignment takes. They are mapped case by case, so the order
// of LabelAlign does not matter.
int AlignmentOf(LabelAlign align) {
    switch (align) {
    case LabelAlign::Left:
        return 0;
    case LabelAlign::Right:
        return 1;
    case LabelAlign::Centre:
        return 2;
    }
    // Reached only by a value outside the enumerators, which then counts as left.
    return 0;
}

// Sets what stays fixed for an element: widget type, place, picture, font, line width and name.
// Draw sets what changes between renderings, so a change to a fixed property needs a new Build.
// The frame becomes the parent of the widget.
QWidget* MakeWidget(QWidget& frame, const DiagramElement& element, int base) {
    QWidget* widget = nullptr;
    switch (element.kind) {
    case ElementKind::SplitterPicture:
    case ElementKind::FilterPicture: {
        auto* picture = new platform::Label(&frame);
        const QSize size =
            platform::twipsToPixelRect(0, 0, element.box.width, element.box.height).size();
        // The splitter whose index equals the diagram's base gets the main splitter's slope. The
        // picture is painted once here, so Render does not follow a change of base.
        picture->setPixmap(element.kind == ElementKind::FilterPicture
                               ? FilterPicture(size)
                               : SplitterPicture(size, element.index == base));
        widget = picture;
        break;
    }
    case ElementKind::Label: {
        auto* label = new platform::Label(&frame);
        label->setAlignment(AlignmentOf(element.align));
        if (element.bold) {
            QFont bold = label->font();
            bold.setBold(true);
            label->setFont(bold);
        }
        widget = label;
        break;
    }
    case ElementKind::ClickArea:
        widget = new QWidget(&frame);
        break;
    case ElementKind::Circle:
    case ElementKind::Box: {
        auto* shape = new platform::Shape(&frame);
        shape->setKind(element.kind == ElementKind::Circle ? platform::Shape::Kind::Circle
                                                           : platform::Shape::Kind::Rectangle);
        shape->setFillStyle(platform::Shape::FillStyle::Solid);
        widget = shape;
        break;
    }
    case ElementKind::Line: {
        auto* line = new platform::Line(&frame);
        line->setBorderWidth(element.lineWidth);
        const TwipsSegment& s = element.segment;
        line->setTwipsPoints(s.x1, s.y1, s.x2, s.y2);
        widget = line;
        break;
    }
    }
    // A line already has its place from its end points; placing it by the box would override that.
    if (element.kind != ElementKind::Line)
        placeTwips(*widget, element.box.left, element.box.top, element.box.width,
                   element.box.height);
    // The name joins the part's number and the index: part 3 with index 1 is "3_1".
    widget->setObjectName(QString::number(static_cast<int>(element.part)) + "_" +
                          QString::number(element.index));
    // The frame takes every click and finds its element.
    widget->setAttribute(Qt::WA_TransparentForMouseEvents);
    return widget;
}

// The casts are unchecked and rely on the widget having been made by MakeWidget for an element of
// the same kind. Pictures and click areas have no caption or colour to update, so for them just
// visibility and enabling apply.
void Draw(QWidget& widget, const DiagramElement& element) {
    widget.setVisible(element.visible);
    widget.setEnabled(element.enabled);
    switch (element.kind) {
    case ElementKind::Label:
        static_cast<platform::Label&>(widget).setCaption(QString::fromStdString(element.caption));
        static_cast<platform::Label&>(widget).setForeColor(element.color);
        return;
    case ElementKind::Circle:
    case ElementKind::Box:
        static_cast<platform::Shape&>(widget).setFillColor(element.color);
        return;
    case ElementKind::Line:
        static_cast<platform::Line&>(widget).setBorderColor(element.color);
        return;
    case ElementKind::SplitterPicture:
    case ElementKind::FilterPicture:
    case ElementKind::ClickArea:
        return;
    }
}

} // namespace

void BeamPathDiagramView::Build(platform::PackFrame& frame, const BeamPathDiagram& diagram,
                                ClickHandler click) {
    for (QWidget* widget : m_widgets)
        delete widget;
    m_widgets.clear();
    // The same frame can be built again. Without disconnecting, the old handlers would stay and a
    // single press or release would be handled twice.
    for (const QMetaObject::Connection& connection : m_connections)
        QObject::disconnect(connection);
    m_connections.clear();
    m_frame = &frame;
    m_shown = diagram;
    m_click = std::move(click);
    // A press on the old diagram must not complete a click on the new one.
    m_pressed.reset();
    // Widgets are stored in the order of Elements(), so position i means the same element in both.
    // Render and Widget rely on this pairing. Later elements also lie above earlier ones on the
    // frame.
    for (const DiagramElement& element : diagram.Elements())
        m_widgets.push_back(MakeWidget(frame, element, diagram.Base()));
    // The frame reports mouse places in pixels, while the elements' boxes and HitTest work in
    // twips.
    const auto toTwips = [](int pixels) { return platform::pixelsToTwips(pixels); };
    m_connections.push_back(QObject::connect(&frame, &platform::PackFrame::mouseDown, &frame,
                                             [this, toTwips](int button, int, int x, int y) {
                                                 if (button == kLeftButton)
                                                     Press(toTwips(x), toTwips(y));
                                             }));
    m_connections.push_back(QObject::connect(&frame, &platform::PackFrame::mouseUp, &frame,
                                             [this, toTwips](int button, int, int x, int y) {
                                                 if (button == kLeftButton)
                                                     Release(toTwips(x), toTwips(y));
                                             }));
    // New widgets have no colours or captions yet, and children added to a frame already on screen
    // stay hidden until shown; this first drawing settles both.
    Render(diagram);
}

void BeamPathDiagramView::Render(const BeamPathDiagram& diagram) {
    // Keeping the drawn diagram makes HitTest answer for the states on screen.
    m_shown = diagram;
    const std::vector<DiagramElement>& elements = diagram.Elements();
    // The second bound keeps the loop within the widgets when the diagram has more elements than
    // were built; the surplus is not drawn.
    for (std::size_t i = 0; i < elements.size() && i < m_widgets.size(); ++i)
        Draw(*m_widgets[i], elements[i]);
}

QWidget* BeamPathDiagramView::Widget(DiagramPart part, int index) const {
    const std::vector<DiagramElement>& elements = m_shown.Elements();
    for (std::size_t i = 0; i < elements.size() && i < m_widgets.size(); ++i)
        if (elements[i].part == part && elements[i].index == index)
            return m_widgets[i];
    return nullptr;
}

void BeamPathDiagramView::Press(int x, int y) {
    // Clearing first means that a press on empty ground also forgets an earlier one.
    m_pressed.reset();
    if (const DiagramElement* element = m_shown.HitTest(x, y))
        m_pressed = std::make_pair(element->part, element->index);
}

void BeamPathDiagramView::Release(int x, int y) {
    // Taking the press out lets it serve one release at most; a further release without a new
    // press does nothing.
    const auto pressed = std::exchange(m_pressed, std::nullopt);
    const DiagramElement* element = m_shown.HitTest(x, y);
    // Part and index must both match: pressing element 0 of a part and releasing over element 1 of
    // it is no click, nor is a release outside the elements.
    if (!pressed || element == nullptr ||
        *pressed != std::make_pair(element->part, element->index) || !m_click)
        return;
    m_click(element->part, element->index);
}

} // namespace kyr710
