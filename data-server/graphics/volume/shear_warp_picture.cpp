// The shear-warp renderer's output picture: its size, the warp of the intermediate image into it
// and the volume's bounding frame drawn over it.
#include <data-server/graphics/volume/shear_warp_renderer.h>

#include <data-server/graphics/volume/frame_box.h>
#include <data-server/graphics/volume/raster_lines.h>

#include <algorithm>
#include <cmath>
#include <mutex>

namespace ostra {

namespace {

// Signed 16.16 fixed point, truncated towards zero. Unlike a weight, a position may be negative or
// beyond 1, so nothing is clamped.
std::int64_t fixed(double x) {
    return static_cast<std::int64_t>(std::trunc(x * 65536.0));
}

// Integer division truncates towards zero, which is one too high for a negative inexact quotient:
// -7 / 2 gives -3, the floor is -4.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) { // b > 0
    const std::int64_t q = a / b;
    return (a % b != 0 && a < 0) ? q - 1 : q;
}

// The counterpart for positive inexact quotients: 7 / 2 gives 3, the ceiling is 4.
std::int64_t ceilDiv(std::int64_t a, std::int64_t b) { // b > 0
    const std::int64_t q = a / b;
    return (a % b != 0 && a > 0) ? q + 1 : q;
}

// Narrows [first, end) to the columns c with 0 <= s + c d < limit.
void narrowToInside(std::int64_t s, std::int64_t d, std::int64_t limit, std::int64_t& first,
                    std::int64_t& end) {
    std::int64_t low = first, high = end;
    // An image one pixel wide or high has a limit of 0: there is no second neighbour to
    // interpolate with, so no column qualifies.
    if (limit <= 0) {
        high = low;
    } else if (d == 0) {
        if (s < 0 || s >= limit)
            high = low;
    } else if (d > 0) {
        // With s = -100, d = 30 and limit = 200, low is 4 (position 20) and high is 10, since
        // column 9 is at 170 and column 10 would be at 200, already outside.
        low = ceilDiv(-s, d);
        high = floorDiv(limit - 1 - s, d) + 1;
    } else {
        // For a falling position the roles swap: the upper limit decides the first column and zero
        // decides the last.
        low = ceilDiv(s - limit + 1, -d);
        high = floorDiv(s, -d) + 1;
    }
    // Both ends stay within [first, end): a row wholly outside the image keeps no column.
    const std::int64_t from = first, to = end;
    first = std::clamp(low, from, to);
    // Clamping against the new first keeps end from falling below it, so an empty range has first
    // == end and the fills of the caller still cover the whole row exactly once.
    end = std::clamp(high, first, to);
}

// The background as a picture pixel: blue, green, red of the colour word, T = 255.
std::uint32_t backgroundPixel(std::uint32_t colour) {
    // The colour word holds red in its low byte, the picture pixel holds blue there, so the outer
    // bytes change places: 0x00112233 becomes 0xFF332211.
    return 0xFF000000u | (colour & 0xFFu) << 16 | (colour & 0xFF00u) | (colour >> 16 & 0xFFu);
}

// Reads the pixel at (sx, sy) and its right, lower and diagonal neighbours without checking. The
// caller must keep sx in [0, (W - 1) * 65536) and sy in [0, (H - 1) * 65536).
std::uint32_t bilinear(const std::uint32_t* image, int W, std::int64_t sx, std::int64_t sy) {
    const std::size_t x0 = std::size_t(sx >> 16), y0 = std::size_t(sy >> 16);
    const std::uint64_t fx = std::uint64_t(sx & 0xFFFF), fy = std::uint64_t(sy & 0xFFFF);
    const std::uint32_t* row = image + y0 * std::size_t(W) + x0;
    const std::uint32_t p00 = row[0], p01 = row[1], p10 = row[W], p11 = row[W + 1];
    std::uint32_t out = 0;
    // All four bytes are blended alike, the top one included. The two weights of each step add up
    // to 65536, so a byte cannot exceed 255 and carry into its neighbour, and four equal pixels
    // come out unchanged.
    for (int b = 0; b < 32; b += 8) {
        const auto byte = [b](std::uint32_t p) { return std::uint64_t(p >> b & 0xFFu); };
        const std::uint64_t top = (byte(p00) * (65536 - fx) + byte(p01) * fx) >> 16;
        const std::uint64_t bottom = (byte(p10) * (65536 - fx) + byte(p11) * fx) >> 16;
        out |= std::uint32_t(((65536 - fy) * top + fy * bottom) >> 16) << b;
    }
    return out;
}

} // namespace

