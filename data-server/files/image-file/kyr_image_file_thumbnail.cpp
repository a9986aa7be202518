// The diagram previews of files whose stored thumbnail shows nothing useful: a single line is
// drawn as the line's profile, a mean-of-ROIs recording as the time course of each ROI.
#include <data-server/acquisition/ole_recording.h>
#include <data-server/acquisition/recording_region_list.h>
#include <data-server/display/analysis/straight_profiles.h>
#include <data-server/display/channel_color_table.h>
#include <data-server/files/image-file/document_file_parts.h>
#include <data-server/files/image-file/image_file_errors.h>
#include <data-server/files/image-file/kyr_image_file.h>
#include <data-server/files/image-file/thumbnail_diagram.h>
#include <data-server/recording/container_recording_link.h>
#include <data-server/recording/image_container.h>
#include <data-server/recording/image_dimensions.h>

#include <platform/sync/event.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace ostra {
namespace {

// The container's codes of a mean-of-ROIs recording and of the two line scans.
constexpr std::int32_t kContainerScanMeanOfRois = 6;
constexpr std::int32_t kContainerScanLine = 2;
constexpr std::int32_t kContainerScanLineTime = 7;

// Without an event the load cannot be cancelled and the answer is false.
bool Cancelled(platform::Event* cancel) {
    return cancel != nullptr && cancel->wait(0);
}

// The curve colour of a channel: its colour with red, green and blue halved; black channels
// take no part.
std::uint32_t CurveColor(std::uint32_t color) {
    // The mask clears the lowest bit of each component so that the shift cannot carry it into the
    // neighbour: 0xFF0100 becomes 0x7F0000, where a bare shift would give 0x7F8080.
    return (color & 0xFEFEFE) >> 1;
}

// The channels drawn and their curve colours: every channel when the container has no colours.
std::vector<std::pair<std::int32_t, std::uint32_t>> ShownChannels(CImageContainer& container,
                                                                  std::uint32_t channels) {
    std::vector<std::pair<std::int32_t, std::uint32_t>> shown;
    CChannelColorTable* table = container.GetChannelColorTable();
    // A missing table and an empty one are treated alike. Each channel is then taken as white,
    // which CurveColor turns into the grey 0x7F7F7F.
    const bool colored = table != nullptr && table->GetColorCount() > 0;
    for (std::uint32_t c = 0; c < channels; ++c) {
        const auto channel = static_cast<std::int32_t>(c);
        const std::uint32_t color = colored ? table->GetChannelColor(channel) : 0xFFFFFF;
        // The test is made on the colour before halving. If every channel is black the list is
        // empty and the diagram gets no curves.
        if (color != 0)
            shown.emplace_back(channel, CurveColor(color));
    }
    return shown;
}

// Line 0 of each shown channel over the line's samples.
bool AddLineCurves(ThumbnailDiagram& diagram, CImageContainer& container,
                   const ImageDimensions& d) {
    // The axis ends at the index of the last sample, 511 for 512 samples. The lower bound keeps it
    // from becoming negative for an empty line.
    diagram.xMax = std::max<double>(0, d.samples - 1.0);
    // All curves share one value axis, so the widest channel decides its range.
    diagram.yMax = container.GetWidestSampleType() == SampleType::k12Bit ? 4096 : 256;
    const auto n = static_cast<std::int32_t>(d.samples);
    for (const auto& [channel, color] : ShownChannels(container, d.channels)) {
        ThumbnailCurve curve;
        curve.color = color;
        // 8-bit channels are read as they are, through ReadLine. A channel that cannot be read
        // makes the whole diagram fail instead of leaving a curve out.
        if (d.GetSampleType(channel) == SampleType::k8Bit) {
            std::vector<std::uint8_t> line(d.samples);
            if (!container.ReadLine(channel, 0, 0, 0, n, SampleType::k8Bit, line.data()))
                return false;
            curve.y.assign(line.begin(), line.end());
        } else {
            // Every wider type as 16-bit values.
            std::vector<std::uint16_t> line(d.samples);
            // The region is n samples long and one element wide in the other three dimensions, so
            // it fills the d.samples values of the buffer exactly.
            const std::int64_t start[4] = {0, 0, 0, 0};
            const std::int64_t step[4] = {1, 1, 1, 1};
            const std::int64_t count[4] = {n, 1, 1, 1};
            if (!container.ExtractSubregion(channel, start, step, count, SampleType::k12Bit,
                                            line.data()))
                return false;
            curve.y.assign(line.begin(), line.end());
        }
        diagram.curves.push_back(std::move(curve));
    }
    return true;
}

// The ROIs drawn: those enabled in the recording's list when the recording uses ROIs and the
// list has enabled elements, else every plane.
std::vector<bool> ShownRois(CImageContainer& container, std::uint32_t planes) {
    // In a mean-of-ROIs recording plane k holds the values of ROI k, so the flags are indexed by
    // plane. The early returns below hand back this all-true default.
    std::vector<bool> shown(planes, true);
    COleRecording* recording = RecordingOf(container.GetAcquisitionParameters().get());
    if (recording == nullptr || recording->m_useRois == 0)
        return shown;
    const std::shared_ptr<IScanRegionList> list = recording->GetRoiListIfAny();
    // The enabled flags are reachable only through the concrete list class; a null list or another
    // implementation leaves the pointer null and shows every plane.
    const auto* regions = dynamic_cast<const CRecordingRegionList*>(list.get());
    if (regions == nullptr || regions->EnabledCount() == 0 || !regions->Model())
        return shown;
    CVectorOverlayModel& model = *regions->Model();
    // Planes beyond the list's elements are hidden: with 5 planes and 3 elements, planes 3 and 4
    // are not drawn. The count is compared first so that IsElementEnabled is not asked about an
    // element that does not exist.
    for (std::uint32_t k = 0; k < planes; ++k)
        shown[k] = static_cast<std::int32_t>(k) < model.GetNumberElements() &&
                   model.IsElementEnabled(static_cast<std::int32_t>(k));
    return shown;
}

// The mean of each shown ROI (plane) of each shown channel over the stack times.
bool AddMeanOfRoiCurves(ThumbnailDiagram& diagram, CImageContainer& container,
                        const ImageDimensions& d) {
    // The stack times are the x values of every curve, so without them there is nothing to plot
    // against.
    const std::vector<double> times = container.GetStackTimes();
    if (times.empty())
        return false;
    COleRecording* recording = RecordingOf(container.GetAcquisitionParameters().get());
    const auto channels = ShownChannels(container, d.channels);
    // Only the shown channels are asked, so a black channel does not widen the value axis.
    const bool wide =
        recording != nullptr && std::any_of(channels.begin(), channels.end(), [&](const auto& c) {
            return recording->GetDataChannelSampleType(c.first) == 2;
        });
    diagram.secondsAxis = true;
    // The range is taken from the first and last entries, which relies on the times being in
    // ascending order.
    diagram.xMin = times.front();
    diagram.xMax = times.back();
    diagram.yMax = wide ? 4096 : 256;
    const std::vector<bool> rois = ShownRois(container, d.planes);
    for (const auto& [channel, color] : channels)
        for (std::uint32_t k = 0; k < d.planes; ++k) {
            if (!rois[k])
                continue;
            ThumbnailCurve curve;
            curve.color = color;
            const ImagePoint from{0, 0, static_cast<double>(k), 0};
            const ImagePoint to{0, 0, static_cast<double>(k), static_cast<double>(d.stacks)};
            if (!ExtractProfileReal(curve.y, nullptr, &container, channel, from, to, true))
                return false;
            // x and y must have equal length. If 10 values meet 8 times, the last 2 values are
            // dropped; if there are fewer values than times, the surplus times are left out.
            curve.y.resize(std::min(curve.y.size(), times.size()));
            curve.x.assign(times.begin(),
                           times.begin() + static_cast<std::ptrdiff_t>(curve.y.size()));
            diagram.curves.push_back(std::move(curve));
        }
    return true;
}

} // namespace

