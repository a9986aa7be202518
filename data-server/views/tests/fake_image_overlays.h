// The image's own overlay models given to a test's painter, as the window manager gives them:
// found, never made by the painter.
#pragma once

#include <data-server/display/render/image_painter.h>
#include <data-server/overlay/vector_overlay_model.h>
#include <data-server/recording/image_container.h>

namespace ostra::test_support {

class FakeImageOverlays final : public ContainerOverlaySource {
public:
    platform::ComPtr<CVectorOverlayModel> GetContainerOverlay(CImageContainer& container,
                                                              ContainerOverlay which) override {
        return platform::ComPtr<CVectorOverlayModel>(
            container.FindVectorOverlay(static_cast<std::int32_t>(which)));
    }
};

} // namespace ostra::test_support
