// SVG pictures of the views.
#include <data-server/views/ui/svg_picture.h>

#include <QBuffer>
#include <QPainter>
#include <QSvgGenerator>

namespace ostra {

namespace {
// One document unit is 0.01 mm.
constexpr int kHundredthsMmPerInch = 2540;
} // namespace

std::optional<QByteArray> DrawSvgPicture(const SvgPictureFrame& frame,
                                         const std::function<bool(QPainter&)>& draw) {
    if (frame.drawing.isEmpty() || frame.hundredthsMm.isEmpty())
        return std::nullopt;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    // At 2540 units per inch, a width of 2100 becomes 2100 * 25.4 / 2540 = 21 mm.
    generator.setResolution(kHundredthsMmPerInch);
    generator.setSize(frame.hundredthsMm);
    // Maps the drawing's own coordinates onto that physical size, so `draw` paints in pixels
    // without scaling.
    generator.setViewBox(frame.drawing);
    if (!frame.title.isEmpty())
        generator.setTitle(frame.title);
    QPainter painter;
    if (!painter.begin(&generator))
        return std::nullopt;
    const bool drawn = draw(painter);
    // The generator writes the document when painting ends, so this precedes the check of `bytes`
    // and runs even after a failed drawing.
    painter.end();
    if (!drawn || bytes.isEmpty())
        return std::nullopt;
    return bytes;
}

} // namespace ostra
