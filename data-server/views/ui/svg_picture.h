// A picture for other programs as an SVG document: drawn in pixels, sized in hundredths of a
// millimetre, as the views hand their standard and enhanced pictures to the clipboard and drags.
#pragma once

#include <QByteArray>
#include <QRect>
#include <QSize>
#include <QString>

#include <functional>
#include <optional>

class QPainter;

namespace ostra {

inline constexpr char kSvgMimeType[] = "image/svg+xml";

struct SvgPictureFrame {
    QRect drawing;      // the coordinates the drawing uses
    QSize hundredthsMm; // the document's physical size
    QString title;      // none when empty
};

// The document `draw` paints; none when the frame is empty or the drawing fails.
std::optional<QByteArray> DrawSvgPicture(const SvgPictureFrame& frame,
                                         const std::function<bool(QPainter&)>& draw);

} // namespace ostra
