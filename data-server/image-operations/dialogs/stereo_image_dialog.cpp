// The rules of the stereo-image dialog.
#include <data-server/image-operations/dialogs/stereo_image_dialog.h>

#include <data-server/image-operations/dialogs/calculation_session.h>
#include <data-server/image-operations/parameter_persistence.h>

namespace ostra {

CStereoImageDialog::CStereoImageDialog(ParameterProfile& profile)
    : CAngleSeriesDialog(kModelessTemplate, kModalTemplate, std::make_unique<CRenderSourceList>()),
      m_profile(profile) {
    LoadParameters(Stereo, m_profile);
    TransparencyBlock = &Stereo.Transparency;
    m_singleTimeIndex = &Stereo.SingleTimeIndex;
    m_timeIndex = &Stereo.TimeIndex;
    m_first = &Stereo.BasicAngle;
    m_difference = &Stereo.DifferenceAngle;
    m_number = &Stereo.NumberAngles;
}

void CStereoImageDialog::OnInitDialog() {
    SeeNumber(); // the time point and the single time index stay as they were
}

void CStereoImageDialog::SetSplitted(bool split) {
    Stereo.Splitted = split ? 1 : 0;
    UpdatePreview();
}

std::vector<CAngleWheel::Spoke> CStereoImageDialog::Spokes(int w, int h) const {
    return CAngleWheel::StereoSpokes(WheelAngles(), Stereo.RightLeftAngle, w, h);
}

void CStereoImageDialog::SaveParameters() {
    ostra::SaveParameters(Stereo, m_profile);
}

CRecordingDocument* CStereoImageDialog::StartOperation() {
    if (Session() == nullptr || !IsRecording(Target.SourceDocument))
        return nullptr;
    return Session()->RunStereoImages(Target, Stereo);
}

CRecordingDocument* CStereoImageDialog::ComputePreview(ImageOperationTarget& target) {
    if (Session() == nullptr || !IsRecording(target.SourceDocument))
        return nullptr;
    StereoParameters one = Stereo;
    one.BasicAngle = PreviewAngle();
    one.NumberAngles = 1;
    one.StereoChannel = Target.SourceChannel;
    one.SingleTimeIndex = 1;
    one.TimeIndex = Stereo.SingleTimeIndex != 0 ? Stereo.TimeIndex : PreviewTime;
    return Session()->RunStereoImages(target, one);
}

} // namespace ostra
