// The rules of the channel shift dialog.
#include <data-server/image-operations/dialogs/pixel_shift_dialog.h>

#include <data-server/core/safe_string.h>
#include <data-server/display/channel_color_table.h>
#include <data-server/image-operations/dialogs/calculation_session.h>
#include <data-server/image-operations/parameter_persistence.h>
#include <data-server/recording/image_container.h>
#include <data-server/recording/recording_document.h>

#include <algorithm>

namespace ostra {

namespace {

// A shift needs an image wider and taller than one pixel.
bool IsShiftable(const CImageContainer& image) {
    const ImageDimensions d = image.GetDimensions();
    return d.samples > 1 && d.lines > 1;
}

class CPixelShiftSourceList final : public CImageSourceList {
public:
    bool AcceptRecording(CRecordingDocument& document) override {
        const CImageContainer* image = document.GetImageContainer();
        return image != nullptr && CImageSourceList::AcceptRecording(document) &&
               IsShiftable(*image) && image->GetDimensions().channels > 1;
    }
};

} // namespace

CPixelShiftDialog::CPixelShiftDialog(ParameterProfile& profile)
    : CCalculationDialog(kModelessTemplate, kModalTemplate,
                         std::make_unique<CPixelShiftSourceList>()),
      m_profile(profile) {
    HasFirstSource = true;
    LoadParameters(Shift, m_profile);
}

void CPixelShiftDialog::UpdateFirstSource() {
    CCalculationDialog::UpdateFirstSource();
    UpdateChannelChecks();
}

void CPixelShiftDialog::UpdateChannelChecks() {
    m_checks = {};
    CImageContainer* image =
        IsRecording(Target.SourceDocument) ? Target.SourceDocument->GetImageContainer() : nullptr;
    if (image == nullptr || !IsShiftable(*image))
        return;
    const auto channels =
        std::min(static_cast<std::int32_t>(image->GetDimensions().channels), kChecks);
    CChannelColorTable* colors = image->GetChannelColorTable();
    for (std::int32_t i = 0; i < channels; ++i) {
        ChannelCheck& check = m_checks[static_cast<std::size_t>(i)];
        CSafeString name;
        check.text = colors != nullptr && colors->GetChannelName(name, i) && name.GetString()
                         ? name.GetString()
                         : std::to_string(i + 1);
        check.shown = true;
        check.checked = Shift.GetUseChannel(i) != 0;
    }
}

void CPixelShiftDialog::SetShift(std::int32_t x, std::int32_t y) {
    Shift.ShiftX = std::clamp(x, -kMaximumShift, kMaximumShift);
    Shift.ShiftY = std::clamp(y, -kMaximumShift, kMaximumShift);
    UpdatePreview();
}

void CPixelShiftDialog::SetUseChannel(std::int32_t channel, bool on) {
    if (channel < 0 || channel >= kChecks || !m_checks[static_cast<std::size_t>(channel)].shown)
        return;
    (void)Shift.SetUseChannel(channel, on ? 1 : 0);
    m_checks[static_cast<std::size_t>(channel)].checked = on;
    UpdatePreview();
}

void CPixelShiftDialog::SaveParameters() {
    ostra::SaveParameters(Shift, m_profile);
}

void CPixelShiftDialog::PrepareTarget() {
    Target.DestinationMode = 0;
    Target.DestinationDocument = Target.SourceDocument;
    Target.DestinationChannel = std::min(Target.SourceChannel, kLastChannel);
}

CRecordingDocument* CPixelShiftDialog::StartOperation() {
    if (Session() == nullptr || !IsRecording(Target.SourceDocument))
        return nullptr;
    return Session()->RunChannelShift(Target, Shift);
}

CRecordingDocument* CPixelShiftDialog::ComputePreview(ImageOperationTarget& target) {
    if (Session() == nullptr || !IsRecording(target.SourceDocument) ||
        target.SourceDocument->GetImageContainer() == nullptr)
        return nullptr;
    Shift.PreviewPlane = PreviewZ - 1;
    Shift.PreviewStack = PreviewTime - 1;
    return Session()->RunChannelShift(target, Shift);
}

} // namespace ostra
