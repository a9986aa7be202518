// The relief renderer: its state, its archive exchange, its layout and its profile drawing.
#include <data-server/graphics/relief/pseudo3d_renderer.h>

#include <data-server/core/error_report.h>
#include <data-server/core/property_archive.h>
#include <data-server/panels/bars/pseudo3d_palettes.h>
#include <data-server/printing/chart/diagram_axis.h>
#include <data-server/printing/chart/direct_image_target.h>

#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <optional>
#include <vector>

namespace ostra {

namespace {

constexpr ErrorCodeWord kReliefInvalidParameter = 0x1200701C;
constexpr std::uint32_t kReliefStateBlock = 0x25001;
constexpr char kReliefStateBlockName[] = "Relief renderer";
// The relief fills this share of the rectangle, so that its corners never touch the edges.
constexpr double kReliefFill = 0.94;

double Radians(double degrees) {
    return degrees * std::numbers::pi / 180.0;
}

const PaletteTable& ReliefPaletteTable(std::int32_t palette) {
    static const PaletteTable mono = *BuildMonoPalette();
    static const PaletteTable rainbow = *BuildRainbowPalette();
    static const PaletteTable sixStep = *BuildSixStepPalette();
    switch (palette) {
    case ReliefPalette::kRainbow:
        return rainbow;
    case ReliefPalette::kSixStep:
        return sixStep;
    default:
        return mono;
    }
}

// One profile polyline: its points walked from `from` by `step` data pixels, `count` of them.
struct ReliefWalk {
    std::int32_t x0 = 0;
    std::int32_t y0 = 0;
    std::int32_t dx = 0;
    std::int32_t dy = 0;
    std::int32_t count = 0;
};

// The pixel a projected point falls in.
// The largest whole number not above v, for v within +-1e9 (std::floor without its call).
int FloorOf(double v) {
    const auto whole = static_cast<int>(v);
    return v < whole ? whole - 1 : whole;
}

QPoint PixelOf(const QPointF& p) {
    return QPoint(FloorOf(std::clamp(p.x(), -1e9, 1e9)), FloorOf(std::clamp(p.y(), -1e9, 1e9)));
}

} // namespace

CPseudo3dRenderer::CPseudo3dRenderer() = default;
CPseudo3dRenderer::~CPseudo3dRenderer() = default;

void CPseudo3dRenderer::SetXAxis(std::unique_ptr<CDiagramAxis> axis) {
    m_axes[0] = std::move(axis);
}

void CPseudo3dRenderer::SetYAxis(std::unique_ptr<CDiagramAxis> axis) {
    m_axes[1] = std::move(axis);
}

void CPseudo3dRenderer::SetIntensityAxis(std::unique_ptr<CDiagramAxis> axis) {
    m_axes[2] = std::move(axis);
}

void CPseudo3dRenderer::SetAxisMarker(std::int32_t axis, double value, std::int32_t position) {
    if (axis < 0 || axis >= kAxisCount)
        return;
    m_markers[static_cast<std::size_t>(axis)] = {value, position};
}

void CPseudo3dRenderer::SetAspectRatio(double ratio) {
    if (std::isnan(ratio))
        return;
    m_aspectRatio = std::clamp(ratio, kMinAspectRatio, kMaxAspectRatio);
}

void CPseudo3dRenderer::SetFillLevel(double level) {
    if (std::isnan(level))
        return;
    m_fillLevel = std::clamp(level, 0.0, 1.0);
}

bool CPseudo3dRenderer::SetTilt(bool quiet, double degrees) {
    if (!(degrees >= 0.0 && degrees <= 90.0)) {
        (void)ReportError(quiet ? kReliefInvalidParameter | ErrorCode::kQuiet
                                : kReliefInvalidParameter);
        return false;
    }
    m_tilt = degrees;
    return true;
}

bool CPseudo3dRenderer::SetRotation(bool quiet, double degrees) {
    if (!(degrees >= -360.0 && degrees <= 360.0)) {
        (void)ReportError(quiet ? kReliefInvalidParameter | ErrorCode::kQuiet
                                : kReliefInvalidParameter);
        return false;
    }
    m_rotation = degrees;
    return true;
}

bool CPseudo3dRenderer::SetColourTable(const std::vector<std::uint32_t>& table) {
    if (!table.empty() && table.size() != 256)
        return false;
    m_colourTable = table;
    return true;
}

std::uint32_t CPseudo3dRenderer::PaletteColour(std::uint8_t value) const {
    if (!m_colourTable.empty())
        return m_colourTable[value];
    const PaletteEntry& e = ReliefPaletteTable(m_palette)[value];
    return (std::uint32_t{e.red} << 16) | (std::uint32_t{e.green} << 8) | e.blue;
}

void CPseudo3dRenderer::projectLayout(const QRect& rect, const QRect& dataRect) {
    const double w = dataRect.width();
    const double h = dataRect.height();
    const double radius = 0.5 * std::hypot(w, h);
    const double tilt = Radians(m_tilt);
    m_layout.heightExtent = m_height * m_aspectRatio * std::max(w, h);
    // Any rotation keeps the turned plane inside its circle: the fit uses the circle.
    const double spanX = 2.0 * radius;
    const double above = radius * std::sin(tilt) + m_layout.heightExtent * std::cos(tilt);
    const double below = radius * std::sin(tilt);
    const double spanY = above + below;
    m_layout.scale = spanX > 0.0 && spanY > 0.0
                         ? kReliefFill * std::min(rect.width() / spanX, rect.height() / spanY)
                         : 0.0;
    m_layout.centreX = rect.left() + rect.width() / 2.0;
    m_layout.centreY =
        rect.top() + (rect.height() - m_layout.scale * spanY) / 2.0 + m_layout.scale * above;
    m_layout.valid = m_layout.scale > 0.0;
}

bool CPseudo3dRenderer::Draw(QPainter* painter, const QRect& rect, const QRect& dataRect,
                             const std::uint8_t* data, std::int32_t width, std::int32_t height,
                             std::int32_t stride, double, double, double lineScale, bool quiet) {
    const QRect full(0, 0, width, height);
    if (!data || width <= 0 || height <= 0 || stride < width || dataRect.isEmpty() ||
        !full.contains(dataRect)) {
        (void)ReportError(quiet ? kReliefInvalidParameter | ErrorCode::kQuiet
                                : kReliefInvalidParameter);
        return false;
    }
    if (XAxis())
        (void)XAxis()->SetRange(dataRect.left(), dataRect.left() + dataRect.width());
    if (YAxis())
        (void)YAxis()->SetRange(dataRect.top(), dataRect.top() + dataRect.height());
    projectLayout(rect, dataRect);
    if (!painter || !m_layout.valid)
        return true;

    const double cosR = std::cos(Radians(m_rotation));
    const double sinR = std::sin(Radians(m_rotation));
    const double sinT = std::sin(Radians(m_tilt));
    const double cosT = std::cos(Radians(m_tilt));
    const double midX = dataRect.left() + dataRect.width() / 2.0;
    const double midY = dataRect.top() + dataRect.height() / 2.0;
    const double lift = m_layout.heightExtent / 255.0;
    const auto project = [&](std::int32_t x, std::int32_t y, std::uint8_t v) {
        const double u = x - midX;
        const double w = y - midY;
        const double turnedX = u * cosR - w * sinR;
        const double turnedY = u * sinR + w * cosR;
        return QPointF(m_layout.centreX + m_layout.scale * turnedX,
                       m_layout.centreY + m_layout.scale * (turnedY * sinT - v * lift * cosT));
    };

    const std::int32_t rowStep = std::max(VerticalDistance, 1);
    const std::int32_t columnStep = std::max(HorizontalDistance, 1);
    std::vector<ReliefWalk> walks;
    const bool rows = m_mode != ReliefMode::kSecondProfiles;
    const bool columns =
        m_mode == ReliefMode::kSecondProfiles || m_mode == ReliefMode::kHorizontalGrid;
    if (rows)
        for (std::int32_t y = dataRect.top(); y <= dataRect.bottom(); y += rowStep)
            walks.push_back({dataRect.left(), y, 1, 0, dataRect.width()});
    if (columns)
        for (std::int32_t x = dataRect.left(); x <= dataRect.right(); x += columnStep)
            walks.push_back({x, dataRect.top(), 0, 1, dataRect.height()});

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    QPen pen;
    pen.setWidthF(lineScale > 0.0 ? lineScale : 1.0);
    std::uint32_t penColour = 0xFFFFFFFF;
    // One-pixel lines on a 32-bit image are written directly: the colour changes with nearly
    // every segment, and a pen for each costs the paint engine far more than the line.
    std::optional<DirectImageTarget> direct;
    if (pen.widthF() <= 1.0)
        direct = DirectImageTarget::Of(*painter);
    const PaletteTable& palette = ReliefPaletteTable(m_palette);
    const std::uint32_t* own = m_colourTable.empty() ? nullptr : m_colourTable.data();
    for (const ReliefWalk& walk : walks) {
        std::int32_t x = walk.x0;
        std::int32_t y = walk.y0;
        std::uint8_t value = data[static_cast<std::size_t>(y) * stride + x];
        QPointF from = project(x, y, value);
        QPoint fromPixel = PixelOf(from);
        for (std::int32_t i = 1; i < walk.count; ++i) {
            x += walk.dx;
            y += walk.dy;
            const std::uint8_t next = data[static_cast<std::size_t>(y) * stride + x];
            const QPointF to = project(x, y, next);
            const auto mean = static_cast<std::uint8_t>((value + next + 1) / 2);
            const PaletteEntry& e = palette[mean];
            const std::uint32_t colour =
                own ? own[mean]
                    : (std::uint32_t{e.red} << 16) | (std::uint32_t{e.green} << 8) | e.blue;
            if (direct) {
                const QPoint toPixel = PixelOf(to);
                direct->Segment(fromPixel, toPixel, 0xFF000000u | colour);
                fromPixel = toPixel;
                from = to;
                value = next;
                continue;
            }
            if (colour != penColour) {
                penColour = colour;
                pen.setColor(QColor::fromRgb(colour));
                painter->setPen(pen);
            }
            painter->drawLine(from, to);
            from = to;
            value = next;
        }
    }
    drawSliceLines(*painter, dataRect, data, stride, pen.widthF(), project);
    painter->restore();
    return true;
}

template <typename Project>
void CPseudo3dRenderer::drawSliceLines(QPainter& painter, const QRect& dataRect,
                                       const std::uint8_t* data, std::int32_t stride,
                                       double lineWidth, const Project& project) const {
    QPen pen(QColor(255, 0, 0));
    pen.setWidthF(3.0 * lineWidth);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::RoundJoin);
    painter.setPen(pen);
    std::vector<QPointF> points;
    for (std::int32_t axis = 0; axis < 2; ++axis) {
        const AxisMarker& marker = m_markers[static_cast<std::size_t>(axis)];
        if (marker.position < 0 || !std::isfinite(marker.value))
            continue;
        const double at = std::floor(marker.value);
        const bool alongY = axis == 0; // a marker on x: the line runs along y
        if (alongY ? at < dataRect.left() || at > dataRect.right()
                   : at < dataRect.top() || at > dataRect.bottom())
            continue;
        const auto fixed = static_cast<std::int32_t>(at);
        const std::int32_t first = alongY ? dataRect.top() : dataRect.left();
        const std::int32_t last = alongY ? dataRect.bottom() : dataRect.right();
        points.clear();
        for (std::int32_t i = first; i <= last; ++i) {
            const std::int32_t x = alongY ? fixed : i;
            const std::int32_t y = alongY ? i : fixed;
            points.push_back(project(x, y, data[static_cast<std::size_t>(y) * stride + x]));
        }
        if (points.size() < 2)
            continue;
        // Thin lines on a 32-bit image: the wide line as parallel one-pixel lines, a pixel apart
        // across its main direction; the paint engine strokes a wide polyline slowly.
        std::optional<DirectImageTarget> direct;
        if (lineWidth <= 1.0)
            direct = DirectImageTarget::Of(painter);
        if (!direct) {
            painter.drawPolyline(points.data(), static_cast<int>(points.size()));
            continue;
        }
        const QPointF span = points.back() - points.front();
        const QPoint across =
            std::fabs(span.x()) >= std::fabs(span.y()) ? QPoint(0, 1) : QPoint(1, 0);
        std::vector<QPoint> pixels(points.size());
        for (const int offset : {-1, 0, 1}) {
            for (std::size_t i = 0; i < points.size(); ++i)
                pixels[i] = PixelOf(points[i]) + across * offset;
            direct->Polyline(pixels.data(), pixels.size(), 0xFFFF0000u);
        }
    }
}

