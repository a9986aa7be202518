// CRecordingViewBarControl: the operations through which an image view enables and shows the
// buttons of its window's bars, shows the bars and display dialogs, and sets up the display bar
// from the image it shows. Each select-bar operation takes the state the caller wants and
// enables the button only when the image and the document allow it too.
#pragma once

#include <data-server/views/bar_control_rules.h>
#include <data-server/views/view_references.h>

#include <cstdint>

namespace ostra {

class CRecordingViewState;
class CViewDocumentLinks;

class CRecordingViewBarControl {
public:
    CRecordingViewBarControl(CViewDocumentLinks& links, CRecordingViewState& state);

    // The record the rules read, now.
    ViewBarRecord Record();

    void EnableContrastButton(bool wanted) { EnableSelect(1000, wanted); }
    void EnableAnimateButton(bool wanted) { EnableSelect(1001, wanted); }
    void EnableOverlayButton(bool wanted) { EnableSelect(1002, wanted); }
    void EnableChannelsButton(bool wanted) { EnableSelect(1003, wanted); }
    void EnableSliceButton(bool wanted) { EnableSelect(1005, wanted); }
    void EnableZoomButton(bool wanted) { EnableSelect(1007, wanted); }
    void EnablePaletteButton(bool wanted) { EnableSelect(1008, wanted); }
    void EnableReuseButton(bool wanted) { EnableSelect(1009, wanted); }
    void EnableCropButton(bool wanted) { EnableSelect(1010, wanted); }
    void EnableCopyButton(bool wanted) { EnableSelect(1011, wanted); }
    void EnableSaveButton(bool wanted) { EnableSelect(1012, wanted); }
    void EnableSaveAsButton(bool wanted) { EnableSelect(1013, wanted); }
    void EnableInfoButton(bool wanted);

    // The animation dialog follows Animate's condition; the others take the wish unchanged.
    void EnableAnimateDialog(bool wanted);
    void EnableLutDialog(bool wanted);
    void EnablePaletteDialog(bool wanted);
    void EnableRenderPropertiesDialog(bool wanted);
    void EnableRenderDefineDialog(bool wanted);
    void EnableTopographyThresholdDialog(bool wanted);
    void EnableRenderThresholdDialog(bool wanted);
    void EnableRenderSeriesDialog(bool wanted);

    // A bar shown or hidden; nothing when the window has no such bar.
    void ShowViewBar(RecordingDialogBar bar, bool show);
    void ShowSelectBar(bool show);
    void ShowDisplayBar(bool show);
    void ShowColocalisationBar(bool show);
    void ShowMeanOfRoiBar(bool show);
    void ShowScanMeanOfRoiBar(bool show);
    void ShowTopographyBar(bool show);
    void ShowRender3dBar(bool show);
    void ShowMeanOfLineBar(bool show);
    void ShowIntensityProfileBar(bool show);
    void ShowGalleryBar(bool show);
    void ShowOrthoBar(bool show);
    void ShowCutBar(bool show);
    void ShowPseudo3dBar(bool show);
    void ShowProfileBar(bool show);
    void ShowHistogramBar(bool show);
    void ShowPrintBar(bool show);
    void ShowLinscanDiagramBar(bool show);
    void ShowLinscanXyBar(bool show);
    // Shown while `show` holds and the select bar's toggle (Overlay, Zoom, Chan) is down.
    void ShowOverlayBar(bool show);
    void ShowZoomBar(bool show);
    void ShowChannelsBar(bool show);
    // Hidden without `show`; with it shown exactly while the display bar's Info is down.
    void ShowStatusDialogBar(bool show);
    // The x:z bar for A and D images, the x:t bar for line scans over time.
    void ShowAspectRatioBars(bool show);
    // Ranges 1 ... T and 1 ... PS, the sliders enabled and the rows shown as asked and where the
    // counts exceed 1; the bar shown while `show` holds and Slice is down.
    void ShowSliceBar(bool show, bool planeRowShown, bool timeRowShown, bool planeEnabled,
                      bool timeEnabled);
    void SelectDisplayButton(std::int32_t id);

    // The display bar's visibility and enabling from the image; the bar lays itself out only
    // when a visibility changed (the select bar likewise for Slice, Anim and Crop).
    void UpdateDisplayBar();

private:
    void EnableSelect(std::int32_t id, bool wanted);
    void EnableDialog(std::int32_t which, bool wanted);

    CViewDocumentLinks& m_links;
    CRecordingViewState& m_state;
};

} // namespace ostra
