// CHistogramImagePane: what the histogram display's two image panes share: the histogram bar,
// its tool and line width taken onto the pane's overlay, the notices an overlay edit leaves
// (capture, an element finished, a text asked for), the size of the shown section and a text put
// on the clipboard.
//
// User-interface thread only.
#pragma once

#include <data-server/analysis/ui/colocalisation_pane.h>

#include <cstdint>
#include <string>

namespace ostra {

class CHistogramDialogBar;

class CHistogramImagePane : public CColocalisationPane {
public:
    // The overlay tool of the bar's tool buttons, the follow-up of an edit and mouse mode 1;
    // nothing while the pane takes no tools.
    void ApplyTool();
    void ApplyLineWidth();

protected:
    using CColocalisationPane::CColocalisationPane;

    CHistogramDialogBar* Bar() const;
    bool IsScatterMode() const;
    bool IsMaskMode() const;
    virtual bool TakesTools() const { return true; }
    // Pixels of the shown section: samples x lines (x planes for images of one line per plane).
    std::int64_t SectionPixels();

    // What an overlay edit left: the mouse captured while a shape is drawn and the shapes
    // changed. The capture follows the overlay; a finished element returns the bar to the
    // selection tool and a text request applies the bar's tool again.
    struct OverlayNotice {
        bool capturing = false;
        bool changed = false;
    };
    OverlayNotice ReadOverlayNotice();

    // The text on the clipboard; silently nothing when the clipboard cannot be had.
    void CopyText(const std::string& text);
};

} // namespace ostra