bool CPseudo3dRenderer::GetProfileText(std::string& text, const QRect& dataRect,
                                       double pixelSizeX) const {
    if (dataRect.width() <= 0)
        return false;
    const bool profiles =
        m_mode == ReliefMode::kVerticalProfiles || m_mode == ReliefMode::kSecondProfiles;
    const std::int32_t step = profiles ? std::max(HorizontalDistance, 1) : 1;
    text.clear();
    char cell[64];
    for (std::int32_t x = dataRect.left(); x <= dataRect.right(); x += step) {
        std::snprintf(cell, sizeof cell, "\tX: %.2lf", x * pixelSizeX * 1e6);
        text += cell;
    }
    text += "\r\n";
    return true;
}

bool CPseudo3dRenderer::GetGridText(std::string& text, const QRect& dataRect) const {
    if (dataRect.width() <= 0)
        return false;
    text = "X\tY\tZ\r\n";
    return true;
}

bool CPseudo3dRenderer::exchangeState(CPropertyArchive& archive) {
    const auto longs = [&](std::initializer_list<std::int32_t*> values) {
        for (std::int32_t* value : values)
            if (!archive.ExchangeLongBinary(*value))
                return false;
        return true;
    };
    const auto doubles = [&](std::initializer_list<double*> values) {
        for (double* value : values)
            if (!archive.ExchangeDoubleBinary(*value))
                return false;
        return true;
    };
    auto background = static_cast<std::int32_t>(BackgroundColour);
    auto axisColour = static_cast<std::int32_t>(AxisColour);
    if (!doubles({&m_rotation, &m_tilt, &m_height, &m_aspectRatio, &m_fillLevel}) ||
        !longs({&HorizontalDistance, &VerticalDistance, &m_mode, &m_palette, &background,
                &axisColour}))
        return false;
    for (AxisMarker& marker : m_markers)
        if (!doubles({&marker.value}) || !longs({&marker.position}))
            return false;
    BackgroundColour = static_cast<std::uint32_t>(background);
    AxisColour = static_cast<std::uint32_t>(axisColour);
    return true;
}

