// The topography window's flat image pane: the chosen image, its iso-lines, legend, profile line,
// markers, parameter table and the manual tilt.
#include <data-server/analysis/topography/ui/topography_iso_lines_view.h>

#include <data-server/analysis/topography/topography_depth_palette.h>
#include <data-server/analysis/topography/topography_images.h>
#include <data-server/analysis/topography/topography_tilt_bar.h>
#include <data-server/analysis/topography/ui/topography_parameter_drawing.h>
#include <data-server/display/analysis/topography.h>
#include <data-server/display/channel_display_table.h>
#include <data-server/display/display_format.h>
#include <data-server/display/row_buffer.h>
#include <data-server/panels/bars/topography_dialog_bar.h>
#include <data-server/recording/image_container.h>

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>
#include <cmath>

namespace ostra {

namespace {

constexpr double kScreenSize = -1.0; // texts at the screen's size

struct PlaneZero final : CDisplayFormat {
    PlaneZero() { m_formatWord = 0; }
    void OnFormatChanged(bool) override {}
};

const CDisplayFormat& PlaneZeroFormat() {
    static const PlaneZero format;
    return format;
}

QColor FromColorRef(std::uint32_t c) {
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

bool IsEmpty(CImageContainer* image) {
    if (!image)
        return true;
    const ImageDimensions d = image->GetDimensions();
    return d.samples == 0 || d.lines == 0;
}

// Plane 0 of channel 0 through the image's palette (three colour tables) or as grey.
QImage PlaneImage(CImageContainer& image, bool palette) {
    const std::optional<HeightPlane> plane = ReadHeightPlane(image, 0);
    if (!plane || plane->samples == 0 || plane->lines == 0)
        return {};
    std::uint8_t lut[3][256];
    bool coloured = false;
    if (palette)
        if (CChannelDisplayTable* table = image.GetPaletteDisplayTable())
            coloured = table->GetOutputLut(0, lut[0], true) &&
                       table->GetOutputLut(1, lut[1], true) && table->GetOutputLut(2, lut[2], true);
    QImage out(int(plane->samples), int(plane->lines), QImage::Format_RGB32);
    for (std::uint32_t y = 0; y < plane->lines; ++y) {
        auto* row = reinterpret_cast<QRgb*>(out.scanLine(int(y)));
        for (std::uint32_t x = 0; x < plane->samples; ++x) {
            const std::uint8_t v = plane->At(y, x);
            row[x] = coloured ? qRgb(lut[0][v], lut[1][v], lut[2][v]) : qRgb(v, v, v);
        }
    }
    return out;
}

} // namespace

CTopographyIsoLinesView::CTopographyIsoLinesView(QWidget* parent)
    : CRecordingView(RecordingWindowType::kTopography, parent) {
    ClearScrollSizes();
    SetShowScrollBars(false);
}

CTopographyIsoLinesView::~CTopographyIsoLinesView() {
    ReleaseGradientImage();
}

void CTopographyIsoLinesView::OnInitialUpdate() {
    CRecordingView::OnInitialUpdate();
    const IViewImageInfo& info = Links().ImageInfo();
    if (!m_line && info.GetLines() > 0)
        m_line = TopographyLine{0, info.GetLines() / 2.0, double(info.GetSamples()),
                                info.GetLines() / 2.0};
    m_tilt.Create();
    ShowTiltBars();
}

CTopographyDialogBar* CTopographyIsoLinesView::Bar() {
    return Links().Refs().topographyBar;
}

CImageContainer* CTopographyIsoLinesView::ChosenImage(const TopographyImageChoice& choice) {
    CImagePipe& pipe = Links().Objects();
    switch (choice.image) {
    case TopographyImageKind::Display:
        return GetTopographyDisplayImage(pipe, false);
    case TopographyImageKind::SurfaceIntensity:
        return GetSurfaceIntensityImage(pipe, false);
    case TopographyImageKind::Gradient: {
        CImageContainer* display = GetTopographyDisplayImage(pipe, false);
        if (IsEmpty(display))
            return nullptr;
        if (!m_gradient) {
            m_gradient = new CImageContainer;
            const ImageDimensions d = display->GetDimensions();
            if (!SizeHeightImage(*m_gradient, d.lines, d.samples) ||
                !ComputeGradientImage(m_gradient, display, &PlaneZeroFormat(), true)) {
                ReleaseGradientImage();
                return nullptr;
            }
            CopyHeightScale(*m_gradient, *display);
        }
        return m_gradient;
    }
    }
    return nullptr;
}

CImageContainer* CTopographyIsoLinesView::GetDisplayImage() {
    const CTopographyDialogBar* bar = Bar();
    CImageContainer* chosen =
        bar ? ChosenImage(TopographyImageChoiceOf(bar->GetDisplayStyle())) : nullptr;
    return IsEmpty(chosen) ? Links().GetImageContainer() : chosen;
}

void CTopographyIsoLinesView::UpdateIsoLines(double distance, double offset) {
    m_isoDistance = distance;
    m_isoOffset = offset;
    repaint();
}

void CTopographyIsoLinesView::ReleaseGradientImage() {
    if (m_gradient)
        m_gradient->Release();
    m_gradient = nullptr;
}

bool CTopographyIsoLinesView::GetProfileLine(TopographyLine& line) const {
    if (!m_line)
        return false;
    line = *m_line;
    return true;
}

void CTopographyIsoLinesView::SetProfileLine(const TopographyLine& line) {
    m_line = line;
    update();
}

void CTopographyIsoLinesView::SetMarkers(bool shown1, bool shown2, double distance1,
                                         double distance2) {
    m_markerShown[0] = shown1;
    m_markerShown[1] = shown2;
    m_markerDistance[0] = distance1;
    m_markerDistance[1] = distance2;
    update();
}

void CTopographyIsoLinesView::SetLineMouseMode(std::int32_t mode) {
    m_mouseMode = mode;
}

QScrollBar* CTopographyIsoLinesView::TiltBar(bool horizontal) const {
    return m_tilt.TiltBar(horizontal);
}

void CTopographyIsoLinesView::ShowTiltBars() {
    (void)m_tilt.Show();
}

void CTopographyIsoLinesView::resizeEvent(QResizeEvent* e) {
    CRecordingView::resizeEvent(e);
    m_tilt.Place();
}

void CTopographyIsoLinesView::CopyParameters() {
    (void)CopyTopographyParameters(GetTopographyDisplayImage(Links().Objects(), false), Bar());
}

QSize CTopographyIsoLinesView::ContentSize() {
    const IViewImageInfo& info = Links().ImageInfo();
    return {info.GetSamples() + 160, info.GetLines() + 120};
}

void CTopographyIsoLinesView::DrawLegend(QPainter& painter, CImageContainer& display, int left) {
    const TopographyLegend legend = MakeTopographyLegend(display.GetVoxelSizeZ());
    if (legend.ticks.empty())
        return;
    std::uint8_t lut[3][256];
    CChannelDisplayTable* table = display.GetPaletteDisplayTable();
    if (!table || !table->GetOutputLut(0, lut[0], true) || !table->GetOutputLut(1, lut[1], true) ||
        !table->GetOutputLut(2, lut[2], true))
        return;
    painter.setFont(QFont(QStringLiteral("Sans Serif"), 10));
    const int line = painter.fontMetrics().height();
    int y = 0;
    for (auto tick = legend.ticks.rbegin(); tick != legend.ticks.rend(); ++tick, y += line) {
        const int index = legend.PaletteIndex(*tick);
        const QRect box(left + 5, y, 25, line);
        painter.fillRect(box, QColor(lut[0][index], lut[1][index], lut[2][index]));
        painter.setPen(Qt::black);
        painter.drawRect(box);
        painter.drawText(box.right() + 4, y + painter.fontMetrics().ascent(),
                         QString::fromUtf8(legend.Label(*tick).c_str()));
    }
}

void CTopographyIsoLinesView::DrawParameterTable(QPainter& painter, CImageContainer& display,
                                                 int imageBottom) {
    const std::optional<TopographyParameterTable> table = TopographyParametersOf(&display, Bar());
    if (!table)
        return;
    const std::optional<TopographyParameterLayout> layout =
        MeasureTopographyParameters(painter, *table, kScreenSize);
    if (!layout)
        return;
    // At the bottom of the pane, never above the bottom of the image.
    const int top = std::max(imageBottom, height() - layout->Size().height());
    (void)DrawTopographyParameters(painter, *table, QPoint(0, top), kScreenSize);
}

QImage CTopographyIsoLinesView::RenderPicture() {
    QImage picture(std::max(width(), 1), std::max(height(), 1), QImage::Format_RGB32);
    picture.fill(Qt::white);
    const CTopographyDialogBar* bar = Bar();
    const TopographyImageChoice choice = TopographyImageChoiceOf(bar ? bar->GetDisplayStyle() : 0);
    CImageContainer* display = GetTopographyDisplayImage(Links().Objects(), false);
    CImageContainer* image = GetDisplayImage();
    if (!image)
        return picture;
    QImage shown = PlaneImage(*image, image == display);
    if (shown.isNull())
        return picture;
    if (choice.blackBackground)
        shown.fill(Qt::black);
    if (choice.isoLines && !IsEmpty(display) && m_isoDistance > 0) {
        CRowBuffer lines;
        if (ComputeIsoLineImage(&lines, &PlaneZeroFormat(), display, 0, 0, 0, m_isoDistance,
                                m_isoOffset, true)) {
            const QRgb colour = FromColorRef(choice.lineColour).rgb();
            for (int y = 0; y < std::min(lines.m_height, shown.height()); ++y) {
                auto* row = reinterpret_cast<QRgb*>(shown.scanLine(y));
                for (int x = 0; x < std::min(lines.m_width, shown.width()); ++x)
                    if (lines.m_rows[y][x] != 0)
                        row[x] = colour;
            }
        }
    }
    QPainter painter(&picture);
    painter.drawImage(0, 0, shown);
    if (choice.legend && display == image)
        DrawLegend(painter, *display, shown.width());
    if (m_line && m_mouseMode == kProfileMouseMode) {
        const TopographyLine& l = *m_line;
        painter.setPen(QPen(FromColorRef(bar ? bar->GetProfileColor() : 0xFF),
                            bar ? bar->GetProfileLineWidth() : 1));
        painter.drawLine(QPointF(l.x1, l.y1), QPointF(l.x2, l.y2));
        const double dx = image->GetVoxelSizeX(), dy = image->GetVoxelSizeY();
        const double length = std::hypot(dx * (l.x2 - l.x1), dy * (l.y2 - l.y1));
        for (int k = 0; k < 2; ++k) {
            if (!m_markerShown[k] || length <= 1e-10)
                continue;
            const double t = m_markerDistance[k] / length;
            const int x = int(l.x1 + (l.x2 - l.x1) * t), y = int(l.y1 + (l.y2 - l.y1) * t);
            painter.setPen(QPen(k == 0 ? Qt::red : Qt::blue, 1));
            painter.drawLine(x - 3, y, x + 3, y);
        }
    }
    if (!IsEmpty(display))
        DrawParameterTable(painter, *display, shown.height() + 4);
    return picture;
}

void CTopographyIsoLinesView::OnDraw(QPainter& painter) {
    painter.drawImage(0, 0, RenderPicture());
}

void CTopographyIsoLinesView::mousePressEvent(QMouseEvent* e) {
    CTopographyDialogBar* bar = Bar();
    if (e->button() != Qt::LeftButton)
        return CRecordingView::mousePressEvent(e);
    if (m_tilt.Press(e->pos()))
        return;
    if (m_mouseMode == kProfileMouseMode) {
        m_dragging = true;
        m_dragStart = e->pos();
        if (!(bar && bar->IsMoveLineTool()))
            m_line = TopographyLine{double(e->pos().x()), double(e->pos().y()),
                                    double(e->pos().x()), double(e->pos().y())};
    }
}

void CTopographyIsoLinesView::mouseMoveEvent(QMouseEvent* e) {
    CTopographyDialogBar* bar = Bar();
    if (m_tilt.Move(e->pos()))
        return;
    if (m_dragging && m_line) {
        if (bar && bar->IsMoveLineTool()) {
            const QPoint moved = e->pos() - m_dragStart;
            m_dragStart = e->pos();
            m_line->x1 += moved.x();
            m_line->x2 += moved.x();
            m_line->y1 += moved.y();
            m_line->y2 += moved.y();
        } else {
            m_line->x2 = e->pos().x();
            m_line->y2 = e->pos().y();
        }
        update();
        TellTopographyWindow(*this, TopographyIsoLinesCommand::kProfileLineMoved, false);
    }
}

void CTopographyIsoLinesView::mouseReleaseEvent(QMouseEvent* e) {
    if (m_tilt.Release())
        return;
    if (m_dragging) {
        m_dragging = false;
        TellTopographyWindow(*this, TopographyIsoLinesCommand::kProfileLineMoved, true);
        return;
    }
    CRecordingView::mouseReleaseEvent(e);
}

} // namespace ostra
