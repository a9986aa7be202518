// The layered drawing pane.
#include <pinhole/program/controls/ui/cx_pane.h>

#include <pinhole/program/controls/ui/control_colours.h>

#include <platform/ui/message_box.h>

#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>

#include <algorithm>
#include <cctype>
#include <cmath>

namespace irisett {

namespace {

constexpr const char* kPackagedMono = "Liberation Mono";
constexpr const char* kLabelFace = "Lucida Console";
constexpr std::int32_t kLabelPoints = 10;
constexpr std::int32_t kLabelLine = 12, kLabelLength = 60;
constexpr std::int32_t kMessageCorner = 10;
// A layer beyond this many pixels (a 16384 x 16384 screen) is one that cannot be had: the
// system would rather end the program than hand the memory out.
constexpr qint64 kMaxLayerPixels = qint64{16384} * 16384;

std::vector<std::string> LinesOf(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find('\n', start);
        lines.emplace_back(text.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos)
            return lines;
        start = end + 1;
    }
}

// Half away from zero, as the system's multiply-divide rounds.
std::int32_t MulDiv(std::int32_t a, std::int32_t b, std::int32_t c) {
    return c == 0 ? -1 : static_cast<std::int32_t>(std::lround(static_cast<double>(a) * b / c));
}

} // namespace

CXPane::CXPane(QWidget* parent)
    : QWidget(parent), m_pens([](const PaneToolKey& key) -> std::optional<QPen> {
          QPen pen(ToQColor(key.colour));
          pen.setWidth(key.width);
          return pen;
      }),
      m_brushes([](const PaneToolKey& key) -> std::optional<QBrush> {
          return QBrush(ToQColor(key.colour));
      }),
      m_fonts([this](const PaneToolKey& key) -> std::optional<QFont> {
          return MakeFont(key.face, key.pointSize, key.bold, key.horizontal);
      }),
      m_pen(Qt::black), m_brush(Qt::white) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

CXPane::~CXPane() = default;

QFont CXPane::MakeFont(std::string_view face, std::int32_t pointSize, bool bold,
                       bool /*horizontal*/) const {
    std::string lower(face);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    QFont font(lower == "lucida console"
                   ? QString(kPackagedMono)
                   : QString::fromUtf8(face.data(), static_cast<qsizetype>(face.size())));
    font.setStyleHint(QFont::Monospace, QFont::NoAntialias);
    const QScreen* screen = this->screen();
    const std::int32_t dpi = screen ? static_cast<std::int32_t>(screen->logicalDotsPerInchY()) : 96;
    font.setPixelSize(std::max(1, MulDiv(pointSize, dpi, 72)));
    font.setBold(bold);
    return font;
}

std::int32_t CXPane::LayerCount() const {
    return m_buffers ? static_cast<std::int32_t>(m_layers.size()) : -1;
}

const CXPaneLayer* CXPane::Layer(std::int32_t index) const {
    if (index < 0 || index >= static_cast<std::int32_t>(m_layers.size()))
        return nullptr;
    return m_layers[static_cast<std::size_t>(index)].get();
}

CXPaneLayer* CXPane::Mutable(std::int32_t index) {
    return const_cast<CXPaneLayer*>(Layer(index));
}

bool CXPane::Allocate(CXPaneLayer& layer) {
    const QSize size(std::max(layer.size.width(), 1), std::max(layer.size.height(), 1));
    if (qint64{size.width()} * size.height() > kMaxLayerPixels)
        return false;
    layer.image = QImage(size, QImage::Format_RGB32);
    layer.saved = QImage(size, QImage::Format_RGB32);
    if (layer.image.isNull() || layer.saved.isNull()) {
        layer.image = QImage();
        layer.saved = QImage();
        return false;
    }
    layer.image.fill(Qt::black);
    layer.saved.fill(Qt::black);
    return true;
}