bool CPseudo3dRenderer::SetupAxes(CPropertyArchive& archive) {
    for (auto& axis : m_axes)
        if (!axis)
            axis = std::make_unique<CDiagramAxis>();
    std::uint32_t id = kReliefStateBlock;
    if (!archive.BeginBlock(kReliefStateBlockName, id) || !exchangeState(archive))
        return false;
    for (auto& axis : m_axes)
        if (!axis->Exchange(archive))
            return false;
    if (!archive.EndBlock())
        return false;
    if (!archive.IsStoring()) {
        // What another program wrote is held to the setters' ranges.
        SetAspectRatio(std::isnan(m_aspectRatio) ? 1.0 : m_aspectRatio);
        SetFillLevel(std::isnan(m_fillLevel) ? 0.0 : m_fillLevel);
        m_tilt = std::isnan(m_tilt) ? 20.0 : std::clamp(m_tilt, 0.0, 90.0);
        m_rotation = std::isnan(m_rotation) ? 30.0 : std::clamp(m_rotation, -360.0, 360.0);
        if (!std::isfinite(m_height))
            m_height = 0.2;
        m_mode = std::clamp(m_mode, ReliefMode::kFilled, ReliefMode::kOpenGl);
        m_palette = std::clamp(m_palette, ReliefPalette::kMono, ReliefPalette::kSixStep);
        HorizontalDistance = std::max(HorizontalDistance, 1);
        VerticalDistance = std::max(VerticalDistance, 1);
        for (auto& axis : m_axes)
            (void)axis->CalculateScale();
    }
    return true;
}

} // namespace ostra
