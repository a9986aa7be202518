// The text lines around a diagram, its minimum size and its buffered drawing.
#include <data-server/printing/chart/diagram_with_text.h>

#include <data-server/printing/chart/direct_image_target.h>

#include <data-server/printing/chart/chart_errors.h>
#include <data-server/printing/chart/chart_painting.h>

#include <platform/ui/gdi_drawing.h>

#include <QImage>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cstring>
#include <new>

namespace ostra {
namespace {

void CopyFace(std::array<char, 32>& to, const char* face) {
    to.fill(0);
    if (face != nullptr)
        std::strncpy(to.data(), face, to.size() - 1);
}

// Width and height of a line in its own font and format.
QSize MeasureLine(const CDiagramText& line) {
    QRect r;
    platform::MeasureTextRect(line.CreateFont(), line.Text.c_str(),
                              static_cast<int>(line.Format) | platform::DT_CALCRECT, r);
    return r.size();
}

// Every line takes 3/2 of its height.
int Pitch(int h) {
    return (3 * h) >> 1;
}

// The sizes of the lines, in their order.
std::vector<QSize> MeasureLines(const std::vector<std::unique_ptr<CDiagramText>>& lines) {
    std::vector<QSize> sizes;
    sizes.reserve(lines.size());
    for (const auto& line : lines)
        sizes.push_back(MeasureLine(*line));
    return sizes;
}

// The diagram part of `rect`: below the headers' and above the footers' lines. A line wider than
// the rectangle does not widen it: the diagram stays inside the rectangle it was given (a pane,
// a page cell) and the line is clipped at its right edge.
ChartRect DiagramPartOf(const ChartRect& rect, const std::vector<QSize>& headers,
                        const std::vector<QSize>& footers) {
    ChartRect w = rect;
    for (const QSize& size : headers)
        w.top += Pitch(size.height());
    for (const QSize& size : footers)
        w.bottom -= Pitch(size.height());
    return w;
}

// The rectangle widened to w + h when it is narrower.
void WidenFor(ChartRect& r, const QSize& line) {
    if (r.Width() < line.width() + line.height())
        r.right = r.left + line.width() + line.height();
}

} // namespace

CDiagramText::CDiagramText() {
    CopyFace(ScreenFontName, "MS Sans Serif");
    CopyFace(PrintFontName, "Arial");
}

void CDiagramText::SetFont(const char* face, std::int32_t size) {
    CopyFace(ScreenFontName, face);
    FontSize = size;
}

bool CDiagramText::SetText(const char* text, std::uint32_t format) {
    Format = format;
    Text = text ? text : "";
    return true;
}

bool CDiagramText::SetTextId(std::int32_t stringId, std::uint32_t format) {
    Format = format;
    const char* text = ChartText(static_cast<std::uint32_t>(stringId));
    if (text == nullptr)
        return false;
    Text = text;
    return true;
}

QFont CDiagramText::CreateFont() const {
    if (FontScale >= 0)
        return platform::CreateStandardFont(PrintFontName.data(),
                                            std::max(1, static_cast<int>(FontSize * FontScale)));
    return platform::CreateStandardFont(ScreenFontName.data(), FontSize);
}

CDiagramWithText::~CDiagramWithText() {
    CDiagramWithText::Clear();
}

void CDiagramWithText::Clear() {
    CDiagram::Clear();
    m_headers.clear();
    m_footers.clear();
}

void CDiagramWithText::SetFontScale(double f) {
    CDiagram::SetFontScale(f);
    for (const auto* list : {&m_headers, &m_footers})
        for (const auto& line : *list)
            line->FontScale = f;
}

bool CDiagramWithText::AddHeaderText(std::unique_ptr<CDiagramText>& text, bool quiet) {
    if (!text)
        return ReportChartError(ChartError::kInvalidParameter, quiet);
    try {
        m_headers.push_back(std::move(text));
    } catch (const std::bad_alloc&) {
        return ReportChartError(ChartError::kLowMemory, quiet);
    }
    return true;
}

bool CDiagramWithText::AddFooterText(std::unique_ptr<CDiagramText>& text, bool quiet) {
    if (!text)
        return ReportChartError(ChartError::kInvalidParameter, quiet);
    try {
        m_footers.push_back(std::move(text));
    } catch (const std::bad_alloc&) {
        return ReportChartError(ChartError::kLowMemory, quiet);
    }
    return true;
}

bool CDiagramWithText::drawText(QPainter& painter, const CDiagramText& line, const ChartRect& box,
                                int width) const {
    const QFont font = line.CreateFont();
    const QColor text = ColorFromRef(line.TextColor);
    const QColor back = ColorFromRef(line.BackgroundColor);
    if (IsRecordedPicture(painter)) {
        // A recorded picture places the text by hand: centred lines at the computed centre.
        const int x =
            (line.Format & platform::DT_CENTER) ? (box.left + box.right - width) / 2 : box.left;
        painter.save();
        painter.setFont(font);
        painter.setPen(text);
        if (line.BackgroundMode == platform::OPAQUE)
            painter.fillRect(QRect(x, box.top, width, box.Height()), back);
        DrawTextAt(painter, x, box.top, line.Text);
        painter.restore();
        return true;
    }
    return platform::DrawTextInRect(painter, nullptr, line.Text.c_str(), box.ToQRect(), &font,
                                    static_cast<int>(line.Format), text, back, line.BackgroundMode);
}

bool CDiagramWithText::Draw(QPainter& painter, ChartRect& rect, bool quiet) {
    if (!painter.isActive())
        return ReportChartError(ChartError::kInvalidParameter, quiet);
    if (BackgroundFill && !IsRecordedPicture(painter))
        painter.fillRect(rect.ToQRect(), ColorFromRef(BackgroundColor));
    const std::vector<QSize> headers = MeasureLines(m_headers);
    const std::vector<QSize> footers = MeasureLines(m_footers);

    ChartRect w = DiagramPartOf(rect, headers, footers);
    DiagramRect = w;
    if (!CDiagram::Draw(painter, w, quiet))
        return false;

    // The same indent for every line: half the height of the first one.
    int indent = -1;
    const auto indentOf = [&](const QSize& size) {
        if (indent < 0)
            indent = size.height() / 2;
        return indent;
    };
    int top = rect.top;
    for (std::size_t i = 0; i < m_headers.size(); ++i) {
        const int h = headers[i].height();
        const ChartRect box{rect.left + indentOf(headers[i]), top + h / 2, rect.right,
                            top + h + h / 2};
        if (!drawText(painter, *m_headers[i], box, headers[i].width()))
            return ReportChartError(ChartError::kOutOfDrawingResources, quiet);
        top += Pitch(h);
    }
    int footer = w.bottom;
    for (std::size_t i = 0; i < m_footers.size(); ++i) {
        const int h = footers[i].height();
        const ChartRect box{rect.left + indentOf(footers[i]), footer, rect.right, footer + h};
        if (!drawText(painter, *m_footers[i], box, footers[i].width()))
            return ReportChartError(ChartError::kOutOfDrawingResources, quiet);
        footer += Pitch(h);
    }
    return true;
}

bool CDiagramWithText::LayoutPlot(QPainter& painter, const ChartRect& rect, ChartRect& plot,
                                  bool quiet) {
    ChartRect w = DiagramPartOf(rect, MeasureLines(m_headers), MeasureLines(m_footers));
    return Layout(painter, w, plot, quiet);
}

bool CDiagramWithText::CalcMinimumRect(QPainter* painter, ChartRect& out, bool quiet) {
    QImage screen(1, 1, QImage::Format_RGB32);
    QPainter own;
    if (painter == nullptr) {
        own.begin(&screen);
        painter = &own;
    }
    out = {};
    ChartRect plot;
    if (!Layout(*painter, out, plot, quiet))
        return false;
    for (const auto* list : {&m_headers, &m_footers})
        for (const auto& line : *list) {
            const QSize size = MeasureLine(*line);
            out.bottom += Pitch(size.height());
            WidenFor(out, size);
        }
    return true;
}

bool CDiagramWithText::DrawBuffered(QPainter& painter, const ChartRect& rect, bool quiet) {
    ChartRect origin{0, 0, rect.Width(), rect.Height()};
    // An image that takes direct writes is a buffer already: the drawing goes onto it in place,
    // shifted and clipped as the picture would place it, with a fresh painter's state.
    if (!rect.IsEmpty() && DirectImageTarget::Of(painter)) {
        painter.save();
        painter.translate(rect.left, rect.top);
        painter.setClipRect(origin.ToQRect(), Qt::IntersectClip);
        painter.setRenderHints(painter.renderHints(), false);
        painter.setRenderHint(QPainter::TextAntialiasing, true);
        painter.setPen(QPen());
        painter.setBrush(Qt::NoBrush);
        painter.setBackgroundMode(Qt::TransparentMode);
        painter.fillRect(origin.ToQRect(), Qt::white);
        const bool drawn = Draw(painter, origin, quiet);
        painter.restore();
        return drawn;
    }
    if (!rect.IsEmpty()) {
        // Kept from one drawing to the next: a new picture of the size costs more than a fill.
        if (m_buffer.width() != rect.Width() || m_buffer.height() != rect.Height())
            m_buffer = QImage(rect.Width(), rect.Height(), QImage::Format_RGB32);
        QImage& image = m_buffer;
        if (!image.isNull()) {
            image.fill(Qt::white);
            bool drawn = false;
            {
                QPainter buffer(&image);
                buffer.setFont(painter.font());
                drawn = Draw(buffer, origin, quiet);
            }
            painter.drawImage(rect.left, rect.top, image);
            return drawn;
        }
    }
    ChartRect direct = rect;
    return Draw(painter, direct, quiet);
}

bool CDiagramWithText::Redraw(QPainter& painter, const ChartRect& rect, bool quiet, bool overLast) {
    if (DiagramRect.IsEmpty())
        return DrawBuffered(painter, rect, quiet);
    return overLast ? DrawDataOverLast(painter, rect, quiet) : DrawData(painter, rect, quiet);
}

} // namespace ostra
