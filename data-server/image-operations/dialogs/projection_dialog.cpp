// The rules of the projection dialog.
#include <data-server/image-operations/dialogs/projection_dialog.h>

#include <data-server/image-operations/dialogs/calculation_session.h>
#include <data-server/image-operations/parameter_persistence.h>

#include <cctype>

namespace ostra {

CProjectionDialog::CProjectionDialog(ParameterProfile& profile)
    : CAngleSeriesDialog(kModelessTemplate, kModalTemplate, std::make_unique<CRenderSourceList>()),
      m_profile(profile) {
    LoadParameters(Projection, m_profile);
    TransparencyBlock = &Projection.Transparency;
    m_singleTimeIndex = &Projection.SingleTimeIndex;
    m_timeIndex = &Projection.TimeIndex;
    m_first = &Projection.FirstAngle;
    m_difference = &Projection.DifferenceAngle;
    m_number = &Projection.NumberAngles;
}

void CProjectionDialog::OnInitDialog() {
    PreviewTime = Projection.TimeIndex;
    FollowNumber();
}

unsigned CProjectionDialog::AxisRadio() const {
    switch (std::toupper(Projection.TurningAxis)) {
    case 'X':
        return kAxisRadios[0];
    case 'Y':
        return kAxisRadios[1];
    case 'Z':
        return kAxisRadios[2];
    default:
        return 0;
    }
}

void CProjectionDialog::ChooseAxis(unsigned radio) {
    for (std::size_t i = 0; i < kAxisRadios.size(); ++i) {
        if (kAxisRadios[i] != radio)
            continue;
        Projection.TurningAxis = 'X' + static_cast<std::int32_t>(i);
        UpdatePreview();
        return;
    }
}

void CProjectionDialog::SaveParameters() {
    ostra::SaveParameters(Projection, m_profile);
}

CRecordingDocument* CProjectionDialog::StartOperation() {
    if (Session() == nullptr || !IsRecording(Target.SourceDocument))
        return nullptr;
    return Session()->RunProjection(Target, Projection);
}

CRecordingDocument* CProjectionDialog::ComputePreview(ImageOperationTarget& target) {
    if (Session() == nullptr || !IsRecording(target.SourceDocument))
        return nullptr;
    ProjectionParameters one = Projection;
    one.NumberAngles = 1;
    one.SingleTimeIndex = 1;
    one.FirstAngle = PreviewAngle();
    one.TimeIndex = Projection.SingleTimeIndex != 0 ? Projection.TimeIndex : PreviewTime;
    return Session()->RunProjection(target, one);
}

} // namespace ostra
