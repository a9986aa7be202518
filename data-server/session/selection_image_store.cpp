// The session's clipboard of image regions: pixel planes under a 1-bit mask.
#include <data-server/session/selection_image_store.h>

#include <cassert>
#include <utility>

namespace ostra {

namespace {

// Holds one copied image region as pixel planes plus a bit mask, which arrive through two separate
// setters in either order. Each setter checks its input first, drops the kept region if the size
// differs, then takes over the caller's vectors and records the geometry. The pointer getters lead
// into the store's own vectors, so a later setter or clear can invalidate them. Questions and
// notices about region changes go on to the second target.
bool IsPlaneDepth(std::int32_t depth) {
    return depth == 1 || depth == 2;
}

// Every plane deep enough for the region, every depth 1 or 2.
bool PlanesCoverRegion(const std::vector<ScanRegionRecord>& planes,
                       const std::vector<std::int32_t>& depths, std::int32_t count,
                       std::int64_t pixels) {
    // Indexes both lists up to `count` unchecked, so the caller must have compared their sizes
    // with it first.
    for (std::int32_t i = 0; i < count; ++i) {
        if (!IsPlaneDepth(depths[i]))
            return false;
        // A region of 100 x 50 pixels at depth 2 needs 10000 bytes.
        const auto needed = static_cast<std::uint64_t>(pixels * depths[i]);
        if (planes[i].pixels.size() < needed)
            return false;
    }
    return true;
}

} // namespace

std::int64_t CSelectionImageStore::MaskRowBytes(std::int32_t width) {
    // Widening before the addition keeps a width near the 32-bit maximum from overflowing. Width
    // 32 gives 4 bytes, width 33 gives 8.
    return (static_cast<std::int64_t>(width) + 31) / 32 * 4;
}

bool CSelectionImageStore::ClearScanRegions() {
    m_planes.clear();
    m_depths.clear();
    m_mask.clear();
    m_count = 0;
    // The size goes back to zero too, so the next setter with a non-zero size counts as a new
    // region.
    Place(0, 0, 0, 0);
    CheckInvariants();
    return true;
}

bool CSelectionImageStore::IsScanRegionEmpty(bool& empty) {
    // Planes without a mask, or a mask without planes, still count as empty; the return value says
    // only that the question was answered.
    empty = m_count == 0 || m_mask.empty();
    return true;
}

bool CSelectionImageStore::GetScanRegionMask(const std::uint32_t*& mask) {
    // The explicit null matters because data() of an empty vector need not be null.
    mask = m_mask.empty() ? nullptr : m_mask.data();
    return true;
}

bool CSelectionImageStore::CopyScanRegionMask(std::vector<std::uint32_t>& mask) {
    // This copy stays valid when the store changes later, unlike the pointer from
    // GetScanRegionMask.
    mask = m_mask;
    return true;
}

bool CSelectionImageStore::GetScanRegionList(const ScanRegionRecord*& regions) {
    // The array carries no length of its own; GetScanRegionCount gives it.
    regions = m_planes.empty() ? nullptr : m_planes.data();
    return true;
}

bool CSelectionImageStore::GetScanRegionTypes(const std::int32_t*& types) {
    types = m_depths.empty() ? nullptr : m_depths.data();
    return true;
}

bool CSelectionImageStore::GetScanRegionLeft(std::int32_t& left) {
    left = m_left;
    return true;
}

bool CSelectionImageStore::GetScanRegionTop(std::int32_t& top) {
    top = m_top;
    return true;
}

bool CSelectionImageStore::GetScanRegionWidth(std::int32_t& width) {
    width = m_width;
    return true;
}

bool CSelectionImageStore::GetScanRegionHeight(std::int32_t& height) {
    height = m_height;
    return true;
}

bool CSelectionImageStore::GetScanRegionCount(std::int32_t& count) {
    count = m_count;
    return true;
}

// On success the caller's vectors are left empty; on refusal they and the store stay untouched,
// since all checks come before the first change.
bool CSelectionImageStore::SetScanRegions(std::vector<ScanRegionRecord>& regions,
                                          std::int32_t width, std::int32_t height,
                                          std::int32_t left, std::int32_t top,
                                          std::vector<std::int32_t>& types, std::int32_t count) {
    if (count <= 0 || width < 0 || height < 0)
        return false;
    const auto listed = static_cast<std::size_t>(count);
    if (regions.size() < listed || types.size() < listed)
        return false;
    // Widened before multiplying, as the product of two 32-bit sizes may not fit in 32 bits.
    const std::int64_t pixels = static_cast<std::int64_t>(width) * height;
    if (!PlanesCoverRegion(regions, types, count, pixels))
        return false;

    // Only the size decides. After a 64 x 32 mask, planes of 64 x 32 keep it even at another
    // offset, while planes of 64 x 16 drop it.
    if (!HasRegionSize(width, height))
        ClearScanRegions();
    m_planes = std::exchange(regions, {});
    m_depths = std::exchange(types, {});
    // The lists may be longer than `count`; the surplus is cut so that both match m_count.
    m_planes.resize(listed);
    m_depths.resize(listed);
    m_count = count;
    Place(width, height, left, top);
    CheckInvariants();
    return true;
}

// Takes over the caller's mask as SetScanRegions does the planes, and may come before or after it.
bool CSelectionImageStore::SetScanRegionMask(std::vector<std::uint32_t>& mask, std::int32_t width,
                                             std::int32_t height, std::int32_t left,
                                             std::int32_t top) {
    if (width < 0 || height < 0)
        return false;
    // A mask 33 pixels wide and 10 high needs 8 * 10 = 80 bytes, or 20 words; a longer one is kept
    // whole.
    const std::int64_t bytes = MaskRowBytes(width) * height;
    if (static_cast<std::int64_t>(mask.size() * sizeof(std::uint32_t)) < bytes)
        return false;

    if (!HasRegionSize(width, height))
        ClearScanRegions();
    m_mask = std::exchange(mask, {});
    Place(width, height, left, top);
    CheckInvariants();
    return true;
}

bool CSelectionImageStore::QueryWindowsForRegionChange() {
    CScanRegionPipe* root = GetSecondTarget();
    // Without a second target the answer is false, the same as when the root says no.
    return root && root->CanChangeScanRegions();
}

bool CSelectionImageStore::NotifyWindowsOfRegionChange() {
    CScanRegionPipe* root = GetSecondTarget();
    return root && root->OnScanRegionsChanged();
}

void CSelectionImageStore::Place(std::int32_t width, std::int32_t height, std::int32_t left,
                                 std::int32_t top) {
    m_width = width;
    m_height = height;
    m_left = left;
    m_top = top;
}

// Runs last in each changing method, because planes, count and size disagree while they are being
// replaced. With NDEBUG defined the body is empty.
void CSelectionImageStore::CheckInvariants() const {
#ifndef NDEBUG
    assert(m_planes.size() == static_cast<std::size_t>(m_count) && "planes and count disagree");
    assert(m_depths.size() == m_planes.size() && "planes and depths disagree");
    const std::int64_t pixels = static_cast<std::int64_t>(m_width) * m_height;
    for (std::size_t i = 0; i < m_planes.size(); ++i) {
        assert(IsPlaneDepth(m_depths[i]) && "plane depth must be 1 or 2");
        assert(static_cast<std::int64_t>(m_planes[i].pixels.size()) >= pixels * m_depths[i] &&
               "plane shorter than the region");
    }
    // An absent mask is valid at any size, as planes may be set before it.
    assert((m_mask.empty() ||
            static_cast<std::int64_t>(m_mask.size() * 4) >= MaskRowBytes(m_width) * m_height) &&
           "mask shorter than the region");
#endif
}

} // namespace ostra
