// CDiagram: the two-dimensional chart that every diagram pane, the correlation diagrams and
// several dialogs draw through. It owns an X and a Y axis and lists of X and Y value vectors,
// draws them as curves with point symbols on any painter (widget, image, printer, PDF,
// recorded picture), and lays itself out inside a rectangle so that tick labels and titles
// fit. The diagram is no window: its owner passes painters, rectangles and mouse positions.
//
// Curve i is YData[i] with XData[i] when that X vector exists and is valid, else with the X
// vector of the curve before it (at first the first valid X vector). Invalid vectors are
// skipped everywhere. Coordinates computed in double precision are truncated toward zero.
//
// States: built (axes and vectors set) --Draw--> drawn (PlotRect set, valid until the next Draw
// in the coordinates of that drawing) --Clear--> empty.
#pragma once

#include <data-server/core/safe_string.h>
#include <data-server/printing/chart/chart_rect.h>
#include <data-server/printing/chart/diagram_axis.h>
#include <data-server/printing/chart/diagram_data.h>
#include <data-server/printing/chart/direct_image_target.h>

#include <QFont>
#include <QImage>
#include <QRect>
#include <QSize>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QPainter;

namespace ostra {

// One labelled X position: a short coloured line at the bottom of the plot with a text.
struct XLabelEntry {
    double value = 0;        // data units
    std::uint32_t color = 0; // COLORREF
    std::string text;
};

// The plot area of DrawData: what lies below the curves (the background, the grid and the axis
// lines) as last drawn, what that was drawn for, and the picture composed on it.
// On a target that takes direct writes it also lists the pixels the last redraw changed there,
// so that the next one on the same, otherwise untouched target restores only those.
struct PlotBackBuffer {
    QImage under;
    std::vector<std::int64_t> underKey;
    // For each row of `under`, the first row with the same pixels: most of a plot's rows are
    // its background with the grid's columns, so that a copy reads a few rows only.
    std::vector<int> underRows;
    QImage picture;
    WrittenRects written;      // target image coordinates
    bool writtenKnown = false; // every pixel written is in the list
    ChartRect writtenPlot;     // the plot those were drawn in, painter coordinates
    QRect changed;             // the last redraw's changed pixels: all of them or the list's
};

class CDiagram {
public:
    // Mouse modes.
    static constexpr std::int32_t kMouseNone = 0;
    static constexpr std::int32_t kMouseZoom = 1;
    static constexpr std::int32_t kMouseLeftMarker = 2;
    static constexpr std::int32_t kMouseRightMarker = 3;

    CDiagram();
    virtual ~CDiagram();
    CDiagram(const CDiagram&) = delete;
    CDiagram& operator=(const CDiagram&) = delete;

    // The fast redraw of the plot area; a full Draw until the diagram was drawn once.
    virtual bool DrawData(QPainter& painter, const ChartRect& rect, bool quiet);
    // DrawData onto a target that holds what the last DrawData into the same rectangle left
    // there and nothing drawn since: on an image that takes direct writes only the pixels that
    // drawing changed are restored below the new data.
    bool DrawDataOverLast(QPainter& painter, const ChartRect& rect, bool quiet);
    // The bounds of the pixels the last DrawData changed (its painter's coordinates).
    QRect LastDataChange() const;
    // Everything into rect, which grows to the right and downward when the labels need room.
    virtual bool Draw(QPainter& painter, ChartRect& rect, bool quiet);
    // Deletes axes, vectors and labelled positions.
    virtual void Clear();
    // Font enlargement of the diagram and both axes; negative: screen drawing.
    virtual void SetFontScale(double f);
    // Line enlargement of the diagram, both axes and every vector.
    virtual void SetLineScale(double f);

