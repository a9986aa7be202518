// The rules of the brightness and contrast interpolation dialog.
#include <data-server/image-operations/dialogs/interpolate_cb_dialog.h>

#include <data-server/core/error_report.h>
#include <data-server/display/channel_color_table.h>
#include <data-server/image-operations/dialogs/calculation_session.h>
#include <data-server/image-operations/parameter_persistence.h>
#include <data-server/recording/image_container.h>
#include <data-server/recording/recording_document.h>

#include <algorithm>
#include <cmath>

namespace ostra {

namespace {

// Holds a start and an end plane and, per channel, brightness and contrast at both, and keeps the
// shown values and the parameter block in agreement. UpdateChannelControls() is the common repair
// step after a new source or channel choice: it refits the planes, the channel count and the four
// shown values. The setters write straight into the block and refresh the preview. Apply() decides
// where the result goes before the base class carries on, and the session runs the same block for
// preview and result.
constexpr ErrorCodeWord kInvalidSourceOperand = 0x1200709D; // "Invalid source operand!"
constexpr std::int32_t kInterpolateCbDialogTwelveBitSampleType = 2;

} // namespace

// Ties each edit to its shown value and its per-channel array through member pointers, so loading,
// setting and reading share one loop or search instead of four copies.
const std::array<CInterpolateCbDialog::ValueSlot, 4> CInterpolateCbDialog::kValueSlots = {{
    {kStartBrightnessEdit, &CInterpolateCbDialog::StartBrightness,
     &InterpolateParameters::BrightnessFirst},
    {kStartContrastEdit, &CInterpolateCbDialog::StartContrast,
     &InterpolateParameters::ContrastFirst},
    {kEndBrightnessEdit, &CInterpolateCbDialog::EndBrightness,
     &InterpolateParameters::BrightnessLast},
    {kEndContrastEdit, &CInterpolateCbDialog::EndContrast, &InterpolateParameters::ContrastLast},
}};

std::int32_t CInterpolateCbDialog::Range::Clamp(std::int32_t value) const {
    // std::clamp needs its lower bound not above the upper one; a reversed range therefore yields
    // its minimum.
    return std::clamp(value, minimum, std::max(minimum, maximum));
}

CInterpolateCbDialog::CInterpolateCbDialog(ParameterProfile& profile)
    : CCalculationDialog(kTemplate, kTemplate, std::make_unique<CImageSourceList>()),
      m_profile(profile) {
    HasFirstSource = true;
    LoadParameters(Interpolate, m_profile);
    // The block counts planes from 0, the dialog from 1; TakeIndices() is the way back.
    StartImage = Interpolate.FirstIndex + 1;
    EndImage = Interpolate.LastIndex + 1;
}

std::int32_t CInterpolateCbDialog::GetPreviewPlaneCount() const {
    return IsRecording(Target.SourceDocument) ? PreviewPlaneCount(false, false) : 0;
}

void CInterpolateCbDialog::UpdateFirstSource() {
    CCalculationDialog::UpdateFirstSource();
    UpdateChannelControls();
}

void CInterpolateCbDialog::TakeIndices() {
    Interpolate.FirstIndex = StartImage - 1;
    Interpolate.LastIndex = EndImage - 1;
}

void CInterpolateCbDialog::UpdateChannelControls() {
    const std::int32_t n = GetPreviewPlaneCount();
    if (n > 1) {
        // The ranges leave out the last plane for the start and the first for the end, so there is
        // always room for start < end.
        StartRange = {1, n - 1};
        EndRange = {2, n};
        // The end is settled first and the start then fitted below it. With 5 planes, start 8 and
        // end 9 become end 5 and start 4.
        EndImage = EndRange.Clamp(EndImage);
        if (StartImage >= EndImage && EndImage > 1)
            StartImage = EndImage - 1;
        StartImage = StartRange.Clamp(StartImage);
    } else {
        StartRange = EndRange = {1, 1};
        // Covers a single plane and also no recording, where the plane count is 0.
        StartImage = EndImage = 1;
    }
    TakeIndices();

    // Stays 0 without a recording or its images; otherwise it is capped at the block's channel
    // count because it bounds the indexing of the value arrays.
    ChannelCount = 0;
    if (IsRecording(Target.SourceDocument))
        if (CImageContainer* image = Target.SourceDocument->GetImageContainer())
            ChannelCount = std::min(static_cast<std::int32_t>(image->GetDimensions().channels),
                                    InterpolateParameters::kChannelCount);
    // A channel the new source does not have falls back to "All", before the choice is used as an
    // index below.
    if (ChannelChoice >= ChannelCount)
        ChannelChoice = kAllChannels;

    for (const ValueSlot& slot : kValueSlots) {
        std::array<double, 16>& values = Interpolate.*slot.values;
        double& shown = this->*slot.shown;
        if (ChannelChoice >= 0) {
            shown = values[static_cast<std::size_t>(ChannelChoice)];
        } else if (ChannelCount == 0) {
            // No channels means nothing to average: this avoids dividing by 0 and leaves the
            // stored values alone.
            shown = InterpolateParameters::kNeutral;
        } else {
            double sum = 0;
            for (std::int32_t c = 0; c < ChannelCount; ++c)
                sum += values[static_cast<std::size_t>(c)];
            shown = sum / ChannelCount;
            // The mean is written back, so showing "All" replaces the separate values: channels at
            // 0.2 and 0.6 both become 0.4.
            std::fill_n(values.begin(), ChannelCount, shown);
        }
    }
}

void CInterpolateCbDialog::SetStartImage(std::int32_t image) {
    StartImage = StartRange.Clamp(image);
    // The end is pushed just past the start: start 6 with end 4 gives end 7. The second test
    // leaves the end alone when there is no later plane.
    if (StartImage >= EndImage && StartImage < GetPreviewPlaneCount())
        EndImage = EndRange.Clamp(StartImage + 1);
    TakeIndices();
    UpdatePreview();
}

void CInterpolateCbDialog::SetEndImage(std::int32_t image) {
    EndImage = EndRange.Clamp(image);
    // The mirror case: end 3 with start 5 gives start 2.
    if (StartImage >= EndImage && EndImage > 1)
        StartImage = StartRange.Clamp(EndImage - 1);
    TakeIndices();
    UpdatePreview();
}

void CInterpolateCbDialog::PreviewStart() {
    PreviewZ = StartImage;
    UpdatePreview();
}

void CInterpolateCbDialog::PreviewEnd() {
    PreviewZ = EndImage;
    UpdatePreview();
}

void CInterpolateCbDialog::SetValue(unsigned edit, double value) {
    const auto slot = std::find_if(kValueSlots.begin(), kValueSlots.end(),
                                   [&](const ValueSlot& s) { return s.edit == edit; });
    // NaN is refused here because std::clamp would pass it through into the block.
    if (slot == kValueSlots.end() || std::isnan(value))
        return;
    double& shown = this->*slot->shown;
    shown = std::clamp(value, 0.0, 1.0);
    std::array<double, 16>& values = Interpolate.*slot->values;
    // ChoosesAll() also covers a choice at or above ChannelCount, so the index in the other branch
    // is in range. With no channels the fill writes nothing and only the shown value changes.
    if (ChoosesAll())
        std::fill_n(values.begin(), ChannelCount, shown);
    else
        values[static_cast<std::size_t>(ChannelChoice)] = shown;
    UpdatePreview();
}

double CInterpolateCbDialog::Value(unsigned edit) const {
    for (const ValueSlot& slot : kValueSlots)
        if (slot.edit == edit)
            return this->*slot.shown;
    return 0;
}

void CInterpolateCbDialog::ChooseChannel(std::int32_t channel) {
    // Limits the choice to the channels that have a button; the update below then drops one the
    // source lacks. Going to "All" averages the channels.
    ChannelChoice = channel >= 0 && channel < kButtonChannels ? channel : kAllChannels;
    UpdateChannelControls();
    UpdatePreview();
}

void CInterpolateCbDialog::SetOverwrite(bool on) {
    Interpolate.Overwrite = on ? 1 : 0;
    UpdatePreview();
}

void CInterpolateCbDialog::SetIgnoreOutside(bool on) {
    Interpolate.IgnoreOutside = on ? 1 : 0;
    UpdatePreview();
}

bool CInterpolateCbDialog::PreviewPlaneButtonsShown() const {
    return PreviewOn && PreviewAvailable && GetPreviewPlaneCount() > 1;
}

std::vector<CInterpolateCbDialog::ChannelButton>
CInterpolateCbDialog::LayoutChannelButtons(int left, int right) const {
    std::vector<ChannelButton> buttons;
    // At most eight channels get a button of their own; further ones are reached through "All".
    const std::int32_t shown = std::min(ChannelCount, kButtonChannels);
    if (shown <= 1)
        return buttons;
    CChannelColorTable* colors = nullptr;
    if (IsRecording(Target.SourceDocument))
        if (CImageContainer* image = Target.SourceDocument->GetImageContainer())
            colors = image->GetChannelColorTable();
    const int slots = shown + 1;
    // Whole pixels only: 203 pixels for three channels and "All" give four buttons of 50, with 3
    // left over at the right. Crossed edges give width 0.
    const int width = std::max(right - left, 0) / slots;
    for (std::int32_t slot = 0; slot < slots; ++slot) {
        ChannelButton button;
        const bool all = slot == shown;
        button.channel = all ? kAllChannels : slot;
        // "All" keeps the last id in the table however few channels are shown.
        button.id = kChannelButtons[static_cast<std::size_t>(all ? kButtonChannels : slot)];
        button.left = left + slot * width;
        button.width = width;
        if (!all && colors != nullptr)
            button.color = colors->GetChannelColor(slot);
        button.pressed = all ? ChoosesAll() : ChannelChoice == slot;
        buttons.push_back(button);
    }
    return buttons;
}

void CInterpolateCbDialog::SaveParameters() {
    ostra::SaveParameters(Interpolate, m_profile);
}

CRecordingDocument* CInterpolateCbDialog::StartOperation() {
    if (Session() == nullptr)
        return nullptr;
    return Session()->RunInterpolateContrastBrightness(Target, Interpolate);
}

CRecordingDocument* CInterpolateCbDialog::ComputePreview(ImageOperationTarget& target) {
    if (Session() == nullptr || !IsRecording(target.SourceDocument))
        return nullptr;
    Interpolate.PreviewPlane = PreviewZ - 1;
    Interpolate.PreviewStack = PreviewTime - 1;
    return Session()->RunInterpolateContrastBrightness(target, Interpolate);
}

CRecordingDocument* CInterpolateCbDialog::Apply() {
    if (Interpolate.Overwrite != 0) {
        // Mode 0 with the source as destination overwrites it in place.
        Target.DestinationDocument = Target.SourceDocument;
        Target.DestinationMode = 0;
        Target.DestinationChannel = std::min(Target.SourceChannel, kLastChannel);
    } else {
        CImageContainer* image = IsRecording(Target.SourceDocument)
                                     ? Target.SourceDocument->GetImageContainer()
                                     : nullptr;
        // Leaves before the base class is called, so no operation starts on a source without
        // images.
        if (image == nullptr) {
            (void)ReportError(kInvalidSourceOperand);
            return nullptr;
        }
        // No destination document is given for a new recording; the mode is 2 when the widest
        // sample type is 2, otherwise 1.
        Target.DestinationDocument = nullptr;
        Target.DestinationMode =
            image->GetWidestSampleType() == kInterpolateCbDialogTwelveBitSampleType ? 2 : 1;
    }
    // Called last, once the destination fields of Target are complete.
    return CCalculationDialog::Apply();
}

} // namespace ostra
