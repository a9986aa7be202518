// CProjectionDialog: the state and rules of the "Projection" dialog, without its window: a series
// of projections of a z-stack turned about one axis, with its "Pro&jection" page (turning axis,
// first angle, number of projections, difference angle, single time index and the angle wheel)
// and the "&Transparency" page. The preview shows the projection its "Angle Number" picks.
#pragma once

#include <data-server/image-operations/dialogs/angle_series_dialog.h>
#include <data-server/image-operations/parameter_profile.h>

#include <array>
#include <cstdint>

namespace ostra {

class CProjectionDialog final : public CAngleSeriesDialog {
public:
    static constexpr int kModelessTemplate = 4025;
    static constexpr int kModalTemplate = 4012;
    static constexpr int kProjectionPage = 4032;

    // The "Pro&jection" page.
    static constexpr std::array<unsigned, 3> kAxisRadios = {9032, 9033, 9034}; // X, Y, Z
    static constexpr unsigned kFirstAngleEdit = 9023, kFirstAngleSpin = 9022;
    static constexpr unsigned kNumberLabel = 9024, kNumberEdit = 9025, kNumberSpin = 9026;

    // The block from section "Projection".
    explicit CProjectionDialog(ParameterProfile& profile = ApplicationParameterProfile());

    std::array<int, 2> Pages() const override { return {kProjectionPage, kTransparencyPage}; }
    std::array<unsigned, 3> NumberControls() const override {
        return {kNumberLabel, kNumberEdit, kNumberSpin};
    }
    unsigned FirstAngleEdit() const override { return kFirstAngleEdit; }

    // The radio of the turning axis (either case of its letter), 0 for none.
    unsigned AxisRadio() const;
    void ChooseAxis(unsigned radio);

    // The preview starts at the block's time point; a series renders a single time point.
    void OnInitDialog() override;
    void SaveParameters() override;
    CRecordingDocument* StartOperation() override;
    // One projection at the angle of the preview's "Angle Number".
    CRecordingDocument* ComputePreview(ImageOperationTarget& target) override;

    ProjectionParameters Projection;

private:
    ParameterProfile& m_profile;
};

} // namespace ostra
