// CSelectionImageStore: the session's clipboard of image regions, the end of every
// scan-region chain. It keeps the region last copied or cut in an image window: its pixel planes
// (1 or 2 bytes per pixel, parallel list of depths) and its 1-bit mask (rows padded to 32 bits),
// with the region's size and offset in the image.
//
// Invariants:
//  1. m_planes and m_depths hold exactly m_count entries (0 when no planes are kept); every
//     depth is 1 or 2 and every plane holds at least width x height x depth bytes.
//  2. A kept mask holds at least MaskRowBytes(width) x height bytes.
//  3. Planes and mask, when both are kept, describe one region: a setter whose size differs from
//     the kept one drops everything first.
#pragma once

#include <data-server/interface/pipes/pipes.h>

#include <cstdint>
#include <vector>

namespace ostra {

class CSelectionImageStore final : public CScanRegionPipe {
public:
    // Bytes per mask row: one bit per pixel, rows padded to 32 bits.
    static std::int64_t MaskRowBytes(std::int32_t width);

    // The store ends the first route; its second route (set by the session root) leads back to
    // the root, which asks the session's documents.
    CScanRegionPipe* GetFirstTarget() override { return nullptr; }

    bool ClearScanRegions() override;
    bool IsScanRegionEmpty(bool& empty) override;
    bool GetScanRegionMask(const std::uint32_t*& mask) override;
    bool CopyScanRegionMask(std::vector<std::uint32_t>& mask) override;
    bool GetScanRegionList(const ScanRegionRecord*& regions) override;
    bool GetScanRegionTypes(const std::int32_t*& types) override;
    bool GetScanRegionLeft(std::int32_t& left) override;
    bool GetScanRegionTop(std::int32_t& top) override;
    bool GetScanRegionWidth(std::int32_t& width) override;
    bool GetScanRegionHeight(std::int32_t& height) override;
    bool GetScanRegionCount(std::int32_t& count) override;
    bool SetScanRegions(std::vector<ScanRegionRecord>& regions, std::int32_t width,
                        std::int32_t height, std::int32_t left, std::int32_t top,
                        std::vector<std::int32_t>& types, std::int32_t count) override;
    bool SetScanRegionMask(std::vector<std::uint32_t>& mask, std::int32_t width,
                           std::int32_t height, std::int32_t left, std::int32_t top) override;
    bool QueryWindowsForRegionChange() override;
    bool NotifyWindowsOfRegionChange() override;

private:
    bool HasRegionSize(std::int32_t width, std::int32_t height) const {
        return width == m_width && height == m_height;
    }
    void Place(std::int32_t width, std::int32_t height, std::int32_t left, std::int32_t top);
    void CheckInvariants() const;

    std::vector<ScanRegionRecord> m_planes;
    std::vector<std::int32_t> m_depths;
    std::vector<std::uint32_t> m_mask;
    std::int32_t m_count = 0;
    std::int32_t m_width = 0;
    std::int32_t m_height = 0;
    std::int32_t m_left = 0;
    std::int32_t m_top = 0;
};

} // namespace ostra
