// CPseudo3dRenderer: the 2.5-D relief of one 8-bit image plane. Every sample becomes a height
// above the plane; the scene is seen through the renderer's CReliefProjection (a parallel
// projection under a tilt and a rotation) and framed by an X axis, a Y axis, an intensity axis
// and an optional box. The 2.5-D views and the topography's relief pane own one each and feed it
// the plane on every paint; the print pages store it through Serialize and draw it on printers,
// PDF writers and SVG pictures.
//
// Draw modes: 0 filled relief with hidden surfaces, 1 profiles, 2 grid, 3 profiles coloured by
// height, 4 OpenGL: a lit surface drawn by a CPseudo3dProgressiveRenderer through DrawOpenGl
// (its window) or DrawOpenGlOffscreen (a bitmap onto any painter), both in ostra_relief_gl;
// Draw itself draws mode 4 as the filled relief, the software picture where no OpenGL context
// can be had. On a raster display (an image or a widget) everything is
// drawn into an off-screen CDibBuffer, the filled and profile reliefs written pixel by pixel, and
// copied onto the painter once; printers and metafiles (PDF, SVG, recorded pictures) get the
// grid and the profiles as polygons and the filled and coloured reliefs as one picture. A null
// painter only measures.
//
// Palettes (ReliefPalette: 256 blue, 256 green, then 256 red bytes; entry i colours sample i):
// kinds 1 monochrome, 2 rainbow, 3 six-step, 4 a user table; the palette offset (0 ... 1) turns
// each of them.
//
// Invariants: 0 < x scale, y scale with y scale / x scale the pixel aspect in 0.001 ... 1000 and
// their product 1; 0 <= palette offset <= 1; the palette kind is 1 ... 4 and the draw mode 0 ...
// 4 after any load; the X and Y units and the intensity scale are at least 1e-50. The renderer
// owns its axes, projection and palette. No lock: one thread draws a renderer at a time, and
// renderers share nothing, so several draw at once.
//
// The names of Windows' 2.5-D views stay as aliases: SetXAxis, SetYAxis, SetAspectRatio (the
// pixel aspect), SetFillLevel (the palette offset), SetHeight (the height percent), the SetMode*
// and SetPalette* setters, SetupAxes (Serialize), GetProfileText (ExportMatrix) and GetGridText
// (ExportList).
#pragma once

#include <data-server/graphics/relief/dib_buffer.h>
#include <data-server/graphics/relief/relief_projection.h>

#include <QPoint>
#include <QRect>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QPainter;
class QRegion;

namespace platform::gl {
class DeviceContext;
}

namespace ostra {

class CDiagramAxis;
class CPropertyArchive;
class CPseudo3dProgressiveRenderer;
class CRenderProperties;
class CSafeString;
namespace relief_internal {
struct ReliefPixels;
}

namespace ReliefMode {
inline constexpr std::int32_t kFilled = 0;
inline constexpr std::int32_t kVerticalProfiles = 1; // profiles
inline constexpr std::int32_t kHorizontalGrid = 2;   // grid
inline constexpr std::int32_t kSecondProfiles = 3;   // profiles coloured by height
inline constexpr std::int32_t kOpenGl = 4;
} // namespace ReliefMode

namespace ReliefPaletteKind {
inline constexpr std::int32_t kMonochrome = 1;
inline constexpr std::int32_t kRainbow = 2;
inline constexpr std::int32_t kSixStep = 3;
inline constexpr std::int32_t kUserTable = 4;
} // namespace ReliefPaletteKind

// 256 blue values, 256 green values, 256 red values: a 24-bit picture's byte order.
using ReliefPalette = std::array<std::uint8_t, 768>;
inline constexpr std::size_t kReliefPaletteBlue = 0;
inline constexpr std::size_t kReliefPaletteGreen = 256;
inline constexpr std::size_t kReliefPaletteRed = 512;

// The axes, in the order of the markers and of DrawAxis' kinds (1 + index).
namespace ReliefAxis {
inline constexpr std::int32_t kX = 0;
inline constexpr std::int32_t kY = 1;
inline constexpr std::int32_t kIntensity = 2;
} // namespace ReliefAxis

// What DrawAxis placed: the tick labels drawn, in order, their count and the title.
struct ReliefAxisDrawn {
    std::vector<QRect> labels;
    std::int32_t count = 0;
    QRect title;
};

class CPseudo3dRenderer {
public:
    static constexpr double kMinAspectRatio = 0.001;
    static constexpr double kMaxAspectRatio = 1000.0;
    static constexpr std::int32_t kAxisCount = 3;
    static constexpr std::uint32_t kBlack = 0x000000;
    static constexpr std::uint32_t kDefaultFill = 0xCFCFCF; // RGB(207, 207, 207)

