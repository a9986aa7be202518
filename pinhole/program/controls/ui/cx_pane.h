// CXPane: a drawing surface of layers. Layer 0 holds the static picture; small layers hold the
// moving markers (sliders), value texts (labels) and one centred message box, each with its own
// image and a copy of the background it covers, so that one of them is rewritten by restoring
// what lay under it and drawing again. Drawing goes to the current target: the image of the
// layer begun last, or, once a layer is flushed, the window, whose lasting picture is the
// background layer. What reaches the window asks for a repaint of exactly that rectangle; the
// paint event composes the visible layers in order. Every pen, brush and font asked for is made
// once per description.
#pragma once

#include <pinhole/program/controls/pane_tools.h>
#include <pinhole/program/controls/plot_layout.h>

#include <QBrush>
#include <QFont>
#include <QImage>
#include <QPen>
#include <QWidget>

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace irisett {

struct CXPaneLayer {
    std::int32_t index = 0;
    QPoint position;
    QPoint offset; // added to the position where the layer lies on the window
    QSize size;
    QImage image;
    QImage saved; // what the layer covers of the background
    bool visible = false;
    bool backgroundKept = false;
    bool label = false;
    bool orientation = false; // sliders: upright; labels: horizontal
    std::string text;
    PlotSlider slider;
    double value = -1000.0;

    QRect Rect() const { return QRect(position + offset, size); }
};

class CXPane : public QWidget {
public:
    explicit CXPane(QWidget* parent = nullptr);
    ~CXPane() override;
    CXPane(const CXPane&) = delete;
    CXPane& operator=(const CXPane&) = delete;

    // The background layer of the client's size; once, before any drawing. False, with the box
    // "Can't create off-screen buffer", when its images cannot be had.
    bool CreateBuffers();
    // -1 until the buffers exist.
    std::int32_t LayerCount() const;
    const CXPaneLayer* Layer(std::int32_t index) const;
    const CXPaneLayer* MessageLayer() const { return m_message; }

    // The layer's saved background over its image, the image the target.
    CXPaneLayer* BeginLayer(std::int32_t index);
    // The layer's image onto the window; the window the target.
    void FlushLayer(std::int32_t index);

    std::int32_t AddSlider(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                           std::int32_t pixelAtMinimum, std::int32_t pixelAtMaximum, double minimum,
                           double maximum, bool upright);
    std::int32_t AddSlider(const PlotSlider& slider);
    // A value within 0.0001 of the present one, a NaN or a slider without a range draws nothing.
    void SetSliderValue(std::int32_t index, double value);
    std::int32_t AddLabel(std::int32_t x, std::int32_t y, std::string_view text, bool horizontal);
    // The text already shown draws nothing.
    void SetLabelText(std::int32_t index, std::string_view text);
    // One box at a time, centred, in "Lucida Console" bold of the size; text in the colour on
    // 0x40A060 with rounded corners.
    virtual void ShowMessage(std::string_view text, std::int32_t pointSize, ColorRef colour);
    // What lay under the box comes back.
    virtual void HideMessage();

    // The visible layers' images in order, within `area`.
    void PaintLayers(QPainter& painter, const QRect& area) const;

    // Tools and drawing on the target.
    bool SelectPen(ColorRef colour, std::int32_t width);
    // Without a colour, the hollow brush.
    bool SelectBrush(std::optional<ColorRef> colour);
    bool SelectFont(std::string_view face, std::int32_t pointSize, bool bold, bool horizontal);
    void SetTextColour(ColorRef colour) { m_textColour = colour; }
    void DrawLine(QPoint from, QPoint to, ColorRef colour, std::int32_t width);
    // The rectangle's edges (right and bottom exclusive), rounded by ellipses of w x h.
    void DrawRoundRect(const PlotRect& rect, std::int32_t cornerWidth, std::int32_t cornerHeight);
    void FillSolid(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                   ColorRef colour);
    // At (x, y): the text cell's top left; rising text runs up from there. Without a colour,
    // the present text colour.
    void TextAt(std::int32_t x, std::int32_t y, std::string_view text,
                std::optional<ColorRef> colour = std::nullopt);
    QSize TextExtent(std::string_view text) const;
    std::int32_t ToolsCreated() const;

    // The font of a description: the packaged face for the program's faces, its pixel size
    // from points at the screen's logical dots per inch.
    QFont MakeFont(std::string_view face, std::int32_t pointSize, bool bold, bool horizontal) const;

    // The rectangles asked to be repainted, in order, since the last ClearUpdates.
    const std::vector<QRect>& Updates() const { return m_updates; }
    void ClearUpdates() { m_updates.clear(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    // Asks for a repaint of the rectangle and notes it.
    void RepaintRect(const QRect& rect);
    QImage* Target();

private:
    CXPaneLayer* Mutable(std::int32_t index);
    std::int32_t Append(std::unique_ptr<CXPaneLayer> layer);
    // The background under the layer into its saved image; the saved image back.
    void SaveUnder(CXPaneLayer& layer);
    void RestoreUnder(CXPaneLayer& layer);
    bool Allocate(CXPaneLayer& layer);

    std::vector<std::unique_ptr<CXPaneLayer>> m_layers;
    bool m_buffers = false;
    CXPaneLayer* m_target = nullptr; // null: the window
    CXPaneLayer* m_message = nullptr;
    PaneToolCache<QPen> m_pens;
    PaneToolCache<QBrush> m_brushes;
    PaneToolCache<QFont> m_fonts;
    QPen m_pen;
    QBrush m_brush;
    QFont m_font;
    bool m_rising = false;
    ColorRef m_textColour = 0;
    std::vector<QRect> m_updates;
};

} // namespace irisett
