// The gradient histogram pane.
#include <data-server/analysis/topography/ui/topography_gradient_histo_view.h>

#include <data-server/analysis/topography/topography_images.h>
#include <data-server/analysis/topography/topography_roughness.h>
#include <data-server/display/analysis/topography.h>
#include <data-server/printing/chart/diagram_with_text.h>
#include <data-server/recording/image_container.h>
#include <data-server/recording/recording_window_manager.h>

#include <cmath>

namespace ostra {

namespace {

// Smallest pixel edge accepted. With both edges at or above it, the step is at least about
// 1.4e-10, so the division by it in rdq cannot hit zero.
constexpr double kSmallestPixel = 1e-10;

// sqrt(dx² + dy²); none for a pixel size below 1e-10 or not finite.
std::optional<double> GradientStep(const CImageContainer& image) {
    double dx = 0, dy = 0, dz = 0;
    image.GetVoxelSize(dx, dy, dz);
    // The isfinite tests have to be explicit: a NaN edge makes both "<" comparisons false and
    // would otherwise pass as a valid size.
    if (!std::isfinite(dx) || !std::isfinite(dy) || dx < kSmallestPixel || dy < kSmallestPixel)
        return std::nullopt;
    // The diagonal of one pixel: edges of 3 and 4 give a step of 5.
    return std::hypot(dx, dy);
}

} // namespace

CTopographyGradientHistoView::CTopographyGradientHistoView(QWidget* parent)
    : CTopographyParameterLineView(RecordingWindowType::kTopography, parent) {}

CTopographyGradientHistoView::~CTopographyGradientHistoView() {
    if (m_gradient != nullptr)
        m_gradient->Release();
}

CImageContainer* CTopographyGradientHistoView::GetGradientImage(bool force) {
    CImageContainer* display = DisplayImage();
    if (display == nullptr)
        return nullptr;
    const ImageDimensions d = display->GetDimensions();
    // An empty display image ends here, before any container is created, so nothing without pixels
    // is sized or computed.
    if (d.lines == 0 || d.samples == 0)
        return nullptr;
    if (m_gradient == nullptr) {
        m_gradient = new CImageContainer;
        // A container just created holds no gradient yet, so it is computed even when the caller
        // did not ask for it.
        force = true;
    }
    if (force) {
        if (!SizeHeightImage(*m_gradient, d.lines, d.samples) ||
            !ComputeGradientImage(m_gradient, display, &PlaneZeroFormat(), true))
            return nullptr;
        // BuildDiagram and rdq read the voxel sizes and the heights per plane from the gradient
        // image itself, so the display image's scale has to be carried over to it.
        CopyHeightScale(*m_gradient, *display);
    }
    return m_gradient;
}

void CTopographyGradientHistoView::ReleaseGradientImage() {
    if (m_gradient != nullptr)
        m_gradient->Release();
    // Cleared after the release, so the next GetGradientImage starts with a new container and
    // computes it.
    m_gradient = nullptr;
    (void)InstallDiagram(nullptr, true);
    update();
}

void CTopographyGradientHistoView::DiscardDiagram() {
    (void)InstallDiagram(nullptr, true);
    update();
}

bool CTopographyGradientHistoView::BuildDiagram(bool resetZoom, bool) {
    // Each stage runs only if the one before it gave a result. A failure at any of them passes
    // null to InstallDiagram, which deletes the old diagram and returns false.
    CImageContainer* gradient = GetGradientImage(false);
    const std::optional<double> step = gradient ? GradientStep(*gradient) : std::nullopt;
    const std::optional<std::vector<std::int32_t>> bins =
        step ? DisplayHistogram(*gradient) : std::nullopt;
    const std::optional<MergedHistogram> merged =
        bins ? MergeHeightHistogram(*bins, gradient->m_heightsPerPlane) : std::nullopt;
    return InstallDiagram(merged ? MakeGradientDiagram(*merged, gradient->GetVoxelSizeZ(), *step)
                                 : nullptr,
                          resetZoom);
}

std::optional<double> CTopographyGradientHistoView::rdq() {
    // Unlike the histogram, the parameter needs the topography bar: without it there is no value
    // and both parameter functions return none.
    CImageContainer* gradient = Bar() != nullptr ? GetGradientImage(false) : nullptr;
    const std::optional<double> step = gradient ? GradientStep(*gradient) : std::nullopt;
    TopographyRoughness r;
    if (!step || !ComputeHeightRoughness(gradient, 0, 0, r))
        return std::nullopt;
    // An Rq of 2 over a step of 5 gives 0.4.
    return r.Rq / *step;
}

std::optional<std::vector<ParameterCell>> CTopographyGradientHistoView::ParameterCells() {
    const std::optional<double> v = rdq();
    if (!v)
        return std::nullopt;
    return GradientParameterCells(*v);
}

std::optional<std::string> CTopographyGradientHistoView::ParameterText() {
    const std::optional<double> v = rdq();
    if (!v)
        return std::nullopt;
    return GradientParameterText(*v);
}

} // namespace ostra
