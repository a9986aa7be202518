// The voxel surface engine: every channel projected, warped into the frame's depth, shaded by
// depth and outlined, painted or written into a result plane.
#include <data-server/graphics/volume/surface/voxel_surface_renderer.h>

#include <data-server/core/worker_thread.h>
#include <data-server/graphics/device/processor_features.h>
#include <data-server/graphics/volume/frame_box.h>
#include <data-server/graphics/volume/raster_lines.h>
#include <data-server/graphics/volume/software_picture.h>
#include <data-server/graphics/volume/surface/surface_projector_x86.h>
#include <data-server/graphics/volume/surface/surface_shading.h>
#include <data-server/recording/image_container.h>

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

namespace ostra {

namespace {

// The colour word as a frame pixel.
std::uint32_t pixelOf(ColourWord c) {
    // Swaps the outer bytes: the colour word holds red in its low byte, a frame pixel in bits 16
    // to 23. 0x112233 becomes 0x332211, and bits 24 to 31 come out zero.
    return (c & 0xFFu) << 16 | (c & 0xFF00u) | (c >> 16 & 0xFFu);
}

// Shared by both shading entry points, so the plain and the vector kernel get the same input,
// including the scale narrowed to float and the background already in pixel order.
DepthShading shadingOf(const float* depth, float* zBuffer, const std::uint8_t* flags, int width,
                       int height, ColourWord background, const std::uint32_t* table, double scale,
                       std::uint32_t* frame) {
    DepthShading s;
    s.depth = depth;
    s.zBuffer = zBuffer;
    s.flags = flags;
    s.width = width;
    s.height = height;
    s.background = pixelOf(background);
    s.table = table;
    s.scale = static_cast<float>(scale);
    s.frame = frame;
    return s;
}

} // namespace

std::unique_ptr<CSurfaceProjector> CVoxelSurfaceRenderer::MakeProjector(int hasMmx) {
    if (hasMmx != 0)
        return std::make_unique<CSurfaceProjectorMmx>();
    return std::make_unique<CSurfaceProjectorX86>();
}

// The processor is asked when a projector is made, not when the renderer is constructed. The other
// constructor takes any factory in its place.
CVoxelSurfaceRenderer::CVoxelSurfaceRenderer()
    : CVoxelSurfaceRenderer([] { return MakeProjector(ProcessorHasMmx()); }) {}

CVoxelSurfaceRenderer::CVoxelSurfaceRenderer(SurfaceProjectorFactory factory)
    : m_factory(std::move(factory)) {}

CVoxelSurfaceRenderer::~CVoxelSurfaceRenderer() = default;

// The lock is held just for the lookup; callers work on the returned entry after it is released. A
// null entry makes the setters return false.
RenderChannelEntry* CVoxelSurfaceRenderer::entry(int channel) {
    const std::lock_guard lock(m_lock);
    return m_channels.EnsureEntry(channel);
}

bool CVoxelSurfaceRenderer::SetLightDirectionalColor(int channel, float r, float g, float b) {
    RenderChannelEntry* e = entry(channel);
    if (e == nullptr)
        return false;
    e->lightDirectional[0] = r;
    e->lightDirectional[1] = g;
    e->lightDirectional[2] = b;
    return true;
}

bool CVoxelSurfaceRenderer::SetLightAmbientColor(int channel, float r, float g, float b) {
    RenderChannelEntry* e = entry(channel);
    if (e == nullptr)
        return false;
    e->lightAmbient[0] = r;
    e->lightAmbient[1] = g;
    e->lightAmbient[2] = b;
    return true;
}

bool CVoxelSurfaceRenderer::SetMaterialAmbientColor(int channel, float r, float g, float b) {
    RenderChannelEntry* e = entry(channel);
    if (e == nullptr)
        return false;
    e->materialAmbient[0] = r;
    e->materialAmbient[1] = g;
    e->materialAmbient[2] = b;
    return true;
}

bool CVoxelSurfaceRenderer::SetMaterialSpecularColor(int channel, float r, float g, float b) {
    RenderChannelEntry* e = entry(channel);
    if (e == nullptr)
        return false;
    e->materialSpecular[0] = r;
    e->materialSpecular[1] = g;
    e->materialSpecular[2] = b;
    return true;
}

bool CVoxelSurfaceRenderer::SetMaterialShininess(int channel, float exponent) {
    RenderChannelEntry* e = entry(channel);
    if (e == nullptr)
        return false;
    e->shininess = exponent;
    return true;
}

bool CVoxelSurfaceRenderer::SetChannelThreshold(int channel, double threshold) {
    RenderChannelEntry* e = entry(channel);
    if (e == nullptr)
        return false;
    e->threshold = threshold;
    return true;
}

// Without an entry the threshold reads as 0.1. The lookup goes through EnsureEntry, which is why
// this getter is not const.
double CVoxelSurfaceRenderer::GetChannelThreshold(int channel) {
    const RenderChannelEntry* e = entry(channel);
    return e != nullptr ? e->threshold : 0.1;
}

// Like the channel setters, this leaves the change counter alone: a cached frame keeps its old
// colours until ReleaseView, a successful Prepare or another scale or size makes ComposeFrame work
// again.
bool CVoxelSurfaceRenderer::SetBackgroundColor(ColourWord colour) {
    m_background.store(colour);
    return true;
}

void CVoxelSurfaceRenderer::SetDrawFrame(int drawFrame) {
    m_drawFrame.store(drawFrame != 0 ? 1 : 0);
}

// Frees nothing. The raised counter no longer equals m_composedChange, so the next ComposeFrame
// shades anew.
void CVoxelSurfaceRenderer::ReleaseView() {
    m_changes.fetch_add(1);
}

float* CVoxelSurfaceRenderer::GetDepthBuffer(int channel, int width, int height) {
    RenderChannelEntry* e = entry(channel);
    return e != nullptr ? e->GetDepthBuffer(width, height) : nullptr;
}

std::uint8_t* CVoxelSurfaceRenderer::GetFlagBuffer(int channel, int width, int height) {
    RenderChannelEntry* e = entry(channel);
    return e != nullptr ? e->GetFlagBuffer(width, height) : nullptr;
}

// Takes the lock itself so that it also covers the entry's GetProjector, which is handed the
// factory; Prepare and a paint may ask for the same channel from two threads.
CSurfaceProjector* CVoxelSurfaceRenderer::GetProjector(int channel) {
    const std::lock_guard lock(m_lock);
    RenderChannelEntry* e = m_channels.EnsureEntry(channel);
    return e != nullptr ? e->GetProjector(m_factory) : nullptr;
}

// The table is built on every call, so it reflects the colours and shininess set at that moment.
const std::uint32_t* CVoxelSurfaceRenderer::GetShadingTable(int channel) {
    RenderChannelEntry* e = entry(channel);
    return e != nullptr ? e->BuildShadingTable() : nullptr;
}

// Projects the channels in order and stops at the first failure, returning false. A stop requested
// through the progress object is not a failure: the result is still true.
bool CVoxelSurfaceRenderer::Prepare(int stack, CImageContainer* volume, CMatrix3D view,
                                    CProgressThread* progress) {
    if (volume == nullptr)
        return false;
    ResetTimingSamples();
    StartTimingSample(0);
    const ImageDimensions d = volume->GetDimensions();
    // A step the owner chose is left alone. Otherwise one step is one voxel of one channel: 20 x
    // 16 x 12 voxels in 2 channels give 1 / 7680. The product is formed in double, so large
    // volumes cannot overflow it.
    if (progress != nullptr && progress->m_stepChosenByOwner.load() == 0) {
        const double units = double(d.samples) * d.lines * d.planes * d.channels;
        if (units > 0)
            progress->SetStep(1.0 / units);
    }
    bool ok = true;
    for (int i = 0; i < int(d.channels) && ok; ++i) {
        CSurfaceProjector* projector = GetProjector(i);
        ok = projector != nullptr &&
             projector->Project(view, i, stack, volume, GetChannelThreshold(i), progress);
    }
    // Only complete success changes the channel count and outdates the cached frame. After a
    // failure ComposeFrame goes on with the earlier count.
    if (ok) {
        m_projectedChannels.store(int(d.channels));
        m_changes.fetch_add(1);
    }
    StopTimingSample(0);
    return ok;
}

// An unchanged size keeps the buffer and its old pixels, which the shading then overwrites. If
// memory runs out, pixels, size and picture are all emptied together, so no size is left without
// its pixels.
bool CVoxelSurfaceRenderer::ensureFrameBitmap(int width, int height) {
    if (width == m_frameWidth && height == m_frameHeight && !m_frameBits.empty())
        return true;
    try {
        m_frameBits.assign(std::size_t(width) * std::size_t(height), 0);
    } catch (const std::bad_alloc&) {
        m_frameBits.clear();
        m_frameWidth = m_frameHeight = 0;
        m_bitmap = QImage();
        return false;
    }
    m_frameWidth = width;
    m_frameHeight = height;
    return true;
}

void CVoxelSurfaceRenderer::refreshBitmap() {
    m_bitmap = TopDownPicture(m_frameBits.data(), m_frameWidth, m_frameHeight);
}

// Returns false when there is no frame to show: an empty rectangle, no successful Prepare yet, no
// usable extent or a missing buffer. The view is a copy, so the changes made to it for the outline
// do not reach the caller.
bool CVoxelSurfaceRenderer::ComposeFrame(const QRect& rect, double zoom, CMatrix3D view) {
    const int projected = m_projectedChannels.load();
    if (rect.isEmpty() || projected <= 0)
        return false;
    // Read before any projector is used. If a Prepare finishes during the composing, the counter
    // moves past this value and the next call composes again instead of keeping a frame of the
    // older surface.
    const std::uint64_t change = m_changes.load();
    CSurfaceProjector* first = GetProjector(0);
    // Written as a negated comparison so that a NaN diagonal is refused too; the next step divides
    // by it.
    if (first == nullptr || !(first->GetDiagonal() >= 1e-20))
        return false;
    // At zoom 1 the volume's diagonal spans the shorter side of the rectangle. A 200 x 200
    // rectangle at zoom diagonal / 200 gives a scale of exactly one pixel per unit.
    const double scale = zoom * std::min(rect.width(), rect.height()) / first->GetDiagonal();
    int w = 0, h = 0;
    if (!first->GetFrameExtent(w, h, scale) || w <= 0 || h <= 0)
        return false;
    const bool drawFrame = m_drawFrame.load() != 0;
    if (drawFrame) {
        first->GetBoxMatrix(view, scale);
        FitPictureToFrame(w, h, view);
    }
    // Clipping comes after the outline's fitting, so the frame never exceeds the target: a 41 x 30
    // target at zoom 3 gets a 41 x 30 frame.
    h = std::min(h, rect.height());
    w = std::min(w, rect.width());
    // The view is not compared: a new one takes effect through Prepare, which raises the counter.
    // Outlined frames are never reused, and m_frameDrawn forces one more composing after the
    // outline is switched off.
    const bool cached = std::fabs(scale - m_cachedScale) <= 1e-5 && change == m_composedChange &&
                        !drawFrame && !m_frameDrawn && w == m_frameWidth && h == m_frameHeight &&
                        !m_frameBits.empty();
    if (!cached) {
        // Depth, flags and z-buffer carry a border of one sample on each side, giving edge pixels
        // neighbours for their slopes. A 60 x 50 frame uses 62 x 52 buffers.
        const int w2 = w + 2, h2 = h + 2;
        // The z-buffer is the depth buffer of the index after the last projected channel: with
        // channels 0 and 1 it is index 2, so no channel's warp overwrites it.
        float* zBuffer = GetDepthBuffer(projected, w2, h2);
        if (zBuffer == nullptr || !ensureFrameBitmap(w, h))
            return false;
        // Fill takes a 32-bit pattern, so the float's bits are copied unchanged rather than
        // converted to an integer.
        std::uint32_t noSurface = 0;
        std::memcpy(&noSurface, &CSurfaceProjector::kNoSurface, sizeof noSurface);
        (void)first->Fill(zBuffer, noSurface, std::size_t(w2) * std::size_t(h2));
        const ColourWord background = m_background.load();
        // Each channel is merged into the same z-buffer and frame. The order matters at equal
        // depth, where the later channel wins: two surfaces at one depth, red then green, show
        // green.
        for (int m = 0; m < projected; ++m) {
            float* depth = GetDepthBuffer(m, w2, h2);
            std::uint8_t* flags = GetFlagBuffer(m, w2, h2);
            CSurfaceProjector* projector = GetProjector(m);
            if (depth == nullptr || flags == nullptr || projector == nullptr ||
                !projector->Warp(depth, w2, h2, scale, nullptr))
                return false;
            const std::uint32_t* table = GetShadingTable(m);
            if (table == nullptr)
                return false;
            // The flags are derived from the depth just warped and are read by the shading, so
            // this must stand between the two.
            projector->ComputeEdgeFlags(flags, depth, w2, h2);
            ShadeDepthImageFast(depth, zBuffer, flags, w, h, background, table, scale,
                                m_frameBits.data());
            m_frameDrawn = drawFrame;
        }
        // Drawn after the last channel, because the lines are tested against the merged depth. The
        // translation moves the box's centre to the middle of the frame.
        if (drawFrame) {
            view.Translate(w / 2.0, h / 2.0, 0.0);
            DrawFrameBox(zBuffer, w, h, 0.5, view);
        }
        m_composedChange = change;
        // Follows the outline so that the picture to be painted contains it.
        refreshBitmap();
    }
    m_cachedScale = scale;
    return true;
}

// The plain kernel, which the vector one must match in every pixel and depth. Depth, z-buffer and
// flags include the border; the frame is width x height without it.
void CVoxelSurfaceRenderer::ShadeDepthImage(const float* depth, float* zBuffer,
                                            const std::uint8_t* flags, int width, int height,
                                            ColourWord background, const std::uint32_t* table,
                                            double scale, std::uint32_t* frame) {
    ShadeDepthImagePlain(
        shadingOf(depth, zBuffer, flags, width, height, background, table, scale, frame));
}

void CVoxelSurfaceRenderer::ShadeDepthImageFast(const float* depth, float* zBuffer,
                                                const std::uint8_t* flags, int width, int height,
                                                ColourWord background, const std::uint32_t* table,
                                                double scale, std::uint32_t* frame) {
    ShadeDepthImageVector(
        shadingOf(depth, zBuffer, flags, width, height, background, table, scale, frame));
}

// Draws nothing unless the frame buffer has exactly the given size, since the lines are written
// straight into it.
void CVoxelSurfaceRenderer::DrawFrameBox(const float* zBuffer, int width, int height, double blend,
                                         const CMatrix3D& frame) {
    if (zBuffer == nullptr || m_frameBits.size() != std::size_t(width) * std::size_t(height))
        return;
    const ColourWord background = m_background.load();
    // The factor is 1 / 255, bringing the background's bytes to 0 to 1. On white with a blend of
    // 0.5, edges ending in a hidden corner come out grey, 0x7F7F7F, and the others black.
    const FrameColours colours = FrameColoursFor(
        float(background & 0xFF) * 0.003921569f, float(background >> 8 & 0xFF) * 0.003921569f,
        float(background >> 16 & 0xFF) * 0.003921569f, float(blend));
    const std::array<Point3D, 8> corners =
        ProjectFrameCorners(frame, Point3D{-1, -1, -1}, Point3D{1, 1, 1});
    const std::array<bool, 8> hidden = HiddenFrameCorners(corners, FrameDepth::kLargerIsNearer);
    // Skips the border's first row and first column: for a width of 60 the first inner sample is
    // 62 + 1 = 63. The row stride stays width + 2.
    const float* interior = zBuffer + (width + 2) + 1;
    ForEachFrameEdge(hidden, colours, [&](int a, int b, const float* colour) {
        const Point3D& p = corners[std::size_t(a)];
        const Point3D& q = corners[std::size_t(b)];
        // Larger depth is nearer, so adding 0.1 lifts the line slightly towards the viewer and an
        // edge lying on the surface is not lost to rounding.
        DrawDepthTestedLine(float(p.x), float(p.y), float(p.z + 0.1), float(q.x), float(q.y),
                            float(q.z + 0.1), interior, width + 2, height, m_frameBits.data(),
                            width, height, FrameColourWord(colour));
    });
}

// Returns 1 when the picture was painted, and also for an empty rectangle, where nothing is drawn.
// It returns 0 when only the background could be shown.
int CVoxelSurfaceRenderer::Paint(QPainter& painter, const QRect& rect, double zoom,
                                 CMatrix3D view) {
    if (rect.isEmpty())
        return 1;
    if (ComposeFrame(rect, zoom, view) && BlitFrame(painter, rect) == 1)
        return 1;
    painter.fillRect(rect, ColourOfWord(m_background.load()));
    return 0;
}

int CVoxelSurfaceRenderer::BlitFrame(QPainter& painter, const QRect& rect) {
    return PaintCentred(painter, rect, m_bitmap, m_background.load()) ? 1 : 0;
}

// The result's samples and lines serve as the target rectangle. Unlike Paint, a failed composing
// writes no background and is just reported as false.
bool CVoxelSurfaceRenderer::Render(CImageContainer* result, int stack, int plane, double zoom,
                                   CMatrix3D view) {
    if (result == nullptr)
        return false;
    const ImageDimensions d = result->GetDimensions();
    return ComposeFrame(QRect(0, 0, int(d.samples), int(d.lines)), zoom, view) &&
           WriteFrameToRecording(result, stack, plane);
}

// Needs a composed frame. A frame smaller than the plane is centred with the background around it:
// in a plane of 120 samples it starts at (120 - width) / 2.
bool CVoxelSurfaceRenderer::WriteFrameToRecording(CImageContainer* result, int stack, int plane) {
    return !m_frameBits.empty() &&
           WritePictureToResult(result, stack, plane, m_frameBits.data(), m_frameWidth,
                                m_frameHeight, m_background.load());
}

} // namespace ostra
