// The height profile pane.
#include <data-server/analysis/topography/ui/topography_profile_view.h>

#include <data-server/analysis/topography/topography_diagrams.h>
#include <data-server/analysis/topography/topography_profile.h>
#include <data-server/panels/bars/topography_dialog_bar.h>
#include <data-server/printing/chart/diagram_with_text.h>
#include <data-server/printing/print_property_presets.h>
#include <data-server/recording/image_container.h>
#include <data-server/recording/recording_window_manager.h>

#include <memory>

namespace ostra {

namespace {
constexpr const char* kFooterFace = "MS Sans Serif";
constexpr std::int32_t kFooterFontSize = 8;
} // namespace

CTopographyProfileView::CTopographyProfileView(QWidget* parent)
    : CTopographyDiagramView(RecordingWindowType::kTopography, parent) {}

bool CTopographyProfileView::BuildDiagram(bool resetZoom, bool resetMarkers) {
    const CTopographyDialogBar* bar = Bar();
    CImageContainer* image = DisplayImage();
    if (bar == nullptr || image == nullptr)
        return InstallDiagram(nullptr, resetZoom);
    struct Markers {
        std::int32_t left, right;
    };
    const std::optional<Markers> kept =
        !resetMarkers && Diagram() != nullptr
            ? std::optional(Markers{Diagram()->LeftMarker, Diagram()->RightMarker})
            : std::nullopt;
    const std::int32_t threshold = bar->Is3dDisplay() != 0 ? bar->ZThreshold() : 0;
    const std::optional<TopographyProfile> profile = ExtractProfileCurve(
        image, ProfileLine{m_profileLine[0], m_profileLine[1], m_profileLine[2], m_profileLine[3]},
        threshold);
    std::unique_ptr<CDiagramWithText> diagram =
        profile ? MakeProfileDiagram(*profile, image->GetVoxelSizeZ()) : nullptr;
    m_roughness = profile ? ComputeProfileRoughness(profile->heights) : ProfileRoughness{};
    if (diagram)
        diagram->EqualScale = bar->IsEqualAxisScaling() != 0 ? 1 : 0;
    if (!InstallDiagram(std::move(diagram), resetZoom))
        return false;
    if (kept) {
        if (kept->left >= 0)
            Diagram()->SetLeftMarker(kept->left);
        if (kept->right >= 0)
            Diagram()->SetRightMarker(kept->right);
    }
    return true;
}

void CTopographyProfileView::ResetDiagram() {
    (void)BuildDiagram(true, false);
    repaint();
}

bool CTopographyProfileView::BuildRoughnessFooter() {
    CDiagramWithText* diagram = Diagram();
    if (diagram == nullptr)
        return false;
    diagram->RemoveFooterTexts();
    const CTopographyDialogBar* bar = Bar();
    if (bar == nullptr)
        return false;
    if (bar->IsRoughness() == 0)
        return true;
    auto text = std::make_unique<CDiagramText>();
    text->SetFont(kFooterFace, kFooterFontSize);
    if (!text->SetText(ProfileRoughnessFooter(m_roughness).c_str(), 0))
        return false;
    return diagram->AddFooterText(text, true);
}

std::unique_ptr<CPrintProperties> CTopographyProfileView::LoadPrintProperties() const {
    auto properties = std::make_unique<CTopoImagePrintProperties>();
    (void)properties->Load();
    return properties;
}

} // namespace ostra