    CPseudo3dRenderer();
    ~CPseudo3dRenderer();
    CPseudo3dRenderer(const CPseudo3dRenderer&) = delete;
    CPseudo3dRenderer& operator=(const CPseudo3dRenderer&) = delete;

    // ---- settings ----
    // Each takes the axis; the one it held before is deleted.
    void SetAxisX(std::unique_ptr<CDiagramAxis> axis);
    void SetAxisY(std::unique_ptr<CDiagramAxis> axis);
    void SetIntensityAxis(std::unique_ptr<CDiagramAxis> axis);
    void SetXAxis(std::unique_ptr<CDiagramAxis> axis);
    void SetYAxis(std::unique_ptr<CDiagramAxis> axis);
    CDiagramAxis* XAxis() const { return m_axes[ReliefAxis::kX].get(); }
    CDiagramAxis* YAxis() const { return m_axes[ReliefAxis::kY].get(); }
    CDiagramAxis* IntensityAxis() const { return m_axes[ReliefAxis::kIntensity].get(); }

    // Degrees, on the projection (made when missing; false, reported unless quiet, when it
    // cannot be).
    bool SetTilt(bool quiet, double degrees);
    bool SetRotation(bool quiet, double degrees);
    double Tilt() const;
    double Rotation() const;
    bool EnsureProjection(bool quiet);
    const CReliefProjection* Projection() const { return m_projection.get(); }

    // Height fraction = percent x 0.01.
    void SetHeightPercent(double percent);
    void SetHeight(double percent) { SetHeightPercent(percent); }
    double Height() const { return m_heightFraction; }

    // The ratio r of the y scale to the x scale, r within 0.001 ... 1000: x scale 1 / sqrt(r),
    // y scale sqrt(r).
    void SetPixelAspect(double ratio);
    void SetAspectRatio(double ratio) { SetPixelAspect(ratio); }
    double AspectRatio() const { return m_yScale / m_xScale; }

    // Metres per sample along x and y, the axis value per sample level; false and unchanged
    // below 1e-50.
    bool SetUnitX(double unit);
    bool SetUnitY(double unit);
    bool SetIntensityScale(double scale);
    double UnitX() const { return m_unitX; }
    double UnitY() const { return m_unitY; }
    double IntensityScale() const { return m_intensityScale; }

    // A marker on axis 0 (x), 1 (y) or 2 (intensity) at a sample coordinate of that axis; other
    // indexes are ignored.
    void SetAxisMarker(std::int32_t axis, bool enabled, std::int32_t position);
    bool MarkerEnabled(std::int32_t axis) const;
    std::int32_t MarkerPosition(std::int32_t axis) const;

    void SetModeFilled() { m_drawMode = ReliefMode::kFilled; }
    void SetModeProfiles() { m_drawMode = ReliefMode::kVerticalProfiles; }
    void SetModeColouredProfiles() { m_drawMode = ReliefMode::kSecondProfiles; }
    void SetModeOpenGl() { m_drawMode = ReliefMode::kOpenGl; }
    void SetModeGrid() { m_drawMode = ReliefMode::kHorizontalGrid; }
    void SetModeVerticalProfiles() { SetModeProfiles(); }
    void SetModeSecondProfiles() { SetModeColouredProfiles(); }
    void SetModeHorizontalGrid() { SetModeGrid(); }
    std::int32_t Mode() const { return m_drawMode; }

