// CDiagramWithText: the diagram that the display panes own: a CDiagram with header lines above
// the plot and footer lines below it, each a CDiagramText with its own font, colours and
// alignment; the minimum size a pane needs; and the flicker-free paint path (a full drawing
// through an image the first time, the plot-only redraw afterwards).
#pragma once

#include <data-server/printing/chart/diagram.h>

#include <QFont>
#include <QImage>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ostra {

class CDiagramText {
public:
    CDiagramText();

    // The screen face (cut to 31 characters) and the size.
    void SetFont(const char* face, std::int32_t size);
    bool SetText(const char* text, std::uint32_t format);
    bool SetTextId(std::int32_t stringId, std::uint32_t format);
    // The print face at size x FontScale once that is set, else the screen face.
    QFont CreateFont() const;

    std::string Text;
    std::array<char, 32> ScreenFontName{};
    std::array<char, 32> PrintFontName{};
    std::int32_t FontSize = 10;
    std::uint32_t TextColor = 0;              // COLORREF
    std::uint32_t BackgroundColor = 0xFFFFFF; // COLORREF
    std::int32_t BackgroundMode = 1;          // 1 transparent, 2 opaque
    std::uint32_t Format = 0;                 // DT_LEFT, DT_CENTER, ...
    double FontScale = -1.0;
};

class CDiagramWithText : public CDiagram {
public:
    CDiagramWithText() = default;
    ~CDiagramWithText() override;

    // Texts above and below the diagram; the plot keeps the room left between them.
    bool Draw(QPainter& painter, ChartRect& rect, bool quiet) override;
    void Clear() override;
    void SetFontScale(double f) override;

    void RemoveHeaderTexts() { m_headers.clear(); }
    void RemoveFooterTexts() { m_footers.clear(); }
    // Takes the line, emptying the caller's pointer.
    bool AddHeaderText(std::unique_ptr<CDiagramText>& text, bool quiet);
    bool AddFooterText(std::unique_ptr<CDiagramText>& text, bool quiet);

    // The plot rectangle a drawing into `rect` gives, without drawing: the diagram part
    // between the text lines laid out (the rectangle's own coordinates).
    bool LayoutPlot(QPainter& painter, const ChartRect& rect, ChartRect& plot, bool quiet);
    // The smallest rectangle for texts and diagram at the labels' minimum spacing; measured on
    // an image when no painter is given.
    bool CalcMinimumRect(QPainter* painter, ChartRect& out, bool quiet);
    // A full drawing through an image of rect's size copied to rect (directly into the painter
    // when the image cannot be had). PlotRect and DiagramRect are then relative to rect's
    // top-left corner, as the mouse positions passed to the diagram must be.
    bool DrawBuffered(QPainter& painter, const ChartRect& rect, bool quiet);
    // DrawBuffered before the first drawing, DrawData afterwards (DrawDataOverLast when the
    // target holds the last DrawData's drawing and nothing since).
    bool Redraw(QPainter& painter, const ChartRect& rect, bool quiet, bool overLast = false);

    const std::vector<std::unique_ptr<CDiagramText>>& Headers() const { return m_headers; }
    const std::vector<std::unique_ptr<CDiagramText>>& Footers() const { return m_footers; }

    // The rectangle given to the diagram part at the last drawing; empty until then, and kept
    // across Clear.
    ChartRect DiagramRect;

private:
    bool drawText(QPainter& painter, const CDiagramText& line, const ChartRect& box,
                  int width) const;

    std::vector<std::unique_ptr<CDiagramText>> m_headers;
    std::vector<std::unique_ptr<CDiagramText>> m_footers;
    QImage m_buffer; // the picture DrawBuffered draws into, kept for the next drawing
};

} // namespace ostra
