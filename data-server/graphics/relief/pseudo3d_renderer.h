// CPseudo3dRenderer: the relief of one image plane, every pixel's 8-bit value a height, seen
// turned by the rotation and tipped by the tilt. It keeps what the 2.5-D views set (angles,
// height, grid distances, aspect ratio, fill level, drawing mode and palette), owns the three
// axes of the relief (x, y and intensity), lays the relief out in a rectangle and draws it, and
// exchanges all of that with a property archive, which is how a relief travels to the print
// pages.
//
// The drawing projects the relief obliquely: the plane turned about its centre, tipped towards
// the viewer by the tilt, the heights raised by height x aspect ratio x the plane's larger side
// (at value 255), the whole fitted into the rectangle for any rotation, so that turning does not
// change the scale. It draws the relief's profile polylines (rows, columns or both by the mode,
// every grid distance) in the palette's colour of each segment's value, on whatever lies below,
// and the slice lines of its x and y markers over them: no hidden lines and no axes yet.
//
// Invariants: 0.001 <= aspect ratio <= 1000; 0 <= fill level <= 1; 0 <= tilt <= 90;
// -360 <= rotation <= 360; mode 0 ... 4; the grid distances are at least 1 when drawn.
#pragma once

#include <QRect>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QPainter;

namespace ostra {

class CDiagramAxis;
class CPropertyArchive;

// The drawing modes.
namespace ReliefMode {
inline constexpr std::int32_t kFilled = 0;
inline constexpr std::int32_t kVerticalProfiles = 1;
inline constexpr std::int32_t kHorizontalGrid = 2;
inline constexpr std::int32_t kSecondProfiles = 3;
inline constexpr std::int32_t kOpenGl = 4;
} // namespace ReliefMode

// The palettes.
namespace ReliefPalette {
inline constexpr std::int32_t kMono = 0;
inline constexpr std::int32_t kRainbow = 1;
inline constexpr std::int32_t kSixStep = 2;
} // namespace ReliefPalette

// Where the last layout put the relief: the plane's centre on the rectangle, pixels per data
// pixel, and the heights' extent at value 255 in data pixels.
struct ReliefLayout {
    double centreX = 0.0;
    double centreY = 0.0;
    double scale = 0.0;
    double heightExtent = 0.0;
    bool valid = false;
};

class CPseudo3dRenderer {
public:
    static constexpr double kMinAspectRatio = 0.001;
    static constexpr double kMaxAspectRatio = 1000.0;
    static constexpr std::int32_t kAxisCount = 3; // x, y, intensity

    CPseudo3dRenderer();
    ~CPseudo3dRenderer();
    CPseudo3dRenderer(const CPseudo3dRenderer&) = delete;
    CPseudo3dRenderer& operator=(const CPseudo3dRenderer&) = delete;

    // Each takes the axis; the one it held before is deleted.
    void SetXAxis(std::unique_ptr<CDiagramAxis> axis);
    void SetYAxis(std::unique_ptr<CDiagramAxis> axis);
    void SetIntensityAxis(std::unique_ptr<CDiagramAxis> axis);
    CDiagramAxis* XAxis() const { return m_axes[0].get(); }
    CDiagramAxis* YAxis() const { return m_axes[1].get(); }
    CDiagramAxis* IntensityAxis() const { return m_axes[2].get(); }

    // A marker on axis 0 (x), 1 (y) or 2 (intensity); other axes are ignored. A shown marker
    // on x or y (position not -1, value the sample coordinate on that axis) is a slice line:
    // the relief's profile through that column or row, drawn red and three lines wide over the
    // relief when it lies inside the drawn part.
    void SetAxisMarker(std::int32_t axis, double value, std::int32_t position);
    struct AxisMarker {
        double value = 0.0;
        std::int32_t position = -1; // -1: none
    };
    const AxisMarker& Marker(std::int32_t axis) const { return m_markers[std::size_t(axis)]; }

    void SetAspectRatio(double ratio);
    double AspectRatio() const { return m_aspectRatio; }

    void SetModeFilled() { m_mode = ReliefMode::kFilled; }
    void SetModeVerticalProfiles() { m_mode = ReliefMode::kVerticalProfiles; }
    void SetModeHorizontalGrid() { m_mode = ReliefMode::kHorizontalGrid; }
    void SetModeSecondProfiles() { m_mode = ReliefMode::kSecondProfiles; }
    void SetModeOpenGl() { m_mode = ReliefMode::kOpenGl; }
    std::int32_t Mode() const { return m_mode; }