std::int32_t CXPane::Append(std::unique_ptr<CXPaneLayer> layer) {
    layer->index = static_cast<std::int32_t>(m_layers.size());
    m_layers.push_back(std::move(layer));
    return m_layers.back()->index;
}

bool CXPane::CreateBuffers() {
    auto background = std::make_unique<CXPaneLayer>();
    background->size = size();
    background->visible = true;
    if (!Allocate(*background)) {
        (void)platform::messageBox("Can't create off-screen buffer", "Can't Draw",
                                   platform::MB_OK | platform::MB_ICONERROR, this);
        return false;
    }
    m_layers.clear();
    m_message = nullptr;
    (void)Append(std::move(background));
    m_buffers = true;
    m_target = nullptr;
    return true;
}

CXPaneLayer* CXPane::BeginLayer(std::int32_t index) {
    CXPaneLayer* layer = Mutable(index);
    if (layer == nullptr)
        return nullptr;
    layer->image = layer->saved.copy();
    m_target = layer;
    return layer;
}

void CXPane::FlushLayer(std::int32_t index) {
    if (const CXPaneLayer* layer = Layer(index))
        RepaintRect(layer->Rect());
    m_target = nullptr;
}

QImage* CXPane::Target() {
    if (m_target != nullptr)
        return &m_target->image;
    return m_layers.empty() ? nullptr : &m_layers.front()->image;
}

void CXPane::RepaintRect(const QRect& rect) {
    const QRect visible = rect.intersected(this->rect());
    if (visible.isEmpty())
        return;
    m_updates.push_back(visible);
    update(visible);
}

void CXPane::SaveUnder(CXPaneLayer& layer) {
    layer.saved = m_layers.front()->image.copy(layer.Rect());
}

void CXPane::RestoreUnder(CXPaneLayer& layer) {
    QPainter painter(&m_layers.front()->image);
    painter.drawImage(layer.Rect().topLeft(), layer.saved);
}

std::int32_t CXPane::AddSlider(std::int32_t x, std::int32_t y, std::int32_t width,
                               std::int32_t height, std::int32_t pixelAtMinimum,
                               std::int32_t pixelAtMaximum, double minimum, double maximum,
                               bool upright) {
    return AddSlider(
        PlotSlider{x, y, width, height, pixelAtMinimum, pixelAtMaximum, minimum, maximum, upright});
}

std::int32_t CXPane::AddSlider(const PlotSlider& slider) {
    if (!m_buffers)
        return -1;
    auto layer = std::make_unique<CXPaneLayer>();
    layer->position = QPoint(slider.x, slider.y);
    layer->offset = slider.upright ? QPoint(0, -slider.height / 2) : QPoint(-slider.width / 2, 0);
    layer->size = QSize(slider.width, slider.height);
    layer->slider = slider;
    layer->backgroundKept = true;
    layer->visible = true;
    layer->orientation = slider.upright;
    if (!Allocate(*layer))
        return -1;
    SaveUnder(*layer);
    const std::int32_t index = Append(std::move(layer));
    SetSliderValue(index, slider.minimum);
    return index;
}

void CXPane::SetSliderValue(std::int32_t index, double value) {
    CXPaneLayer* layer = Mutable(index);
    if (layer == nullptr || layer->label || index == 0 || !SliderValueChanges(layer->value, value))
        return;
    const std::optional<double> clamped = ClampSliderValue(layer->slider, value);
    if (!clamped)
        return;
    layer->value = *clamped;
    RestoreUnder(*layer);
    RepaintRect(layer->Rect());
    (void)MoveSlider(layer->slider, *clamped);
    layer->position = QPoint(layer->slider.x, layer->slider.y);
    SaveUnder(*layer);
    layer->image = layer->saved.copy();
    {
        QPainter painter(&layer->image);
        painter.setPen(QPen(ToQColor(kPlotMarker), 1));
        const int w = layer->size.width(), h = layer->size.height();
        for (int d = -1; d <= 1; ++d) {
            if (layer->orientation)
                painter.drawLine(0, h / 2 + d, w - 1, h / 2 + d);
            else
                painter.drawLine(w / 2 + d, 0, w / 2 + d, h - 1);
        }
    }
    RepaintRect(layer->Rect());
    m_target = nullptr;
}