    // Within 0 ... 1 (NaN changes nothing); the palette is built again.
    void SetPaletteOffset(double offset);
    void SetFillLevel(double level) { SetPaletteOffset(level); }
    double PaletteOffset() const { return m_paletteOffset; }
    double FillLevel() const { return m_paletteOffset; }

    void SetPaletteMonochrome();
    void SetPaletteRainbow();
    void SetPaletteSixStep();
    // The user's table (ReliefPalette layout), turned by the offset like the others.
    void SetPaletteUser(const ReliefPalette& table);
    void SetPaletteMono() { SetPaletteMonochrome(); }
    // A table of 256 colours 0x00RRGGBB as the user table; an empty one takes the monochrome
    // palette. False for another size.
    bool SetColourTable(const std::vector<std::uint32_t>& table);
    std::int32_t PaletteKind() const { return m_paletteKind; }
    std::int32_t Palette() const { return m_paletteKind; }
    double PaletteSteps() const { return m_paletteSteps; }
    // The palette's colour of a sample value, 0x00RRGGBB.
    std::uint32_t PaletteColour(std::uint8_t value) const;
    // Builds the palette from the kind, steps, offset and user table; false when memory runs out.
    bool BuildPalette();
    const ReliefPalette* PaletteTable() const { return m_palette.get(); }

    // Grid and profile spacing in samples: along x (between columns) and along y (between rows).
    std::int32_t HorizontalDistance = 10;
    std::int32_t VerticalDistance = 10;
    // Profiles per row (0) or per column (nonzero) when the direction is not automatic.
    std::int32_t AutoProfileDirection = 1;
    std::int32_t ProfileDirection = 0;
    std::int32_t ShowXYAxes = 1;
    std::int32_t ShowIntensityAxis = 1;
    std::int32_t ShowBox = 1;
    // 0x00BBGGRR, of the grid and the profiles.
    std::uint32_t OutlineColour = 0x000000;
    std::uint32_t FillColour = 0xCFCFCF;

    // The sample levels the intensity axis spans (maximum exclusive) and the offset its values
    // get.
    std::int32_t IntensityMinimum() const { return m_intensityMin; }
    std::int32_t IntensityMaximum() const { return m_intensityMax; }
    double IntensityOffset() const { return m_intensityOffset; }

    // ---- serialization ----
    // Makes missing axes, projection and palette, then stores or loads the settings as binary
    // records in the archive's direction (see the .cpp for the order). Loading also reads the
    // older block of the renderer that drew polylines only; nothing writes that any more. False
    // at the first record that fails.
    bool Serialize(CPropertyArchive& archive);
    bool SetupAxes(CPropertyArchive& archive) { return Serialize(archive); }

    // ---- drawing ----
    // Draws `dataRect` of the plane (width x height samples, `stride` bytes a row) into the
    // target rectangle. Print scales below 0 mean the screen, a line width below 0 means 1.
    // Errors are reported with the quiet flag; false then. A null painter only measures: the
    // target gets the size the drawing needs, with left and top 0.
    bool Draw(QPainter* painter, QRect& target, const QRect& dataRect, const std::uint8_t* plane,
              std::int32_t width, std::int32_t height, std::int32_t stride, double printScaleX,
              double printScaleY, double lineWidth, bool quiet);
    bool Draw(QPainter* painter, const QRect& target, const QRect& dataRect,
              const std::uint8_t* plane, std::int32_t width, std::int32_t height,
              std::int32_t stride, double printScaleX, double printScaleY, double lineWidth,
              bool quiet) {
        QRect copy = target;
        return Draw(painter, copy, dataRect, plane, width, height, stride, printScaleX, printScaleY,
                    lineWidth, quiet);
    }

