// CPixelShiftDialog: the state and rules of the "Channel Shift" dialog, without its window: the
// chosen channels of one recording are shifted by whole pixels horizontally and vertically, in
// place. Only recordings of more than one channel, sample and line are offered.
//
// Invariants:
//  1. Checks() has one entry per box 1894 .. 1901; a box beyond the source's channels is hidden.
#pragma once

#include <data-server/image-operations/dialogs/calculation_dialog.h>
#include <data-server/image-operations/operation_parameters.h>
#include <data-server/image-operations/parameter_profile.h>

#include <array>
#include <cstdint>
#include <string>

namespace ostra {

class CPixelShiftDialog final : public CCalculationDialog {
public:
    static constexpr int kModalTemplate = 4078;
    static constexpr int kModelessTemplate = 4077;

    // Controls.
    static constexpr unsigned kShiftXEdit = 9375;
    static constexpr unsigned kShiftYEdit = 1892;
    static constexpr unsigned kFirstChannelCheck = 1894; // channel i: 1894 + i
    static constexpr std::int32_t kChecks = 8;
    static constexpr std::int32_t kMaximumShift = 20;

    struct ChannelCheck {
        bool shown = false; // shown and enabled
        std::string text;
        bool checked = false;
    };

    // The block from section "PixelShift".
    explicit CPixelShiftDialog(ParameterProfile& profile = ApplicationParameterProfile());

    // ---- the user's choices ----
    void SetShift(std::int32_t x, std::int32_t y);
    void SetUseChannel(std::int32_t channel, bool on);

    // ---- what the window shows ----
    const std::array<ChannelCheck, kChecks>& Checks() const { return m_checks; }

    // ---- the operation ----
    std::int32_t GetPreviewTimeCount() const override { return PreviewTimeCount(false, false); }
    std::int32_t GetPreviewPlaneCount() const override { return PreviewPlaneCount(false, false); }
    void SaveParameters() override;
    // In place: the source is the destination.
    void PrepareTarget() override;
    CRecordingDocument* StartOperation() override;
    CRecordingDocument* ComputePreview(ImageOperationTarget& target) override;

    ChannelShiftParameters Shift;

protected:
    void UpdateFirstSource() override;

private:
    void UpdateChannelChecks();

    ParameterProfile& m_profile;
    std::array<ChannelCheck, kChecks> m_checks;
};

} // namespace ostra
