// The shading of a depth image into the frame, plain and compiled once per instruction set by
// Highway: a vector of pixels a pass, the slopes of every link case computed and the one the
// flags ask for selected, the table entries gathered, and the pixels and depths stored where the
// surface is at least as near as the z-buffer. The pixels after the last whole vector of a row go
// through the plain code.
#undef HWY_TARGET_INCLUDE
// Highway includes this file again through this path, once per instruction set, so the path has to
// change whenever the file is moved or renamed.
#define HWY_TARGET_INCLUDE "data-server/graphics/volume/surface/surface_shading.cpp"
#include <hwy/foreach_target.h> // IWYU pragma: keep

#include <hwy/highway.h>

#include <data-server/graphics/volume/surface/surface_shading.h>

#include <cstddef>

#ifndef KYR_SURFACE_SHADING_PLAIN
#define KYR_SURFACE_SHADING_PLAIN
namespace ostra::shading_detail {

// Pixels x0 ... x1 - 1 of frame row y.
inline void ShadeRun(const DepthShading& s, int y, int x0, int x1) {
    // The bordered images are two pixels wider than the frame. For width 100 the pitch is 102 and
    // frame pixel (0, 0) is element 103; the border keeps the reads of all four neighbours inside
    // the image.
    const std::ptrdiff_t pitch = s.width + 2;
    for (int x = x0; x < x1; ++x) {
        const std::ptrdiff_t i = (y + 1) * pitch + x + 1;
        const float d = s.depth[i];
        // Equal depths pass, so of two surfaces at the same depth the one shaded later shows.
        if (d < s.zBuffer[i])
            continue;
        s.zBuffer[i] = d;
        std::uint32_t& pixel = s.frame[std::ptrdiff_t(y) * s.width + x];
        const std::uint8_t f = s.flags[i];
        // The z-buffer has already taken the depth by now, for background pixels as well.
        if ((f & 0x10) != 0) {
            pixel = s.background;
            continue;
        }
        // Bit 0x04 breaks the link to the left and 0x08 the one to the right. With scale 1 and
        // depths 10, 12, 16 the slope is 3 when both hold, 4 with the left broken and 2 with the
        // right broken; with both broken 0.65 stays.
        float gx = 0.65f, gy = 0.65f;
        if ((f & 0x0c) == 0x04)
            gx = s.scale * (s.depth[i + 1] - d);
        else if ((f & 0x0c) == 0x08)
            gx = s.scale * (d - s.depth[i - 1]);
        else if ((f & 0x0c) == 0)
            gx = s.scale * (s.depth[i + 1] - s.depth[i - 1]) * 0.5f;
        if ((f & 0x03) == 0x01)
            gy = s.scale * (d - s.depth[i + pitch]);
        else if ((f & 0x03) == 0x02)
            gy = s.scale * (s.depth[i - pitch] - d);
        else if ((f & 0x03) == 0)
            gy = s.scale * (s.depth[i - pitch] - s.depth[i + pitch]) * 0.5f;
        // As q is at least 1, the index never exceeds 2048, the last entry. A flat pixel has q = 1
        // and index 2048; gx = 3 with gy = 0 gives q = 10 and index 647.
        pixel = s.table[ShadingIndex(gx * gx + gy * gy + 1.0f)];
    }
}

} // namespace ostra::shading_detail
#endif

// Functions from here on are compiled for the current instruction set. ShadeRun stays outside,
// behind its own guard, so that the repeated inclusions define it once.
HWY_BEFORE_NAMESPACE();
namespace ostra::HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

