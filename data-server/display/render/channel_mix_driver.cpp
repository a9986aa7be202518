// The channel-mixing driver, its primary-colour path and the shrunk mask repaint.
#include <data-server/display/render/channel_mix_driver.h>

#include <data-server/display/display_format.h>
#include <data-server/display/render/display_surface.h>
#include <data-server/display/render/mask_channel_data.h>
#include <data-server/display/render/mixed_row_renderer.h>
#include <data-server/display/render/overlay_plane_painter.h>
#include <data-server/display/render/primary_row_renderers.h>
#include <data-server/display/render/render_errors.h>
#include <data-server/display/render/render_failure.h>
#include <data-server/display/render/render_tables.h>
#include <data-server/display/render/shown_channels.h>
#include <data-server/display/render/stretch_mapping.h>
#include <data-server/display/render/stretch_mix_kernels.h>
#include <data-server/display/row_buffer.h>
#include <data-server/recording/image_container.h>

#include <initializer_list>
#include <utility>
#include <vector>

namespace ostra {

namespace {

// Draws one view of an image by mixing its channels onto a surface, through 1:1 row renderers or
// through kernels that stretch one axis. RenderChannelMix hands over to RenderPrimaryChannels when
// the channels fit that path; otherwise it turns the display kind into a list of slots, draws them
// and lays the kind's mask on top. Both paths get scales, clip and view from PrepareDraw, and the
// kernel arguments borrow pointers from those settings. PaintMaskOverlayShrunk is a separate step
// that paints region markers again on a reduced picture.
enum class Stretch { kNone, kHorizontal, kVertical, kUnknown };

Stretch StretchOf(const CDisplayFormat& format) {
    switch (format.m_formatWord & FormatWord::kStretchMask) {
    case 0:
        return Stretch::kNone;
    case FormatWord::kStretchHorizontal:
        return Stretch::kHorizontal;
    case FormatWord::kStretchVertical:
        return Stretch::kVertical;
    // Both stretch bits together (0x3000), or either of the two higher bits in the mask, end here,
    // and PrepareDraw then refuses to draw.
    default:
        return Stretch::kUnknown;
    }
}

// What both paths settle before they call a row renderer.
struct DrawSettings {
    Stretch stretch = Stretch::kNone;
    double horizontalScale = 1.0;
    double verticalScale = 1.0;
    bool clipped = false;
    ClipRect clip;
    // The same rectangle as clip, in the form that the stretched kernels take.
    StretchClipRange stretchClip;
    ScratchArray<std::uint8_t> outputPalette;
    // Its clip pointer refers to the clip member of this same struct, so the settings must stay
    // where they are once PrepareDraw has filled them: a copy would still point into the original.
    RowRenderView view;
};

// kNothingToDraw is a success for the callers, which return true without touching the surface;
// only kFailed has been reported as an error.
enum class Prepared { kDraw, kNothingToDraw, kFailed };

// Scales, output palette, clip and the view; reports what fails.
Prepared PrepareDraw(DrawSettings& s, const CDisplayFormat& format,
                     const ImageDimensions& dimensions, ImageTable channels,
                     CChannelDisplayTable* palette, const DisplayScales& scales, double zoom,
                     bool probing) {
    s.stretch = StretchOf(format);
    // The stretch is tested first, so GetAxisScales is not asked about a combination that has no
    // single stretched axis.
    if (s.stretch == Stretch::kUnknown ||
        !GetAxisScales(s.horizontalScale, s.verticalScale, zoom, format.m_formatWord, scales)) {
        ReportRenderFailure(probing, RenderError::kInvalidPaintParameter);
        return Prepared::kFailed;
    }
    s.outputPalette = BuildOutputPalette(palette);
    if (format.IsClipRegionValid()) {
        // A false result here means that the clip leaves no part of the view to paint, which is
        // not an error.
        if (!ClipToFormatRegion(s.clip, dimensions, format))
            return Prepared::kNothingToDraw;
        s.clipped = true;
        s.stretchClip = {s.clip.left, s.clip.top, s.clip.right, s.clip.bottom};
    }
    RowRenderView& v = s.view;
    v.planeMode = format.GetPlaneMode();
    v.halfSize = IsHalfSizeRendering(format);
    // Only the address is kept, so the caller's dimensions have to outlive the drawing. The mask
    // case in RenderChannelMix depends on this, since it passes the dimensions held by its mask
    // data.
    v.dimensions = &dimensions;
    v.channels = channels;
    v.stack = format.GetTimeIndex();
    v.plane = format.GetPlaneIndex();
    v.line = format.GetLineIndex();
    v.column = format.GetColumnIndex();
    v.reverseT = format.m_reverseT != 0;
    v.reverseZ = format.m_reverseZ != 0;
    v.reverseY = format.m_reverseY != 0;
    v.reverseX = format.m_reverseX != 0;
    // Null stands for no limit, and NoteWalkedWhole relies on the matching clipped flag.
    v.clip = s.clipped ? &s.clip : nullptr;
    return Prepared::kDraw;
}

// The row renderers and the stretched kernels write every pixel of the surface when no clip
// limits them, an opaque target's pixels all made opaque on the way.
void NoteWalkedWhole(const CDisplaySurface& surface, const DrawSettings& s, bool drawn) {
    // With a clip, pixels outside it keep their old content, so the surface can't be recorded as
    // opaque throughout. The same holds after a failed draw.
    if (drawn && !s.clipped)
        surface.NoteRenderedOpaque();
}

// Fills in what the kernels share. The per-slot arrays and tables are left for the caller to set,
// and the palette, clip and dimensions are borrowed, so the settings must outlive the result.
StretchKernelArguments KernelArguments(const CDisplaySurface& surface, const DrawSettings& s) {
    StretchKernelArguments a;
    const RowRenderView& v = s.view;
    a.bits = surface.GetBits();
    a.width = static_cast<std::uint32_t>(surface.GetWidth());
    a.height = static_cast<std::uint32_t>(surface.GetHeight());
    a.originX = static_cast<std::uint32_t>(surface.GetOriginX());
    a.originY = static_cast<std::uint32_t>(surface.GetOriginY());
    a.stride = static_cast<std::uint32_t>(surface.GetStride());
    a.bytesPerPixel = static_cast<std::uint32_t>(surface.GetBytesPerPixel());
    a.planeMode = static_cast<std::uint32_t>(v.planeMode);
    // A kernel stretches one axis and so takes one scale; the choice here has to match the kernel
    // that the caller then picks.
    a.scale = s.stretch == Stretch::kHorizontal ? s.horizontalScale : s.verticalScale;
    a.halfSize = v.halfSize;
    a.dimensions = v.dimensions;
    a.channels = v.channels;
    a.timeIndex = static_cast<std::uint32_t>(v.stack);
    a.planeIndex = static_cast<std::uint32_t>(v.plane);
    a.lineIndex = static_cast<std::uint32_t>(v.line);
    a.columnIndex = static_cast<std::uint32_t>(v.column);
    a.outputPalette = s.outputPalette.get();
    a.reverseT = v.reverseT;
    a.reverseZ = v.reverseZ;
    a.reverseY = v.reverseY;
    a.reverseX = v.reverseX;
    a.clip = s.clipped ? &s.stretchClip : nullptr;
    a.opaque = surface.Target().opaque;
    return a;
}

std::int32_t BytesOfType(std::int32_t type) {
    // The type is tested first so that SampleTypeToBytes is not asked about one that can't be
    // drawn; such a channel gets a size of 0.
    return IsDrawableSampleType(type) ? SampleTypeToBytes(type) : 0;
}

// A 256-entry colour table: the ramp of one colour with some top entries in fixed colours.
ScratchArray<std::uint8_t>
BuildMaskTable(std::uint32_t rampColour,
               std::initializer_list<std::pair<std::size_t, std::uint32_t>> fixed) {
    ScratchArray<std::uint8_t> table = BuildColorTable8(-1, rampColour, nullptr);
    if (!table)
        return table;
    // The fixed colours replace ramp entries, so they have to be written after the ramp is built.
    // An empty list leaves the plain ramp.
    for (const auto& [entry, colour] : fixed) {
        // Each entry takes 4 bytes, so entry 255 starts at byte 1020.
        std::uint8_t* e = table.get() + 4 * entry;
        // The colour is 0x00BBGGRR and the table wants blue first: 0x0000FF, pure red, is stored
        // as 0, 0, 255, 0.
        e[0] = static_cast<std::uint8_t>(colour >> 16);
        e[1] = static_cast<std::uint8_t>(colour >> 8);
        e[2] = static_cast<std::uint8_t>(colour);
        e[3] = 0;
    }
    return table;
}

ScratchArray<std::uint8_t> RegionMarkerTable(const CDisplayFormat& format) {
    const std::uint32_t c = format.m_regionMarkerColor;
    // The four marker values share one colour, so regions numbered differently in the mask look
    // alike on the screen.
    return BuildMaskTable(0xFFFFFF, {{252, c}, {253, c}, {254, c}, {255, c}});
}

// Paints a view-sized byte mask over the picture the way the stretch mode allows.
bool PaintMaskLayer(const CDisplaySurface& surface, const DrawSettings& s, const CRowBuffer& mask,
                    const std::uint8_t* table) {
    switch (s.stretch) {
    case Stretch::kNone:
        return PaintOverlayPlane(surface.Target(), s.view,
                                 {mask.m_rows, mask.m_width, mask.m_height}, table);
    case Stretch::kVertical: {
        // Taking the values from KernelArguments gives the mask the same scale, origin and axis
        // directions as the picture beneath it, so the two stay aligned.
        const StretchKernelArguments k = KernelArguments(surface, s);
        StretchMaskArguments a;
        a.bits = k.bits;
        a.width = k.width;
        a.height = k.height;
        a.originX = k.originX;
        a.originY = k.originY;
        a.stride = k.stride;
        a.bytesPerPixel = k.bytesPerPixel;
        a.planeMode = k.planeMode;
        a.scale = k.scale;
        a.halfSize = k.halfSize;
        a.dimensions = k.dimensions;
        a.maskRows = mask.m_rows;
        a.maskWidth = static_cast<std::uint32_t>(mask.m_width);
        a.maskHeight = static_cast<std::uint32_t>(mask.m_height);
        a.reverseT = k.reverseT;
        a.reverseZ = k.reverseZ;
        a.reverseY = k.reverseY;
        a.reverseX = k.reverseX;
        a.colourTable = table;
        return PaintMaskStretchedV(a);
    }
    case Stretch::kHorizontal:
    // PrepareDraw has already refused this value, so it is listed only to complete the switch.
    case Stretch::kUnknown:
        return true; // no mask painter for a horizontal stretch
    }
    return true;
}

// One mixed channel and the table it is drawn through: colour tables for the 1:1 renderer,
// colour lookup tables for the stretched kernels.
struct MixSlot {
    // An index into the image table used for drawing. For the pair mask it is one past the last
    // real channel, which is valid only with the extended table.
    std::int32_t channel = -1;
    std::int32_t sampleType = 0;
    std::uint32_t colour = 0;
    CChannelDisplayTable* curves = nullptr; // null: a plain ramp
};

bool DrawMixedSlots(const CDisplaySurface& surface, const DrawSettings& s,
                    const std::vector<MixSlot>& slots, bool probing) {
    const std::size_t n = slots.size();
    // These vectors own the tables while the renderers get raw pointers to them, so they have to
    // live until the draw call returns.
    std::vector<ScratchArray<std::uint8_t>> colourTables(n);
    std::vector<ScratchArray<std::uint16_t>> lookupTables(n);
    for (std::size_t i = 0; i < n; ++i) {
        const MixSlot& slot = slots[i];
        // 12-bit samples need a table of their own size; the other types use the 8-bit builders.
        const bool wide = slot.sampleType == SampleType::k12Bit;
        // Only the set that the chosen renderer reads is built; the other vector keeps its null
        // entries.
        if (s.stretch == Stretch::kNone) {
            colourTables[i] = wide ? BuildColorTable12(slot.channel, slot.colour, slot.curves)
                                   : BuildColorTable8(slot.channel, slot.colour, slot.curves);
            if (!colourTables[i])
                return ReportRenderFailure(probing, RenderError::kLowMemory);
        } else {
            lookupTables[i] = wide ? BuildColorLookupTable12(slot.channel, slot.colour, slot.curves)
                                   : BuildColorLookupTable8(slot.channel, slot.colour, slot.curves);
            if (!lookupTables[i])
                return ReportRenderFailure(probing, RenderError::kLowMemory);
        }
    }
    bool drawn = false;
    if (s.stretch == Stretch::kNone) {
        std::vector<MixChannel> mix(n);
        for (std::size_t i = 0; i < n; ++i)
            mix[i] = {slots[i].channel, slots[i].sampleType, colourTables[i].get()};
        drawn = RenderMixedRows(surface.Target(), s.view, surface.HasDirectDrawLock(), mix,
                                s.outputPalette.get());
        NoteWalkedWhole(surface, s, drawn);
    } else {
        // Three parallel arrays in slot order: position i gives the sample size, channel index and
        // lookup table of slot i. The kernel arguments point into them, so they must not be
        // resized after this.
        std::vector<std::int32_t> bytes(n);
        std::vector<std::int32_t> indices(n);
        std::vector<const std::uint16_t*> tables(n);
        for (std::size_t i = 0; i < n; ++i) {
            bytes[i] = BytesOfType(slots[i].sampleType);
            indices[i] = slots[i].channel;
            tables[i] = lookupTables[i].get();
        }
        StretchKernelArguments a = KernelArguments(surface, s);
        a.bytesPerSample = bytes.data();
        a.channelIndex = indices.data();
        a.slotCount = static_cast<std::uint32_t>(n);
        a.lookupTables = tables.data();
        drawn = s.stretch == Stretch::kHorizontal ? StretchMixHorizontal(a) : StretchMixVertical(a);
        NoteWalkedWhole(surface, s, drawn);
    }
    // The renderers return only true or false, so a failure at this point is reported as low
    // memory.
    return drawn || ReportRenderFailure(probing, RenderError::kLowMemory);
}

// Resizes the work buffer to the view; false (reported) when that fails or leaves no rows.
bool FitWorkBuffer(CRowBuffer& buffer, const ImageDimensions& dimensions, std::int32_t planeMode,
                   bool probing) {
    std::int32_t w = 0;
    std::int32_t h = 0;
    // The extents depend on the plane mode, since it decides which two axes of the image are
    // shown.
    if (!GetViewExtents(dimensions, planeMode, w, h))
        return ReportRenderFailure(probing, RenderError::kInvalidPaintParameter);
    if (!buffer.Resize(w, h, 1, probing))
        return false; // the buffer reported its memory failure
    // Resize can succeed and still leave no rows, and the mask painters would then have nothing to
    // read.
    if (buffer.m_rows == nullptr)
        return ReportRenderFailure(probing, RenderError::kInvalidPaintParameter);
    return true;
}

bool HasRows(const CRowBuffer* buffer) {
    return buffer != nullptr && buffer->m_rows != nullptr && buffer->m_height > 0;
}

// The mask of the analysis kinds, painted after the picture.
bool PaintKindMask(const CDisplaySurface& surface, const DrawSettings& s, CRowBuffer* buffer,
                   const CDisplayFormat& format, const ImageDimensions& dimensions, bool probing) {
    const std::int32_t kind = format.GetDisplayKind();
    ScratchArray<std::uint8_t> table;
    switch (kind) {
    case 0x50:
        // With m_pairLayer at 0 the mask has already been mixed in as a third slot by
        // RenderChannelMix, so painting it here as well would apply it twice.
        if (format.m_pairLayer == 0 || !HasRows(buffer))
            return true;
        table = BuildMaskTable(format.m_pairMaskColor, {});
        break;
    case 0x60:
        // A histogram mask that isn't switched on counts as success, and the buffer is then left
        // at its current size.
        if (buffer == nullptr || buffer->m_shown == 0)
            return true;
        if (!FitWorkBuffer(*buffer, dimensions, s.view.planeMode, probing))
            return false;
        // The ramp has the colour of value 255, and the three top entries are then set one by one,
        // so 253 and 254 stand out from it.
        table = BuildMaskTable(format.m_histogramMarker255, {{253, format.m_histogramMarker253},
                                                             {254, format.m_histogramMarker254},
                                                             {255, format.m_histogramMarker255}});
        break;
    case 0xD0:
    case 0xE0:
        // Without markers or a buffer the picture is complete as drawn.
        if (format.m_regionMarkersShown == 0 || buffer == nullptr)
            return true;
        if (!FitWorkBuffer(*buffer, dimensions, s.view.planeMode, probing))
            return false;
        table = RegionMarkerTable(format);
        break;
    case 0xA0:
    case 0xB0:
    case 0x100:
        if (buffer == nullptr)
            return true;
        if (!FitWorkBuffer(*buffer, dimensions, s.view.planeMode, probing))
            return false;
        // Only 254 and 255 get marker colours; the other values follow a white ramp.
        table = BuildMaskTable(
            0xFFFFFF, {{254, format.m_statisticsMarker254}, {255, format.m_statisticsMarker255}});
        break;
    // The remaining kinds that RenderChannelMix accepts show channels alone and have no mask.
    default:
        return true;
    }
    // One check serves all the cases above, since each of them that gets this far has tried to
    // build a table.
    if (!table)
        return ReportRenderFailure(probing, RenderError::kLowMemory);
    return PaintMaskLayer(surface, s, *buffer, table.get()) ||
           ReportRenderFailure(probing, RenderError::kLowMemory);
}

} // namespace

bool RenderChannelMix(const CDisplaySurface& surface, CRowBuffer* workBuffer,
                      const CDisplayFormat& format, const ImageDimensions& dimensions,
                      ImageTable channels, CChannelDisplayTable* display,
                      CChannelDisplayTable* palette, const DisplayScales& scales, double zoom,
                      bool probing) {
    const auto channelCount = static_cast<std::int32_t>(dimensions.channels);
    std::int32_t red = -1;
    std::int32_t green = -1;
    std::int32_t blue = -1;
    // This path returns directly, so neither the slot list nor PaintKindMask plays a part in it.
    if (FindPrimaryColorChannels(red, green, blue, format, channelCount))
        return RenderPrimaryChannels(surface, format, dimensions, channels, display, palette,
                                     scales, zoom, red, green, blue, probing);

    const std::int32_t kind = format.GetDisplayKind();
    const bool mono = format.IsMono();
    std::vector<MixSlot> slots;
    // Declared outside the switch because the drawing below still uses its table and dimensions.
    MaskChannelData maskChannel;
    switch (kind) {
    case 0x40: {
        const std::int32_t c = format.m_singleChannel;
        const std::int32_t type = dimensions.GetSampleType(c);
        if (!IsDrawableSampleType(type))
            return ReportRenderFailure(probing, RenderError::kInvalidPaintParameter);
        std::uint32_t colour = static_cast<std::uint32_t>(format.GetChannelValue(c));
        // GetChannelValue gives 0 for a channel with no entry as well as for a stored black, and
        // black would make the picture invisible, so both become white.
        if (colour == 0)
            colour = 0xFFFFFF;
        // This runs after the white default, so an unset colour is turned into grey too.
        if (mono)
            colour = GreyOfColor(colour, 1);
        slots.push_back({c, type, colour, display});
        break;
    }
    case 0x50: {
        // The pair uses its own two colours from the format, not the channel values that the
        // single-channel kind reads.
        slots.push_back({format.m_firstChannel, dimensions.GetSampleType(format.m_firstChannel),
                         format.m_firstColor, display});
        slots.push_back({format.m_secondChannel, dimensions.GetSampleType(format.m_secondChannel),
                         format.m_secondColor, display});
        // The buffer has to match the view before its rows are read as a mask. A missing buffer is
        // accepted, and then just the two channels are drawn.
        if (workBuffer != nullptr &&
            !FitWorkBuffer(*workBuffer, dimensions, format.GetPlaneMode(), probing))
            return false;
        if (format.m_pairLayer == 0 && HasRows(workBuffer)) {
            maskChannel = BuildMaskChannelData(channels, workBuffer->m_rows, dimensions,
                                               format.GetPlaneMode(), format.GetTimeIndex(),
                                               format.GetPlaneIndex(), format.GetLineIndex(),
                                               format.GetColumnIndex(), probing);
            // The builder was given the probing flag, so no second report is made here.
            if (!maskChannel)
                return false;
            // Channels 0 to channelCount - 1 are the real ones, so with 3 channels the mask is
            // channel 3. It is a byte mask, hence the 8-bit type, and it has no display curves.
            slots.push_back({channelCount, SampleType::k8Bit, format.m_pairMaskColor, nullptr});
        }
        break;
    }
    // These kinds all start from the same picture of the shown channels; the analysis kinds among
    // them differ only in the mask that PaintKindMask adds afterwards.
    case 0x00:
    case 0x10:
    case 0x20:
    case 0x30:
    case 0x60:
    case 0x80:
    case 0xA0:
    case 0xB0:
    case 0xC0:
    case 0xD0:
    case 0xE0:
    case 0x100: {
        std::vector<ShownChannel> shown;
        if (!CollectShownChannels(shown, format, dimensions, probing))
            return false;
        for (const ShownChannel& c : shown)
            slots.push_back({c.channel, c.sampleType, c.colour, display});
        break;
    }
    default:
        return ReportRenderFailure(probing, RenderError::kInvalidPaintParameter);
    }

    // The dimensions and the table must come from the same source: the mask slot's index is valid
    // only in the extended pair, never in the caller's.
    const ImageDimensions& shown = maskChannel ? maskChannel.Dimensions() : dimensions;
    DrawSettings s;
    switch (PrepareDraw(s, format, shown, maskChannel ? maskChannel.Table() : channels, palette,
                        scales, zoom, probing)) {
    case Prepared::kFailed:
        return false;
    case Prepared::kNothingToDraw:
        // An empty clip skips the mask as well as the picture.
        return true;
    case Prepared::kDraw:
        break;
    }
    if (!DrawMixedSlots(surface, s, slots, probing))
        return false;
    // The mask goes on last so that the channels don't cover it. It takes the caller's dimensions,
    // because its size depends on the view and not on the added channel.
    return PaintKindMask(surface, s, workBuffer, format, dimensions, probing);
}

bool RenderPrimaryChannels(const CDisplaySurface& surface, const CDisplayFormat& format,
                           const ImageDimensions& dimensions, ImageTable channels,
                           CChannelDisplayTable* display, CChannelDisplayTable* palette,
                           const DisplayScales& scales, double zoom, std::int32_t red,
                           std::int32_t green, std::int32_t blue, bool probing) {
    PrimaryByteTables tables;
    // The tables are made before the clip is looked at, so running out of memory fails the call
    // even where nothing would be drawn.
    if (!BuildPrimaryByteTables(tables, red, green, blue, dimensions, format, display))
        return ReportRenderFailure(probing, RenderError::kLowMemory);
    DrawSettings s;
    switch (PrepareDraw(s, format, dimensions, channels, palette, scales, zoom, probing)) {
    case Prepared::kFailed:
        return false;
    case Prepared::kNothingToDraw:
        return true;
    case Prepared::kDraw:
        break;
    }
    std::array<std::int32_t, 3> types{};
    // A negative index marks a primary colour without a channel. It keeps its place with type 0,
    // so the three arrays stay in step.
    for (std::size_t k = 0; k < 3; ++k)
        types[k] = tables.channels[k] < 0 ? 0 : dimensions.GetSampleType(tables.channels[k]);

    bool drawn = false;
    if (s.stretch == Stretch::kNone) {
        // In mono the three channels are added up as greys; otherwise each one supplies its own
        // primary colour.
        if (format.IsMono()) {
            std::array<GreyChannel, 3> grey;
            for (std::size_t k = 0; k < 3; ++k)
                grey[k] = {tables.channels[k], types[k], tables.tables[k]};
            drawn = RenderSummedGreyRows(surface.Target(), s.view, grey, s.outputPalette.get());
        } else {
            PrimaryChannels primaries{tables.channels, types, tables.tables};
            drawn = RenderPrimaryRows(surface.Target(), s.view, primaries, s.outputPalette.get());
        }
        NoteWalkedWhole(surface, s, drawn);
    } else {
        std::array<std::int32_t, 3> bytes{};
        for (std::size_t k = 0; k < 3; ++k)
            bytes[k] = BytesOfType(types[k]);
        StretchKernelArguments a = KernelArguments(surface, s);
        a.bytesPerSample = bytes.data();
        // Without a table block the kernels get null instead of an array of table pointers.
        a.byteTables = tables.block ? tables.tables.data() : nullptr;
        const bool horizontal = s.stretch == Stretch::kHorizontal;
        // The grey kernels find their channels in the arguments, while the colour kernels take
        // them as a separate parameter, so channelIndex and slotCount are set only here.
        if (format.IsMono()) {
            a.channelIndex = tables.channels.data();
            a.slotCount = 3;
            drawn = horizontal ? StretchGreySumHorizontal(a) : StretchGreySumVertical(a);
        } else {
            drawn = horizontal ? StretchPrimaryHorizontal(a, tables.channels)
                               : StretchPrimaryVertical(a, tables.channels);
        }
        NoteWalkedWhole(surface, s, drawn);
    }
    return drawn || ReportRenderFailure(probing, RenderError::kLowMemory);
}

bool PaintMaskOverlayShrunk(const CDisplaySurface& surface, const ClipRect& destination,
                            CRowBuffer* fullMask, CRowBuffer* shrunk, const CDisplayFormat& format,
                            CImageContainer& container, bool probing) {
    const std::int32_t kind = format.GetDisplayKind();
    const std::int32_t width = destination.right - destination.left;
    const std::int32_t height = destination.bottom - destination.top;
    // Other kinds, hidden markers, missing buffers and an empty destination all mean that there is
    // nothing to add, so the answer is success.
    if ((kind != 0xD0 && kind != 0xE0) || format.m_regionMarkersShown == 0 || fullMask == nullptr ||
        shrunk == nullptr || width <= 0 || height <= 0)
        return true;
    ImageDimensions dimensions;
    if (container.LockData(&dimensions) == nullptr)
        return ReportRenderFailure(probing, RenderError::kInvalidPaintParameter);
    // Releases the lock on each of the returns below. It is declared only after the lock has
    // succeeded, so a failed lock is not released.
    struct Unlock {
        CImageContainer& c;
        ~Unlock() { c.UnlockData(); }
    } unlock{container};

    std::int32_t w = 0;
    std::int32_t h = 0;
    if (!GetViewExtents(dimensions, format.GetPlaneMode(), w, h))
        return ReportRenderFailure(probing, RenderError::kInvalidPaintParameter);
    // Both axes have to be smaller than the view: a 512 x 512 view shown at 256 x 600 is left
    // alone.
    if (width >= w || height >= h)
        return true; // shown at full size: the render painted the mask already
    // The full mask takes the size of the view and the other buffer that of the destination, as
    // the shrinking step needs one of each.
    if (!fullMask->Resize(w, h, 1, probing) || !shrunk->Resize(width, height, 1, probing))
        return ReportRenderFailure(probing, RenderError::kLowMemory);
    if (fullMask->m_rows == nullptr || shrunk->m_rows == nullptr)
        return ReportRenderFailure(probing, RenderError::kInvalidPaintParameter);
    if (!ShrinkMaskOr(fullMask->m_rows, w, h, shrunk->m_rows, width, height, probing))
        return false;
    ScratchArray<std::uint8_t> table = RegionMarkerTable(format);
    if (!table)
        return ReportRenderFailure(probing, RenderError::kLowMemory);
    // This test comes after the shrinking, so the reduced buffer is filled even when a stretched
    // picture gets no overlay from here.
    if ((format.m_formatWord & FormatWord::kStretchMask) != 0)
        return true;

    // The shrunk mask is a view of its own size placed at the destination's top-left corner:
    // a surface target that starts there, with the part left of and above the surface skipped.
    const std::int32_t skipX = destination.left < 0 ? -destination.left : 0;
    const std::int32_t skipY = destination.top < 0 ? -destination.top : 0;
    // A copy, so that moving its start and reducing its size leaves the surface itself as it was.
    RowRenderTarget target = surface.Target();
    const std::int32_t x0 = destination.left + skipX;
    const std::int32_t y0 = destination.top + skipY;
    // The destination starts beyond the right or bottom edge, so none of it can be seen.
    if (x0 >= target.width || y0 >= target.height)
        return true;
    // The offset is computed in 64 bits because row number times pitch can exceed 32 bits on a
    // large surface.
    target.bits += static_cast<std::int64_t>(y0) * target.pitch +
                   static_cast<std::int64_t>(x0) * target.bytesPerPixel;
    // The start has moved by x0 and y0, so the size has to drop by the same amounts, or the
    // painter would run past the surface's edges.
    target.width -= x0;
    target.height -= y0;
    // The painter expects image dimensions, so the visible part of the mask is described as an
    // image with one channel, one stack and one plane.
    ImageDimensions planeShape;
    planeShape.channels = 1;
    planeShape.stacks = 1;
    planeShape.planes = 1;
    planeShape.lines = static_cast<std::uint32_t>(height - skipY);
    planeShape.samples = static_cast<std::uint32_t>(width - skipX);
    // Row pointers into the shrunk buffer, each moved right by skipX, cut off the hidden part
    // without copying any mask bytes. They stay valid only while that buffer is not resized.
    std::vector<const std::uint8_t*> rows(static_cast<std::size_t>(height - skipY));
    for (std::size_t r = 0; r < rows.size(); ++r)
        rows[r] = shrunk->m_rows[static_cast<std::size_t>(skipY) + r] + skipX;
    RowRenderView view;
    view.planeMode = 0;
    view.dimensions = &planeShape;
    view.reverseY = true; // mask row 0 at the top
    const OverlayPlane plane{rows.data(), width - skipX, height - skipY};
    return PaintOverlayPlane(target, view, plane, table.get()) ||
           ReportRenderFailure(probing, RenderError::kLowMemory);
}

} // namespace ostra
