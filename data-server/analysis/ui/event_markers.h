// CEventMarkers: the recording's events in the panes of a display. It puts them into time
// diagrams as coloured labelled X positions, draws them into the event strips beside time
// images, and shows the annotation popup (CAnnotationWindow) with the time and description of
// the event under the mouse. At most one popup exists; it is made when the mouse rests on an
// event, kept while the text stays the same (compared without regard to case), replaced when the
// text changes and closed when the mouse leaves the events. While the left button is held
// (dragging) nothing is shown or closed.
//
// Showing happens on the user-interface thread only. CloseAnnotation may be called from any
// thread (updates from scanning or document threads): the lock serialises closes and the clearing
// of the popup, and a popup of another thread gets its close command posted instead of being
// touched there.
#pragma once

#include <data-server/display/render/row_render_frame.h>

#include <platform/sync/critical_section.h>

#include <QPoint>
#include <QRect>
#include <Qt>

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

class QPainter;
class QWidget;

namespace ostra {

class CAnnotationLink;
class CAnnotationWindow;
class CDiagram;
class CImageContainer;
class CViewDocumentLinks;

class CEventMarkers {
public:
    CEventMarkers();
    // Closes the popup.
    ~CEventMarkers();
    CEventMarkers(const CEventMarkers&) = delete;
    CEventMarkers& operator=(const CEventMarkers&) = delete;

    // Any thread.
    void CloseAnnotation();
    // Replaces the diagram's labelled X positions by the container's events.
    bool AddToDiagram(CDiagram* diagram, CImageContainer* container);
    // The popup for the labelled position under (x, y) of a drawn diagram in `pane`.
    bool ShowDiagramAnnotation(QWidget* pane, CDiagram* diagram, Qt::MouseButtons buttons, int x,
                               int y);
    // Draws the event strip of the tile `image`; `visible` is the visible part of the image, in
    // the painter's coordinates as the rectangles. False without container or view, or when the
    // painter cannot place a time point.
    bool DrawInImage(QPainter& painter, const QRect& strip, const QRect& image,
                     const QRect& visible, CImageContainer* container, CViewDocumentLinks* view);
    // The popup for the event under the mouse (pane coordinates) in the event strips `cells`
    // beside the tiles `images` of a time image or single-frame cells.
    bool ShowImageAnnotation(QWidget* pane, CImageContainer* container, CViewDocumentLinks* view,
                             std::span<const ClipRect> cells, std::span<const ClipRect> images,
                             Qt::MouseButtons buttons, QPoint mouse);

    // Any thread: whether a popup is open, and its text.
    bool HasAnnotation() const;
    std::optional<std::string> AnnotationText() const;
    // The popup's window, null when none; user-interface thread only.
    CAnnotationWindow* AnnotationWindow() const;

private:
    // Shows `text` at the mouse in the pane's coordinates, or closes the popup without a text.
    void showText(QWidget* pane, const std::optional<std::string>& text, QPoint mouse,
                  bool placeLeft);

    mutable platform::CriticalSection m_lock;
    std::shared_ptr<CAnnotationLink> m_popup; // guarded by m_lock
};

} // namespace ostra
