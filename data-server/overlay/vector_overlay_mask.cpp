// The overlay model's region masks: the combined one-bit mask of its regions, cached for
// repeated rectangle requests, and the fill tool's edit of an 8-bit mask image.
#include <data-server/overlay/vector_overlay_model.h>

#include <data-server/overlay/outline_raster.h>
#include <data-server/overlay/overlay_transform.h>

#include <algorithm>
#include <new>

namespace ostra {
namespace {

// ORs a mask of rectangle `part` into the mask of rectangle `whole`, which holds it.
void orInto(std::vector<std::uint8_t>& whole, const OverlayRect& w,
            const std::vector<std::uint8_t>& part, const OverlayRect& p) {
    const std::size_t wRow = OverlayMaskRowBytes(std::int64_t{w.right} - w.left);
    const std::size_t pRow = OverlayMaskRowBytes(std::int64_t{p.right} - p.left);
    const std::int64_t dx = std::int64_t{p.left} - w.left;
    const std::int64_t width = std::int64_t{p.right} - p.left;
    for (std::int64_t y = 0; y < std::int64_t{p.bottom} - p.top; ++y) {
        const std::uint8_t* src = &part[std::size_t(y) * pRow];
        std::uint8_t* dst = &whole[std::size_t(y + p.top - w.top) * wRow];
        // Bits are stored lowest first: pixel k is bit k & 7 of byte k >> 3. With the part 3
        // pixels to the right of the whole, its pixel 10 (byte 1, bit 2) becomes pixel 13 (byte 1,
        // bit 5).
        for (std::int64_t k = 0; k < width; ++k) {
            if (!(src[k >> 3] & (1u << (k & 7))))
                continue;
            const std::int64_t j = k + dx;
            dst[j >> 3] |= std::uint8_t(1u << (j & 7));
        }
    }
}

// The paint surface of the fill tool: every black stroke becomes boundary pixels of the work
// raster; texts and coloured areas do not bound a region.
class BoundaryPainter : public OverlayPainter {
public:
    explicit BoundaryPainter(OutlineRaster& raster) : m_raster(raster) {}

