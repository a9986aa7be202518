// CStereoImageDialog: the state and rules of the "Stereo Images" dialog, without its window: a
// series of stereo pairs of a z-stack, as red/green anaglyphs or as split images, with its
// "Pro&jection" page (mode, basic angle, right/left angle, number of images, difference angle,
// single time index and the wheel with a red and a green spoke per pair) and the "&Transparency"
// page. The split images render every channel, so the channel box shows only for anaglyphs.
#pragma once

#include <data-server/image-operations/dialogs/angle_series_dialog.h>
#include <data-server/image-operations/parameter_profile.h>

#include <array>
#include <cstdint>

namespace ostra {

class CStereoImageDialog final : public CAngleSeriesDialog {
public:
    static constexpr int kModelessTemplate = 4027;
    static constexpr int kModalTemplate = 4013;
    static constexpr int kStereoPage = 4035;

    // The stereo "Pro&jection" page.
    static constexpr unsigned kAnaglyphRadio = 9084, kSplitRadio = 9085;
    static constexpr unsigned kBasicAngleEdit = 9087, kBasicAngleSpin = 9088;
    static constexpr unsigned kRightLeftEdit = 9403, kRightLeftSpin = 9401;
    static constexpr unsigned kNumberLabel = 9442, kNumberEdit = 9404, kNumberSpin = 9402;

    // The block from section "StereoImage".
    explicit CStereoImageDialog(ParameterProfile& profile = ApplicationParameterProfile());

    std::array<int, 2> Pages() const override { return {kStereoPage, kTransparencyPage}; }
    std::array<unsigned, 3> NumberControls() const override {
        return {kNumberLabel, kNumberEdit, kNumberSpin};
    }
    unsigned FirstAngleEdit() const override { return kBasicAngleEdit; }

    void SetSplitted(bool split);
    // Whether the first source's channel box and its label show.
    bool ChannelBoxShown() const { return Stereo.Splitted == 0; }
    // A red and a green spoke per pair, either side of the pair's angle.
    std::vector<CAngleWheel::Spoke> Spokes(int w, int h) const override;

    void OnInitDialog() override;
    void SaveParameters() override;
    CRecordingDocument* StartOperation() override;
    CRecordingDocument* ComputePreview(ImageOperationTarget& target) override;
    // The channel chosen last is the rendered one, shown or not, in "&Apply" and after a modal
    // OK alike.
    void PrepareTarget() override { Stereo.StereoChannel = Target.SourceChannel; }

    StereoParameters Stereo;

private:
    ParameterProfile& m_profile;
};

} // namespace ostra
