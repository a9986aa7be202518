// What one rendering of the OpenGL relief carries between its steps, and the pieces of its axes
// that need no OpenGL: the grid a pass visits, the label and title places in window coordinates
// and the text bitmaps.
#pragma once

#include <data-server/graphics/relief/pseudo3d_progressive_renderer.h>

#include <data-server/panels/dialogs/render_properties.h>
#include <data-server/printing/chart/diagram_axis.h>

#include <QRect>
#include <QSize>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ostra {

// One rendering's input: the caller's plane and axes in the foreground, copies of them in a job
// stored for the worker.
struct CPseudo3dProgressiveRenderer::Job {
    QRect target;
    QRect data;
    const std::uint8_t* plane = nullptr;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t stride = 0;
    double tilt = 0.0;
    double rotation = 0.0;
    double heightFraction = 0.0;
    double lineWidth = 1.0;
    std::int32_t columnStep = 1;
    std::int32_t rowStep = 1;
    std::array<CDiagramAxis*, 3> axes{};
    ReliefGlMarkers markers;
    bool showLight = false;
    CRenderProperties properties;

    // What a stored job owns.
    std::vector<std::uint8_t> planeCopy;
    std::array<std::unique_ptr<CDiagramAxis>, 3> axisCopies;
};

// One pass over the grid: its input, how it may be abandoned, and the plane's geometry in the
// scene; two rows of vertices and normals, swapped after each band.
struct CPseudo3dProgressiveRenderer::Pass {
    const Job* job = nullptr;
    CRenderProperties properties;
    bool background = false;
    bool print = false;
    bool coarseDone = false;
    // The first row of the band after which an abandoned pass stopped.
    std::int32_t stoppedAt = 0;
    std::int64_t start = 0;
    std::int64_t deadline = 0;
    // The data rectangle's width and height, the larger of them, the light's centre c0 and the
    // height of one sample level.
    std::int32_t w = 0;
    std::int32_t h = 0;
    double f = 0.0;
    double c0 = 0.0;
    double zs = 0.0;
    // Vertices and normals (x, y, z each) of every column of the plane: this row and the next.
    std::vector<float> vertices[2];
    std::vector<float> normals[2];
};

namespace relief_internal {

// The rows or columns a pass visits: first, first + step, ... up to last, centred in the range
// [begin, begin + count).
struct ReliefGridLine {
    std::int32_t first = 0;
    std::int32_t last = 0;
};
ReliefGridLine ReliefGridOf(std::int32_t begin, std::int32_t count, std::int32_t step);

// The step of the coarse pass after a full pass at `rowStep` stopped at row `stoppedAt` of
// `lastRow` (half the width standing for a stop at row 0); at least 1.
std::int32_t ReliefCoarseStep(std::int32_t lastRow, std::int32_t stoppedAt, std::int32_t width,
                              std::int32_t rowStep);

// The size an off-screen rendering of `target` is drawn at: halved, with the print scales, while
// it has more than kReliefOffscreenPixels pixels.
inline constexpr std::int64_t kReliefOffscreenPixels = 4'410'000;
struct ReliefOffscreenSize {
    QSize size;
    double scaleX = 1.0;
    double scaleY = 1.0;
};
ReliefOffscreenSize ReliefOffscreenSizeOf(QSize target, double scaleX, double scaleY);

// A window point: pixels from the viewport's centre, y upwards, and the depth after the
// perspective division.
struct WindowPoint {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

// The centre of a label of size (cx, cy) at the end e of a tick from s: beyond the end along the
// tick's steeper window direction, on the tick line extended.
WindowPoint ReliefGlLabelCentre(const WindowPoint& s, const WindowPoint& e, int cx, int cy);
// The rectangle of size (cx, cy) around a centre, its corner truncated.
QRect ReliefGlCentredRect(double x, double y, int cx, int cy);
// Whether a rectangle of size (cx, cy) around the centre lies within the viewport of size
// `viewport` (centre-relative coordinates).
bool ReliefGlInsideViewport(double x, double y, int cx, int cy, QSize viewport);

// A text as glBitmap takes it: rows of `width` bits (the text's width rounded up to 32), bottom
// row first, most significant bit leftmost; `height` rows are drawn, one more is kept below them
// (the blank row that tells the bits' polarity). Bits beyond the text's width are 0.
struct ReliefTextBitmap {
    int width = 0;
    int height = 0;
    int textWidth = 0;
    std::vector<std::uint8_t> bits;
    int RowBytes() const { return width / 8; }
};
// Empty for an empty text or a font that measures nothing.
ReliefTextBitmap ReliefTextBitmapOf(const QFont& font, const std::string& text);
// The text bits made 1 (inverted when the first byte is not 0) and the bits beyond `textWidth`
// in every row cleared.
void NormaliseTextBits(std::vector<std::uint8_t>& bits, int width, int rows, int textWidth);

} // namespace relief_internal

} // namespace ostra
