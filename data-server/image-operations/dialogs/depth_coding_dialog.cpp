// The rules of the depth-coding dialog.
#include <data-server/image-operations/dialogs/depth_coding_dialog.h>

#include <data-server/core/error_report.h>
#include <data-server/image-operations/dialogs/calculation_session.h>
#include <data-server/image-operations/parameter_persistence.h>
#include <data-server/recording/image_container.h>
#include <data-server/recording/recording_document.h>

namespace ostra {

namespace {

// "Source operand has no Pixel data."
constexpr ErrorCodeWord kSourceHasNoPixelData = 0x150070A0;
// "Stack is required for calculation of "Depth Coding"."
constexpr ErrorCodeWord kStackRequired = 0x150070A1;

bool HasSeveralPlanes(CImageContainer& image) {
    return image.GetDimensions().planes > 1;
}

} // namespace

// The null test comes first because HasSeveralPlanes dereferences the image. A recording with 1
// plane is refused and one with 2 passes, provided the base list accepts it too.
bool CDepthCodingSourceList::AcceptRecording(CRecordingDocument& document) {
    CImageContainer* image = document.GetImageContainer();
    return image != nullptr && CRenderSourceList::AcceptRecording(document) &&
           HasSeveralPlanes(*image);
}

CDepthCodingDialog::CDepthCodingDialog(ParameterProfile& profile)
    : CTransparencyDialog(kModelessTemplate, kModalTemplate,
                          std::make_unique<CDepthCodingSourceList>()),
      m_profile(profile) {
    // The block is a member of this class, so it does not exist yet while the base constructor
    // runs; it is loaded and handed to the base here. The base's pointers refer into this object's
    // own block, and the profile is held by reference, so it must outlive the dialog.
    LoadParameters(DepthCoding, m_profile);
    TransparencyBlock = &DepthCoding.Transparency;
    m_singleTimeIndex = &DepthCoding.SingleTimeIndex;
    m_timeIndex = &DepthCoding.TimeIndex;
}

void CDepthCodingDialog::OnInitDialog() {
    PreviewTime = DepthCoding.TimeIndex;
}

void CDepthCodingDialog::SetRearView(bool rear) {
    DepthCoding.RearView = rear ? 1 : 0;
    UpdatePreview();
}

void CDepthCodingDialog::SetScaleBar(bool on) {
    DepthCoding.ScaleBar = on ? 1 : 0;
    UpdatePreview();
}

void CDepthCodingDialog::AddOperationPageControls(std::vector<ControlState>& states) const {
    AddTimeControls(states, SourceTimeCount() > 1);
}

// A single time index leaves nothing to step through, so the count is 1 whatever the source holds.
std::int32_t CDepthCodingDialog::GetPreviewTimeCount() const {
    return DepthCoding.SingleTimeIndex != 0 ? 1 : SourceTimeCount();
}

void CDepthCodingDialog::SaveParameters() {
    // The qualification is needed: inside the class the plain name finds this method, which takes
    // no arguments.
    ostra::SaveParameters(DepthCoding, m_profile);
}

CRecordingDocument* CDepthCodingDialog::StartOperation() {
    if (Session() == nullptr || !IsRecording(Target.SourceDocument))
        return nullptr;
    return Session()->RunDepthCoding(Target, DepthCoding);
}

CRecordingDocument* CDepthCodingDialog::ComputePreview(ImageOperationTarget& target) {
    if (Session() == nullptr || !IsRecording(target.SourceDocument))
        return nullptr;
    CImageContainer* image = target.SourceDocument->GetImageContainer();
    if (image == nullptr || !HasSeveralPlanes(*image))
        return nullptr;
    // The preview works on a copy, so forcing a single time point never reaches the block that is
    // saved and applied.
    DepthCodingParameters one = DepthCoding;
    one.SingleTimeIndex = 1;
    one.CodedChannel = Target.SourceChannel;
    // With the single time index on and TimeIndex 5, time point 5 is previewed even if PreviewTime
    // is 3; with it off, 3 is.
    one.TimeIndex = DepthCoding.SingleTimeIndex != 0 ? DepthCoding.TimeIndex : PreviewTime;
    return Session()->RunDepthCoding(target, one);
}

CRecordingDocument* CDepthCodingDialog::Apply() {
    // A source closed since it was chosen gives null here and is reported like one without images.
    CImageContainer* image =
        IsRecording(Target.SourceDocument) ? Target.SourceDocument->GetImageContainer() : nullptr;
    if (image == nullptr) {
        (void)ReportError(kSourceHasNoPixelData);
        return nullptr;
    }
    if (!HasSeveralPlanes(*image)) {
        (void)ReportError(kStackRequired);
        return nullptr;
    }
    return CTransparencyDialog::Apply();
}

} // namespace ostra