int CShearWarpRenderer::WarpImage(std::uint32_t* output, int width, int height,
                                  double outputCentreX, double outputCentreY,
                                  const std::uint32_t* image, int W, int H, double centreX,
                                  double centreY, double spanScale, double rowScale,
                                  double rotation) {
    if (output == nullptr || image == nullptr || width <= 0 || height <= 0 || W < 1 || H < 1 ||
        !(spanScale != 0.0 && rowScale != 0.0))
        return 0;
    // Output position to intermediate position.
    CMatrix3D Q;
    // Q runs backwards, from output to image, so that each output pixel is computed once and no
    // holes appear. Read from the last call to the first: move the output centre to the origin,
    // undo the rotation, undo the scales, move to the image centre.
    Q.Translate(centreX, centreY, 0.0);
    Q.Scale(1.0 / spanScale, 1.0 / rowScale, 1.0);
    Q.RotateRadians(-rotation, 0.0, 0.0, 1.0);
    Q.TranslateLocal(-outputCentreX, -outputCentreY, 0.0);
    // The source moves by the same amount for every column, so one step pair serves all rows. Each
    // row start is computed afresh from Q, which confines the truncation error to one row: under
    // 2000 / 65536, about 0.03 pixel, after 2000 columns.
    const std::int64_t dx = fixed(Q.GetElement(0, 0)), dy = fixed(Q.GetElement(1, 0));
    const std::int64_t xl = std::int64_t(W - 1) * 65536, yl = std::int64_t(H - 1) * 65536;
    const std::uint32_t background = backgroundPixel(m_transfer.GetBackgroundColour());
    for (int r = 0; r < height; ++r) {
        std::uint32_t* out = output + std::size_t(r) * std::size_t(width);
        const std::int64_t sx = fixed(Q.TransformX(0.0, r, 0.0));
        const std::int64_t sy = fixed(Q.TransformY(0.0, r, 0.0));
        // The columns whose source and its bilinear neighbours lie inside the image.
        std::int64_t first = 0, end = width;
        // The second call narrows the result of the first, leaving the columns that are inside in
        // both x and y. This spares the inner loop any bounds test.
        narrowToInside(sx, dx, xl, first, end);
        narrowToInside(sy, dy, yl, first, end);
        std::fill(out, out + first, background);
        for (std::int64_t c = first; c < end; ++c)
            out[c] = bilinear(image, W, sx + c * dx, sy + c * dy);
        std::fill(out + end, out + width, background);
    }
    return height;
}