std::int32_t CXPane::AddLabel(std::int32_t x, std::int32_t y, std::string_view text,
                              bool horizontal) {
    if (!m_buffers)
        return -1;
    const std::int32_t span = kLabelLine * static_cast<std::int32_t>(LinesOf(text).size());
    auto layer = std::make_unique<CXPaneLayer>();
    layer->position = QPoint(x, y);
    layer->size = horizontal ? QSize(kLabelLength, span) : QSize(span, kLabelLength);
    layer->offset = horizontal ? QPoint(0, 0) : QPoint(0, -kLabelLength);
    layer->label = true;
    layer->visible = true;
    layer->orientation = horizontal;
    if (!Allocate(*layer))
        return -1;
    SaveUnder(*layer);
    const std::int32_t index = Append(std::move(layer));
    SetLabelText(index, text);
    return index;
}

void CXPane::SetLabelText(std::int32_t index, std::string_view text) {
    CXPaneLayer* layer = Mutable(index);
    if (layer == nullptr || !layer->label || layer->text == text)
        return;
    layer->text = std::string(text);
    RestoreUnder(*layer);
    layer->image = layer->saved.copy();
    m_target = layer;
    (void)SelectFont(kLabelFace, kLabelPoints, true, layer->orientation);
    TextAt(0, layer->orientation ? 0 : layer->size.height(), text, kPlotMarker);
    m_target = nullptr;
    RepaintRect(layer->Rect());
}

void CXPane::ShowMessage(std::string_view text, std::int32_t pointSize, ColorRef colour) {
    if (!m_buffers)
        return;
    CXPaneLayer* const before = m_target;
    m_target = nullptr;
    (void)SelectFont(kLabelFace, pointSize, true, true);
    const std::vector<std::string> lines = LinesOf(text);
    std::vector<std::int32_t> widths;
    std::int32_t lastHeight = 0;
    for (const std::string& line : lines) {
        const QSize extent = TextExtent(line);
        widths.push_back(extent.width());
        lastHeight = extent.height();
    }
    const QRect client = rect();
    const PlotMessageBox box = MessageBoxFor(widths, lastHeight, client.width(), client.height());
    if (m_message != nullptr) {
        if (m_message->visible) {
            RestoreUnder(*m_message);
            RepaintRect(m_message->Rect());
        }
    } else {
        auto layer = std::make_unique<CXPaneLayer>();
        m_message = m_layers[static_cast<std::size_t>(Append(std::move(layer)))].get();
    }
    m_message->position = QPoint(box.box.left, box.box.top);
    m_message->size = QSize(box.box.Width(), box.box.Height());
    if (!Allocate(*m_message)) {
        m_message->visible = false;
        m_target = before;
        return;
    }
    m_message->visible = true;
    SaveUnder(*m_message);
    m_message->image = m_message->saved.copy();
    m_target = m_message;
    (void)SelectPen(kPlotMessageBox, 1);
    (void)SelectBrush(kPlotMessageBox);
    DrawRoundRect({0, 0, box.box.Width(), box.box.Height()}, kMessageCorner, kMessageCorner);
    for (std::size_t i = 0; i < lines.size(); ++i)
        TextAt(box.margin, static_cast<std::int32_t>(i) * box.lineHeight + box.margin, lines[i],
               colour);
    m_target = nullptr;
    RepaintRect(m_message->Rect());
}

void CXPane::HideMessage() {
    if (m_message == nullptr || !m_message->visible)
        return;
    RestoreUnder(*m_message);
    m_message->visible = false;
    RepaintRect(m_message->Rect());
}

