// BeamPathDiagramView: the beam-path diagram's elements on its frame: a widget per element of the
// description (beam_path_diagram.h), painted with the form kit's shapes, lines, labels and
// pictures, none of them taking the mouse; a press and release on the same clickable element of
// the frame is that element's click. User-interface thread only.
#pragma once

#include <user-interface/configuration/beam_path_diagram.h>

#include <QMetaObject>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

class QWidget;

namespace platform {
class PackFrame;
}

namespace kyr710 {

class BeamPathDiagramView {
public:
    // `click` gets the part and index of a clicked element.
    using ClickHandler = std::function<void(DiagramPart part, int index)>;

    // The frame's element widgets made anew for `diagram`, and its clicks routed to `click`.
    void Build(platform::PackFrame& frame, const BeamPathDiagram& diagram, ClickHandler click);
    // The widgets from the states of `diagram`, built for the same detectors.
    void Render(const BeamPathDiagram& diagram);
    // The element's widget; null before Build or for an element the diagram lacks.
    QWidget* Widget(DiagramPart part, int index) const;
    const platform::PackFrame* Frame() const { return m_frame; }

private:
    void Press(int x, int y);
    void Release(int x, int y);

    platform::PackFrame* m_frame = nullptr;
    // The diagram as last drawn: what a click can reach.
    BeamPathDiagram m_shown = BeamPathDiagram::Design(1);
    std::vector<QWidget*> m_widgets;
    ClickHandler m_click;
    // The element under the last press, while the button is down.
    std::optional<std::pair<DiagramPart, int>> m_pressed;
    std::vector<QMetaObject::Connection> m_connections;
};

} // namespace kyr710
