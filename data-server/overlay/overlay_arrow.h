// COverlayArrow: a line whose tip p1 carries a head, an isosceles triangle 12 pixels wide and 6
// deep, drawn open (two wings) or closed (the triangle's outline).
#pragma once

#include <data-server/overlay/overlay_line.h>

namespace ostra {

class COverlayArrow : public COverlayLine {
public:
    static constexpr std::int32_t kClosedHeadType = 6;
    static constexpr std::int32_t kOpenHeadType = 7;
    static constexpr double kHeadSize = 6;

    explicit COverlayArrow(bool closedHead);

    double GetDistance(OverlayPoint point) override;
    bool GetBoundingRect(OverlayRect& rect, bool whole) override;
    bool Draw(OverlayPainter& painter, const COverlayTransform* transform, bool selected) override;

    struct Head {
        OverlayPoint base, wing1, wing2;
    };
    // The head at p1, its base and wings truncated to whole pixels; all three are p0 when the
    // arrow is shorter than 1e-5.
    Head ComputeHead() const;

private:
    bool m_closedHead;
};

} // namespace ostra