// The counterpart, for a container in memory, of the test that GetThumbnailBitmapFrom makes on a
// file's information block. Change both together, or the two will disagree about which recordings
// are drawn as diagrams.
bool CKyrImageFile::HasDiagramThumbnail(const CImageContainer& container) {
    if (container.m_scanType == kContainerScanMeanOfRois)
        return true;
    const ImageDimensions d = container.GetDimensions();
    // As the file's preview decides it from the stored geometry.
    return (container.m_scanType == kContainerScanLine ||
            container.m_scanType == kContainerScanLineTime) &&
           d.lines == 1 && d.planes == 1 && d.stacks == 1;
}

// Collects the curves that suit the scan type and has them drawn. Only the size of the rectangle
// counts, not its position; an empty or inverted one gives null.
PackedBitmapPtr CKyrImageFile::RenderThumbnail(std::int32_t left, std::int32_t top,
                                               std::int32_t right, std::int32_t bottom,
                                               CImageContainer& container) {
    const std::int32_t width = right - left, height = bottom - top;
    if (width <= 0 || height <= 0)
        return nullptr;

    const ImageDimensions d = container.GetDimensions();
    if (d.channels == 0)
        return nullptr;
    ThumbnailDiagram diagram;
    // Every scan type other than mean-of-ROIs is drawn as a line profile. This method does not
    // check that the data really are a single line; that decision belongs to the caller.
    const bool collected = container.m_scanType == kContainerScanMeanOfRois
                               ? AddMeanOfRoiCurves(diagram, container, d)
                               : AddLineCurves(diagram, container, d);
    if (!collected)
        return nullptr;
    return DrawThumbnailDiagram(diagram, width, height);
}

