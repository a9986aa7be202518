// The image information of a view.
#include <data-server/views/view_image_info.h>

#include <data-server/recording/image_container.h>
#include <data-server/views/view_context.h>

namespace ostra {

namespace {
// Answers questions about a view's image by fetching the image container anew through the bound
// view on each call, so nothing is cached and answers follow the container as it changes. Until
// Bind has supplied a view, or while the view has no container, the methods fall back to fixed
// neutral values instead of failing. Some tests of the image's kind go by the stored scan kind,
// others by the dimensions, and the two can disagree. The aspect setters write back into that same
// container, so whoever else reads it sees the change.
constexpr std::size_t kAspectXz = 2;
// Both indices count from zero into the container's four display factors, so 2 and 3 are the third
// and fourth entries.
constexpr std::size_t kAspectXt = 3;

// Brings the container's unsigned counts to the signed type of the getters; the value is kept up
// to 2147483647.
std::int32_t Count(std::uint32_t n) {
    return static_cast<std::int32_t>(n);
}
} // namespace

// Null stands for both an unbound view and a view without a container, so callers need one test.
// The pointer is non-const although the method is const, because SetFactor and some getters call
// the container through a non-const pointer.
CImageContainer* IViewImageInfo::Container() const {
    return m_view ? m_view->GetImageContainer() : nullptr;
}

double IViewImageInfo::GetScanRotation() const {
    const CImageContainer* c = Container();
    if (!c)
        return 0.0;
    double nutation = 0, precession = 0, rotation = 0;
    // The container hands out its three angles together; the first two are needed only to make the
    // call.
    c->GetScanAngles(nutation, precession, rotation);
    return rotation;
}

std::int32_t IViewImageInfo::GetSamples() const {
    const CImageContainer* c = Container();
    // A missing image counts as 1, not 0, so a caller that multiplies or divides by the counts
    // meets no zero.
    return c ? Count(c->GetDimensions().samples) : 1;
}
std::int32_t IViewImageInfo::GetLines() const {
    const CImageContainer* c = Container();
    return c ? Count(c->GetDimensions().lines) : 1;
}
std::int32_t IViewImageInfo::GetPlanes() const {
    const CImageContainer* c = Container();
    return c ? Count(c->GetDimensions().planes) : 1;
}
std::int32_t IViewImageInfo::GetChannels() const {
    const CImageContainer* c = Container();
    return c ? Count(c->GetDimensions().channels) : 1;
}
std::int32_t IViewImageInfo::GetTimePoints() const {
    const CImageContainer* c = Container();
    return c ? Count(c->GetDimensions().stacks) : 1;
}
std::int32_t IViewImageInfo::GetWidestSampleType() const {
    const CImageContainer* c = Container();
    return c ? c->GetWidestSampleType() : 1;
}
std::int32_t IViewImageInfo::GetSampleType(std::int32_t channel) const {
    const CImageContainer* c = Container();
    return c ? c->GetDimensions().GetSampleType(channel) : 1;
}
double IViewImageInfo::GetStackTime(std::int32_t index) const {
    CImageContainer* c = Container();
    // The sign is tested before the cast, since -1 would otherwise become index 4294967295. An
    // upper limit is not tested here.
    return c && index >= 0 ? c->GetStackTime(static_cast<std::uint32_t>(index)) : 0.0;
}
double IViewImageInfo::GetDuration() const {
    CImageContainer* c = Container();
    return c ? c->GetDuration() : 0.0;
}
double IViewImageInfo::GetVoxelSizeX() const {
    const CImageContainer* c = Container();
    return c ? c->GetVoxelSizeX() : kDefaultVoxelXy;
}
double IViewImageInfo::GetVoxelSizeY() const {
    const CImageContainer* c = Container();
    return c ? c->GetVoxelSizeY() : kDefaultVoxelXy;
}
double IViewImageInfo::GetVoxelSizeZ() const {
    const CImageContainer* c = Container();
    return c ? c->GetVoxelSizeZ() : kDefaultVoxelZ;
}
double IViewImageInfo::GetOriginX() const {
    const CImageContainer* c = Container();
    // The zeros double as the answer when there is no container to overwrite them.
    double x = 0, y = 0, z = 0;
    if (c)
        c->GetOrigin(x, y, z);
    return x;
}
double IViewImageInfo::GetOriginY() const {
    const CImageContainer* c = Container();
    double x = 0, y = 0, z = 0;
    if (c)
        c->GetOrigin(x, y, z);
    return y;
}
double IViewImageInfo::GetOriginZ() const {
    const CImageContainer* c = Container();
    double x = 0, y = 0, z = 0;
    if (c)
        c->GetOrigin(x, y, z);
    return z;
}

std::int32_t IViewImageInfo::GetScanKind() const {
    const CImageContainer* c = Container();
    // -1 lies outside the kinds 0 to 8 and 9 of ImageScanKind, so the tests that compare kinds
    // come out false without checking for a container themselves.
    return c ? c->m_scanType : -1;
}

bool IViewImageInfo::IsXzImage() const {
    // The series kinds 4 and 9 are not matched, so an image of those kinds answers false here even
    // when IsXzTimeSeries, which looks at dimensions, answers true.
    const std::int32_t k = GetScanKind();
    return k == ImageScanKind::kZScan || k == ImageScanKind::kNoodleZScan;
}
bool IViewImageInfo::IsLineScan() const {
    const std::int32_t k = GetScanKind();
    return k == ImageScanKind::kLine || k == ImageScanKind::kNoodleLine;
}
bool IViewImageInfo::IsAnimation() const {
    const CImageContainer* c = Container();
    return c && c->m_dataType == CImageContainer::kDataAnimation;
}
bool IViewImageInfo::IsPlaneTimeSeries() const {
    const CImageContainer* c = Container();
    if (!c)
        return false;
    const ImageDimensions d = c->GetDimensions();
    // This test and the next two exclude one another: all need several stacks and differ in lines
    // and planes. With 10 stacks, 512 lines and 1 plane pass here, 1 line and 20 planes pass
    // IsXzTimeSeries, and 512 lines and 20 planes pass IsStackTimeSeries. One line and one plane
    // pass none.
    return d.lines > 1 && d.planes < 2 && d.stacks > 1;
}
bool IViewImageInfo::IsXzTimeSeries() const {
    const CImageContainer* c = Container();
    if (!c)
        return false;
    const ImageDimensions d = c->GetDimensions();
    return d.lines < 2 && d.planes > 1 && d.stacks > 1;
}
bool IViewImageInfo::IsStackTimeSeries() const {
    const CImageContainer* c = Container();
    if (!c)
        return false;
    const ImageDimensions d = c->GetDimensions();
    return d.lines > 1 && d.planes > 1 && d.stacks > 1;
}
bool IViewImageInfo::IsLineScanTimeSeries() const {
    // Goes by the scan kind because the number of lines and planes alone does not mark a line
    // scan.
    return IsLineScan() && GetTimePoints() > 1;
}
bool IViewImageInfo::IsMeanOfRois() const {
    return GetScanKind() == ImageScanKind::kMeanOfRois;
}
bool IViewImageInfo::IsTvScanMode() const {
    CImageContainer* c = Container();
    return c && c->IsTvScanMode();
}

DarkScan IViewImageInfo::GetDarkScan() const {
    const CImageContainer* c = Container();
    return c ? c->m_darkScan : DarkScan::No;
}

double IViewImageInfo::GetAspectXz() const {
    const CImageContainer* c = Container();
    return c ? c->GetDisplayFactors()[kAspectXz] : 1.0;
}
double IViewImageInfo::GetAspectXt() const {
    const CImageContainer* c = Container();
    return c ? c->GetDisplayFactors()[kAspectXt] : 1.0;
}

bool IViewImageInfo::SetFactor(std::size_t index, double value) {
    CImageContainer* c = Container();
    if (!c)
        return false;
    // The factors are read and written as a whole array, so the other three must be fetched first
    // to survive. From {1, 1, 1, 1}, SetAspectXz(2.5) stores {1, 1, 2.5, 1}. The index must stay
    // below 4, which the two callers ensure with their constants; the value is stored as given.
    std::array<double, 4> factors = c->GetDisplayFactors();
    factors[index] = value;
    c->SetDisplayFactors(factors);
    return true;
}
bool IViewImageInfo::SetAspectXz(double ratio) {
    return SetFactor(kAspectXz, ratio);
}
bool IViewImageInfo::SetAspectXt(double ratio) {
    return SetFactor(kAspectXt, ratio);
}

std::int32_t IViewImageInfo::IsCropEnabled() const {
    const CImageContainer* c = Container();
    return c ? c->m_cropEnabled : 0;
}
std::int32_t IViewImageInfo::IsReuseEnabled() const {
    const CImageContainer* c = Container();
    return c ? c->m_reuseEnabled : 0;
}

} // namespace ostra
