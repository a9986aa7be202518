// The line-scan panes' view of their document.
#include <data-server/analysis/linescan_links.h>

#include <data-server/analysis/profile_links.h>
#include <data-server/recording/image_container.h>
#include <data-server/recording/image_dimensions.h>
#include <data-server/views/view_document_links.h>

#include <algorithm>

namespace ostra {

namespace {

// Each value goes to ReadLine with a buffer of that element size: 1 with the uint8_t vector, 2
// with the uint16_t vector. The pairs must stay in step.
constexpr std::int32_t kReadBytes = 1;
constexpr std::int32_t kReadWords = 2;

} // namespace

LinescanImage ReadLinescanImage(CViewDocumentLinks& links) {
    IViewImageInfo& info = links.ImageInfo();
    LinescanImage image;
    image.samples = info.GetSamples();
    image.timePoints = info.GetTimePoints();
    image.channels = info.GetChannels();
    image.vx = info.GetVoxelSizeX();
    image.twelveBit = info.GetWidestSampleType() == SampleType::k12Bit;
    return image;
}

std::int32_t ClampLinescanTime(const LinescanImage& image, std::int32_t time) {
    // The inner max keeps the upper bound at 0 when there are no time points, as std::clamp is
    // undefined for an upper bound below the lower. Time 7 of 5 points gives 4.
    return std::clamp(time, 0, std::max(image.timePoints - 1, 0));
}

ShownLines ReadShownLines(CViewDocumentLinks& links, std::int32_t time) {
    ShownLines shown;
    ReadShownLines(links, time, shown);
    return shown;
}

void ReadShownLines(CViewDocumentLinks& links, std::int32_t time, ShownLines& shown) {
    // The caller may pass a structure used before, so an earlier failure must not linger.
    shown.complete = true;
    CImageContainer* container = links.GetImageContainer();
    const LinescanImage image = ReadLinescanImage(links);
    const auto n = static_cast<std::size_t>(std::max(image.samples, 0));
    std::size_t count = 0;
    for (const ProfileChannel& channel : ReadShownChannels(links)) {
        if (shown.curves.size() <= count)
            shown.curves.emplace_back();
        // Taken only after the possible emplace_back, which can move the curves and would leave an
        // older reference dangling.
        ProfileCurve& curve = shown.curves[count];
        curve.values.resize(n);
        curve.colour = channel.colour;
        curve.name = channel.name;
        const bool eightBit = links.ImageInfo().GetSampleType(channel.channel) == SampleType::k8Bit;
        // Without a container the first shown channel already counts as unread, so the result is
        // incomplete and has no curves.
        bool read = container != nullptr;
        if (read && eightBit) {
            shown.bytes.resize(n);
            read = container->ReadLine(channel.channel, time, 0, 0, image.samples, kReadBytes,
                                       shown.bytes.data());
            std::copy(shown.bytes.begin(), shown.bytes.end(), curve.values.begin());
        } else if (read) {
            shown.words.resize(n);
            read = container->ReadLine(channel.channel, time, 0, 0, image.samples, kReadWords,
                                       shown.words.data());
            std::copy(shown.words.begin(), shown.words.end(), curve.values.begin());
        }
        if (!read) {
            shown.complete = false;
            break;
        }
        ++count;
    }
    // Cuts off a curve whose read failed as well as leftovers from a call with more channels. If
    // the second of three channels fails, one curve remains.
    shown.curves.resize(count);
}

} // namespace ostra