    bool DrawLine(IntPoint from, IntPoint to, OverlayColor color, std::int32_t) override {
        const IntPoint points[] = {from, to};
        return DrawPolyline(points, color, 1);
    }
    // FillMaskRegion sets each element to colour 0 before drawing it, so this test lets the
    // element's own strokes through and drops whatever is painted in another colour.
    bool DrawPolyline(std::span<const IntPoint> points, OverlayColor color, std::int32_t) override {
        if (color == 0)
            m_raster.DrawPolyline(points);
        return true;
    }
    bool DrawPolyBezier(std::span<const IntPoint> points, OverlayColor color,
                        std::int32_t) override {
        if (color == 0)
            m_raster.DrawPolyBezier(points);
        return true;
    }
    bool DrawHollowEllipse(const OverlayRect& box, OverlayColor color, std::int32_t) override {
        if (color == 0)
            m_raster.DrawEllipse(box, true);
        return true;
    }
    bool DrawHandle(IntPoint, std::int32_t, OverlayColor) override { return true; }
    bool DrawDottedFrame(IntPoint, IntPoint, std::int32_t) override { return true; }
    // Right and bottom are exclusive, so {0, 0, 10, 5} runs through columns 0 to 9 and rows 0 to
    // 4; the fifth point closes the outline.
    bool FrameRect(const OverlayRect& r, OverlayColor color) override {
        const IntPoint points[] = {{r.left, r.top},
                                   {r.right - 1, r.top},
                                   {r.right - 1, r.bottom - 1},
                                   {r.left, r.bottom - 1},
                                   {r.left, r.top}};
        return DrawPolyline(points, color, 1);
    }
    bool MeasureText(std::string_view text, const OverlayFont&, int, OverlayRect& r) override {
        // No font is measured: each byte counts as 8 pixels, so a text of 3 bytes is 24 wide. The
        // cap of 4096 bytes holds the width at 32768 at most, far from overflow.
        r = {0, 0, std::int32_t(std::min<std::size_t>(text.size(), 4096)) * 8, 16};
        return true;
    }
    bool DrawText(std::string_view, const OverlayFont&, const OverlayRect&, int,
                  OverlayColor) override {
        return true;
    }

private:
    OutlineRaster& m_raster;
};

} // namespace

// An index of 0 or more asks for that element alone, without a look at Enabled(); a negative one
// combines the enabled elements. A single enabled element answers directly. Two or more are masked
// one by one, their rectangles united, and their bits ORed into a mask of the united size. The
// caller holds the lock.
bool CVectorOverlayModel::ElementsMask(std::vector<std::uint8_t>* mask, OverlayRect& rect,
                                       const OverlayRect& frame, std::int32_t index, double scaleY,
                                       bool includeOutline) {
    if (index >= 0) {
        COverlayElement* e = Element(index);
        return e && e->MakeMask(mask, rect, frame, scaleY, includeOutline);
    }
    std::vector<COverlayElement*> enabled;
    for (auto& e : m_elements)
        if (e->Enabled())
            enabled.push_back(e.get());
    if (enabled.empty())
        return false;
    if (enabled.size() == 1)
        return enabled[0]->MakeMask(mask, rect, frame, scaleY, includeOutline);

    struct Part {
        std::vector<std::uint8_t> bits;
        OverlayRect rect;
    };
    std::vector<Part> parts(enabled.size());
    OverlayRect all;
    for (std::size_t i = 0; i < enabled.size(); ++i) {
        // An element that gives no mask is left out by emptying its part; it does not fail the
        // others.
        if (!enabled[i]->MakeMask(&parts[i].bits, parts[i].rect, frame, scaleY, includeOutline))
            parts[i] = {};
        all = UnionRect(all, parts[i].rect);
    }
    // Elements far apart make a rectangle of any size: it is refused beyond the size one
    // element's mask may have.
    const std::int64_t pixels =
        (std::int64_t{all.right} - all.left) * (std::int64_t{all.bottom} - all.top);
    if (!all.IsEmpty() && pixels > OutlineRaster::kMaxPixels)
        return false;
    rect = all;
    if (!all.IsEmpty()) {
        const std::size_t rowBytes = OverlayMaskRowBytes(std::int64_t{all.right} - all.left);
        std::vector<std::uint8_t> combined;
        try {
            combined.assign(rowBytes * std::size_t(std::int64_t{all.bottom} - all.top), 0);
        } catch (const std::bad_alloc&) {
            return false;
        }
        for (const Part& part : parts)
            if (!part.rect.IsEmpty() && !part.bits.empty())
                orInto(combined, all, part.bits, part.rect);
        if (mask)
            *mask = std::move(combined);
    } else if (mask) {
        mask->clear();
    }
    // Only the rectangle is kept, not the bits, so the entry can serve nothing but requests
    // without a mask. The paths for one element return earlier and store nothing.
    m_maskCache = {all, frame, index, scaleY, includeOutline, true};
    return true;
}

bool CVectorOverlayModel::MakeMask(std::vector<std::uint8_t>* mask, OverlayRect& rect,
                                   const OverlayRect& frame, std::int32_t index, double scaleY,
                                   bool includeOutline) {
    Lock lock(m_lock);
    if (m_elements.empty())
        return false;
    const MaskCache& c = m_maskCache;
    // The frame, index, scale and outline choice must all match, since each of them can change the
    // rectangle. MarkChanged drops the entry when elements change.
    if (!mask && c.valid && c.frame == frame && c.index == index && c.scale == scaleY &&
        c.includeOutline == includeOutline) {
        rect = c.result;
        return true;
    }
    return ElementsMask(mask, rect, frame, index, scaleY, includeOutline);
}

// Works on a copy of the mask, one byte per pixel with a border round it. Enabled elements are
// drawn into the copy as boundaries, the area under the click is flooded from free to inside or
// back, and the result is written to the image. Until that last step a failure leaves the image
// untouched.
bool CVectorOverlayModel::FillMaskRegion(const MaskImage& image) {
    Lock lock(m_lock);
    if (!image.pixels || image.width <= 0 || image.height <= 0 || image.bytesPerRow < image.width)
        return false;
    // Two columns for the border, then rounded up to a multiple of 4: 100 becomes 102 and then
    // 104, 103 becomes 105 and then 108. The spare columns are not copied back.
    const std::int64_t workWidth = (std::int64_t{image.width} + 2 + 3) & ~std::int64_t{3};
    const std::int64_t workHeight = std::int64_t{image.height} + 2;
    OutlineRaster raster;
    if (!raster.Create(workWidth, workHeight))
        return false;
    const double aspect = image.aspect;
    // The image's first row has to land in work row 1, below the border: that takes a shift of 1
    // image row at aspect 1 (1.4 cut) and of 2 at aspect 0.5 (2.4 cut). An aspect near 0 cannot be
    // divided by and gets a shift of 1.
    const std::int32_t shiftY = aspect > 0.001 ? TruncToInt(1.0 / aspect + 0.4) : 1;
    const OverlayRect work{0, 0, std::int32_t(workWidth), std::int32_t(workHeight)};
    COverlayTransform transform;
    if (!transform.Set(work, {-1, -shiftY, work.right - 1, work.bottom - shiftY}, 1.0, aspect))
        return false;

    // The frame holds the boundary value; free and inside follow it.
    constexpr std::uint8_t kBoundary = OutlineRaster::kOutline;
    constexpr std::uint8_t kFree = kBoundary + 1, kInside = kBoundary + 2;
    std::uint8_t* bits = raster.Bits();
    const auto at = [&](std::int64_t x, std::int64_t y) -> std::uint8_t& {
        return bits[std::size_t(y * workWidth + x)];
    };
    std::fill_n(bits, std::size_t(workWidth * workHeight), kFree);
    raster.DrawFrame(kBoundary);
    for (std::int64_t y = 0; y < image.height; ++y) {
        const std::uint8_t* row = image.pixels + std::size_t(y) * std::size_t(image.bytesPerRow);
        for (std::int64_t x = 0; x < image.width; ++x)
            at(x + 1, y + 1) = row[x] == image.inside ? kInside : kFree;
    }

    if (m_enabled) {
        BoundaryPainter painter(raster);
        for (auto& e : m_elements) {
            if (!e->Enabled())
                continue;
            // Width and colour are changed for this drawing only and put back before `drawn` is
            // tested, so a failure too leaves the element as it was.
            const std::int32_t width = e->PenWidth();
            const OverlayColor color = e->Color();
            e->SetPenWidth(1);
            e->SetColor(0);
            const bool drawn = e->Draw(painter, &transform, false);
            e->SetPenWidth(width);
            e->SetColor(color);
            if (!drawn)
                return false;
        }
    }

    OverlayPoint p = ToImage(image.click.x, image.click.y);
    // The added 1 steps over the border. A click far outside the image is clamped onto the frame,
    // whose boundary value then prevents the fill.
    const std::int32_t seedX = std::clamp(TruncToInt(p.x + 1), 0, work.right - 1);
    const std::int32_t seedY = std::clamp(TruncToInt(p.y * aspect + 1), 0, work.bottom - 1);
    // The click toggles: a free area becomes inside, an inside area becomes free. On a boundary
    // nothing is flooded, but the image is still rewritten below.
    const std::uint8_t seed = at(seedX, seedY);
    if (seed != kBoundary && !FloodFillRaster(bits, work.right, work.bottom, seedX, seedY,
                                              seed == kFree ? kInside : kFree, kBoundary))
        return false;

    const auto insideNear = [&](std::int64_t x, std::int64_t y) {
        for (std::int64_t ny = std::max<std::int64_t>(y - 1, 0);
             ny <= std::min<std::int64_t>(y + 1, workHeight - 1); ++ny)
            for (std::int64_t nx = std::max<std::int64_t>(x - 1, 0);
                 nx <= std::min<std::int64_t>(x + 1, workWidth - 1); ++nx)
                if ((nx != x || ny != y) && at(nx, ny) == kInside)
                    return true;
        return false;
    };
    for (std::int64_t y = 0; y < image.height; ++y) {
        std::uint8_t* row = image.pixels + std::size_t(y) * std::size_t(image.bytesPerRow);
        for (std::int64_t x = 0; x < image.width; ++x) {
            const std::uint8_t v = at(x + 1, y + 1);
            // The outlines have covered the mask's own values, so a boundary pixel is decided by
            // its eight neighbours: one inside pixel among them is enough to make it inside.
            const bool inside = v == kInside || (v == kBoundary && insideNear(x + 1, y + 1));
            row[x] = inside ? image.inside : image.outside;
        }
    }

    SetWholeUpdate();
    RaiseFinishedNotice();
    MarkChanged();
    m_listChanged = true;
    return true;
}

} // namespace ostra
