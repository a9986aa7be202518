// COverlayPalette: a rectangle filled with the colour ramp of the image's lookup tables, shaded
// by rows (highest index at the top) when narrower than high, else by columns (lowest at the
// left). Without tables it shows a grey ramp.
#pragma once

#include <data-server/overlay/overlay_rectangle.h>

#include <vector>

namespace ostra {

class COverlayPalette : public COverlayRectangle {
public:
    static constexpr std::int32_t kType = 16;

    COverlayPalette();

    double GetDistance(OverlayPoint point) override;
    bool Draw(OverlayPainter& painter, const COverlayTransform* transform, bool selected) override;
    std::uint32_t GetRecordSize() override;
    bool WriteRecord(std::span<std::byte> buffer) override;
    bool ReadRecord(std::span<const std::byte> record, double scaleX, double scaleY) override;
    // A null table stands for the identity ramp 0 … 255.
    bool SetLookupTables(const std::uint8_t* red, const std::uint8_t* green,
                         const std::uint8_t* blue) override;

    OverlayColor ColorOfIndex(std::int32_t index) const;

private:
    // Empty, or 768 bytes: 256 red, 256 green, 256 blue.
    std::vector<std::uint8_t> m_tables;
};

} // namespace ostra
