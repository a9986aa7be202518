// The three axes a test or benchmark gives a relief renderer: plain axes with automatic ticks and
// the titles given, as the 2.5-D views make them.
#pragma once

#include <data-server/graphics/relief/pseudo3d_renderer.h>
#include <data-server/printing/chart/diagram_axis.h>

#include <memory>

namespace ostra::test_support {

inline std::unique_ptr<CDiagramAxis> TitledAxis(const char* title) {
    auto axis = std::make_unique<CDiagramAxis>();
    (void)axis->SetAutoTicks();
    (void)axis->SetTitle(title);
    return axis;
}

inline void AddTitledAxes(CPseudo3dRenderer& renderer, const char* x = "x", const char* y = "y",
                          const char* intensity = "Intensity") {
    renderer.SetXAxis(TitledAxis(x));
    renderer.SetYAxis(TitledAxis(y));
    renderer.SetIntensityAxis(TitledAxis(intensity));
}

} // namespace ostra::test_support
