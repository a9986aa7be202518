// The scatter diagram's axes: their layout around the image and their drawing.
#include <data-server/analysis/histogram_scatter_axes.h>

#include <data-server/analysis/histogram_scatter_statistics.h>
#include <data-server/core/string_table.h>
#include <data-server/printing/chart/diagram.h>
#include <data-server/printing/chart/diagram_axis_presets.h>

#include <QColor>
#include <QMargins>
#include <QPainter>
#include <QRegion>

#include <algorithm>

namespace ostra {

// A chart without curves: its layout gives the plot area the axes leave, and its axis drawing
// draws them along any rectangle.
class CHistogramScatterAxes::Diagram final : public CDiagram {
public:
    bool DrawAxes(QPainter& painter, const ChartRect& plot) {
        const QColor text(Qt::black);
        // A failed X axis ends the drawing, so the Y axis is not attempted and the caller gets
        // false.
        return DrawXAxis(painter, plot, text, true) && DrawYAxis(painter, plot, text, true);
    }
};

namespace {

// Where the natural size is measured: room enough for any axes.
constexpr int kRoomyExtent = 4096;

// One axis for either direction. Its range starts at 0 and ends at 256 or 4096, the same limit the
// statistics rules give, and labels and title share one font size, so the layout reserves room for
// exactly these fonts.
std::unique_ptr<CDiagramAxis> HistogramScatterAxesIntensityAxis(const std::string& channel,
                                                                bool sixteenBit, double fontScale) {
    auto axis = std::make_unique<CDiagramAxisInteger>();
    const std::string title =
        std::string(FindResourceText(StringId::kHistogramIntensity)) + " " + channel;
    (void)axis->SetTitle(title.c_str());
    axis->SetUnitScale(0, 1.0);
    axis->LabelFontSize = CHistogramScatterAxes::kFontSize;
    axis->TitleFontSize = CHistogramScatterAxes::kFontSize;
    axis->FontScale = fontScale;
    (void)axis->SetRange(0.0, HistogramScatterAxisMaximum(sixteenBit));
    (void)axis->SetAutoTicks();
    return axis;
}

std::string TitleOf(const CDiagramAxis* axis) {
    return axis ? std::string(axis->Title.GetString()) : std::string();
}

} // namespace

// Both axes are set here with empty channel names and 8-bit ranges, so that Room and Draw have
// axes to lay out even before the first call of Set.
CHistogramScatterAxes::CHistogramScatterAxes() : m_diagram(std::make_unique<Diagram>()) {
    m_diagram->ShowGrid = 0;
    m_diagram->BackgroundFill = 0;
    Set("", false, "", false, -1.0);
}

// Defined here and not in the header because unique_ptr can destroy Diagram only where the class
// is complete.
CHistogramScatterAxes::~CHistogramScatterAxes() = default;

// Replaces both axes instead of changing them, so nothing of the former titles, ranges or ticks
// remains. The axes and the diagram get the same font scale.
void CHistogramScatterAxes::Set(const std::string& xChannel, bool xSixteenBit,
                                const std::string& yChannel, bool ySixteenBit, double fontScale) {
    m_diagram->SetXAxis(HistogramScatterAxesIntensityAxis(xChannel, xSixteenBit, fontScale));
    m_diagram->SetYAxis(HistogramScatterAxesIntensityAxis(yChannel, ySixteenBit, fontScale));
    m_diagram->FontScale = fontScale;
}

std::string CHistogramScatterAxes::XTitle() const {
    return TitleOf(m_diagram->XAxis.get());
}

std::string CHistogramScatterAxes::YTitle() const {
    return TitleOf(m_diagram->YAxis.get());
}

double CHistogramScatterAxes::XMaximum() const {
    return m_diagram->XAxis ? m_diagram->XAxis->FullMax : 0;
}

double CHistogramScatterAxes::YMaximum() const {
    return m_diagram->YAxis ? m_diagram->YAxis->FullMax : 0;
}

// The margins are the gaps between the outer area and the plot. They are read from `area` after
// the layout, not from `rect`, because the layout may have enlarged it. With an area from 0 to 400
// and a plot from 50 to 390 across, the left margin is 50 and the right one 10.
std::optional<QMargins> CHistogramScatterAxes::Room(QPainter& painter, const QRect& rect) {
    ChartRect area = ChartRect::FromQRect(rect);
    ChartRect plot;
    if (!m_diagram->Layout(painter, area, plot, true))
        return std::nullopt;
    return QMargins(plot.left - area.left, plot.top - area.top, area.right - plot.right,
                    area.bottom - plot.bottom);
}

QRect CHistogramScatterAxes::ImageRect(QPainter& painter, const QRect& rect, bool fit) {
    if (rect.isEmpty())
        return {};
    const std::optional<QMargins> room = Room(painter, rect);
    if (!room)
        return {};
    if (fit) {
        // A rectangle too small for the labels grows in the layout: the image stays inside.
        const QRect image = rect.marginsRemoved(*room) & rect;
        // Margins larger than the rectangle leave a rectangle of negative size, which becomes the
        // plain empty one that Draw refuses.
        return image.isEmpty() ? QRect() : image;
    }
    // The image at its natural size with the axes' room around it, centred.
    const QSize block = QSize(kImageSide, kImageSide).grownBy(*room);
    // With margins of 50 left, 10 top, 10 right and 40 bottom the block is 316 x 306. In a 400 x
    // 400 rectangle at the origin the image then starts at (400 - 316) / 2 + 50 = 92 and (400 -
    // 306) / 2 + 10 = 57. A rectangle smaller than the block makes the first term negative, and
    // the block overhangs it on both sides.
    return {rect.left() + (rect.width() - block.width()) / 2 + room->left(),
            rect.top() + (rect.height() - block.height()) / 2 + room->top(), kImageSide,
            kImageSide};
}

// Measured in a rectangle far larger than the image, so that the labels do not have to enlarge it.
// If the layout fails, the bare image's size is returned.
QSize CHistogramScatterAxes::NaturalExtent(QPainter& painter) {
    const std::optional<QMargins> room = Room(painter, QRect(0, 0, kRoomyExtent, kRoomyExtent));
    return room ? QSize(kImageSide, kImageSide).grownBy(*room) : QSize(kImageSide, kImageSide);
}

bool CHistogramScatterAxes::Draw(QPainter& painter, const QRect& rect, const QRect& image) {
    if (image.isEmpty())
        return false;
    // The layout measures the labels the axis drawing places.
    ChartRect area = ChartRect::FromQRect(rect.united(image));
    ChartRect plot;
    // Only the measuring matters here: the resulting plot is dropped, since the axes run along
    // `image`. A failure at this point returns before anything is painted.
    if (!m_diagram->Layout(painter, area, plot, true))
        return false;
    painter.save();
    // The image is cut out of the clip because it may already be painted and the white fill would
    // cover it. Intersecting keeps a clip the caller has set.
    painter.setClipRegion(QRegion(rect).subtracted(QRegion(image)), Qt::IntersectClip);
    painter.fillRect(rect, Qt::white);
    painter.restore();
    // The clip ended with the restore above, so the axes are drawn under the caller's clip alone.
    // The second save keeps the changes made while drawing them from reaching the caller.
    painter.save();
    // Label text must not fill its own background, or it would paint boxes over what lies beneath.
    painter.setBackgroundMode(Qt::TransparentMode);
    const bool drawn = m_diagram->DrawAxes(painter, ChartRect::FromQRect(image));
    painter.restore();
    return drawn;
}

} // namespace ostra
