// CDepthCodingDialog: the state and rules of the "Depth Coding" dialog, without its window: one
// channel of a z-stack rendered as a colour-coded height image, with its "&Depth Coding" page
// (front or rear view, threshold, contrast, brightness, scale bar, single time index) and the
// "&Transparency" page without its brightness. The preview has a time control only.
#pragma once

#include <data-server/image-operations/dialogs/transparency_dialog.h>
#include <data-server/image-operations/parameter_profile.h>

#include <array>
#include <cstdint>

namespace ostra {

class CDepthCodingDialog final : public CTransparencyDialog {
public:
    static constexpr int kModelessTemplate = 4026;
    static constexpr int kModalTemplate = 4011;
    static constexpr int kDepthCodingPage = 4034;

    // The "&Depth Coding" page.
    static constexpr unsigned kFrontViewRadio = 9082, kRearViewRadio = 9083;
    static constexpr unsigned kThresholdEdit = 9072, kThresholdSlider = 9038;
    static constexpr unsigned kContrastEdit = 9077, kContrastSlider = 9047;
    static constexpr unsigned kDepthBrightnessEdit = 9076, kDepthBrightnessSlider = 9044;
    static constexpr unsigned kScaleBarCheck = 9356;

    // The block from section "DepthCoding".
    explicit CDepthCodingDialog(ParameterProfile& profile = ApplicationParameterProfile());

    std::array<int, 2> Pages() const override { return {kDepthCodingPage, kTransparencyPage}; }

    void SetRearView(bool rear);
    void SetScaleBar(bool on);

    // The preview starts at the block's time point.
    void OnInitDialog() override;
    std::int32_t GetPreviewTimeCount() const override;
    void SaveParameters() override;
    CRecordingDocument* StartOperation() override;
    CRecordingDocument* ComputePreview(ImageOperationTarget& target) override;
    // The source channel is the coded one, in "&Apply" and after a modal OK alike.
    void PrepareTarget() override { DepthCoding.CodedChannel = Target.SourceChannel; }
    // A source without images or with a single plane is reported and nothing starts.
    CRecordingDocument* Apply() override;

    DepthCodingParameters DepthCoding;

protected:
    void AddOperationPageControls(std::vector<ControlState>& states) const override;
    bool HasBrightness() const override { return false; }

private:
    ParameterProfile& m_profile;
};

// The recordings the depth-coding dialog offers: stacks of more than one plane, no mean of
// regions, no animation.
class CDepthCodingSourceList final : public CRenderSourceList {
public:
    bool AcceptRecording(CRecordingDocument& document) override;
};

} // namespace ostra
