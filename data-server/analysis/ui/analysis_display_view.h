// CAnalysisDisplayView: the base of the analysis displays that show an image pane and a table
// pane among their panes. The image pane takes the overlay commands and the zoom and aspect
// commands the display hands on; the table pane takes "Copy Table" and "Save Table". A display
// becoming current refreshes its state.
//
// The subclass makes and owns its panes and names them through ImagePane and TablePane; the
// shared command handlers serve its dispatch map.
//
// User-interface thread only.
#pragma once

#include <data-server/views/ui/multi_pane_recording_view.h>

#include <cstdint>

namespace ostra {

class AnalysisTableView;

class CAnalysisDisplayView : public CMultiPaneRecordingView {
public:
    CAnalysisDisplayView(std::int32_t windowType, QWidget* parent);

    // The image pane; null while there is none.
    virtual CRecordingView* ImagePane() const = 0;
    // The table pane; null while there is none.
    virtual AnalysisTableView* TablePane() const = 0;
    // Shows the panes the bar asks for.
    virtual void UpdatePaneVisibility() = 0;

    CRecordingView* GetOverlayPane() override { return ImagePane(); }
    // The base's, then the display's state refreshed from its bar and document.
    void OnSwitchComplete() override;

protected:
    // The content of a display that computes the size it prefers (and so must not take the base's
    // preferred size, which asks for the content): that size at the origin; false when it is
    // empty.
    bool PreferredSizeAsContent(ClipRect& content);
    // The panes shown as the bar asks, laid out and drawn again.
    void RelayoutPanes();

    // Shared handlers of the displays' dispatch maps.
    void OnCopyTable(std::int32_t id);
    void OnSaveTable(std::int32_t id);
    // The command handed to the image pane, which draws itself again.
    void OnForwardToImage(std::int32_t id);
    void OnPaneButtons(std::int32_t id);
};

} // namespace ostra
