// The topography's images: the document's extra images, their sizing and plane reads.
#include <data-server/analysis/topography/topography_images.h>

#include <data-server/interface/pipes/pipes.h>
#include <data-server/recording/image_container.h>

namespace ostra {

namespace {

// Only the display slot selects container 2; any other number reaches container 3. The pointer
// counts only when the pipe reports success, otherwise the caller gets null whatever was written
// to it.
CImageContainer* FurtherImage(CImagePipe& pipe, std::int32_t slot, bool create) {
    CImageContainer* image = nullptr;
    const bool found = slot == TopographyImage::kDisplayImageSlot
                           ? pipe.GetFurtherImageContainer2(image, create)
                           : pipe.GetFurtherImageContainer3(image, create);
    return found ? image : nullptr;
}

} // namespace

CImageContainer* GetTopographyDisplayImage(CImagePipe& pipe, bool create) {
    return FurtherImage(pipe, TopographyImage::kDisplayImageSlot, create);
}

CImageContainer* GetSurfaceIntensityImage(CImagePipe& pipe, bool create) {
    return FurtherImage(pipe, TopographyImage::kSurfaceIntensitySlot, create);
}

// An empty plane is refused before the image is touched, so its old contents survive such a call.
bool SizeHeightImage(CImageContainer& image, std::uint32_t lines, std::uint32_t samples) {
    if (lines == 0 || samples == 0)
        return false;
    ImageDimensions wanted;
    wanted.channels = 1;
    wanted.stacks = 1;
    wanted.planes = 1;
    wanted.lines = lines;
    wanted.samples = samples;
    wanted.sampleTypes = {SampleType::k8Bit};
    return image.AllocateLike(wanted);
}

std::optional<HeightPlane> ReadHeightPlane(CImageContainer& image, std::int32_t channel) {
    const ImageDimensions d = image.GetDimensions();
    // The sign is tested before the cast, because a negative channel would turn into a huge
    // unsigned number.
    if (channel < 0 || std::uint32_t(channel) >= d.channels ||
        d.GetSampleType(channel) != SampleType::k8Bit || d.lines == 0 || d.samples == 0)
        return std::nullopt;
    HeightPlane plane;
    plane.lines = d.lines;
    plane.samples = d.samples;
    // One factor is widened first so that the product is not taken in 32 bits; the row offsets
    // below do the same.
    plane.heights.resize(std::size_t(d.lines) * d.samples);
    // A single unreadable line drops the whole plane, so callers never see a partly filled one.
    for (std::uint32_t y = 0; y < d.lines; ++y)
        if (!image.ReadLine(channel, 0, 0, y, d.samples, SampleType::k8Bit,
                            plane.heights.data() + std::size_t(y) * d.samples))
            return std::nullopt;
    return plane;
}

namespace {

// `Byte` is const for readers and plain for writers, and `writable` has to agree with it, as the
// two wrappers below see to. An image with no lines gives an empty list, not none.
template <class Byte>
std::optional<std::vector<Byte*>> LockedRows(CImageContainer& image, std::int32_t channel,
                                             bool writable) {
    const ImageDimensions& d = image.LockedDimensions();
    if (image.LockedTable() == nullptr || channel < 0 || std::uint32_t(channel) >= d.channels ||
        d.GetSampleType(channel) != SampleType::k8Bit)
        return std::nullopt;
    std::vector<Byte*> rows(d.lines);
    for (std::uint32_t y = 0; y < d.lines; ++y) {
        CImageContainer::LineRef line;
        if (CImageContainer::LocateLine(image.LockedTable(), d, channel, 0, 0, y, writable, line) !=
            CImageContainer::Locate::kFound)
            return std::nullopt;
        // The row pointers are kept after the line reference is released, so they rest on the
        // caller's lock alone. A paged line cannot be kept that way and fails the whole request.
        // Its state is noted before the release, which still has to happen on this path.
        const bool paged = line.paged != nullptr;
        rows[y] = reinterpret_cast<Byte*>(line.address);
        CImageContainer::ReleaseLine(line);
        if (paged)
            return std::nullopt;
    }
    return rows;
}

} // namespace

std::optional<std::vector<const std::uint8_t*>> LockedHeightRows(CImageContainer& image,
                                                                 std::int32_t channel) {
    return LockedRows<const std::uint8_t>(image, channel, false);
}

std::optional<std::vector<std::uint8_t*>> LockedWritableHeightRows(CImageContainer& image,
                                                                   std::int32_t channel) {
    return LockedRows<std::uint8_t>(image, channel, true);
}

// The data type is not copied; whoever fills `to` has to mark it as a height map.
void CopyHeightScale(CImageContainer& to, const CImageContainer& from) {
    double x = 0, y = 0, z = 0;
    from.GetVoxelSize(x, y, z);
    to.SetVoxelSize(x, y, z);
    to.m_heightsPerPlane = from.m_heightsPerPlane;
}

} // namespace ostra
