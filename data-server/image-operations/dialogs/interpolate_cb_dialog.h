// CInterpolateCbDialog: the state and rules of the dialog that sets a brightness and a contrast
// per channel at a start image and at an end image of a stack, without its window. The operation
// blends them over the planes between and writes over the source ("Overwrite Source Images") or
// into a new recording. One source; all its channels are processed, the channel buttons only
// choose whose values the four edits show.
//
// Invariants:
//  1. StartImage lies in StartRange and EndImage in EndRange once the channel controls were
//     updated; with more than one plane StartImage < EndImage.
//  2. Interpolate.FirstIndex and LastIndex are StartImage - 1 and EndImage - 1.
//  3. With ChannelChoice -1 ("All") every channel below ChannelCount holds the four shown values.
#pragma once

#include <data-server/image-operations/dialogs/calculation_dialog.h>
#include <data-server/image-operations/operation_parameters.h>
#include <data-server/image-operations/parameter_profile.h>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace ostra {

class CInterpolateCbDialog final : public CCalculationDialog {
public:
    static constexpr int kTemplate = 4030;

    // Controls.
    static constexpr unsigned kStartImageEdit = 9405;
    static constexpr unsigned kStartBrightnessEdit = 9406;
    static constexpr unsigned kStartContrastEdit = 9407;
    static constexpr unsigned kEndImageEdit = 9408;
    static constexpr unsigned kEndBrightnessEdit = 9409;
    static constexpr unsigned kEndContrastEdit = 9410;
    static constexpr unsigned kFirstButton = 9106;
    static constexpr unsigned kLastButton = 9110;
    static constexpr unsigned kPreviewStartButton = 9095;
    static constexpr unsigned kPreviewEndButton = 9099;
    static constexpr unsigned kOverwriteCheck = 9515;
    static constexpr unsigned kIgnoreOutsideCheck = 9444;
    // "Ch 1" .. "Ch 8", then "All".
    static constexpr std::array<unsigned, 9> kChannelButtons = {9192, 9193, 9194, 9195, 9196,
                                                                9197, 9198, 9199, 9200};
    static constexpr std::int32_t kAllChannels = -1;
    static constexpr std::int32_t kButtonChannels = 8;

    struct Range {
        std::int32_t minimum = -10000;
        std::int32_t maximum = 10000;
        std::int32_t Clamp(std::int32_t value) const;
        bool operator==(const Range&) const = default;
    };
    // A shown channel button: its control, where it lies between the given edges, its channel
    // (kAllChannels for "All"), its face colour (none without a colour table) and whether it is
    // drawn pressed.
    struct ChannelButton {
        unsigned id = 0;
        std::int32_t channel = kAllChannels;
        int left = 0;
        int width = 0;
        std::optional<std::uint32_t> color;
        bool pressed = false;
    };

    // The block from section "InterpolateCB"; the images from its indices.
    explicit CInterpolateCbDialog(ParameterProfile& profile = ApplicationParameterProfile());

    // ---- the user's choices ----
    void SetStartImage(std::int32_t image);
    void SetEndImage(std::int32_t image);
    void First() { SetStartImage(0); }
    void Last() { SetEndImage(std::max(GetPreviewPlaneCount(), 0)); }
    // "Start" and "End": the preview shows that plane.
    void PreviewStart();
    void PreviewEnd();
    // One of the four value edits (kStartBrightnessEdit .. kEndContrastEdit) took `value`,
    // clamped to 0 .. 1.
    void SetValue(unsigned edit, double value);
    double Value(unsigned edit) const;
    void ChooseChannel(std::int32_t channel);
    void SetOverwrite(bool on);
    void SetIgnoreOutside(bool on);

    // ---- what the window shows ----
    // Whether "Start" and "End" are shown and enabled.
    bool PreviewPlaneButtonsShown() const;
    // The shown channel buttons placed side by side between `left` (the left edge of "Ch 1") and
    // `right` (the right edge of "All"); none with fewer than two channels.
    std::vector<ChannelButton> LayoutChannelButtons(int left, int right) const;

    // ---- the operation ----
    void UpdateChannelControls();
    std::int32_t GetPreviewTimeCount() const override { return PreviewTimeCount(false, false); }
    std::int32_t GetPreviewPlaneCount() const override;
    void SaveParameters() override;
    CRecordingDocument* StartOperation() override;
    CRecordingDocument* ComputePreview(ImageOperationTarget& target) override;
    // Over the source with "Overwrite Source Images", else into a new recording of the source's
    // widest sample type; a source without images is reported and nothing starts.
    CRecordingDocument* Apply() override;

    std::int32_t StartImage = 1; // from 1
    std::int32_t EndImage = 1;
    Range StartRange;
    Range EndRange;
    InterpolateParameters Interpolate;
    double StartContrast = 0.5;
    double EndContrast = 0.5;
    double StartBrightness = 0.5;
    double EndBrightness = 0.5;
    std::int32_t ChannelChoice = kAllChannels; // 0 .. 7, or all
    std::int32_t ChannelCount = 0;

protected:
    void UpdateFirstSource() override;

private:
    // The four values, their arrays in the block and their edits.
    struct ValueSlot {
        unsigned edit;
        double CInterpolateCbDialog::*shown;
        std::array<double, 16> InterpolateParameters::*values;
    };
    static const std::array<ValueSlot, 4> kValueSlots;
    void TakeIndices();
    bool ChoosesAll() const { return ChannelChoice < 0 || ChannelChoice >= ChannelCount; }

    ParameterProfile& m_profile;
};

} // namespace ostra
