// COverlayText: a text at a position in the element's own font; hit anywhere in the rectangle
// it was last drawn in.
#pragma once

#include <data-server/overlay/overlay_element.h>

namespace ostra {

class COverlayText : public COverlayElement {
public:
    static constexpr std::int32_t kType = 12;

    COverlayText();

    // A text has no measurement label.
    bool DrawLabel(OverlayPainter& painter, const COverlayTransform* transform) override;
    bool UpdateMeasurement() override;
    // Texts get their position from the model, not point by point.
    bool AddPoint(const OverlayPoint* point, bool* finished) override;
    bool SetKnot(std::int32_t knot, OverlayPoint point) override;
    bool Move(double dx, double dy) override;
    double GetDistance(OverlayPoint point) override;
    bool GetBoundingRect(OverlayRect& rect, bool whole) override;
    bool GetKnot(std::int32_t index, OverlayPoint& point) override;
    bool Draw(OverlayPainter& painter, const COverlayTransform* transform, bool selected) override;
    std::uint32_t GetRecordSize() override;
    bool WriteRecord(std::span<std::byte> buffer) override;
    bool ReadRecord(std::span<const std::byte> record, double scaleX, double scaleY) override;

    OverlayPoint Position() const { return m_position; }
    void SetPosition(OverlayPoint position) { m_position = position; }
    const OverlayRect& TextRect() const { return m_textRect; }

private:
    OverlayPoint m_position;
    OverlayRect m_textRect;
};

} // namespace ostra