    // One axis of the last draw's box (kind 1 X, 2 Y, 3 intensity; the projection as the draw
    // left it): its ticks `tickLength` pixels long, their labels kept out of `region` (which
    // takes those drawn), its title and its marker. Always true; failures are reported with the
    // quiet flag and end the axis. `drawn`, when given, gets the label and title rectangles.
    bool DrawAxis(QPainter& painter, std::int32_t kind, const ReliefRect& work, QRegion* region,
                  double tickLength, bool quiet, ReliefAxisDrawn* drawn = nullptr);

    // The label at the rectangle's top-left corner unless the rectangle meets the region of the
    // labels drawn before (then nothing is drawn or counted); a drawn label joins the region and
    // the counter. Without a region every label is drawn and counted.
    static bool DrawLabel(QPainter& painter, QRegion* region, const QRect& rect,
                          const std::string& text, std::int32_t& counter);

    // ---- value export ----
    // The values of the grid the draw mode draws (every sample along the profiles in the profile
    // modes), in the C locale with two decimals and CR LF line ends: coordinates are index x unit
    // x 1e6, values sample x intensity scale x 1e6. The matrix: a header of "\tX: x" cells, then
    // per row "Y: y" and "\tvalue" cells; the list: "X\tY\tZ", then one "x\ty\tz" line a
    // point. False (the output as far as it got) when memory runs out or the data rectangle
    // leaves the plane; an empty one gives the header line alone.
    bool ExportMatrix(CSafeString& out, const QRect& dataRect, const std::uint8_t* plane,
                      std::int32_t stride, std::int32_t width, std::int32_t height);
    bool ExportList(CSafeString& out, const QRect& dataRect, const std::uint8_t* plane,
                    std::int32_t stride, std::int32_t width, std::int32_t height);
    bool GetProfileText(CSafeString& out, const QRect& dataRect, const std::uint8_t* plane,
                        std::int32_t stride, std::int32_t width, std::int32_t height) {
        return ExportMatrix(out, dataRect, plane, stride, width, height);
    }
    bool GetGridText(CSafeString& out, const QRect& dataRect, const std::uint8_t* plane,
                     std::int32_t stride, std::int32_t width, std::int32_t height) {
        return ExportList(out, dataRect, plane, stride, width, height);
    }

    // ---- the OpenGL mode (ostra_relief_gl) ----
    // The relief through the progressive renderer into its own window, whose context this makes
    // current: the axes set up as Draw does, the steps the grid distances. Print scales below 0
    // mean the screen. False at once without a projection (no draw yet).
    bool DrawOpenGl(CPseudo3dProgressiveRenderer& renderer, const QRect& target,
                    const QRect& dataRect, const std::uint8_t* plane, std::int32_t width,
                    std::int32_t height, std::int32_t stride, double printScaleX,
                    double printScaleY, double lineWidth, bool showLight);
    // The same without a budget into a bitmap of the target's size (halved, with the print
    // scales, while it has more than 4,410,000 pixels), stretched smoothly onto the painter's
    // target rectangle. `renderer` is switched to the bitmap mode and its context deleted
    // afterwards: a temporary one, made here when null. The light symbol is never drawn. False
    // when no projection, bitmap or context can be had: nothing is drawn then.
    bool DrawOpenGlOffscreen(QPainter& painter, CPseudo3dProgressiveRenderer* renderer,
                             const CRenderProperties* properties, const QRect& target,
                             const QRect& dataRect, const std::uint8_t* plane, std::int32_t width,
                             std::int32_t height, std::int32_t stride, double printScaleX,
                             double printScaleY, double lineWidth);

    // A line through the projection from the current point, truncated to whole pixels.
    bool MoveTo3d(bool quiet, QPainter* painter, double x, double y, double z);
    bool LineTo3d(bool quiet, QPainter* painter, double x, double y, double z);

private:
    struct DrawContext;

