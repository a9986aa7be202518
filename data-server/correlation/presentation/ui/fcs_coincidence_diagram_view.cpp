// The coincidence diagram pane.
#include <data-server/correlation/presentation/ui/fcs_coincidence_diagram_view.h>

#include <data-server/core/safe_string.h>
#include <data-server/core/string_table.h>
#include <data-server/correlation/model/fcs_beam_path.h>
#include <data-server/correlation/model/fcs_data_container.h>
#include <data-server/correlation/model/fcs_measure_parameters.h>
#include <data-server/correlation/presentation/fcs_coincidence_histogram.h>
#include <data-server/printing/chart/diagram_axis.h>
#include <data-server/ui/ui_texts.h>

#include <QFontMetrics>
#include <QPainter>

#include <cstring>
#include <vector>

namespace ostra {

namespace {

// Turns two count-rate curves of the document into an indexed histogram image with two axes, and
// paints them into whatever rectangle it is given. A curve change leads through OnCurveChanged to
// BuildImage, which reads both channels, bins them and stores the image and the axes together.
// Painting the pane and rendering to another device both end in Draw, which only uses what
// BuildImage stored and never touches the document. Draw sets the scale on the stored axes each
// time, so a screen paint and a print can follow each other in either order.
constexpr std::uint32_t kCurveChanged = 1382;
// Factor from hertz to the kilohertz shown on the axes: a rate of 25000 reads as 25.
constexpr double kKiloHertz = 0.001;
constexpr std::int32_t kAxisFontSize = 9;
constexpr std::int32_t kAxisTicks = 8;

// ClipRect's right and bottom lie one past the last pixel, so plain differences give the width and
// height: left 10 and right 250 make 240 columns.
QRect FcsCoincidenceDiagramViewToQRect(const ClipRect& r) {
    return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

void FillWhite(QPainter& painter, const ClipRect& r) {
    if (!RectIsEmpty(r))
        painter.fillRect(FcsCoincidenceDiagramViewToQRect(r), Qt::white);
}

std::unique_ptr<CDiagramAxis> MakeAxis(const std::string& title, double minimum, double maximum) {
    auto axis = std::make_unique<CDiagramAxis>();
    axis->SetUnitScale(0, kKiloHertz);
    axis->SetUnitShortName(0, std::int32_t(StringId::kFcsKiloHertzUnit));
    axis->SetUnitLongName(0, std::int32_t(StringId::kFcsKiloHertzUnit));
    (void)axis->SetAutoTicks();
    // An axis without its title is given up as a whole; the null result makes BuildImage drop the
    // image as well.
    if (!axis->SetTitle(title.c_str()))
        return nullptr;
    axis->LabelFontSize = kAxisFontSize;
    axis->TitleFontSize = kAxisFontSize;
    (void)axis->SetMaxTicks(kAxisTicks);
    (void)axis->SetRange(minimum, maximum);
    return axis;
}

// The name of detector `index` of the curve's beam path, empty when it cannot be had.
std::string DetectorName(CFcsDataContainer& data, std::int32_t index, std::int32_t detector) {
    // Either step may yield null, and the name may be refused; all these cases end in an empty
    // string, which FcsCoincidenceChannelName then receives together with the channel number.
    CFcsMeasureParameters* method = data.GetMeasureParameters(index);
    CFcsBeamPath* path = method ? method->GetBeamPathObject() : nullptr;
    CSafeString name;
    if (!path || !path->GetDetectorName(detector, name))
        return {};
    return name.GetString();
}

// Where an axis value lies along an edge from `from` (the range's low end) to `to`.
double Along(const CDiagramAxis& axis, double value, int from, int to) {
    // Linear mapping that works in both directions. With a range of 0 to 200, the value 50 falls
    // on 100 between the edges 50 and 250, and on 150 when the edge runs upwards from 200 to 0. An
    // empty or reversed range would divide by zero or flip the axis, so every value then lands on
    // `from`.
    const double lo = axis.ScaledMin, hi = axis.ScaledMax;
    return hi > lo ? from + (value - lo) * (to - from) / (hi - lo) : from;
}

// What both axes draw with: the axis pen and the tick-label font selected, the largest label.
struct AxisDrawing {
    QFont labels;
    QSize widest;
    // Constructing this changes the painter's pen and font and does not put them back, so the
    // callers save the painter first and restore it at the end.
    AxisDrawing(QPainter& painter, CDiagramAxis& axis) : labels(axis.CreateLabelFont()) {
        painter.setPen(axis.CreateAxisPen());
        painter.setFont(labels);
        widest = axis.MeasureTickLabels(labels, nullptr);
    }
};

// Calls `tick` (label text, its size, its value) for each tick the axis shows.
template <class Tick>
void ForEachTick(CDiagramAxis& axis, const QFont& font, Tick&& tick) {
    for (std::int32_t i = 0; i < CDiagramAxis::kMaxTickLabels; ++i) {
        const std::optional<std::string> text = axis.GetTickLabel(i);
        // The first missing label ends the list, whereas a tick that is merely invisible is
        // skipped and the search goes on.
        if (!text)
            break;
        if (axis.IsTickVisible(i))
            tick(QString::fromStdString(*text), axis.MeasureTickLabel(&font, i),
                 axis.GetTickValue(i));
    }
}

// The title with its unit at `at` (its top left corner) in the title font; `centreOver` > 0
// centres it over that width from at.x instead.
void DrawTitle(QPainter& painter, CDiagramAxis& axis, QPoint at, int centreOver) {
    const std::optional<std::string> title = axis.GetTitleWithUnit(true);
    if (!title)
        return;
    painter.setFont(axis.CreateTitleFont());
    const QString t = QString::fromStdString(*title);
    // Measured for the painter's own device, since the same font has other pixel widths on a
    // printer than on the screen.
    const QFontMetrics metrics(painter.font(), painter.device());
    const int width = metrics.horizontalAdvance(t);
    // With at.x 50, a span of 200 and a title 80 wide, x becomes (100 + 200 - 80) / 2 = 110, so
    // the title covers 110 to 190 around the middle, 150. A title wider than the span sticks out
    // equally on both sides.
    if (centreOver > 0)
        at.setX((2 * at.x() + centreOver - width) / 2);
    painter.drawText(QRect(at, QSize(width + 2, metrics.height())), Qt::AlignLeft | Qt::AlignTop,
                     t);
}

} // namespace

// View type and window manager are taken over from the parent view, which also becomes the Qt
// parent and so deletes the pane with itself.
CFcsCoincidenceDiagramView::CFcsCoincidenceDiagramView(CFcsView& parent)
    : CFcsView(parent.ViewType(), parent.Manager(), &parent) {
    setObjectName(QStringLiteral("fcsCoincidenceDiagram"));
    setAttribute(Qt::WA_OpaquePaintEvent); // nothing is erased: the drawing covers the pane
}

// Defined here, where CDiagramAxis is a complete type; the header only declares it, and the
// unique_ptr members could not delete it there.
CFcsCoincidenceDiagramView::~CFcsCoincidenceDiagramView() = default;

void CFcsCoincidenceDiagramView::Clear() {
    m_image = QImage();
    m_xAxis.reset();
    m_yAxis.reset();
}

bool CFcsCoincidenceDiagramView::BuildImage(std::int32_t index, std::int32_t repeat) {
    // Dropped before anything can fail, so a curve without a histogram never leaves the previous
    // curve's picture standing.
    Clear();
    CFcsDataContainer* data = Data();
    if (!data)
        return false;
    // The results of the two reads are not checked: a channel that delivers nothing leaves its
    // vectors empty, and the histogram builder decides whether the data suffice. Only the first
    // channel's times are passed on.
    std::vector<double> a, times, b, timesB;
    (void)data->GetCurve(FcsCurveKind::CountRate, index, repeat, 0, a, times);
    (void)data->GetCurve(FcsCurveKind::CountRate, index, repeat, 1, b, timesB);
    const auto histogram = BuildFcsCoincidenceHistogram(a, times, b);
    if (!histogram)
        return false;
    const FcsCoincidenceHistogram& h = *histogram;
    QImage image(int(h.columns), int(h.rows), QImage::Format_Indexed8);
    if (image.isNull())
        return false;
    // The table entries are packed as 0xRRGGBB; the pixels stay indexes into this table, which is
    // why the bytes can be copied row by row below.
    QList<QRgb> colours;
    for (const std::uint32_t rgb : FcsCoincidenceColorTable())
        colours.push_back(qRgb(int(rgb >> 16 & 0xFF), int(rgb >> 8 & 0xFF), int(rgb & 0xFF)));
    image.setColorTable(colours);
    image.setDotsPerMeterX(kFcsCoincidencePixelsPerMetre);
    image.setDotsPerMeterY(kFcsCoincidencePixelsPerMetre);
    // The histogram's first row is the bottom one (the lowest rates of channel 2).
    for (std::uint32_t row = 0; row < h.rows; ++row)
        std::memcpy(image.scanLine(int(h.rows - 1 - row)), &h.pixels[std::size_t(row) * h.stride],
                    h.columns);
    const std::string unit = LoadUiText(StringId::kFcsCountRateAxisTitle);
    const std::string x = unit + " " + FcsCoincidenceChannelName(DetectorName(*data, index, 0), 0);
    const std::string y = unit + " " + FcsCoincidenceChannelName(DetectorName(*data, index, 1), 1);
    m_xAxis = MakeAxis(x, h.minA, h.maxA);
    m_yAxis = MakeAxis(y, h.minB, h.maxB);
    // Image and axes are kept only as a set, so one missing axis discards the other; the image is
    // stored last, after both axes are known to exist.
    if (!m_xAxis || !m_yAxis) {
        Clear();
        return false;
    }
    m_image = std::move(image);
    return true;
}

void CFcsCoincidenceDiagramView::OnCurveChanged() {
    CFcsDataContainer* data = Data();
    // Without a document these defaults go to BuildImage, which clears the old picture and returns
    // before it uses them.
    std::int32_t gi = -1, repeat = 0;
    if (data)
        (void)data->GetContainerPair(gi, repeat);
    (void)BuildImage(gi, repeat);
    repaint();
}

void CFcsCoincidenceDiagramView::OnCommand(std::uint32_t command) {
    // The pane rebuilds first, and the base class then gets every command, this one included.
    if (command == kCurveChanged)
        OnCurveChanged();
    CFcsView::OnCommand(command);
}

std::optional<ControlSize> CFcsCoincidenceDiagramView::GetPreferredSize() {
    return ControlSize{kPreferredWidth, kPreferredHeight};
}

bool CFcsCoincidenceDiagramView::Draw(QPainter& painter, const QRect& rect, double scale) {
    // QRect::right() and bottom() name the last pixel inside, so one is added: a pane 240 wide has
    // right() 239 and gets the edge 240.
    const ClipRect area{rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1};
    const FcsCoincidenceLayout layout = LayoutFcsCoincidence(area, scale);
    for (CDiagramAxis* axis : {m_xAxis.get(), m_yAxis.get()})
        if (axis) {
            axis->FontScale = scale;
            axis->LineScale = scale;
        }
    if (!layout.drawable || !HasImage()) {
        FillWhite(painter, area);
        return false;
    }
    // The pane's background is not erased by Qt, so the parts around the plot must be painted here
    // or old pixels would stay visible.
    for (const ClipRect& part : layout.outside)
        FillWhite(painter, part);
    const bool drawn =
        DrawXAxis(painter, layout.plot, true) && DrawYAxis(painter, layout.plot, true);
    // The first axis may already be on the painter when the second fails; the white fill removes
    // such a half-finished drawing.
    if (!drawn) {
        FillWhite(painter, area);
        return false;
    }
    painter.save();
    // Smoothing would blend neighbouring bins into colours that stand for no count; without it
    // each bin stays a sharp block when stretched.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(FcsCoincidenceDiagramViewToQRect(layout.plot), m_image);
    painter.restore();
    return true;
}

bool CFcsCoincidenceDiagramView::DrawXAxis(QPainter& painter, const ClipRect& q, bool) {
    CDiagramAxis* axis = m_xAxis.get();
    if (!axis)
        return false;
    painter.save();
    const AxisDrawing drawing(painter, *axis);
    // The label height sets all distances below the plot. With h = 12 the tick marks are 6 long,
    // the labels start 12 below the edge and the title starts at 24. The title comes last because
    // DrawTitle replaces the label font.
    const int h = drawing.widest.height();
    ForEachTick(*axis, drawing.labels, [&](const QString& text, QSize size, double value) {
        const double x = Along(*axis, value, q.left, q.right);
        painter.drawText(QRect(QPoint(int(x - size.width() / 2), q.bottom + h), size),
                         Qt::AlignLeft | Qt::AlignTop, text);
        painter.drawLine(int(x), q.bottom, int(x), q.bottom + h / 2);
    });
    painter.drawLine(q.left, q.bottom, q.right + 1, q.bottom);
    DrawTitle(painter, *axis, QPoint(q.left, q.bottom + 2 * h), q.right - q.left);
    painter.restore();
    return true;
}

bool CFcsCoincidenceDiagramView::DrawYAxis(QPainter& painter, const ClipRect& q, bool) {
    CDiagramAxis* axis = m_yAxis.get();
    if (!axis)
        return false;
    painter.save();
    const AxisDrawing drawing(painter, *axis);
    const int w = drawing.widest.width(), h = drawing.widest.height();
    ForEachTick(*axis, drawing.labels, [&](const QString& text, QSize size, double value) {
        // From bottom to top, because pixel rows grow downwards while the rates grow upwards. The
        // labels end h to the left of the edge, each centred on its tick.
        const double y = Along(*axis, value, q.bottom, q.top);
        painter.drawText(QRect(QPoint(q.left - size.width() - h, int(y - size.height() / 2)), size),
                         Qt::AlignLeft | Qt::AlignTop, text);
        painter.drawLine(q.left, int(y), q.left - h / 2, int(y));
    });
    painter.drawLine(q.left, q.top, q.left, q.bottom + 1);
    // The title is not rotated: it stands above the plot, starting at the left end of the widest
    // label, and the 0 turns centring off.
    DrawTitle(painter, *axis, QPoint(q.left - w - h, q.top - (3 * h) / 2), 0);
    painter.restore();
    return true;
}

bool CFcsCoincidenceDiagramView::RenderToDC(QPainter& painter, const QRect& rect, double fontScale,
                                            double lineScale) {
    painter.save();
    painter.setBackgroundMode(Qt::TransparentMode);
    // Draw takes a single scale, so the separate font and line scales are merged first.
    const bool drawn = Draw(painter, rect, FcsCoincidenceRenderScale(fontScale, lineScale));
    painter.restore();
    return drawn;
}

void CFcsCoincidenceDiagramView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    (void)Draw(painter, rect(), -1);
}

bool CreateCoincidenceDiagramPane(CFcsCoincidenceDiagramView*& view, CFcsView& parent) {
    view = new CFcsCoincidenceDiagramView(parent);
    return true;
}

} // namespace ostra
