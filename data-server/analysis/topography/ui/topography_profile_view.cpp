// The height profile pane.
#include <data-server/analysis/topography/ui/topography_profile_view.h>

#include <data-server/analysis/topography/topography_diagrams.h>
#include <data-server/analysis/topography/topography_profile.h>
#include <data-server/overlay/vector_overlay_model.h>
#include <data-server/panels/bars/topography_dialog_bar.h>
#include <data-server/printing/chart/diagram_with_text.h>
#include <data-server/printing/print_property_presets.h>
#include <data-server/recording/image_container.h>
#include <data-server/recording/recording_window_manager.h>

#include <QPainter>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <memory>

namespace ostra {

namespace {
constexpr const char* kFooterFace = "MS Sans Serif";
constexpr std::int32_t kFooterFontSize = 8;
constexpr const char* kOverlayPrintFace = "Arial";
// Halves the print settings' font scales for this pane: a slot value of 1.0 reaches the header and
// diagram as 0.5.
constexpr double kTopographyProfileViewPrintFontShare = 0.5;
// The print settings' slots.
constexpr std::int32_t kScalingSlot = 0, kMarkerSlot = 1, kOverlaySlot = 2;
} // namespace

CTopographyProfileView::CTopographyProfileView(QWidget* parent)
    : CTopographyDiagramView(RecordingWindowType::kTopography, parent) {}

CTopographyProfileView::~CTopographyProfileView() = default;

// The strip is made first, so when that fails the base class's creation is not run at all.
bool CTopographyProfileView::Create(IRecordingViewOwner* owner) {
    if (!CreateStrip())
        return false;
    return CTopographyDiagramView::Create(owner);
}

// Extracts the curve along the profile line, turns it into a diagram and hands that to
// InstallDiagram. Without a bar or display image a null diagram is installed instead.
bool CTopographyProfileView::BuildDiagram(bool resetZoom, bool resetMarkers) {
    const CTopographyDialogBar* bar = Bar();
    CImageContainer* image = DisplayImage();
    if (bar == nullptr || image == nullptr)
        return InstallDiagram(nullptr, resetZoom);
    struct Markers {
        std::int32_t left, right;
    };
    // The marker positions are copied out before InstallDiagram puts the new diagram in place of
    // the one they are read from.
    const std::optional<Markers> kept =
        !resetMarkers && Diagram() != nullptr
            ? std::optional(Markers{Diagram()->LeftMarker, Diagram()->RightMarker})
            : std::nullopt;
    // The z threshold counts in the three-D display alone; in the other display the profile is
    // extracted with 0.
    const std::int32_t threshold = bar->Is3dDisplay() != 0 ? bar->ZThreshold() : 0;
    const std::optional<TopographyProfile> profile = ExtractProfileCurve(
        image, ProfileLine{m_profileLine[0], m_profileLine[1], m_profileLine[2], m_profileLine[3]},
        threshold);
    std::unique_ptr<CDiagramWithText> diagram =
        profile ? MakeProfileDiagram(*profile, image->GetVoxelSizeZ()) : nullptr;
    // Computed from the same heights as the curve, so footer and diagram agree; without a profile
    // the values go back to their defaults.
    m_roughness = profile ? ComputeProfileRoughness(profile->heights) : ProfileRoughness{};
    if (diagram)
        diagram->EqualScale = bar->IsEqualAxisScaling() != 0 ? 1 : 0;
    if (!InstallDiagram(std::move(diagram), resetZoom))
        return false;
    if (kept) {
        // A negative position means that marker was not set, so it is not carried over. Left and
        // right are tested separately because one can exist without the other.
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
    // Old footer texts go first, so calling this at every paint does not pile up lines. With the
    // button up the result is true and the footer stays empty.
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

// Prints part 0, building the diagram first if there is none yet, then refreshes the footer to
// match the button.
bool CTopographyProfileView::DrawForPrint(QPainter& painter, std::int32_t part, const QRect& rect,
                                          double, double) {
    if (part != 0 || (Diagram() == nullptr && !BuildDiagram(true, true)))
        return false;
    (void)BuildRoughnessFooter();
    const std::unique_ptr<CPrintProperties> properties = LoadPrintProperties();
    // The caller's mapping scales the rectangle onto the page; its scale is the s of the texts.
    const QTransform& mapping = painter.worldTransform();
    // The smaller axis scale is taken, without its sign and at least 1: a mapping of 4 by 5 gives
    // s = 4, one of 0.5 gives 1.
    const double s = std::max(1.0, std::min(std::abs(mapping.m11()), std::abs(mapping.m22())));
    const std::optional<QRect> diagram = DrawHeaderAndDiagram(
        painter, rect, properties->GetFontScale(kMarkerSlot) * kTopographyProfileViewPrintFontShare,
        properties->GetFontScale(kScalingSlot) * kTopographyProfileViewPrintFontShare, false);
    if (!diagram)
        return false;
    if (IsMeasureMode()) {
        // Drawn at the page's own resolution, as the diagram is, with texts of the print size.
        const QRect scaled(
            int(std::trunc(diagram->left() * s)), int(std::trunc(diagram->top() * s)),
            int(std::trunc(diagram->width() * s)), int(std::trunc(diagram->height() * s)));
        // The rectangle grows by s while the painter shrinks by 1/s, so the overlay lands on the
        // diagram already drawn. With s = 4, a width of 100 becomes 400 units covering the same
        // paper. Font and line scales are multiplied by s to make up for the shrinking.
        painter.save();
        painter.scale(1 / s, 1 / s);
        Diagram()->SetFontScale(properties->GetFontScale(kScalingSlot) *
                                kTopographyProfileViewPrintFontShare * s);
        Diagram()->SetLineScale(properties->GetFontScale(kScalingSlot) *
                                kTopographyProfileViewPrintFontShare * s);
        DrawOverlay(painter, scaled,
                    ProfileOverlayPrintTextSize(properties->GetFontScale(kOverlaySlot), s),
                    kOverlayPrintFace);
        // The pane keeps using this diagram object after printing, so the print scales must not
        // stay in it.
        Diagram()->SetFontScale(-1.0);
        Diagram()->SetLineScale(-1.0);
        painter.restore();
    }
    return true;
}

std::unique_ptr<CPrintProperties> CTopographyProfileView::LoadPrintProperties() const {
    // The result of Load is ignored and the object returned either way, so DrawForPrint can use
    // the pointer without a null test.
    auto properties = std::make_unique<CTopoImagePrintProperties>();
    (void)properties->Load();
    return properties;
}

} // namespace ostra
