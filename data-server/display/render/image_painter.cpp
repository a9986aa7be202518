// The image painter: surface and buffer caches, the render decision and output of a draw,
// window coordinates and thumbnails.
#include <data-server/display/render/image_painter.h>

#include <data-server/core/error_report.h>
#include <data-server/display/render/channel_mix_driver.h>
#include <data-server/display/render/painter_device.h>
#include <data-server/display/render/render_entry.h>
#include <data-server/display/render/render_errors.h>
#include <data-server/display/render/render_point_mapping.h>
#include <data-server/display/render/stretch_mapping.h>
#include <data-server/recording/image_container.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstring>
#include <new>
#include <thread>
#include <utility>

namespace ostra {
namespace {

namespace Kind {
// Display kinds as GetDisplayKind returns them. The channel pair kinds are the inclusive range
// from kChannelPairFirst to kChannelPairLast, tested through IsChannelPairKind; the others are
// compared by exact value. A new kind has to be considered in SurfaceSlot, WorkBufferSlot,
// DrawingOverlaySlot and OwnModelSlot, since each of them sorts the kinds on its own.
inline constexpr std::int32_t kImage = 0x00;
inline constexpr std::int32_t kChannelPairFirst = 0x10;
inline constexpr std::int32_t kChannelPairLast = 0x30;
inline constexpr std::int32_t kSingleChannel = 0x40;
inline constexpr std::int32_t kPairMask = 0x50;
inline constexpr std::int32_t kScatter = 0x60;
inline constexpr std::int32_t kScatterMask = 0x70;
inline constexpr std::int32_t kProfile = 0x80;
inline constexpr std::int32_t kHistogram = 0x90;
inline constexpr std::int32_t kRegion = 0xA0;
inline constexpr std::int32_t kScanLine = 0xB0;
inline constexpr std::int32_t kScanLineMean = 0xC0;
inline constexpr std::int32_t kRegionMask = 0xD0;
inline constexpr std::int32_t kMaskOverlay = 0xE0;
inline constexpr std::int32_t kStatistics = 0xF0;
inline constexpr std::int32_t kHeight = 0x100;
} // namespace Kind

// Above this many pixels a stretched time series is rendered only where it is visible.
constexpr std::int64_t kPartialRenderPixels = 1048576;

// Right and bottom are exclusive, so a rectangle with equal edges holds no pixel; an inverted one
// counts as empty too.
bool IsEmpty(const ClipRect& r) {
    return r.right <= r.left || r.bottom <= r.top;
}
std::int32_t Width(const ClipRect& r) {
    return r.right - r.left;
}
std::int32_t Height(const ClipRect& r) {
    return r.bottom - r.top;
}
ClipRect Moved(const ClipRect& r, std::int32_t dx, std::int32_t dy) {
    return {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}
// Rectangles that do not overlap give the default rectangle instead of an inverted one. {0, 0, 10,
// 10} and {20, 0, 30, 10} would meet as left 20, right 10, which is replaced, so callers never see
// a negative width.
ClipRect Intersect(const ClipRect& a, const ClipRect& b) {
    ClipRect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
               std::min(a.bottom, b.bottom)};
    return IsEmpty(r) ? ClipRect{} : r;
}
OverlayRect ToOverlay(const ClipRect& r) {
    return {r.left, r.top, r.right, r.bottom};
}

bool IsChannelPairKind(std::int32_t kind) {
    return kind >= Kind::kChannelPairFirst && kind <= Kind::kChannelPairLast;
}
bool SharesPlaneSurfaces(std::int32_t kind) {
    switch (kind) {
    case Kind::kImage:
    case Kind::kProfile:
    case Kind::kRegion:
    case Kind::kScanLine:
    case Kind::kScanLineMean:
    case Kind::kRegionMask:
    case Kind::kMaskOverlay:
    case Kind::kHeight:
        return true;
    default:
        return false;
    }
}

// Long stretched time series in the kinds that stretch: only the visible part is rendered.
bool RendersVisiblePartOnly(const CDisplayFormat& format, const ClipRect& zoomed) {
    const std::int32_t stretch = format.m_formatWord & FormatWord::kStretchMask;
    const std::int32_t kind = format.GetDisplayKind();
    const std::int32_t mode = format.GetPlaneMode();
    // The product is formed in 64 bits because a long series can exceed 32 bits. Plane modes 2 and
    // 9 are the two that pair axis 0 with axis 3, the stack axis, as the axis table in
    // SetOverlayTransform shows.
    return std::int64_t{Width(zoomed)} * Height(zoomed) > kPartialRenderPixels &&
           (stretch == FormatWord::kStretchHorizontal || stretch == FormatWord::kStretchVertical) &&
           (kind == Kind::kImage || kind == Kind::kSingleChannel || kind == Kind::kScanLine ||
            kind == Kind::kScanLineMean) &&
           (mode == 2 || mode == 9);
}

// extent x offset / span in 64 bits: extents reach 67,108,864 pixels, offsets a window's width.
std::int32_t ScaleOffset(std::int32_t extent, std::int64_t offset, std::int32_t span) {
    // Multiplying before dividing keeps the precision: extent 1000, offset 50 and span 200 give
    // 250. The division truncates towards zero, so extent 100, offset -1 and span 200 give 0 and
    // not -1. The span must not be zero; callers test it or have already ruled out an empty
    // rectangle.
    return static_cast<std::int32_t>(std::int64_t{extent} * offset / span);
}

// The error reports of this painter pass their code through here, so that the probing flag of the
// outermost caller reaches every report.
ErrorCodeWord Quiet(bool probing, ErrorCodeWord code) {
    return QuietIf(probing, code);
}

} // namespace

CImagePainter::CImagePainter() = default;
CImagePainter::~CImagePainter() {
    FreeAll();
}

// ---- surfaces -------------------------------------------------------------------------------

std::unique_ptr<CDisplaySurface>* CImagePainter::SurfaceSlot(bool probing) {
    // Finds the cache slot for the current format without filling it. Kinds that show a plane
    // share one surface per plane mode, so switching between such kinds in the same mode reuses
    // the same surface object; the remaining kinds have a slot of their own.
    const std::int32_t kind = m_format.GetDisplayKind();
    const std::int32_t mode = m_format.GetPlaneMode();
    std::unique_ptr<CDisplaySurface>* slot = nullptr;
    if (SharesPlaneSurfaces(kind)) {
        if (mode < kPlaneModes)
            slot = &m_planeSurfaces[static_cast<std::size_t>(mode)];
    } else if (IsChannelPairKind(kind)) {
        slot = &m_channelPairSurface;
    } else if (kind == Kind::kPairMask) {
        slot = &m_pairMaskSurface;
    } else if (kind == Kind::kScatter) {
        slot = &m_scatterSurface;
    } else if (kind == Kind::kHistogram) {
        slot = &m_histogramSurface;
    } else if (kind == Kind::kSingleChannel && m_format.m_singleChannel >= 0) {
        // The list grows to the highest channel shown so far: asking for channel 3 with one entry
        // resizes it to four, the new ones null. A resize moves the slots, so a slot pointer must
        // not be kept across another call; the surfaces themselves stay where they are.
        const auto channel = static_cast<std::size_t>(m_format.m_singleChannel);
        try {
            if (m_singleChannelSurfaces.size() <= channel)
                m_singleChannelSurfaces.resize(channel + 1);
        } catch (const std::bad_alloc&) {
            ReportError(Quiet(probing, RenderError::kLowMemoryWindow));
            return nullptr;
        }
        slot = &m_singleChannelSurfaces[channel];
    }
    // Reached without a slot by kScatterMask and kStatistics, by a negative single channel and by
    // a plane mode of kPlaneModes or above.
    if (!slot)
        ReportError(Quiet(probing, RenderError::kInvalidOutputParameter));
    return slot;
}

CDisplaySurface* CImagePainter::GetSurface(bool probing) {
    std::unique_ptr<CDisplaySurface>* slot = SurfaceSlot(probing);
    if (!slot)
        return nullptr;
    // Surfaces are made on first use and then stay in their slot until FreeAll. When the
    // allocation fails the slot stays null, null is returned, and the next call tries again.
    if (!*slot) {
        *slot = std::unique_ptr<CDisplaySurface>(new (std::nothrow) CDisplaySurface);
        if (!*slot)
            ReportError(Quiet(probing, RenderError::kLowMemoryWindow));
    }
    return slot->get();
}

bool CImagePainter::IsCurrentSurfaceValid() {
    // Asking goes through GetSurface, so it can create the surface object as a side effect. The
    // probing flag is set because a format without a surface is an ordinary answer here.
    const CDisplaySurface* surface = GetSurface(true);
    return surface && surface->IsValid();
}

void CImagePainter::OnFormatChanged(bool changed) {
    if (!changed)
        return;
    // The format is shared by all kinds, so a change makes the cached pictures of every kind
    // stale, not just the one being shown. The surface objects stay in their slots, and
    // DrawPicture renders again when it finds one invalid. The output surface is left out because
    // Output composes it anew for each draw that uses it.
    auto invalidate = [](std::unique_ptr<CDisplaySurface>& s) {
        if (s)
            s->Invalidate();
    };
    std::for_each(m_planeSurfaces.begin(), m_planeSurfaces.end(), invalidate);
    std::for_each(m_singleChannelSurfaces.begin(), m_singleChannelSurfaces.end(), invalidate);
    for (auto* s :
         {&m_channelPairSurface, &m_pairMaskSurface, &m_scatterSurface, &m_histogramSurface})
        invalidate(*s);
}

// ---- rectangles and coordinates -------------------------------------------------------------

bool CImagePainter::GetNaturalRect(ClipRect& out, CImageContainer* container, bool probing) {
    // The three rectangle getters differ in extent type and zoom only. This one gives the
    // picture's size at zoom 1, GetZoomedRect the size that is rendered for a given zoom, and
    // GetExtentRect the unzoomed extent that zoom factors and overlay coordinates are based on. A
    // null container gives false without a report.
    return container &&
           GetRenderExtent(out, m_format, container, RenderExtentType::kZoomed, 1.0, probing);
}

bool CImagePainter::GetZoomedRect(ClipRect& out, double zoom, CImageContainer* container,
                                  bool probing) {
    return container &&
           GetRenderExtent(out, m_format, container, RenderExtentType::kRendered, zoom, probing);
}

bool CImagePainter::GetExtentRect(ClipRect& out, CImageContainer* container, bool probing) {
    return container &&
           GetRenderExtent(out, m_format, container, RenderExtentType::kUnzoomed, 1.0, probing);
}

bool CImagePainter::WindowZoom(double& zoom, ClipRect& zoomed, CImageContainer* container,
                               const ClipRect& image, bool probing) {
    ClipRect extent;
    if (!GetExtentRect(extent, container, probing))
        return false;
    // The zoom comes from the widths alone; the image's height plays no part. An extent 512 wide
    // shown in an image 1024 wide gives 2.0. An empty extent takes 1.0, which avoids a division by
    // zero.
    zoom = IsEmpty(extent) ? 1.0 : double(Width(image)) / Width(extent);
    return GetZoomedRect(zoomed, zoom, container, probing);
}

bool CImagePainter::WindowPointToIndices(std::int32_t* sample, std::int32_t* line,
                                         std::int32_t* plane, std::int32_t* stack, IntPoint point,
                                         CImageContainer* container, const ClipRect& image,
                                         bool probing) {
    double zoom = 1.0;
    ClipRect z;
    if (!WindowZoom(zoom, z, container, image, probing))
        return false;
    // The point passes through two steps: from the window to a pixel of the rendered picture,
    // undoing the stretch between the zoomed size and the image rectangle, and from there to
    // indices by the format's rules. The same zoom must be used in both, which is why WindowZoom
    // supplies it together with the rectangle.
    const RenderPoint render{StretchedToSourceIndex(Width(image), Width(z), point.x - image.left),
                             StretchedToSourceIndex(Height(image), Height(z), point.y - image.top)};
    return RenderPointToIndices(sample, line, plane, stack, &render, m_format, container, zoom,
                                probing);
}

bool CImagePainter::IndicesToWindowPoint(std::int32_t sample, std::int32_t line, std::int32_t plane,
                                         std::int32_t stack, IntPoint& point,
                                         CImageContainer* container, const ClipRect& image,
                                         bool probing) {
    double zoom = 1.0;
    ClipRect z;
    RenderPoint render;
    // WindowZoom has to come first, since it sets the zoom that IndicesToRenderPoint receives; the
    // short circuit keeps the second call from running with the initial value.
    if (!WindowZoom(zoom, z, container, image, probing) ||
        !IndicesToRenderPoint(&render, sample, line, plane, stack, m_format, container, zoom,
                              probing))
        return false;
    // DrawPicture uses this mapping to turn the clip region's indices into the window rectangle
    // that has to be updated.
    point = {SourceToStretchedIndex(Width(z), Width(image), render.x) + image.left,
             SourceToStretchedIndex(Height(z), Height(image), render.y) + image.top};
    return true;
}

bool CImagePainter::WindowPointToPosition(double* x, double* y, double* z, double* t,
                                          IntPoint point, CImageContainer* container,
                                          const ClipRect& image, bool probing) {
    double zoom = 1.0;
    ClipRect zr;
    if (!WindowZoom(zoom, zr, container, image, probing))
        return false;
    // Zero sizes are tested here because an image without width or height is not refused before
    // this point, and ScaleOffset divides by them.
    const std::int32_t w = Width(image);
    const std::int32_t h = Height(image);
    // Positions are scaled proportionally instead of going through StretchedToSourceIndex. With
    // image.left 100, a width of 200 and a rendered picture 400 wide starting at 0, window x 150
    // becomes 400 * 50 / 200 = 100. The subtraction is done in 64 bits, so far-away points do not
    // overflow it.
    const RenderPoint render{
        (w != 0 ? ScaleOffset(Width(zr), std::int64_t{point.x} - image.left, w) : image.left) +
            zr.left,
        (h != 0 ? ScaleOffset(Height(zr), std::int64_t{point.y} - image.top, h) : image.top) +
            zr.top};
    return RenderPointToPosition(x, y, z, t, &render, m_format, container, zoom, probing);
}

bool CImagePainter::PositionToWindowPoint(IntPoint& point, double x, double y, double z, double t,
                                          CImageContainer* container, const ClipRect& image,
                                          bool probing) {
    double zoom = 1.0;
    ClipRect zr;
    RenderPoint render;
    if (!WindowZoom(zoom, zr, container, image, probing) ||
        !PositionToRenderPoint(&render, x, y, z, t, m_format, container, zoom, probing))
        return false;
    const std::int32_t w = Width(zr);
    const std::int32_t h = Height(zr);
    // Inverse of the scaling in WindowPointToPosition. With the same numbers, render x 100 becomes
    // 200 * 100 / 400 = 50, plus image.left 100 gives 150. Truncation in both directions means
    // that a round trip can lose a pixel.
    point = {(w != 0 ? ScaleOffset(Width(image), std::int64_t{render.x} - zr.left, w) : render.x) +
                 image.left,
             (h != 0 ? ScaleOffset(Height(image), std::int64_t{render.y} - zr.top, h) : render.y) +
                 image.top};
    return true;
}

// ---- drawing --------------------------------------------------------------------------------

bool CImagePainter::Draw(CImageContainer* container, PainterDevice* device, bool forceRender,
                         const ClipRect& client, const ClipRect& image, bool probing) {
    // The last argument keeps the rendered picture in the cached surface, so that a later draw
    // with an unchanged format can be served from it. A null device is allowed and only brings the
    // cache up to date.
    return DrawPicture(container, device, forceRender, client, image, probing, true);
}

bool CImagePainter::DrawUnkept(CImageContainer* container, PainterDevice& device, bool forceRender,
                               const ClipRect& client, const ClipRect& image, bool probing) {
    // With kept false the picture may be rendered straight into the device's memory. That saves a
    // copy but leaves the cached surface invalid, so the next draw renders again.
    return DrawPicture(container, &device, forceRender, client, image, probing, false);
}

bool CImagePainter::ShownOverlays(CImageContainer& container, CVectorOverlayModel* (&overlays)[2]) {
    auto counts = [](CVectorOverlayModel* m) { return m && m->GetNumberElements() > 0; };
    // Entry 0 is the user's drawing and entry 1 the overlay that belongs to the display. An
    // enabled alternative takes the place of the kind's overlay, number 0 before number 1, and
    // m_overlayHidden affects the kind's overlay only. Nothing is created here.
    overlays[0] = GetDrawingOverlay(false);
    overlays[1] = nullptr;
    if (CVectorOverlayModel* alternative =
            GetAlternativeOverlay(0) ? GetAlternativeOverlay(0) : GetAlternativeOverlay(1))
        overlays[1] = alternative;
    else if (m_format.m_overlayHidden == 0)
        overlays[1] = GetOverlayModel(&container, false);
    // Models without elements are dropped after the choice has been made, so an enabled
    // alternative that is empty still keeps the kind's overlay from being drawn.
    for (auto*& o : overlays)
        o = counts(o) ? o : nullptr;
    return overlays[0] || overlays[1];
}

bool CImagePainter::RenderIntoLentPixels(CImageContainer& container, PainterDevice& device,
                                         const ClipRect& client, const ClipRect& placed,
                                         double zoom, bool& drawn, bool probing) {
    CVectorOverlayModel* overlays[2] = {};
    PixelBuffer lent;
    // The direct path is taken only when the rendered pixels are the final ones: 32 bits, no
    // stretching to fit, no mask to paint, no overlay on top and the picture wholly inside the
    // client area. LendPixels is asked last, so nothing is borrowed when another condition rules
    // the path out.
    if (device.IsPrintSurface() || device.BitsPerPixel() != 32 || m_format.GetFitFlag() != 0 ||
        m_shrunkRegionBuffer || Intersect(placed, client) != placed ||
        ShownOverlays(container, overlays) || !device.LendPixels(placed, lent))
        return false;
    // The temporary surface wraps the lent memory for this call only. The return value tells
    // whether this path was taken, while drawn tells whether rendering succeeded; the caller must
    // not fall back to the cached path after a failed render here.
    CDisplaySurface surface;
    surface.Attach(lent.bits, lent.width, lent.height, lent.stride, 4);
    surface.SetRendersOpaque(true);
    CRowBuffer* workBuffer = GetWorkBuffer();
    drawn = RenderDisplayImage(&surface, workBuffer, &container, &m_format, zoom, probing);
    if (drawn && workBuffer)
        workBuffer->m_changed = 0;
    // What a renderer did not write opaque is made so: the device shows the fourth byte.
    surface.MakeOpaque({0, 0, lent.width, lent.height});
    return true;
}

bool CImagePainter::DrawPicture(CImageContainer* container, PainterDevice* device, bool forceRender,
                                const ClipRect& client, const ClipRect& image, bool probing,
                                bool kept) {
    // The surfaces, buffers and models are used without locks, so this check guards the rule that
    // one thread does all drawing. It vanishes when NDEBUG is defined.
    assert(m_uiThread == std::this_thread::get_id() && "the painter belongs to the UI thread");
    if (!container || container->GetDimensions().channels == 0) {
        ReportError(Quiet(probing, RenderError::kInvalidOutputParameter));
        return false;
    }
    // The device is optional but has to be active when given. This is tested before any rendering,
    // so a failed device costs no work.
    if (device && !device->IsActive()) {
        ReportError(Quiet(probing, RenderError::kDeviceFailed));
        return false;
    }
    // An image collapsed to a line or a point is drawn as its top and left edges, so something
    // stays visible. For {10, 20, 10, 50} the lines run from (10, 20) to (11, 20) and from (10,
    // 20) to (10, 51). Past this block the image's width and height are both positive, which the
    // divisions further down rely on.
    if (IsEmpty(image)) {
        if (!device)
            return true;
        return device->DrawLine(image.left, image.top, image.right + 1, image.top) &&
               device->DrawLine(image.left, image.top, image.left, image.bottom + 1);
    }
    CDisplaySurface* rendered = GetSurface(probing);
    if (!rendered)
        return false;

    ClipRect natural;
    ClipRect extent;
    ClipRect zoomed;
    double zoom = 1.0;
    if (!GetNaturalRect(natural, container, probing) ||
        !WindowZoom(zoom, zoomed, container, image, probing) ||
        !GetExtentRect(extent, container, probing))
        return false;

    // Only these kinds hand a work buffer on to the rest of the draw, where its change flag forces
    // a render and its presence makes Output paint the mask. Other kinds with a buffer, such as
    // kScanLine, give it to the renderer alone.
    const std::int32_t kind = m_format.GetDisplayKind();
    CRowBuffer* workBuffer = nullptr;
    if (kind == Kind::kPairMask || kind == Kind::kScatter || kind == Kind::kRegionMask ||
        kind == Kind::kMaskOverlay) {
        workBuffer = GetWorkBuffer();
    } else if (kind == Kind::kHistogram) {
        // The histogram needs its buffer at the size of the extent before rendering, so a failure
        // here ends the draw. For the mask and scatter kinds a null buffer is passed on instead.
        workBuffer = GetWorkBuffer();
        if (!workBuffer || !workBuffer->Resize(Width(extent), Height(extent), 1, true))
            return false;
    }

    bool changed = false;
    const std::int32_t bits = device ? device->BitsPerPixel() : 0;
    bool created = false;
    if (RendersVisiblePartOnly(m_format, zoomed)) {
        const std::int32_t zw = Width(zoomed);
        const std::int32_t zh = Height(zoomed);
        const std::int32_t iw = Width(image);
        const std::int32_t ih = Height(image);
        // The client's edges are converted to pixels of the zoomed picture. The extra pixel on
        // each side makes up for the truncation in ScaleOffset. With zw 4,000,000, iw 1000,
        // image.left 0 and a client from 250 to 500, the range is 999,999 to 2,000,001; the
        // intersection then cuts off what the margin adds beyond the picture.
        ClipRect visible{ScaleOffset(zw, std::int64_t{client.left} - image.left, iw) - 1,
                         ScaleOffset(zh, std::int64_t{client.top} - image.top, ih) - 1,
                         ScaleOffset(zw, std::int64_t{client.right} - image.left, iw) + 1,
                         ScaleOffset(zh, std::int64_t{client.bottom} - image.top, ih) + 1};
        visible = Intersect(visible, zoomed);
        // Nothing of the picture lies in the client area. The draw ends with false but without an
        // error report.
        if (IsEmpty(visible))
            return false;
        // The surface gets the origin and size of the visible part together with the full size, so
        // that later stretching can place the part correctly within the whole picture.
        created = rendered->Create(bits, visible.left, visible.top, Width(visible), Height(visible),
                                   zw, zh, &changed);
    } else {
        created = rendered->Create(bits, 0, 0, Width(zoomed), Height(zoomed), Width(zoomed),
                                   Height(zoomed), &changed);
    }
    if (!created)
        return false;
    // A clip region restricts rendering to the part that is new. Once the surface itself has
    // changed, the part outside the region can no longer be relied on, so the region is dropped
    // and everything is rendered. This must happen before IsClipRegionValid is read below.
    if (changed)
        m_format.ClearClipRegion();
    if (!rendered->GetBits()) {
        ReportError(Quiet(probing, RenderError::kInvalidOutputParameter));
        return false;
    }
    // True when the surface has exactly the natural size, so that it can go to the device without
    // stretching. Both direct routes, the lent pixels and the plain copy in Output, depend on it.
    const bool whole =
        rendered->GetWidth() == Width(natural) && rendered->GetHeight() == Height(natural);

    const bool clipped = m_format.IsClipRegionValid();
    const bool workChanged = workBuffer && workBuffer->IsChanged();
    // A valid surface is reused unless there is a clip region to add, the caller insists, or the
    // work buffer has been edited since the last render.
    const bool renders = !rendered->IsValid() || clipped || forceRender || workChanged;
    if (renders && !kept && !clipped && whole && device) {
        bool drawn = false;
        if (RenderIntoLentPixels(*container, *device, client, Moved(natural, image.left, image.top),
                                 zoom, drawn, probing)) {
            // The device holds the new picture; the cached one is of the state before.
            rendered->Invalidate();
            return drawn;
        }
    }
    if (renders) {
        // The change flag is cleared only after a successful render, so edits to the work buffer
        // still count as pending when rendering fails.
        if (!RenderDisplayImage(rendered, GetWorkBuffer(), container, &m_format, zoom, probing))
            return false;
        if (workBuffer)
            workBuffer->m_changed = 0;
    }

    ClipRect updated;
    // The region's first indices and exclusive end indices are mapped to window points to find out
    // which pixels changed. Only that rectangle is then sent to the device.
    if (clipped) {
        const auto& c = m_format.GetClipColumns();
        const auto& l = m_format.GetClipLines();
        const auto& p = m_format.GetClipPlanes();
        const auto& t = m_format.GetClipTimes();
        IntPoint p1;
        IntPoint p2;
        if (!IndicesToWindowPoint(c.first, l.first, p.first, t.first, p1, container, image,
                                  probing) ||
            !IndicesToWindowPoint(c.end, l.end, p.end, t.end, p2, container, image, probing))
            return false;
        // On a reversed axis the end maps to the smaller coordinate, and the inclusive side
        // changes with it. Points 40 and 90 give left 40 and right 90; points 90 and 40 cover
        // pixels 41 to 90 and so give left 41 and right 91.
        updated.left = p1.x <= p2.x ? p1.x : p2.x + 1;
        updated.right = p1.x <= p2.x ? p2.x : p1.x + 1;
        updated.top = p1.y <= p2.y ? p1.y : p2.y + 1;
        updated.bottom = p1.y <= p2.y ? p2.y : p1.y + 1;
    } else if (!IsChannelPairKind(kind)) {
        // Only a full render makes the surface valid; after a clipped one its state stays as it
        // was. Channel pair kinds are not marked valid here either, so an invalid surface of
        // theirs is rendered again on the next draw.
        rendered->Validate();
    }
    if (!device)
        return true;
    return Output(*container, *device, *rendered, workBuffer, client, image,
                  clipped ? &updated : nullptr, natural, extent, whole, probing);
}

bool CImagePainter::Output(CImageContainer& container, PainterDevice& device,
                           CDisplaySurface& rendered, CRowBuffer* workBuffer,
                           const ClipRect& client, const ClipRect& image, const ClipRect* updated,
                           const ClipRect& natural, const ClipRect& extent, bool whole,
                           bool probing) {
    // The output surface is kept between draws, so its object is allocated once. A failed
    // allocation is caught further down, where a null surface is reported as low memory.
    if (!m_output)
        m_output = std::unique_ptr<CDisplaySurface>(new (std::nothrow) CDisplaySurface);
    // Composing straight in the device's memory saves copying the whole client area once more:
    // the memory of a whole 32-bit image, or the client's part of a raster device that lends it
    // (a window's backing store, painted whole). A mask overlay keeps its own fourth byte and
    // goes through the output surface.
    PixelBuffer pixels;
    // First choice: the device exposes its pixels and the client area lies entirely within them.
    // The bounds are checked because the pointer computed next is used for the full client
    // rectangle.
    bool inPlace = !device.IsPrintSurface() && device.GetPixels(pixels) &&
                   pixels.bytesPerPixel == 4 && client.left >= 0 && client.top >= 0 &&
                   client.right <= pixels.width && client.bottom <= pixels.height;
    // Address of the client's top left pixel. With client.left 10, client.top 2 and a stride of
    // 400 it is 2 * 400 + 10 * 4 = 840 bytes in.
    std::uint8_t* clientPixels = inPlace ? pixels.bits + std::int64_t{client.top} * pixels.stride +
                                               std::int64_t{client.left} * 4
                                         : nullptr;
    if (!inPlace && !device.IsPrintSurface() && !workBuffer && !IsEmpty(client) &&
        device.LendPixels(client, pixels)) {
        // Lent pixels already begin at the client's corner, so no offset is added, unlike above.
        inPlace = true;
        clientPixels = pixels.bits;
    }
    if (m_output && inPlace) {
        m_output->Attach(clientPixels, Width(client), Height(client), pixels.stride, 4);
    } else if (!m_output || !m_output->Create(device.BitsPerPixel(), 0, 0, Width(client),
                                              Height(client), Width(client), Height(client))) {
        ReportError(Quiet(probing, RenderError::kLowMemoryWindow));
        return false;
    }
    CDisplaySurface& output = *m_output;
    // The painter's own output surface is made opaque once; copies from an opaque picture keep
    // it so.
    if (!inPlace)
        output.MakeOpaque({0, 0, output.GetWidth(), output.GetHeight()});
    // An attached surface only lends the device's memory for this draw.
    struct Detach {
        CDisplaySurface& surface;
        bool attached;
        // The function has many exits below this point. Freeing in a destructor covers them all,
        // so m_output never keeps a pointer into the device's memory after the draw.
        ~Detach() {
            if (attached)
                surface.Free();
        }
    } detach{output, inPlace};

    // Only overlays with elements are drawn; the drawing overlay goes first.
    CVectorOverlayModel* overlays[2] = {};
    const bool anyOverlay = ShownOverlays(container, overlays);

    const bool fit = m_format.GetFitFlag() != 0;
    const bool print = device.IsPrintSurface();
    ClipRect target = client;
    // The target is the part of the client that gets redrawn: the updated rectangle after a
    // clipped render, otherwise the device's clip box when it has one. Printing covers the whole
    // client.
    if (updated) {
        target = Intersect(client, fit ? Moved(*updated, client.left, client.top) : *updated);
    } else if (!print) {
        ClipRect box;
        if (device.GetClipBox(box))
            target = Intersect(box, client);
    }
    ClipRect placed = image;
    // Without fitting, the picture keeps its natural size and is only moved to the image's corner;
    // the size of the image rectangle then has no effect on where the pixels go.
    if (!fit)
        placed = Moved(natural, image.left, image.top);
    target = Intersect(target, placed);
    // Output has its origin at the client's corner, while shown is measured from the image's
    // corner. For a client {100, 50, 500, 350}, an image at (120, 60) and a natural size of 300 x
    // 200, placed is {120, 60, 420, 260}, destination {20, 10, 320, 210} and shown, with
    // everything visible, {0, 0, 300, 200}.
    const ClipRect destination = Moved(placed, -client.left, -client.top);
    const ClipRect shown = Moved(target, -image.left, -image.top);

    auto fail = [&] {
        ReportError(Quiet(probing, RenderError::kDeviceFailed));
        return false;
    };

    // The last two arguments of the copy are the position in the rendered picture: a target
    // starting at 130 in an image starting at 120 reads from column 10.
    if (!fit && !anyOverlay && !m_shrunkRegionBuffer && whole) {
        // The rendered picture is the whole image at its size: copied straight.
        if (!device.Copy(rendered, target, target.left - image.left, target.top - image.top))
            return fail();
        return true;
    }

    // The general route scales the rendered picture into the output surface. Mask and overlays
    // follow in that order, so overlays lie on top of the mask.
    if (!output.StretchFrom(destination, shown, rendered, probing))
        return false;
    if (workBuffer) {
        // The mask's pixels carry their own fourth byte.
        output.ForgetOpaquePixels();
        if (!PaintMaskOverlayShrunk(output, destination, workBuffer, GetRegionWorkBuffer(),
                                    m_format, container, probing))
            return false;
    }

    if (!print) {
        // On a screen device the overlays are drawn into the output surface before the copy, so
        // the finished picture arrives in one step. The painter is limited to the target, moved to
        // output coordinates.
        if (anyOverlay) {
            std::unique_ptr<OverlayPainter> painter =
                device.SurfaceOverlayPainter(output, Moved(target, -client.left, -client.top));
            if (!painter ||
                !DrawOverlays(container, *painter, overlays, destination, extent, false))
                return false;
        }
        // When composing in place the pixels are already in the device's memory and no copy is
        // needed.
        if (!inPlace &&
            !device.Copy(output, target, target.left - client.left, target.top - client.top))
            return fail();
        return true;
    }

    // When printing, the picture goes out first, because the overlays are then drawn by the device
    // over it instead of being turned into pixels at the surface's resolution.
    if (!device.Copy(output, target, target.left - client.left, target.top - client.top))
        return fail();
    if (!anyOverlay)
        return true;
    // Overlays go onto the device itself, cut to the image.
    const ClipRect onDevice = Moved(destination, client.left, client.top);
    if (!device.SetClip(&onDevice)) {
        device.SetClip(nullptr);
        return false;
    }
    OverlayPainter* painter = device.DeviceOverlayPainter();
    const bool drawn =
        painter && DrawOverlays(container, *painter, overlays, onDevice, extent, true);
    // The clip is removed before returning, whether or not drawing succeeded, so that it does not
    // affect what is drawn on the device next.
    device.SetClip(nullptr);
    return drawn;
}

bool CImagePainter::DrawOverlays(CImageContainer& container, OverlayPainter& painter,
                                 CVectorOverlayModel* const* overlays, const ClipRect& destination,
                                 const ClipRect& extent, bool printFont) {
    // Printed labels use a face that every print surface has.
    static constexpr const char* kPrintFontFace = "ARIAL";
    // The order of the array is the order of painting, so entry 1 covers entry 0. Null entries are
    // skipped.
    for (int i = 0; i < 2; ++i) {
        CVectorOverlayModel* model = overlays[i];
        if (!model)
            continue;
        if (printFont)
            model->SetLabelFontName(kPrintFontFace, true);
        // The transform has to be set before each draw, since the same model may last have been
        // used with another window size or plane mode. The font name is set again before the
        // result is looked at, so a failed draw passes through that call too.
        const bool drawn =
            SetOverlayTransform(&container, model, destination, extent) && model->Draw(painter);
        if (printFont)
            model->SetLabelFontName("", true);
        if (!drawn)
            return false;
    }
    return true;
}

// ---- thumbnails -----------------------------------------------------------------------------

bool CImagePainter::FitSize(CImageContainer* container, std::int32_t maxWidth,
                            std::int32_t maxHeight, std::int32_t& width, std::int32_t& height,
                            std::int32_t& bytesPerPixel) {
    ClipRect e;
    if (!GetExtentRect(e, container, true))
        return false;
    const std::int64_t ew = Width(e);
    const std::int64_t eh = Height(e);
    // Compares the aspect ratios by cross multiplication, in 64 bits and without fractions. An
    // extent of 1000 x 500 in a 200 x 200 box gives 200,000 against 100,000, so the width is 200
    // and the height 500 * 200 / 1000 = 100. With 500 x 1000 the height is the limit and the
    // result is 100 x 200.
    if (ew * maxHeight < eh * maxWidth) {
        width = ew <= 0 ? 1 : std::max<std::int32_t>(1, std::int32_t(ew * maxHeight / eh));
        height = ew <= 0 ? 1 : maxHeight;
    } else {
        // Empty extents become 1 x 1. The lower bound of 1 also catches very flat pictures: 10000
        // x 10 in a box of 100 would otherwise get a height of 0.
        width = eh <= 0 ? 1 : maxWidth;
        height = eh <= 0 ? 1 : std::max<std::int32_t>(1, std::int32_t(eh * maxWidth / ew));
    }
    bytesPerPixel = 3;
    return true;
}

namespace {

// Stores the low 16 bits byte by byte and ignores the rest, which PutLe32 makes use of. The result
// does not depend on the host's byte order or on alignment: 0x12345678 written by PutLe32 becomes
// 78 56 34 12.
void PutLe16(std::uint8_t* p, std::uint32_t v) {
    p[0] = std::uint8_t(v);
    p[1] = std::uint8_t(v >> 8);
}
void PutLe32(std::uint8_t* p, std::uint32_t v) {
    PutLe16(p, v);
    PutLe16(p + 2, v >> 16);
}

} // namespace

// Layout of the block (little-endian):
//   offset size  meaning
//   0      2     "BM"
//   2      4     file size
//   6      4     two reserved words, 0
//   10     4     offset of the pixels, 58
//   14     40    info header: size 40, width, height, planes 1, 24 bits, no compression, 0...
//   54     4     zero
//   58     ...   rows of 3-byte pixels (blue, green, red), each padded to 4 bytes
std::vector<std::uint8_t> CImagePainter::RenderToBitmapFile(CImageContainer* container,
                                                            std::int32_t maxWidth,
                                                            std::int32_t maxHeight, bool bottomUp) {
    std::int32_t w = 0;
    std::int32_t h = 0;
    std::int32_t bytesPerPixel = 0;
    ClipRect extent;
    ClipRect zoomed;
    // Failures along the way give an empty vector and are kept quiet through the probing flag, so
    // the caller only has to test for emptiness.
    if (!container || container->GetDimensions().channels == 0 ||
        !FitSize(container, maxWidth, maxHeight, w, h, bytesPerPixel) ||
        !GetExtentRect(extent, container, true))
        return {};
    // The zoom follows from maxWidth and not from the fitted width w. For an extent of 500 x 1000
    // in a 200 x 200 box the zoom is 0.4 while w is 100; the stretch copy below brings the
    // rendered picture to w x h.
    const double zoom = IsEmpty(extent) ? 1.0 : double(maxWidth) / Width(extent);
    if (!GetZoomedRect(zoomed, zoom, container, true))
        return {};

    // Rounds three bytes per pixel up to a multiple of four: a width of 101 needs 303 bytes and
    // gets 304, a width of 100 keeps 300.
    const std::int64_t stride = (std::int64_t{3} * w + 3) & ~std::int64_t{3};
    const std::int64_t size = stride * h + kBitmapPixelOffset;
    // The file size field of the header has 32 bits, so a larger picture is refused before any
    // memory is requested.
    if (size > std::int64_t{UINT32_MAX})
        return {};
    std::vector<std::uint8_t> file;
    try {
        // Filling with zeros also supplies the header fields that are not written below, the four
        // bytes before the pixels and the padding at the end of the rows.
        file.assign(static_cast<std::size_t>(size), 0);
    } catch (const std::bad_alloc&) {
        return {};
    }
    std::uint8_t* p = file.data();
    p[0] = 'B';
    p[1] = 'M';
    PutLe32(p + 2, std::uint32_t(size));
    PutLe32(p + 10, kBitmapPixelOffset);
    PutLe32(p + 14, 40);
    PutLe32(p + 18, std::uint32_t(w));
    PutLe32(p + 22, std::uint32_t(h));
    PutLe16(p + 26, 1);
    PutLe16(p + 28, 24);

    // Rendering goes into the painter's cached surface for the current kind and gives it the
    // thumbnail's size. RenderDocumentThumbnail therefore works on a painter of its own.
    CDisplaySurface* surface = GetSurface(true);
    if (!surface ||
        !surface->Create(24, 0, 0, Width(zoomed), Height(zoomed), Width(zoomed), Height(zoomed)) ||
        !RenderDisplayImage(surface, GetWorkBuffer(), container, &m_format, zoom, true))
        return {};

    // The copy shrinks or enlarges the surface straight into the pixel area of the file,
    // converting to three bytes per pixel where the surface has another layout. The surface must
    // stay unchanged until the copy is done, as the arguments only point to its pixels.
    StretchCopyArguments a;
    a.stretchedWidth = w;
    a.stretchedHeight = h;
    a.destination = {file.data() + kBitmapPixelOffset, w, h, std::int32_t(stride), 3};
    a.imageWidth = surface->GetFullWidth();
    a.imageHeight = surface->GetFullHeight();
    a.sourceLeft = surface->GetOriginX();
    a.sourceTop = surface->GetOriginY();
    a.source = {surface->GetBits(), surface->GetWidth(), surface->GetHeight(), surface->GetStride(),
                surface->GetBytesPerPixel()};
    a.clipRight = w;
    a.clipBottom = h;
    if (!StretchCopyPixels(a, true))
        return {};
    if (bottomUp) {
        // The rendered rows run top down; a bottom-up bitmap stores the last one first.
        std::uint8_t* rows = file.data() + kBitmapPixelOffset;
        // Swaps rows from the outside in. With five rows, 0 and 4 and then 1 and 3 change places
        // while row 2 stays; a single row needs no swap.
        for (std::int64_t i = 0, j = h - 1; i < j; ++i, --j)
            std::swap_ranges(rows + i * stride, rows + (i + 1) * stride, rows + j * stride);
    }
    return file;
}

// ---- work buffers ---------------------------------------------------------------------------

std::unique_ptr<CRowBuffer>* CImagePainter::WorkBufferSlot(std::int32_t kind) {
    // Some kinds share a buffer on purpose of this mapping: kRegion with kHeight, and kRegionMask
    // with kMaskOverlay, so what one of them writes is seen by the other. Kinds that are not
    // listed have no work buffer.
    switch (kind) {
    case Kind::kPairMask:
        return &m_pairMaskBuffer;
    case Kind::kScatter:
        return &m_scatterBuffer;
    case Kind::kScatterMask:
        return &m_scatterMaskBuffer;
    case Kind::kHistogram:
        return &m_histogramBuffer;
    case Kind::kScanLine:
        return &m_scanLineBuffer;
    case Kind::kStatistics:
        return &m_statisticsBuffer;
    case Kind::kRegion:
    case Kind::kHeight:
        return &m_regionBuffer;
    case Kind::kRegionMask:
    case Kind::kMaskOverlay:
        return &m_maskBuffer;
    default:
        return nullptr;
    }
}

CRowBuffer* CImagePainter::GetWorkBufferForKind(std::int32_t kind) {
    // Null means either that the kind has no buffer or that memory ran out; callers cannot tell
    // the two apart. A new buffer has not been sized here, so its data may still be null.
    std::unique_ptr<CRowBuffer>* slot = WorkBufferSlot(kind);
    if (!slot)
        return nullptr;
    if (!*slot)
        *slot = std::unique_ptr<CRowBuffer>(new (std::nothrow) CRowBuffer);
    return slot->get();
}

CRowBuffer* CImagePainter::GetWorkBuffer() {
    return GetWorkBufferForKind(m_format.GetDisplayKind());
}

CRowBuffer* CImagePainter::GetRegionWorkBuffer() {
    const std::int32_t kind = m_format.GetDisplayKind();
    if (kind != Kind::kRegionMask && kind != Kind::kMaskOverlay)
        return nullptr;
    // Once made, this buffer stays until FreeAll, even when the kind changes. Its existence turns
    // off the direct routes in RenderIntoLentPixels and Output, so later draws are composed in the
    // output surface.
    if (!m_shrunkRegionBuffer)
        m_shrunkRegionBuffer = std::unique_ptr<CRowBuffer>(new (std::nothrow) CRowBuffer);
    return m_shrunkRegionBuffer.get();
}

bool CImagePainter::IsWorkBufferChanged() {
    const CRowBuffer* buffer = GetWorkBuffer();
    return buffer && buffer->IsChanged();
}

bool CImagePainter::ClearWorkBuffer() {
    const std::int32_t kind = m_format.GetDisplayKind();
    // The scatter diagram's mask is what the user edits while the diagram is shown.
    CRowBuffer* buffer = GetWorkBufferForKind(kind == Kind::kScatter ? Kind::kScatterMask : kind);
    if (!buffer)
        return false;
    // A buffer that holds no data yet is not an error: it is flagged as changed and counts as
    // cleared. The factors are widened one by one so that the byte count is not computed in 32
    // bits.
    if (std::uint8_t* data = buffer->GetData())
        std::memset(data, 0,
                    std::size_t(buffer->m_width) * std::size_t(buffer->m_height) *
                        std::size_t(buffer->m_elementSize));
    // For a mask kind this flag makes the next DrawPicture render again although the surface is
    // still valid.
    buffer->m_changed = 1;
    return true;
}

// ---- overlays -------------------------------------------------------------------------------

CImagePainter::ModelSlot* CImagePainter::DrawingOverlaySlot() {
    // Drawings are kept per plane mode and shared by the image and the two mask kinds, so a line
    // added over the image also shows over the mask in the same mode. Scatter, histogram, single
    // channel and scan line displays have no drawing overlay.
    const std::int32_t kind = m_format.GetDisplayKind();
    const std::int32_t mode = m_format.GetPlaneMode();
    if ((kind == Kind::kImage || kind == Kind::kRegionMask || kind == Kind::kMaskOverlay) &&
        mode < kPlaneModes)
        return &m_planeDrawings[static_cast<std::size_t>(mode)];
    if (IsChannelPairKind(kind))
        return &m_channelPairDrawing;
    if (kind == Kind::kProfile)
        return &m_profileDrawing;
    return nullptr;
}

CImagePainter::ModelSlot* CImagePainter::OwnModelSlot() {
    switch (m_format.GetDisplayKind()) {
    case Kind::kHistogram:
        return &m_histogramModel;
    case Kind::kScatter:
    case Kind::kScatterMask:
        return &m_scatterModel;
    case Kind::kScanLine:
    case Kind::kScanLineMean:
        return &m_scanLineModel;
    case Kind::kHeight:
        return &m_heightModel;
    default:
        return nullptr;
    }
}

CVectorOverlayModel* CImagePainter::GetOverlayModel(CImageContainer* container, bool create) {
    // Models come from two places. Diagram kinds own theirs, made here on request; for the other
    // kinds the container's overlay is looked up and the create flag has no effect. Without a
    // container or an overlay provider the second route gives null.
    if (ModelSlot* own = OwnModelSlot()) {
        if (!*own && create) {
            auto model = ModelSlot::adopt(new (std::nothrow) CVectorOverlayModel);
            if (!model)
                return nullptr;
            model->SetColor(kOwnModelColor, false);
            model->SetLineWidth(kDefaultLineWidth, false);
            *own = std::move(model);
        }
        return own->get();
    }
    if (!container || !m_containerOverlays)
        return nullptr;
    // Kinds without a case of their own, such as the channel pairs and the single channel, use the
    // image's overlay.
    ContainerOverlay which = ContainerOverlay::kImage;
    switch (m_format.GetDisplayKind()) {
    case Kind::kProfile:
        which = ContainerOverlay::kProfile;
        break;
    case Kind::kRegion:
        which = ContainerOverlay::kRegion;
        break;
    case Kind::kMaskOverlay:
        which = ContainerOverlay::kMask;
        break;
    default:
        break;
    }
    // The container keeps its models alive; the painter only borrows them for the call.
    return m_containerOverlays->GetContainerOverlay(*container, which).get();
}

CVectorOverlayModel* CImagePainter::GetDrawingOverlay(bool create) {
    ModelSlot* slot = DrawingOverlaySlot();
    if (!slot)
        return nullptr;
    // Without the create flag a null result simply means that nothing has been drawn yet, which is
    // how drawing and clearing ask for it.
    if (!*slot && create)
        *slot = ModelSlot::adopt(new (std::nothrow) CVectorOverlayModel);
    return slot->get();
}

void CImagePainter::ClearDrawingOverlay() {
    if (CVectorOverlayModel* model = GetDrawingOverlay(false))
        model->RemoveAll();
}

CVectorOverlayModel* CImagePainter::CurrentModel(CImageContainer* container) {
    // Prefers alternatives in the same order as ShownOverlays, passing over those that are enabled
    // but not set. Unlike there, m_overlayHidden is not considered, so a hidden overlay can still
    // be the current model.
    for (std::size_t i = 0; i < m_alternatives.size(); ++i)
        if (m_alternativeEnabled[i] && m_alternatives[i])
            return m_alternatives[i].get();
    return GetOverlayModel(container, false);
}

void CImagePainter::SetAlternativeOverlay(std::int32_t which, CVectorOverlayModel* model) {
    if (which < 0 || which > 1)
        return;
    // Setting a model does not show it; EnableAlternativeOverlay does that separately, and the
    // flag survives a change of model. Passing null empties the entry. Other values of which are
    // ignored.
    m_alternatives[static_cast<std::size_t>(which)] = ModelSlot(model);
    // Region lists shown in place of the kind's overlay label their elements in this size.
    constexpr std::int32_t kAlternativeLabelFontSize = 16;
    if (model)
        model->SetLabelFontSize(kAlternativeLabelFontSize, true);
}

void CImagePainter::EnableAlternativeOverlay(std::int32_t which, bool enable) {
    if (which >= 0 && which <= 1)
        m_alternativeEnabled[static_cast<std::size_t>(which)] = enable;
}

CVectorOverlayModel* CImagePainter::GetAlternativeOverlay(std::int32_t which) {
    if (which < 0 || which > 1 || !m_alternativeEnabled[static_cast<std::size_t>(which)])
        return nullptr;
    return m_alternatives[static_cast<std::size_t>(which)].get();
}

std::int32_t CImagePainter::GetOverlayLineWidth(CImageContainer* container) {
    // Reads the kind's own overlay even while an alternative is shown in its place, and never
    // creates one just to ask for its width.
    CVectorOverlayModel* model = GetOverlayModel(container, false);
    return model ? model->GetLineWidth() : kDefaultLineWidth;
}

std::int32_t CImagePainter::GetIndexOfCurrentElement(CImageContainer* container) {
    CVectorOverlayModel* model = GetOverlayModel(container, false);
    return model ? model->GetIndexOfCurrentElement() : -1;
}

bool CImagePainter::SetOverlayTransform(CImageContainer* container, CVectorOverlayModel* model,
                                        const ClipRect& destination, const ClipRect& extent) {
    if (!container || !model)
        return false;
    const OverlayRect window = ToOverlay(destination);
    // With window coordinates the same rectangle serves as source and target, so element
    // coordinates are used as window pixels, unscaled.
    if (m_windowCoordinateOverlays)
        return model->SetViewTransform(window, window, 1.0, 1.0);
    OverlayRect r = ToOverlay(extent);
    double horizontal = 1.0;
    double vertical = 1.0;
    const std::int32_t mode = m_format.GetPlaneMode();
    // Only the axis-parallel modes have the axes for reversal and aspect; kVerticalAxis has twelve
    // entries, so kCutPlane must not exceed 12. From kCutPlane on the extent is used as it is,
    // with both factors 1.
    if (mode < FormatWord::kCutPlane) {
        const ImageDimensions d = container->GetDimensions();
        // Per axis x, y, z, t: its count, its reversal flag and its aspect factor.
        const std::int32_t counts[4] = {std::int32_t(d.samples), std::int32_t(d.lines),
                                        std::int32_t(d.planes), std::int32_t(d.stacks)};
        const bool reversed[4] = {m_format.m_reverseX != 0, m_format.m_reverseY != 0,
                                  m_format.m_reverseZ != 0, m_format.m_reverseT != 0};
        const double aspect[4] = {m_format.m_aspectX, m_format.m_aspectY, m_format.m_aspectZ,
                                  m_format.m_aspectT};
        // The vertical axis of each plane mode (the horizontal one is mode / 3).
        static constexpr std::int32_t kVerticalAxis[12] = {1, 2, 3, 0, 2, 3, 0, 1, 3, 0, 1, 2};
        // Mode 0 gives axes 0 and 1, mode 2 gives 0 and 3, mode 4 gives 1 and 2, mode 9 gives 3
        // and 0. Time as the horizontal axis takes a factor of 1, whereas as the vertical axis it
        // takes its aspect value.
        const std::int32_t h = mode / 3;
        const std::int32_t v = kVerticalAxis[mode];
        horizontal = h == 3 ? 1.0 : aspect[h];
        vertical = aspect[v];
        // Mirrors the source rectangle instead of the elements: with 512 samples, an extent from 0
        // to 512 becomes 512 to 0.
        if (reversed[h]) {
            r.left = counts[h] - r.left;
            r.right = counts[h] - r.right;
        }
        // The condition is the opposite of the horizontal one: the vertical axis is mirrored when
        // it is not reversed. With 400 lines, top 0 and bottom 400 then become 400 and 0.
        if (!reversed[v]) {
            r.top = counts[v] - r.top;
            r.bottom = counts[v] - r.bottom;
        }
    }
    return model->SetViewTransform(r, window, horizontal, vertical);
}

CVectorOverlayModel* CImagePainter::DrawingOverlayAt(CImageContainer* container,
                                                     const ClipRect* destination) {
    // Common first step of the three methods that add elements. It creates the drawing overlay
    // when needed and sets its transform, so that the model knows the current view before an
    // element arrives. Without a destination the natural rectangle is used. On failure a newly
    // made model stays in its slot, empty.
    CVectorOverlayModel* model = GetDrawingOverlay(true);
    ClipRect natural;
    ClipRect extent;
    if (!model || !GetNaturalRect(natural, container, true) ||
        !GetExtentRect(extent, container, true) ||
        !SetOverlayTransform(container, model, destination ? *destination : natural, extent))
        return nullptr;
    return model;
}

bool CImagePainter::AddOverlayLine(CImageContainer* container, double x0, double y0, double x1,
                                   double y1, std::int32_t width, OverlayColor color,
                                   const ClipRect* destination) {
    CVectorOverlayModel* model = DrawingOverlayAt(container, destination);
    if (!model)
        return false;
    // Width and colour are set on the model before the element is added, as AddElement takes
    // neither.
    model->SetLineWidth(width, false);
    model->SetColor(color, false);
    const OverlayPoint points[2] = {{x0, y0}, {x1, y1}};
    return model->AddElement(OverlayMode::kLine, 2, points);
}

bool CImagePainter::AddOverlayText(CImageContainer* container, OverlayPoint position,
                                   std::int32_t height, const char* text, OverlayColor color,
                                   const ClipRect* destination) {
    CVectorOverlayModel* model = DrawingOverlayAt(container, destination);
    if (!model)
        return false;
    model->SetColor(color, false);
    return model->AddText(position, height, text);
}

bool CImagePainter::AddOverlayElement(CImageContainer* container, std::int32_t type,
                                      std::int32_t count, const OverlayPoint* points,
                                      std::int32_t width, OverlayColor color) {
    // Has no destination parameter, so the transform is based on the natural rectangle.
    CVectorOverlayModel* model = DrawingOverlayAt(container, nullptr);
    if (!model)
        return false;
    model->SetLineWidth(width, false);
    model->SetColor(color, false);
    return model->AddElement(type, count, points);
}

// ---- copies and release ---------------------------------------------------------------------

std::vector<CImagePainter::ModelSlot*> CImagePainter::OwnedModelSlots() {
    // The order of this list matters: CopyFrom pairs the slots of two painters by index. The
    // alternatives are left out since they are handed in from outside; a new model slot owned by
    // the painter has to be added here to be copied and released.
    std::vector<ModelSlot*> slots;
    for (ModelSlot& s : m_planeDrawings)
        slots.push_back(&s);
    for (ModelSlot* s : {&m_channelPairDrawing, &m_profileDrawing, &m_histogramModel,
                         &m_scatterModel, &m_scanLineModel, &m_heightModel})
        slots.push_back(s);
    return slots;
}

std::vector<const CImagePainter::ModelSlot*> CImagePainter::OwnedModelSlots() const {
    // The cast lets both overloads share one list. It changes nothing in the painter, as the slots
    // are only collected and handed out as pointers to const.
    auto slots = const_cast<CImagePainter*>(this)->OwnedModelSlots();
    return {slots.begin(), slots.end()};
}

bool CImagePainter::CopyModel(CVectorOverlayModel& model,
                              platform::ComPtr<CVectorOverlayModel>& copy) const {
    std::int64_t size = 0;
    // A size of -1 is tested before the block, because it means success with nothing to copy and
    // leaves the copy null. A null block with another size is a failure.
    std::unique_ptr<std::byte[]> block = model.SaveToMemory(size);
    if (size == -1)
        return true; // nothing to copy
    if (!block)
        return false;
    copy = ModelSlot::adopt(new (std::nothrow) CVectorOverlayModel);
    return copy && copy->LoadFromMemory(std::span(block.get(), std::size_t(size)), 1.0, 1.0);
}

bool CImagePainter::CopyFrom(const CImagePainter& source) {
    // Every model is copied before any slot changes, so a failure leaves this painter whole.
    const std::vector<const ModelSlot*> from = source.OwnedModelSlots();
    // The new models are held here until no step can fail any more. Slots that are empty in the
    // source stay null, so the matching slots of this painter are emptied as well.
    std::vector<ModelSlot> copies(from.size());
    for (std::size_t i = 0; i < from.size(); ++i) {
        if (*from[i] && !CopyModel(**from[i], copies[i]))
            return false;
    }
    // The format is copied after the models and before the slots, being the last step that can
    // fail.
    if (!m_format.CopyFrom(&source.m_format))
        return false;
    const std::vector<ModelSlot*> to = OwnedModelSlots();
    for (std::size_t i = 0; i < to.size(); ++i)
        *to[i] = std::move(copies[i]);
    // Surfaces, work buffers and alternative overlays are not taken over; a fresh copy creates its
    // surfaces and buffers when it first renders.
    m_windowCoordinateOverlays = source.m_windowCoordinateOverlays;
    return true;
}

void CImagePainter::FreeAll() {
    // Releases the caches and models but leaves the format and the enabled flags of the
    // alternatives alone. The painter can be used again afterwards, since surfaces, buffers and
    // owned models are created on demand; alternatives have to be set anew.
    m_output.reset();
    for (auto& s : m_planeSurfaces)
        s.reset();
    m_singleChannelSurfaces.clear();
    for (auto* s :
         {&m_channelPairSurface, &m_pairMaskSurface, &m_scatterSurface, &m_histogramSurface})
        s->reset();
    for (ModelSlot* s : OwnedModelSlots())
        s->reset();
    for (ModelSlot& s : m_alternatives)
        s.reset();
    for (auto* b : {&m_pairMaskBuffer, &m_scatterBuffer, &m_scatterMaskBuffer, &m_histogramBuffer,
                    &m_scanLineBuffer, &m_statisticsBuffer, &m_regionBuffer, &m_maskBuffer,
                    &m_shrunkRegionBuffer})
        b->reset();
}

} // namespace ostra
