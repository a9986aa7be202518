// CAngleSeriesDialog: what the projection and the stereo-image dialogs share, without their
// window: a series of views at evenly spaced angles, set by a first angle, a number and a
// difference, with buttons for common numbers and differences, "Panorama", and the angle wheel
// that shows the views as spokes and turns and spreads them with the mouse. A series of more
// than one view renders a single time point.
#pragma once

#include <data-server/image-operations/dialogs/angle_wheel.h>
#include <data-server/image-operations/dialogs/transparency_dialog.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace ostra {

class CAngleSeriesDialog : public CTransparencyDialog {
public:
    static constexpr std::array<unsigned, 6> kNumberButtons = {9155, 9157, 9158, 9159, 9160, 9161};
    static constexpr std::array<std::int32_t, 6> kNumbers = {1, 4, 8, 16, 32, 64};
    static constexpr std::array<unsigned, 3> kDifferenceButtons = {9166, 9167, 9168};
    static constexpr std::array<double, 3> kDifferences = {45, 18, 9};
    static constexpr unsigned kPanoramaButton = 9170;
    static constexpr unsigned kDifferenceLabel = 9163, kDifferenceEdit = 9164;
    static constexpr unsigned kDifferenceSpin = 9165;
    static constexpr unsigned kWheelButton = 9062;
    static constexpr std::int32_t kMaximumNumber = 1000;

    // The number's label, edit and spin on this dialog's page.
    virtual std::array<unsigned, 3> NumberControls() const = 0;
    // The edit of the first (or basic) angle.
    virtual unsigned FirstAngleEdit() const = 0;

    // ---- the number and difference buttons ----
    // "1" .. "64": the series shrinks its spacing to fit one turn, and more than one view renders
    // a single time point.
    void ChooseNumber(std::int32_t number);
    void ChooseDifference(double difference);
    // "Panorama": the views spread evenly over one turn.
    void Panorama();
    // The number, first angle or difference typed, slid or spun.
    void OnValuesChanged() override;

    // ---- the wheel ----
    CAngleWheel::Angles WheelAngles() const;
    // The spokes drawn on a w x h wheel.
    virtual std::vector<CAngleWheel::Spoke> Spokes(int w, int h) const;
    // A press at (x, y) of the w x h wheel (the page must be the current one): true when a
    // drag starts and the mouse is to be captured.
    bool PressWheel(bool rightButton, int w, int h, double x, double y);
    // The mouse moved: true when the angles changed (edits and wheel are refreshed).
    bool MoveWheel(int w, int h, double x, double y);
    // A button released: true when a drag ended, after which the preview runs.
    bool ReleaseWheel();
    const CAngleWheel& Wheel() const { return m_wheel; }

    // ---- the operation ----
    std::int32_t GetPreviewTimeCount() const override;
    // The preview's "Angle Number" picks one view of the series.
    std::int32_t GetPreviewPlaneCount() const override { return std::max(*m_number, 1); }

protected:
    using CTransparencyDialog::CTransparencyDialog;
    void AddOperationPageControls(std::vector<ControlState>& states) const override;
    // The number as the dialog opens; a later change to more than one view is followed.
    void SeeNumber();
    // The angle of the view the preview shows.
    double PreviewAngle() const;
    // The derived block's fields.
    double* m_first = nullptr;
    double* m_difference = nullptr;
    std::int32_t* m_number = nullptr;

    // More than one view: a single time point.
    void FollowNumber();

private:
    CAngleWheel m_wheel;
    std::int32_t m_seenNumber = 0;
};

} // namespace ostra