    // Each replaces (and deletes) the axis before.
    void SetXAxis(std::unique_ptr<CDiagramAxis> axis);
    void SetYAxis(std::unique_ptr<CDiagramAxis> axis);
    // Appends the vector and takes it, emptying the caller's pointer; false for an empty one.
    bool AddXData(std::unique_ptr<CDiagramData>& data, bool quiet);
    bool AddYData(std::unique_ptr<CDiagramData>& data, bool quiet);
    // Vector i, null beyond the list.
    CDiagramData* GetXData(std::int32_t i) const;
    CDiagramData* GetYData(std::int32_t i) const;
    // The value of a vector; log10(max(value, 1e-100)) on a logarithmic axis.
    double GetXValue(std::int32_t vector, std::int32_t index) const;
    double GetYValue(std::int32_t vector, std::int32_t index) const;
    void SetGrid(bool show, std::uint32_t color, std::int32_t width, std::int32_t penStyle);

    // The plot area inside rect. A drawing's rectangle is kept by fewer ticks where the labels
    // need more room, and grows only for what a single tick's label needs; an all-zero one (the
    // measure of the smallest rectangle) grows to what the wanted ticks' labels need. False
    // without both axes.
    bool Layout(QPainter& painter, ChartRect& rect, ChartRect& plot, bool quiet);
    // The diagram font (used for everything when UseAxisFonts is 0).
    QFont CreateFont() const;
    // The legend sample of the n-th valid curve, centred in rect.
    bool DrawCurveSymbol(QPainter& painter, double factor, const ChartRect& rect, std::int32_t n,
                         bool quiet);
    // (0, 0, 26 x factor, 12 x factor).
    bool GetCurveSymbolSize(ChartRect& out, double factor, std::int32_t n) const;

    // The first valid X vector, or null.
    CDiagramData* FirstValidXData() const;

    // ---- mouse (positions in PlotRect's coordinates); none of them reports ----
    // Mode 1: starts a zoom; modes 2 and 3: grabs the nearer marker and moves it.
    bool OnLButtonDown(std::int32_t x, std::int32_t y);
    // Mode 1: extends the zoom rectangle; modes 2 and 3: moves the grabbed marker (the pane
    // shows the east-west size cursor while it does).
    bool OnMouseMove(std::int32_t x, std::int32_t y);
    // Mode 1: ends the zoom and, for more than 2 pixels each way, applies it to both axes.
    bool OnLButtonUp(std::int32_t x, std::int32_t y);
    // Both axes back to their full range.
    void ResetZoom();
    // The outline of ZoomRect (of `rect`) with inverted pixels, so that drawing it twice
    // restores the picture; false for an empty rectangle. Only images can invert.
    bool DrawZoomRect(QPainter& painter);
    bool DrawZoomRectOnDC(const ChartRect& rect, QPainter& painter);
    // Moves the grabbed marker to the index nearest to x; with `grab` it first grabs the nearer
    // marker (one more than 2 pixels nearer; else the grabbed one stays).
    bool TrackMarker(std::int32_t x, std::int32_t y, bool grab);
    // True when x lies within 5 pixels of a shown marker: the pane shows the size cursor.
    bool SetCursorOverMarker(std::int32_t x, std::int32_t y);
    // Markers to 1/3 and 2/3 of the first valid X vector's visible range.
    void ResetMarkers();
    void SetLeftMarker(std::int32_t index);
    void SetRightMarker(std::int32_t index);
    // Moves the marker to an index inside the displayed X range, when one is found.
    void KeepLeftMarkerInView();
    void KeepRightMarkerInView();
    bool DrawMarkers(QPainter& painter, const ChartRect& plot, bool quiet);

    // ---- labelled X positions ----
    bool AddXLabel(double value, std::uint32_t color, const char* text);
    void RemoveXLabels();
    bool DrawXLabels(QPainter& painter, const ChartRect& plot, bool quiet);
    // The texts of the positions at most 4 pixels from x, in the bottom 5 % of the plot, one
    // line each ("%*.*lf %s : %s" of the value, the unit and the text); nothing elsewhere.
    std::optional<std::string> GetXLabelText(std::int32_t x, std::int32_t y, std::int32_t width,
                                             std::int32_t precision) const;

