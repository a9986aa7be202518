// CColocalisationViewXY: the left pane of the colocalisation display, the masked image: the two
// source channels in their colours through the document's painter, with the pixels whose value
// pair lies in the scatter diagram's mask in the mask colour (mixed in, or laid over the image).
// The overlay is not shown on it and takes no mouse gestures there: regions are drawn on the
// scatter diagram.
//
// User-interface thread only.
#pragma once

#include <data-server/analysis/ui/colocalisation_pane.h>

namespace ostra {

class CColocalisationViewXY final : public CColocalisationPane {
public:
    explicit CColocalisationViewXY(QWidget* parent);

    // The xy view's first update, then the masked-image kind with the overlay hidden.
    void OnInitialUpdate() override;

protected:
    // The mouse never draws on the masked image.
    bool RoutesMouseToOverlay() const override { return false; }
};

} // namespace ostra