// Loads the file into a temporary container and draws the diagram from its data, since the stored
// thumbnail is of no use here. Failure and cancellation both return null.
PackedBitmapPtr CKyrImageFile::LoadThumbnail(const char* fileName, std::int32_t left,
                                             std::int32_t top, std::int32_t right,
                                             std::int32_t bottom, platform::Event* cancel,
                                             bool quiet) {
    // An empty or inverted box stands for the default size of 128 by 128.
    if (right <= left || bottom <= top) {
        left = top = 0;
        right = bottom = 128;
    }
    if (Cancelled(cancel))
        return nullptr;
    // The container is given back with Release, not delete, and the deleter does so on every way
    // out of the method.
    const std::unique_ptr<CImageContainer, void (*)(CImageContainer*)> container(
        new CImageContainer, [](CImageContainer* c) { c->Release(); });
    // The recording is attached before loading. ShownRois and AddMeanOfRoiCurves later reach it
    // through the container's acquisition parameters.
    container->SetAcquisitionParameters(
        std::make_shared<CContainerRecordingLink>(platform::makeCom<COleRecording>()));
    // The ROI lists come with the scan information, so that disabled ROIs stay hidden.
    CDocumentFileParts parts([] { return std::make_shared<CRecordingRegionList>(); });
    // parts lives on this stack frame while m_parts outlives the call, so the earlier pointer is
    // kept and put back once loading ends. Otherwise m_parts would point to a destroyed object.
    IContainerFileParts* previous = m_parts;
    m_parts = &parts;
    // The chain stops at the first failure: Load must return 1 before LoadImages runs on the same
    // container, and cancellation is checked after each of the two.
    const bool loaded =
        Load(container.get(), fileName, true, 0, quiet) == 1 && !Cancelled(cancel) &&
        LoadImages(fileName, container.get(), nullptr, nullptr, nullptr, quiet) == 1 &&
        !Cancelled(cancel);
    m_parts = previous;
    if (!loaded)
        return nullptr;
    return RenderThumbnail(0, 0, right - left, bottom - top, *container);
}

} // namespace ostra
