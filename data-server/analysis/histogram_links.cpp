// The histogram panes' view of their document.
#include <data-server/analysis/histogram_links.h>

#include <data-server/panels/bars/channels_dialog_bar.h>
#include <data-server/panels/bars/histogram_dialog_bar.h>
#include <data-server/panels/bars/slice_dialog_bar.h>
#include <data-server/panels/controls/channel_color_select_model.h>
#include <data-server/views/view_document_links.h>

#include <algorithm>

namespace ostra {

// The slice bar is not asked for, since SliceBarPosition manages without one.
bool HistogramLinksReady(CViewDocumentLinks& links) {
    const RecordingViewReferences& refs = links.Refs();
    return links.GetImageContainer() && links.Painter() && refs.channelsBar && refs.histogramBar;
}

HistogramBinOptions HistogramBarOptions(const CViewDocumentLinks& links) {
    HistogramBinOptions options;
    const CHistogramDialogBar* bar = links.Refs().histogramBar;
    if (!bar)
        return options;
    options.step = std::max(bar->Step(), 1);
    options.ignoreBlack = bar->IsSkipBlack() != 0;
    options.ignoreHighest = bar->IsSkipWhite() != 0;
    options.ignoreRare = bar->IsSkip4Percent() != 0;
    return options;
}

// Without a histogram bar this reads as off.
bool HistogramMaskMode(const CViewDocumentLinks& links) {
    const CHistogramDialogBar* bar = links.Refs().histogramBar;
    return bar && bar->IsMaskMode() != 0;
}

HistogramSlice SliceBarPosition(const CViewDocumentLinks& links) {
    const CSliceDialogBar* slice = links.Refs().sliceBar;
    if (!slice)
        return {};
    return {slice->GetPlaneIndex() - 1, slice->GetTimeIndex() - 1};
}

HistogramSlice ResolveHistogramSlice(CViewDocumentLinks& links, std::int32_t plane,
                                     std::int32_t time) {
    const HistogramSlice bar = SliceBarPosition(links);
    // Plane and time are replaced independently: plane 3 with time -1 keeps plane 3 and takes only
    // the time from the slice bar. Any negative value counts as -1 does.
    HistogramSlice slice{plane < 0 ? bar.plane : plane, time < 0 ? bar.time : time};
    IViewImageInfo& info = links.ImageInfo();
    // The inner maximum keeps the upper bound from falling below 0 when the image reports no
    // planes, as std::clamp needs ordered bounds. With 5 planes, index 7 becomes 4.
    slice.plane = std::clamp(slice.plane, 0, std::max(info.GetPlanes() - 1, 0));
    slice.time = std::clamp(slice.time, 0, std::max(info.GetTimePoints() - 1, 0));
    return slice;
}

// Expects indices from 0 that lie inside the image, as ResolveHistogramSlice returns them; nothing
// is checked here.
void SetHistogramIndices(CViewDocumentLinks& links, const HistogramSlice& slice) {
    IPainterIndices& indices = links.Indices();
    indices.SetColumnIndex(0);
    indices.SetLineIndex(0);
    indices.SetPlaneIndex(slice.plane);
    indices.SetTimeIndex(slice.time);
}

std::string HistogramChannelName(CViewDocumentLinks& links, std::int32_t channel) {
    std::string name;
    // A missing bar, a missing control and a failed lookup all fall through to the number, so
    // channel 0 without a name is called "1".
    if (const CChannelsDialogBar* bar = links.Refs().channelsBar)
        if (CChannelColorSelectModel* control = bar->Control();
            control && control->GetChannelName(name, channel))
            return name;
    return std::to_string(channel + 1);
}

std::int64_t HistogramPlanePixels(CViewDocumentLinks& links) {
    IViewImageInfo& info = links.ImageInfo();
    // Widened before the multiplication, so that the product is formed in 64 bits: 65536 samples
    // by 65536 lines is 4294967296, too large for 32 bits.
    return std::int64_t{info.GetSamples()} * info.GetLines();
}

} // namespace ostra
