// The profile display's print parts, its drawing into a rectangle and its picture on the
// clipboard.
#include <data-server/analysis/profile_print_layout.h>
#include <data-server/analysis/ui/profile_diagram_view.h>
#include <data-server/analysis/ui/profile_view_xy.h>
#include <data-server/analysis/ui/recording_view_profile.h>
#include <data-server/views/ui/svg_picture.h>
#include <data-server/views/ui/view_rect_qt.h>

#include <QPainter>

namespace ostra {

namespace {

// The values are the part numbers that callers pass in, so changing one changes which pane a
// caller gets. Comparing needs a cast, and in GetBitmapTile and PrintTile a number such as 2 or -1
// matches neither part and ends in the default.
enum class PrintPart { kImage = 0, kDiagram = 1 };

} // namespace

std::optional<PrintTileInfo> CRecordingViewProfile::GetPrintTile(std::int32_t part,
                                                                 const ClipRect& page) {
    if (!m_image || !m_diagram)
        return std::nullopt;
    // The only range check here: a part without a rectangle on the page stops at this point, and a
    // part other than 0 that gets past it goes to the diagram.
    const std::optional<ClipRect> rect = ProfilePrintPartRect(part, page);
    if (!rect)
        return std::nullopt;
    if (part == static_cast<std::int32_t>(PrintPart::kImage))
        return m_image->GetPrintTile(0, *rect);
    // Each pane is asked for its own tile 0; the display's part number only selects the pane and
    // is not passed on.
    return m_diagram->GetPrintTile(0, *rect);
}

std::optional<ClipRect> CRecordingViewProfile::GetBitmapTile(std::int32_t part) {
    if (!m_image || !m_diagram)
        return std::nullopt;
    switch (part) {
    case static_cast<std::int32_t>(PrintPart::kImage):
        return m_image->GetBitmapTile(0);
    case static_cast<std::int32_t>(PrintPart::kDiagram):
        return m_diagram->GetBitmapTile(0);
    default:
        return std::nullopt;
    }
}

bool CRecordingViewProfile::PrintTile(QPainter& painter, std::int32_t part, const QPoint& origin,
                                      double scaleX, double scaleY) {
    if (!m_image || !m_diagram)
        return false;
    switch (part) {
    case static_cast<std::int32_t>(PrintPart::kImage):
        return m_image->PrintTile(painter, 0, origin, scaleX, scaleY);
    case static_cast<std::int32_t>(PrintPart::kDiagram):
        return m_diagram->PrintTile(painter, 0, origin, scaleX, scaleY);
    default:
        return false;
    }
}

bool CRecordingViewProfile::DrawIntoDC(QPainter& painter, const QRect& rect) {
    if (!m_image || !m_diagram)
        return false;
    const ClipRect area = ToClip(rect);
    // The image ends and the diagram begins at this row, in the coordinates of the rectangle. With
    // a top of 10, a row of 310 and a bottom of 460, the image gets a height of 300 and the
    // diagram 150.
    const std::int32_t row = ProfileSplitRow(area, m_image->height(), m_diagram->height());
    // Both results are stored before they are combined, so a diagram that fails does not keep the
    // image from being drawn, as && between the two calls would.
    const bool diagram =
        m_diagram->DrawIntoDC(painter, QRect(rect.left(), row, rect.width(), area.bottom - row));
    const bool image =
        m_image->DrawIntoDC(painter, QRect(rect.left(), rect.top(), rect.width(), row - area.top));
    return diagram && image;
}

void CRecordingViewProfile::CopyViewToClipboard() {
    if (!m_image || !m_diagram)
        return;
    // One lock spans the layout, both panes' drawing and the hand-over to the clipboard; the
    // return above comes before it, so no path leaves with the lock held.
    LockDocument();
    const ProfileCopyRects rects =
        LayoutProfileCopy(width(), height(), m_image->width(), m_image->height(),
                          m_diagram->width(), m_diagram->height());
    SvgPictureFrame frame;
    frame.drawing = ToQRect(rects.extent);
    // The physical size takes the same numbers as the drawing: an extent of 800 by 600 units is
    // passed as 800 by 600 hundredths of a millimetre, 8 by 6 mm.
    frame.hundredthsMm = frame.drawing.size();
    PutPictureOnClipboard(DrawSvgPicture(frame, [&](QPainter& painter) {
        const bool diagram = m_diagram->DrawIntoDC(painter, ToQRect(rects.diagram));
        const bool image = m_image->DrawIntoDC(painter, ToQRect(rects.image));
        return diagram && image;
    }));
    UnlockDocument();
}

} // namespace ostra