    void SetFillLevel(double level);
    double FillLevel() const { return m_fillLevel; }

    // Degrees; false (reported unless quiet) outside 0 ... 90 for the tilt, -360 ... 360 for the
    // rotation, the value kept.
    bool SetTilt(bool quiet, double degrees);
    bool SetRotation(bool quiet, double degrees);
    double Tilt() const { return m_tilt; }
    double Rotation() const { return m_rotation; }
    // The view's height value (10 ... 100 from its bar), kept x 0.01.
    void SetHeight(double value) { m_height = value * 0.01; }
    double Height() const { return m_height; }

    void SetPaletteMono() { m_palette = ReliefPalette::kMono; }
    void SetPaletteRainbow() { m_palette = ReliefPalette::kRainbow; }
    void SetPaletteSixStep() { m_palette = ReliefPalette::kSixStep; }
    std::int32_t Palette() const { return m_palette; }
    // The palette's colour of a value, 0x00RRGGBB: of the colour table while one is set.
    std::uint32_t PaletteColour(std::uint8_t value) const;
    // A colour table of the view's own (256 entries, 0x00RRGGBB) in place of the palette; an
    // empty one gives the palette back. Not part of the exchanged state.
    bool SetColourTable(const std::vector<std::uint32_t>& table);
    bool HasColourTable() const { return !m_colourTable.empty(); }

    // Pixels between drawn profile lines (along x) and grid lines (along y); set by the views.
    std::int32_t HorizontalDistance = 10;
    std::int32_t VerticalDistance = 10;

    // Lays the relief of `dataRect` (inside the data of width x height, `stride` bytes a row)
    // out in `rect` and, with a painter, draws it there. Scales -1 draw at screen sizes; the line
    // scale widens the pens. The x and y axes take the data rectangle's ranges. False (reported
    // unless quiet) without data or with a data rectangle outside it.
    bool Draw(QPainter* painter, const QRect& rect, const QRect& dataRect, const std::uint8_t* data,
              std::int32_t width, std::int32_t height, std::int32_t stride, double xScale,
              double yScale, double lineScale, bool quiet);
    const ReliefLayout& Layout() const { return m_layout; }

    // The first line of the texts of the drawn profiles and of the drawn grid points: the
    // profiles' x positions in micrometres (`pixelSizeX` metres a column; columns every
    // horizontal distance in the profile modes, else every column), and "X\tY\tZ". False for a
    // data rectangle without columns.
    bool GetProfileText(std::string& text, const QRect& dataRect, double pixelSizeX) const;
    bool GetGridText(std::string& text, const QRect& dataRect) const;

    // Makes missing axes, then writes or reads the whole state in the archive's direction:
    // angles, height, distances, aspect ratio, fill level, mode, palette, colours, markers and
    // the three axes. Read values are clamped as the setters clamp them. False when a record
    // cannot be exchanged.
    bool SetupAxes(CPropertyArchive& archive);

    // The colours of the drawing, 0x00BBGGRR.
    std::uint32_t BackgroundColour = 0x00FFFFFF;
    std::uint32_t AxisColour = 0x00000000;

private:
    bool exchangeState(CPropertyArchive& archive);
    void projectLayout(const QRect& rect, const QRect& dataRect);
    template <typename Project>
    void drawSliceLines(QPainter& painter, const QRect& dataRect, const std::uint8_t* data,
                        std::int32_t stride, double lineWidth, const Project& project) const;

    std::array<std::unique_ptr<CDiagramAxis>, kAxisCount> m_axes;
    std::array<AxisMarker, kAxisCount> m_markers{};
    double m_aspectRatio = 1.0;
    double m_fillLevel = 0.0;
    double m_tilt = 20.0;
    double m_rotation = 30.0;
    double m_height = 0.2;
    std::int32_t m_mode = ReliefMode::kVerticalProfiles;
    std::int32_t m_palette = ReliefPalette::kMono;
    ReliefLayout m_layout;
    std::vector<std::uint32_t> m_colourTable; // empty: the palette
};

} // namespace ostra