void CXPane::PaintLayers(QPainter& painter, const QRect& area) const {
    if (area.isEmpty())
        return;
    for (const auto& layer : m_layers) {
        if (!layer->visible || layer->image.isNull())
            continue;
        const QRect at = layer->Rect();
        const QRect part = at.intersected(area);
        if (!part.isEmpty())
            painter.drawImage(part.topLeft(), layer->image, part.translated(-at.topLeft()));
    }
}

void CXPane::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    PaintLayers(painter, event->rect());
}

bool CXPane::SelectPen(ColorRef colour, std::int32_t width) {
    const QPen* pen = m_pens.Get(PenKey(colour, width));
    if (pen == nullptr)
        return false;
    m_pen = *pen;
    return true;
}

bool CXPane::SelectBrush(std::optional<ColorRef> colour) {
    if (!colour) {
        m_brush = QBrush(Qt::NoBrush);
        return true;
    }
    const QBrush* brush = m_brushes.Get(BrushKey(*colour));
    if (brush == nullptr)
        return false;
    m_brush = *brush;
    return true;
}

bool CXPane::SelectFont(std::string_view face, std::int32_t pointSize, bool bold, bool horizontal) {
    const QFont* font = m_fonts.Get(FontKey(face, pointSize, bold, horizontal));
    if (font == nullptr)
        return false;
    m_font = *font;
    m_rising = !horizontal;
    return true;
}

std::int32_t CXPane::ToolsCreated() const {
    return m_pens.Created() + m_brushes.Created() + m_fonts.Created();
}

void CXPane::DrawLine(QPoint from, QPoint to, ColorRef colour, std::int32_t width) {
    if (!SelectPen(colour, width))
        return;
    QImage* target = Target();
    if (target == nullptr)
        return;
    QPainter painter(target);
    painter.setPen(m_pen);
    painter.drawLine(from, to);
    if (m_target == nullptr)
        RepaintRect(QRect(from, to).normalized().adjusted(-width, -width, width, width));
}

void CXPane::DrawRoundRect(const PlotRect& rect, std::int32_t cornerWidth,
                           std::int32_t cornerHeight) {
    QImage* target = Target();
    if (target == nullptr || rect.Width() <= 0 || rect.Height() <= 0)
        return;
    QPainter painter(target);
    painter.setPen(m_pen);
    painter.setBrush(m_brush);
    painter.drawRoundedRect(QRect(rect.left, rect.top, rect.Width() - 1, rect.Height() - 1),
                            cornerWidth / 2.0, cornerHeight / 2.0, Qt::AbsoluteSize);
    if (m_target == nullptr)
        RepaintRect(QRect(rect.left, rect.top, rect.Width(), rect.Height()));
}

void CXPane::FillSolid(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                       ColorRef colour) {
    QImage* target = Target();
    if (target == nullptr || width <= 0 || height <= 0)
        return;
    QPainter painter(target);
    painter.fillRect(QRect(x, y, width, height), ToQColor(colour));
    if (m_target == nullptr)
        RepaintRect(QRect(x, y, width, height));
}

void CXPane::TextAt(std::int32_t x, std::int32_t y, std::string_view text,
                    std::optional<ColorRef> colour) {
    QImage* target = Target();
    if (target == nullptr)
        return;
    if (colour)
        m_textColour = *colour;
    const QString shown = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    QPainter painter(target);
    painter.setFont(m_font);
    painter.setPen(ToQColor(m_textColour));
    const QFontMetrics metrics(m_font);
    painter.translate(x, y);
    if (m_rising)
        painter.rotate(-90.0);
    painter.drawText(0, metrics.ascent(), shown);
    if (m_target == nullptr) {
        const QSize extent = TextExtent(text);
        RepaintRect(m_rising ? QRect(x, y - extent.width(), extent.height(), extent.width())
                             : QRect(QPoint(x, y), extent));
    }
}

QSize CXPane::TextExtent(std::string_view text) const {
    const QFontMetrics metrics(m_font);
    return QSize(metrics.horizontalAdvance(
                     QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()))),
                 metrics.height());
}

} // namespace irisett