    std::vector<std::unique_ptr<CDiagramData>> XData;
    std::vector<std::unique_ptr<CDiagramData>> YData;
    std::unique_ptr<CDiagramAxis> XAxis;
    std::unique_ptr<CDiagramAxis> YAxis;
    std::int32_t GridPenStyle = 0;
    std::int32_t GridWidth = 1;
    std::uint32_t GridColor = 0x7F7F7F;
    std::int32_t ShowGrid = 1;
    ChartRect PlotRect;
    std::array<std::int32_t, 4> ZoomPoints{};   // anchor x, y and current x, y
    ChartRect ZoomRect;                         // empty while no zoom is in progress
    std::unique_ptr<PlotBackBuffer> BackBuffer; // the plot area of DrawData, made on first use
    std::int32_t LeftMarker = 0;
    std::int32_t RightMarker = 0;
    std::int32_t LeftMarkerShown = 0;
    std::int32_t RightMarkerShown = 0;
    std::vector<XLabelEntry> XLabels; // sorted by value
    double FontScale = -1.0;
    double LineScale = -1.0;
    std::int32_t EqualScale = 0;
    QSize XLabelSize; // widest and highest tick labels, measured by Layout
    QSize YLabelSize;
    std::int32_t UseAxisFonts = 1;
    std::int32_t FontSize = 10;
    CSafeString ScreenFontName;
    CSafeString PrintFontName;
    std::int32_t MouseMode = kMouseZoom;
    std::uint32_t BackgroundColor = 0xFFFFFF;
    std::int32_t BackgroundFill = 1;

protected:
    // Whether at least one valid X and one valid Y vector exist.
    bool HasValidCurves() const;
    bool DrawGrid(QPainter& painter, const ChartRect& plot, bool quiet);
    // The rows and columns of the grid's tick lines in a plot.
    struct GridLines {
        std::vector<int> rows;
        std::vector<int> columns;
    };
    GridLines gridLines(const ChartRect& plot) const;
    bool DrawXAxis(QPainter& painter, const ChartRect& plot, const QColor& textColor, bool quiet);
    bool DrawYAxis(QPainter& painter, const ChartRect& plot, const QColor& textColor, bool quiet);
    bool DrawCurves(QPainter& painter, const ChartRect& plot, bool quiet);
    // While a redraw lists what it writes: the pixels of a painter's rectangle may change;
    // drawn otherwise than directly (unlisted) the next redraw restores the whole plot.
    void noteDrawn(const QPainter& painter, const QRect& rect);
    void noteUnlisted() { m_writtenKnown = false; }
    WrittenRects* writtenList() { return m_writtenList; }

private:
    // Which way one layout pass grew the rectangle for the labels.
    struct LayoutGrowth {
        bool right = false;
        bool down = false;
    };
    bool LayoutOnce(QPainter& painter, ChartRect& rect, ChartRect& plot, LayoutGrowth& grew);

    // The pixel column of index i of the first valid X vector in a plot.
    double markerX(const ChartRect& plot, std::int32_t index) const;
    void keepMarkerInView(std::int32_t& marker);
    bool drawDataUnguarded(QPainter& painter, const ChartRect& rect, bool quiet, bool overLast);
    // Everything the pixels below the curves of a plot of the size depend on.
    std::vector<std::int64_t> plotUnderKey(const ChartRect& plot) const;
    void drawPlotUnder(QImage& image, const ChartRect& plot, bool quiet);
    // The curves, labelled positions, markers and the zoom outline over it.
    void drawPlotOver(QPainter& painter, const ChartRect& plot, const ChartRect& outline,
                      bool quiet);
    bool drawUnguarded(QPainter& painter, ChartRect& rect, bool quiet);
    // The pixels of the curves' values as mapped and kept (see DrawCurves).
    struct CurvePixels;
    struct CurvePixelsDeleter {
        void operator()(CurvePixels* pixels) const;
    };
    void drawCurve(QPainter& painter, const ChartRect& plot, const CDiagramData& x,
                   const CDiagramData& y, CurvePixels& xs);

    std::unique_ptr<CurvePixels, CurvePixelsDeleter> m_curvePixels; // made at the first curve
    WrittenRects* m_writtenList = nullptr; // set while a redraw lists its writes
    bool m_writtenKnown = true;
};

} // namespace ostra