bool CShearWarpRenderer::GetOutputSize(int& width, int& height, double zoom) const {
    const std::lock_guard lock(m_lock);
    if (m_state.image == nullptr)
        return false;
    // The size is the bounding box of the image's four corners after scaling and rotation, without
    // any translation.
    CMatrix3D R;
    R.SetRotationRadians(m_state.rotation, 0.0, 0.0, 1.0);
    R.Scale(m_state.spanScale, m_state.rowScale, 1.0);
    const double W = m_state.width, H = m_state.height;
    const double corners[4][2] = {{0, 0}, {W, 0}, {W, H}, {0, H}};
    double minX = 1e300, maxX = -1e300, minY = 1e300, maxY = -1e300;
    for (const auto& c : corners) {
        const double x = R.TransformX(c[0], c[1], 0.0), y = R.TransformY(c[0], c[1], 0.0);
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    }
    // The margin of 4 is added before zooming and grows with it: an unrotated 100 x 50 image at
    // scale 1 gives 104 x 54, and 208 x 108 at zoom 2.
    const double w = (maxX - minX + 4) * zoom, h = (maxY - minY + 4) * zoom;
    // Written so that NaN fails too, and bounded so that the casts below fit an int. On failure
    // width and height keep their old values.
    if (!(w >= 0 && h >= 0 && w < 1e9 && h < 1e9))
        return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

bool CShearWarpRenderer::Warp(std::uint32_t* output, int width, int height, double zoom) {
    // Held for the whole warp, because Render frees the previous image when it stores a new one.
    const std::lock_guard lock(m_lock);
    if (output == nullptr || m_state.image == nullptr)
        return false;
    (void)WarpImage(output, width, height, width * 0.5, height * 0.5, m_state.image, m_state.width,
                    m_state.height, m_state.centreX, m_state.centreY, zoom * m_state.spanScale,
                    zoom * m_state.rowScale, m_state.rotation);
    return true;
}

void CShearWarpRenderer::GetFrameMatrix(CMatrix3D& matrix, double zoom) const {
    CMatrix3D M;
    const std::lock_guard lock(m_lock);
    // The product applies from right to left: the box scales the cube of -1 to 1 to the volume,
    // the caller's matrix turns it, the inverse view and the projection lead to image axes, and
    // scale and rotation lead to the picture. When the caller passes the rendered view, it cancels
    // against the inverse and the frame fits the stored picture.
    M.SetRotationRadians(m_state.rotation, 0.0, 0.0, 1.0);
    M.Scale(zoom * m_state.spanScale, zoom * m_state.rowScale, 1.0);
    M.Multiply(m_state.projection);
    CMatrix3D inverse = m_state.view;
    (void)inverse.Invert(); // a rendered view was inverted when it was rendered
    M.Multiply(inverse);
    M.Multiply(matrix);
    M.Multiply(m_state.box);
    matrix = M;
}

void CShearWarpRenderer::FitFrame(int& width, int& height, const CMatrix3D& frame) {
    FitPictureToFrame(width, height, frame);
}

void CShearWarpRenderer::DrawFrame(std::uint32_t* output, int width, int height, double blend,
                                   const CMatrix3D& frame) const {
    if (output == nullptr)
        return;
    // Red is the low byte of the colour word, so the components are passed in red, green, blue
    // order.
    const std::uint32_t background = m_transfer.GetBackgroundColour();
    const FrameColours colours =
        FrameColoursFor(float(background & 0xFF) / 255.0f, float(background >> 8 & 0xFF) / 255.0f,
                        float(background >> 16 & 0xFF) / 255.0f, float(blend));
    const std::array<Point3D, 8> corners =
        ProjectFrameCorners(frame, Point3D{-1, -1, -1}, Point3D{1, 1, 1});
    const std::array<bool, 8> hidden = HiddenFrameCorners(corners, FrameDepth::kLargerIsNearer);
    ForEachFrameEdge(hidden, colours, [&](int a, int b, const float* colour) {
        const Point3D& p = corners[std::size_t(a)];
        const Point3D& q = corners[std::size_t(b)];
        // One hidden end is enough to make an edge blended; only edges with both corners visible
        // are drawn solid.
        const bool shown = !hidden[std::size_t(a)] && !hidden[std::size_t(b)];
        const auto x0 = float(p.x), y0 = float(p.y), x1 = float(q.x), y1 = float(q.y);
        if (shown)
            DrawSolidLine(x0, y0, x1, y1, output, width, height, FrameColourWord(colour));
        else
            DrawBlendedLine(x0, y0, x1, y1, output, width, height, FrameColourWord(colour));
    });
}

} // namespace ostra
