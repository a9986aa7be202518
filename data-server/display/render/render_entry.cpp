// The render entry: checks, the container lock, display scales and the choice of driver.
#include <data-server/display/render/render_entry.h>

#include <data-server/display/display_format.h>
#include <data-server/display/render/channel_mix_driver.h>
#include <data-server/display/render/display_surface.h>
#include <data-server/display/render/oblique_section.h>
#include <data-server/display/render/render_errors.h>
#include <data-server/display/render/render_failure.h>
#include <data-server/display/render/render_parameters.h>
#include <data-server/display/render/scatter_diagram.h>
#include <data-server/recording/image_container.h>

#include <cstdint>

namespace ostra {

namespace {

// The row size is computed in 64 bits so that a large width cannot wrap. A width of 100 at 3 bytes
// needs a stride of at least 300; a height of 0 is accepted.
bool SurfaceUsable(const CDisplaySurface& surface) {
    const std::int64_t rowBytes =
        static_cast<std::int64_t>(surface.GetWidth()) * surface.GetBytesPerPixel();
    return surface.GetBits() != nullptr && surface.GetStride() > 0 && surface.GetHeight() >= 0 &&
           rowBytes <= surface.GetStride();
}

// Each index below its count, compared unsigned so that a negative index fails too.
bool IndicesInside(const CDisplayFormat& format, const ImageDimensions& d) {
    // The cast turns -1 into 4294967295, which is below no 32-bit count. A count of 0 fails every
    // index, so an empty image is refused as well.
    const auto below = [](std::int32_t index, std::uint32_t count) {
        return static_cast<std::uint32_t>(index) < count;
    };
    return below(format.GetTimeIndex(), d.stacks) && below(format.GetPlaneIndex(), d.planes) &&
           below(format.GetLineIndex(), d.lines) && below(format.GetColumnIndex(), d.samples);
}

// The palette table colours only the region kinds and mono display.
bool UsesPalette(const CDisplayFormat& format) {
    const std::int32_t kind = format.GetDisplayKind();
    return kind == 0xD0 || kind == 0xE0 || format.IsMono();
}

} // namespace

// Checks the pointers, takes the lock, checks surface and indices, builds the scales and hands
// over to one driver, whose result is returned unchanged. workBuffer is not tested here, only
// passed on.
bool RenderDisplayImage(CDisplaySurface* surface, CRowBuffer* workBuffer,
                        CImageContainer* container, const CDisplayFormat* format, double zoom,
                        bool probing) {
    if (surface == nullptr || container == nullptr || format == nullptr)
        return ReportRenderFailure(probing, RenderError::kInvalidPaintParameter);
    // Runs before the lock and the remaining checks, so the surface forgets its opaque pixels even
    // when the call is refused further down.
    surface->ForgetOpaquePixels();
    ImageDimensions dimensions;
    // A null table means that no lock is held, so the guard below is created only after this test.
    const ImageTable channels = container->LockData(&dimensions);
    if (channels == nullptr)
        return ReportRenderFailure(probing, RenderError::kInvalidPaintParameter);
    // The guard unlocks at every return below, and only after a driver called in the return
    // statement has finished with `channels`.
    struct Unlock {
        CImageContainer& c;
        ~Unlock() { c.UnlockData(); }
    } unlock{*container};

    CChannelDisplayTable* display = container->GetChannelDisplayTable();
    CChannelDisplayTable* palette = container->GetPaletteDisplayTable();
    // Both tables are required even for displays that do not use the palette; it is dropped only
    // afterwards.
    if (!SurfaceUsable(*surface) || display == nullptr || palette == nullptr ||
        !IndicesInside(*format, dimensions))
        return ReportRenderFailure(probing, RenderError::kInvalidPaintParameter);
    if (!UsesPalette(*format))
        palette = nullptr;
    double voxelX = 0;
    double voxelY = 0;
    double voxelZ = 0;
    // Voxel sizes that are zero or too small are not refused here: BuildDisplayScales then leaves
    // all scales at 1.0.
    container->GetVoxelSize(voxelX, voxelY, voxelZ);
    DisplayScales scales;
    BuildDisplayScales(scales, voxelX, voxelY, voxelZ, *format);

    const std::int32_t kind = format->GetDisplayKind();
    // Only kinds 0x00 and 0x80 look at the cut plane. With another plane mode they fall through to
    // the channel mix, which the kinds listed after them reach in any plane mode.
    switch (kind) {
    case 0x00:
    case 0x80:
        if (format->GetPlaneMode() == FormatWord::kCutPlane)
            return RenderObliqueSection(*surface, *format, dimensions, channels, display, palette,
                                        scales, probing);
        [[fallthrough]];
    case 0x10:
    case 0x20:
    case 0x30:
    case 0x40:
    case 0x50:
    case 0x60:
    case 0xA0:
    case 0xB0:
    case 0xC0:
    case 0xD0:
    case 0xE0:
    case 0x100:
        return RenderChannelMix(*surface, workBuffer, *format, dimensions, channels, display,
                                palette, scales, zoom, probing);
    // The scatter diagram gets neither palette, scales nor zoom, so none of these can influence
    // it.
    case 0x90:
        return RenderScatterDiagram(*surface, workBuffer, *format, dimensions, channels, display,
                                    probing);
    default:
        return ReportRenderFailure(probing, RenderError::kInvalidPaintMode);
    }
}

} // namespace ostra
