// The enabling and showing rules of an image window's bars.
#include <data-server/views/bar_control_rules.h>

#include <data-server/core/worker_thread.h>
#include <data-server/interface/pipes/pipes.h>
#include <data-server/recording/image_container.h>
#include <data-server/views/recording_view_owner.h>
#include <data-server/views/view_context.h>
#include <data-server/views/view_document_links.h>
#include <data-server/views/view_image_info.h>

namespace ostra {

namespace {

// Works out which buttons of an image window's bars are enabled and shown. ReadViewBarRecord
// gathers the state of the image, the source container, the current operation and the options into
// one record, and the rules then compute from that record alone. They can therefore be called with
// a record filled by hand. A record is a snapshot: after the image, the operation or an option
// changes, it has to be read again before the rules give current answers.
bool KindIn(const ViewBarRecord& r, std::initializer_list<std::int32_t> kinds) {
    return ImageScanKind::IsOneOf(r.kind, kinds);
}

// Slice and Animate share one condition on the image's shape.
bool SliceShape(const ViewBarRecord& r, bool sliceButton) {
    // Only time counts for these series: with 1 time point and 5 planes the answer is false.
    if (r.planeTimeSeries || r.xzTimeSeries)
        return r.timePoints > 1;
    if (r.stackTimeSeries)
        return r.timePoints > 1 || r.planes > 1;
    // From here the two buttons differ. A line scan with 10 time points and 1 plane enables Slice
    // but not Animate, which asks for several planes whether or not the image is a line scan.
    if (!sliceButton)
        return r.planes > 1;
    if (!r.hasImage)
        return false;
    return r.lineScan ? r.timePoints > 1 : r.planes > 1;
}

// The document's own image in place of the one a view shows.
class DocumentImageContext final : public IViewContext {
public:
    // Keeps a reference, so the context must not outlive the links it is made from.
    explicit DocumentImageContext(CViewDocumentLinks& links) : m_links(links) {}
    CImageContainer* GetImageContainer() override { return m_links.GetDocumentContainer(); }
    CImageContainer* GetSourceContainer() override { return m_links.GetSourceContainer(); }
    ClipRect GetImageRect() const override { return m_links.GetImageRect(); }

private:
    CViewDocumentLinks& m_links;
};

} // namespace

ViewBarRecord ReadViewBarRecord(CViewDocumentLinks& links, std::int32_t planeSliderCount) {
    ViewBarRecord r;
    // The buttons follow the document's image, also in a view that shows its second one.
    DocumentImageContext document(links);
    // Declared after the context it is bound to, so it is destroyed first.
    IViewImageInfo info;
    info.Bind(&document);
    CImageContainer* image = links.GetDocumentContainer();
    CImageContainer* source = links.GetSourceContainer();
    r.hasImage = image != nullptr;
    r.hasSource = source != nullptr;
    r.kind = info.GetScanKind();
    r.lineScan = info.IsLineScan();
    r.meanOfRois = info.IsMeanOfRois();
    // False without a source, so the rules never take the source's counts from a container that is
    // not there.
    r.sourceMeanOfRois = source && source->m_scanType == ImageScanKind::kMeanOfRois;
    r.timePoints = info.GetTimePoints();
    // Without an image the count stays at the record's default of 1, which means no series; the
    // source sizes below behave the same way.
    if (image)
        r.containerTimePoints = static_cast<std::int32_t>(image->GetDimensions().stacks);
    if (source) {
        const ImageDimensions sourceSize = source->GetDimensions();
        r.sourceTimePoints = static_cast<std::int32_t>(sourceSize.stacks);
        r.sourcePlanes = static_cast<std::int32_t>(sourceSize.planes);
    }
    r.planes = info.GetPlanes();
    r.channels = info.GetChannels();
    r.planeSlider = planeSliderCount;
    r.xz = info.IsXzImage();
    r.planeTimeSeries = info.IsPlaneTimeSeries();
    r.xzTimeSeries = info.IsXzTimeSeries();
    r.stackTimeSeries = info.IsStackTimeSeries();
    r.animation = info.IsAnimation();
    IRecordingViewOwner* owner = links.Owner();
    // A document without an owner or a current operation counts as idle.
    CSharedObjectThread* operation = owner ? owner->GetCurrentOperation() : nullptr;
    r.running = operation && operation->IsRunning();
    // The option and the image's own flag are kept apart, and Reuse (1009) and Crop (1010) need
    // both of them.
    r.reuseOption = links.Commands().GetReuseEnabled();
    r.cropOption = links.Commands().GetCropEnabled();
    r.imageReuse = info.IsReuseEnabled() != 0;
    r.imageCrop = info.IsCropEnabled() != 0;
    r.tvScanMode = info.IsTvScanMode();
    return r;
}

bool AnimateEnabled(bool wanted, const ViewBarRecord& r) {
    // The shape alone is not enough: an xz image or a running operation disables Animate however
    // many planes there are.
    return wanted && !r.xz && !r.running && SliceShape(r, false);
}

bool SelectButtonEnabled(std::int32_t id, bool wanted, const ViewBarRecord& r) {
    if (!wanted)
        return false;
    // `wanted` is true from here on, so the cases can only take the permission away.
    switch (id) {
    case 1001:
        return AnimateEnabled(wanted, r);
    case 1002:
    case 1012:
    case 1013:
        return !r.running;
    case 1005:
        return !r.xz && !r.running && SliceShape(r, true);
    case 1009:
        return !r.running && r.reuseOption && r.imageReuse;
    case 1010:
        return !r.running && !r.xz && !r.animation && !r.tvScanMode && r.imageCrop && r.cropOption;
    case 1011:
        return !r.running;
    // An id not listed here lands here too and simply follows `wanted`, also during a running
    // operation.
    default: // 1000, 1003, 1007, 1008 and Info 1112
        return true;
    }
}

// Each row holds id, shown and enabled, worked out separately. A hidden button can be marked
// enabled, as 1095 is for a line scan, so a caller must look at both.
std::vector<DisplayButtonRow> DisplayBarRows(const ViewBarRecord& r) {
    const bool L = r.lineScan;
    const bool M = r.meanOfRois;
    // A calculated image (a ratio, a projection) is analysed, saved and printed as any other.
    const bool idle = !r.running;
    const bool kind1849 = KindIn(r, {1, 8, 4, 9});
    // Kinds 4 and 9 hide the section buttons, while kinds 1 and 8 show them but keep them disabled
    // through kind1849.
    const bool sections = !L && !M && !KindIn(r, {3, 4, 9}) && !r.sourceMeanOfRois;
    const bool sectionsEnabled = !r.animation && idle && !kind1849 && r.planes > 1;
    // Kind 5 is missing from the list that hides the sections, so such an image can show the
    // section buttons and 1114 together.
    const bool regionMeans = KindIn(r, {3, 4, 5, 9});
    // A line image's time buttons count the container's time points too; a region-mean result
    // counts the second container's sizes.
    const bool severalTimes = r.timePoints > 1 || (L && r.containerTimePoints > 1);
    // With a region-mean source of 20 time points and an image of 1, 20 is counted, so 1114 can be
    // enabled for a region-mean kind once nothing is running.
    const std::int32_t countedTimes = r.sourceMeanOfRois ? r.sourceTimePoints : r.timePoints;
    const std::int32_t countedPlanes = r.sourceMeanOfRois ? r.sourcePlanes : r.planes;
    // Most rows come in two groups, for line scans and for other images, and M hides both: an
    // image of kind 6 shows only 1121, 1104 and 1112. Info (1112) stays enabled in every state.
    return {
        {1095, !L && !M, true},
        {1106, L && !M, severalTimes},
        {1107, L && !M, severalTimes},
        {1096, !L && !M, r.channels > 1},
        {1108, L && !M, severalTimes && r.channels > 1},
        {1109, L && !M, severalTimes && r.channels > 1},
        {1097, sections, sectionsEnabled},
        {1098, sections, sectionsEnabled},
        // A gallery of a stack still being scanned would show planes not yet there.
        {1099, !L && !M, idle && !KindIn(r, {1, 8}) && (countedTimes > 1 || countedPlanes > 1)},
        {1111, L && !M, true},
        {1110, L && !M, r.hasSource},
        {1101, L && !M, L && !kind1849 && idle},
        {1102, !M, idle},
        {1103, !L && !M, idle},
        {1115, !L && !M, r.channels > 1 && idle},
        {1114, regionMeans, idle && regionMeans && countedTimes > 1},
        {1117, L && !M, L && severalTimes && idle},
        {1121, M || r.sourceMeanOfRois, M || r.sourceMeanOfRois},
        {1100, !L && !M, !L && !kind1849 && idle},
        // The 3-D window is shown as the sections are, so that a person reaches it.
        {1488, sections, sectionsEnabled},
        {1303, sections, sectionsEnabled},
        {1104, true, idle},
        {1112, true, true},
    };
}

bool SelectKindButtonShown(const ViewBarRecord& r) {
    return !r.meanOfRois;
}

// The same kinds as kind1849 in DisplayBarRows; a new xz kind has to be added in both places.
bool UsesXzLabels(const ViewBarRecord& r) {
    return KindIn(r, {1, 8, 4, 9});
}

} // namespace ostra
