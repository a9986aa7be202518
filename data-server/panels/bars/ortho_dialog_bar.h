// COrthoDialogBar: the bar of the orthogonal-sections display: x, y and z positions with their
// ranges (0-based in, 1-based shown), the point-selection button, the distance mode and the
// distance read-out in micrometres.
#pragma once

#include <data-server/panels/bars/dialog_bar_with_pipes.h>

#include <string>

namespace ostra {

namespace OrthoBarButton {
inline constexpr std::int32_t kSelect = 350;
inline constexpr std::int32_t kDistance = 351;
inline constexpr std::int32_t kMark = 352;
} // namespace OrthoBarButton

class COrthoDialogBar final : public CDialogBarWithPipes {
public:
    // One axis: 1-based range and value, as the fields show them.
    struct Axis {
        std::int32_t minimum = 1;
        std::int32_t maximum = 1;
        std::int32_t value = 1;
    };

    COrthoDialogBar();
    std::int32_t TitleId() const override { return 162; } // "Orthogonal Sections"
    // Dist. (351): Mark follows it and the read-out is drawn or removed.
    void OnClicked(std::int32_t id) override;
    void OnDistanceMode();
    // The distance read-out as drawn while Dist. is checked ("3D Distance: 12.34 µm"); empty
    // otherwise.
    std::string DistanceText() const;

    // first, last: 0-based indices.
    void SetXRange(std::int32_t first, std::int32_t last) { SetRange(m_x, first, last); }
    void SetYRange(std::int32_t first, std::int32_t last) { SetRange(m_y, first, last); }
    void SetZRange(std::int32_t first, std::int32_t last) { SetRange(m_z, first, last); }
    void SetX(std::int32_t index) { SetValue(m_x, index); }
    void SetY(std::int32_t index) { SetValue(m_y, index); }
    void SetZ(std::int32_t index) { SetValue(m_z, index); }
    const Axis& X() const { return m_x; }
    const Axis& Y() const { return m_y; }
    const Axis& Z() const { return m_z; }
    // The point-selection button (350).
    int SetMouseSelection(bool on) { return SetCheck(OrthoBarButton::kSelect, on); }
    int IsMouseSelection() const { return IsChecked(OrthoBarButton::kSelect); }
    int IsDistanceMode() const { return IsChecked(OrthoBarButton::kDistance); }
    // Stored and redrawn only when it differs (a NaN never counts as a change).
    void SetDistance(double micrometres);
    double GetDistance() const { return m_distance; }
    int DistanceRedraws() const { return m_distanceRedraws; }

private:
    void SetRange(Axis& axis, std::int32_t first, std::int32_t last);
    void SetValue(Axis& axis, std::int32_t index);

    Axis m_x;
    Axis m_y;
    Axis m_z;
    double m_distance = 0.0;
    int m_distanceRedraws = 0;
};

} // namespace ostra