    // The surface, the margins and the relief of one draw (pseudo3d_renderer_draw.cpp).
    bool DrawOn(DrawContext& draw);
    // The axes' tick counts, ranges and fonts for the data rectangle; false when an axis is
    // missing or its font cannot be named.
    bool SetUpAxes(const ReliefRect& data, double scale, const char* face);
    // The scale of fonts and borders and the font face of the print scales (below 0: the screen).
    static double FontScaleOf(double printScaleX, double printScaleY);
    static const char* FontFaceOf(double printScaleX, double printScaleY);
    // The OpenGL rendering with the axes set up (pseudo3d_renderer_opengl.cpp).
    bool DrawWithProgressive(CPseudo3dProgressiveRenderer& renderer,
                             platform::gl::DeviceContext* firstDc, const QRect& target,
                             const QRect& dataRect, const std::uint8_t* plane, std::int32_t width,
                             std::int32_t height, std::int32_t stride, double printScaleX,
                             double printScaleY, double lineWidth, bool showLight);
    bool LayOutMargins(DrawContext& draw);
    // The off-screen picture onto the target, once.
    void CopyPicture(DrawContext& draw);
    // From (x0, y0) to (x1, y1), the end left out, in the painter's pen. On the off-screen
    // picture solid lines are stepped into its pixels (the paint engine draws lines on 24-bit
    // pixels slowly), a pen wider than a pixel as that many lines side by side.
    void StrokeLine(QPainter& painter, int x0, int y0, int x1, int y1);
    // A tick or marker: the line there and back, so that both its ends are drawn.
    void TickLine(QPainter& painter, double sx, double sy, double ex, double ey);
    bool DrawFrame(DrawContext& draw);
    bool DrawRelief(DrawContext& draw);
    void DrawGrid(DrawContext& draw);
    void DrawProfilesGdi(DrawContext& draw);
    // The profiles' direction: true for one profile per column.
    bool ProfilesPerColumn() const;

    // The pixel loops (relief_scan_conversion.cpp).
    bool DrawFilled(const relief_internal::ReliefPixels& pixels, const ReliefRect& data,
                    const std::uint8_t* plane, std::int32_t stride);
    bool DrawProfilesDib(const relief_internal::ReliefPixels& pixels, const ReliefRect& data,
                         const std::uint8_t* plane, std::int32_t stride);

    // The rows and columns the export visits (relief_export.cpp).
    struct ExportGrid;
    ExportGrid ExportedGrid(const ReliefRect& data) const;
    bool Export(CSafeString& out, const QRect& dataRect, const std::uint8_t* plane,
                std::int32_t stride, std::int32_t width, std::int32_t height, bool matrix);

    void RebuildPaletteQuietly();
    bool LoadStandInBlock(CPropertyArchive& archive);
    void HoldLoadedSettings();

    std::array<std::unique_ptr<CDiagramAxis>, kAxisCount> m_axes;
    std::unique_ptr<CReliefProjection> m_projection;
    std::int32_t m_intensityMin = 0;
    std::int32_t m_intensityMax = 256;
    double m_heightFraction = 0.1;
    std::unique_ptr<ReliefPalette> m_palette;
    double m_paletteSteps = 6.0;
    double m_paletteOffset = 0.0;
    double m_xScale = 1.0;
    double m_yScale = 1.0;
    double m_unitX = 1.0;
    double m_unitY = 1.0;
    double m_intensityScale = 1.0;
    std::array<double, 2> m_reserved{};
    double m_intensityOffset = 0.0;
    std::int32_t m_paletteKind = ReliefPaletteKind::kMonochrome;
    std::array<std::int32_t, kAxisCount> m_markerEnabled{};
    std::array<std::int32_t, kAxisCount> m_markerPosition{};
    std::int32_t m_drawMode = ReliefMode::kFilled;

    // The user table the user kind is built from (the loaded palette turned back by its offset
    // when it came from an archive); null until one is given.
    std::unique_ptr<ReliefPalette> m_userTable;
    // The off-screen picture, kept while later draws fit into it.
    CDibBuffer m_buffer;
    QPoint m_penPosition;
};

} // namespace ostra
