// COverlayScaleBar: a line kept on the x or y axis at a length of 1, 2 or 5 times a power of ten
// metres, drawn with end ticks and its length written beside it.
#pragma once

#include <data-server/overlay/overlay_line.h>

namespace ostra {

class COverlayScaleBar : public COverlayLine {
public:
    static constexpr std::int32_t kType = 14;

    COverlayScaleBar();

    struct ScaleLength {
        bool alongY = false;
        double metres = 0; // negative when the bar points against its axis
    };
    // The axis and the candidate nearest to the dragged length (5f, 2f, f for f = 0.1 … 1e-9 m;
    // an earlier candidate wins a tie).
    ScaleLength ChooseScaleLength() const;

    bool AddPoint(const OverlayPoint* point, bool* finished) override;
    bool SetKnot(std::int32_t knot, OverlayPoint point) override;
    // The bar draws its own length; the label text stays empty.
    bool UpdateMeasurement() override;
    bool GetBoundingRect(OverlayRect& rect, bool whole) override;
    bool Draw(OverlayPainter& painter, const COverlayTransform* transform, bool selected) override;

    // "%.0lf mm", "%.0lf µm", "%.1lf µm" or "%.2lf µm" by the size of the length.
    static bool FormatLength(double metres, CSafeString& text);

private:
    // Puts the knot (1 or 2) at the chosen length from the other one; false for a pixel size
    // below 1e-20 on the bar's axis.
    bool PlaceOnAxis(std::int32_t knot);
    double AxisPixelSize(const ScaleLength& length) const {
        return length.alongY ? m_pixelSizeY : m_pixelSizeX;
    }
};

} // namespace ostra