void ShadeDepthImageVectorImpl(const DepthShading& s) {
    const hn::ScalableTag<float> df;
    const hn::RebindToSigned<decltype(df)> di;
    // As many bytes as there are float lanes, so that each flag widens into the lane of its pixel.
    const hn::Rebind<std::uint8_t, decltype(di)> d8;
    const int lanes = static_cast<int>(hn::Lanes(df));
    const std::ptrdiff_t pitch = s.width + 2;
    const auto scale = hn::Set(df, s.scale);
    const auto half = hn::Set(df, 0.5f), broken = hn::Set(df, 0.65f), one = hn::Set(df, 1.0f);
    const auto full = hn::Set(df, 2048.0f), zero = hn::Zero(df);
    const auto background = hn::Set(di, static_cast<std::int32_t>(s.background));
    const auto* table = reinterpret_cast<const std::int32_t*>(s.table);
    // Lambdas do not inherit the instruction set of the function around them, hence HWY_ATTR on
    // each.
    const auto bit = [&](auto f, int b)
                         HWY_ATTR { return hn::Ne(hn::And(f, hn::Set(di, b)), hn::Zero(di)); };
    const auto is = [&](auto f, int mask, int value) HWY_ATTR {
        return hn::Eq(hn::And(f, hn::Set(di, mask)), hn::Set(di, value));
    };
    for (int y = 0; y < s.height; ++y) {
        const float* row = s.depth + (y + 1) * pitch + 1;
        float* zRow = s.zBuffer + (y + 1) * pitch + 1;
        const std::uint8_t* flagRow = s.flags + (y + 1) * pitch + 1;
        auto* frameRow = reinterpret_cast<std::int32_t*>(s.frame + std::ptrdiff_t(y) * s.width);
        int x = 0;
        // Whole vectors only: with 8 lanes and width 100 the loop ends at x = 96. A row narrower
        // than a vector is left entirely to ShadeRun.
        for (; x + lanes <= s.width; x += lanes) {
            const auto d = hn::LoadU(df, row + x);
            const auto nearer = hn::Ge(d, hn::LoadU(df, zRow + x));
            if (hn::AllFalse(df, nearer))
                continue;
            const auto f = hn::PromoteTo(di, hn::LoadU(d8, flagRow + x));
            const auto left = hn::LoadU(df, row + x - 1), right = hn::LoadU(df, row + x + 1);
            const auto up = hn::LoadU(df, row + x - pitch), down = hn::LoadU(df, row + x + pitch);
            // The two-sided slope is the default, and the selects replace it where links are
            // broken. Their cases exclude one another, so their order does not matter. The
            // operations follow ShadeRun's order to round alike.
            auto gx = hn::Mul(hn::Mul(scale, hn::Sub(right, left)), half);
            gx = hn::IfThenElse(hn::RebindMask(df, is(f, 0x0c, 0x04)),
                                hn::Mul(scale, hn::Sub(right, d)), gx);
            gx = hn::IfThenElse(hn::RebindMask(df, is(f, 0x0c, 0x08)),
                                hn::Mul(scale, hn::Sub(d, left)), gx);
            gx = hn::IfThenElse(hn::RebindMask(df, is(f, 0x0c, 0x0c)), broken, gx);
            auto gy = hn::Mul(hn::Mul(scale, hn::Sub(up, down)), half);
            gy = hn::IfThenElse(hn::RebindMask(df, is(f, 0x03, 0x01)),
                                hn::Mul(scale, hn::Sub(d, down)), gy);
            gy = hn::IfThenElse(hn::RebindMask(df, is(f, 0x03, 0x02)),
                                hn::Mul(scale, hn::Sub(up, d)), gy);
            gy = hn::IfThenElse(hn::RebindMask(df, is(f, 0x03, 0x03)), broken, gy);
            const auto q = hn::Add(hn::Add(hn::Mul(gx, gx), hn::Mul(gy, gy)), one);
            const auto r = hn::Div(full, hn::Sqrt(q));
            // The gather reads the table for hidden and background lanes too, so every lane needs
            // a valid index. A lane that is not a number is zeroed before the conversion, which
            // truncates as the plain cast does.
            const auto index =
                hn::IfThenElseZero(hn::RebindMask(di, hn::Ge(r, zero)),
                                   hn::ConvertTo(di, hn::IfThenElseZero(hn::Ge(r, zero), r)));
            const auto pixel =
                hn::IfThenElse(bit(f, 0x10), background, hn::GatherIndex(di, table, index));
            // Loaded, blended and stored whole: a masked store is slow on some processors.
            hn::StoreU(
                hn::IfThenElse(hn::RebindMask(di, nearer), pixel, hn::LoadU(di, frameRow + x)), di,
                frameRow + x);
            hn::StoreU(hn::IfThenElse(nearer, d, hn::LoadU(df, zRow + x)), df, zRow + x);
        }
        // Continues at the x where the vector loop stopped.
        shading_detail::ShadeRun(s, y, x, s.width);
    }
}

// Each compiled copy returns its own target's bit, which lets the dispatcher's choice be read
// back.
std::int64_t ShadingTargetVector() {
    return HWY_TARGET;
}

} // namespace ostra::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace ostra {

// The exports build the tables of per-target functions that the dispatch below looks up, so they
// have to come before it and be compiled once, after all targets.
HWY_EXPORT(ShadeDepthImageVectorImpl);
HWY_EXPORT(ShadingTargetVector);

void ShadeDepthImagePlain(const DepthShading& s) {
    for (int y = 0; y < s.height; ++y)
        shading_detail::ShadeRun(s, y, 0, s.width);
}

void ShadeDepthImageVector(const DepthShading& s) {
    HWY_DYNAMIC_DISPATCH(ShadeDepthImageVectorImpl)(s);
}

std::int64_t CompiledShadingTargets() {
    return HWY_TARGETS;
}

std::int64_t DispatchedShadingTarget() {
    return HWY_DYNAMIC_DISPATCH(ShadingTargetVector)();
}

} // namespace ostra
#endif
