// CTransparencyDialog: what the projection, depth-coding and stereo-image dialogs share, without
// their window: a tab control with the dialog's operation page and the "&Transparency" page that
// sets how the renderers blend the planes, the opacity curve with its mouse editing, and the
// "Single Time Index" controls of the operation page. Which page controls show follows the
// block: PageControls() is computed afresh from it, so the window applies it after every change.
//
// Invariants:
//  1. TransparencyBlock, SingleTimeIndex() and TimeIndex() point into the derived dialog's block.
//  2. At most one of ThresholdDragX and LevelDragY is not -1.
#pragma once

#include <data-server/image-operations/dialogs/calculation_dialog.h>
#include <data-server/image-operations/dialogs/opacity_curve.h>
#include <data-server/image-operations/operation_parameters.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace ostra {

class CTransparencyDialog : public CCalculationDialog {
public:
    static constexpr unsigned kTabControl = 9395;
    static constexpr int kTransparencyPage = 4033;

    // The "&Transparency" page.
    static constexpr unsigned kMaximumRadio = 9063;
    static constexpr unsigned kTransparentRadio = 9064;
    static constexpr unsigned kKeepMaximumRadio = 9065;
    static constexpr unsigned kThresholdEdit = 9061, kThresholdSlider = 9066;
    static constexpr unsigned kRampEdit = 9060, kRampSlider = 9067;
    static constexpr unsigned kOpacityEdit = 9059, kOpacitySlider = 9068;
    static constexpr unsigned kBrightnessEdit = 9030, kBrightnessSlider = 9628;
    static constexpr unsigned kBrightnessLabel = 9070;
    static constexpr unsigned kCurveButton = 9103;
    // The controls shown only in the transparent modes, the brightness ones last.
    static constexpr std::array<unsigned, 16> kTransparentControls = {
        9061, 9060, 9059, 9066, 9067, 9068, 9051, 9053,
        9054, 9055, 9056, 9057, 9103, 9030, 9628, 9070};
    static constexpr std::size_t kBrightnessControlCount = 3;

    // The single-time-index controls of each operation page.
    static constexpr unsigned kSingleTimeLabel = 1955;
    static constexpr unsigned kSingleTimeCheck = 1952;
    static constexpr unsigned kTimeIndexSlider = 1953;
    static constexpr unsigned kTimeIndexEdit = 1954;

    struct ControlState {
        unsigned id = 0;
        bool shown = true;
        bool enabled = true;
        bool operator==(const ControlState&) const = default;
    };

    // ---- the pages ----
    // The page templates merged at the tab control, in order: the operation page, then 4033.
    virtual std::array<int, 2> Pages() const = 0;
    // The page controls whose state follows the block, each shown and enabled as it says; the
    // others keep the state their page gives them.
    std::vector<ControlState> PageControls() const;
    // The state of one page control (shown and enabled when it does not follow the block).
    ControlState PageControl(unsigned id) const;
    // The time points of the first source (1 without one) and whether it has more than one.
    std::int32_t SourceTimeCount() const;
    bool HasStacks() const { return SourceTimeCount() > 1; }

    // ---- the "&Transparency" page ----
    // The checked mode radio: "Ma&ximum", "Tra&nsparent" or "&Keep Maximum".
    unsigned ModeRadio() const;
    void ChooseMode(unsigned radio);
    // Nothing of the curve is drawn in the "Ma&ximum" mode.
    bool CurveShown() const { return TransparencyBlock && TransparencyBlock->Transparent != 0; }
    // A press inside the curve's mouse area (the page must be the current one): which part it
    // drags is chosen and the drag starts; false when it is ignored.
    bool PressCurve(const COpacityCurve::Area& area, int x, int y);
    // The mouse moved: true when a value changed (the edits and the curve are refreshed).
    bool MoveCurve(const COpacityCurve::Area& area, int x, int y);
    // The button released: true when a drag ended, after which the preview runs.
    bool ReleaseCurve();

    // ---- the single time index ----
    void SetSingleTimeIndex(bool on);
    bool IsSingleTimeIndex() const { return m_singleTimeIndex && *m_singleTimeIndex != 0; }
    // A bound value of the dialog changed (typed, slider, spin): the derived rules, the preview.
    virtual void OnValuesChanged() { UpdatePreview(); }

    // ---- the operation ----
    // The projection family neither saves its block after a modal run nor when it is cancelled.
    bool SavesAfterModalRun() const override { return false; }
    // The dialog's part of its initialisation: time point and single-time rules of each dialog.
    virtual void OnInitDialog() {}

    TransparencyParameters* TransparencyBlock = nullptr; // the head of the derived block
    int ThresholdDragX = -1;
    int LevelDragY = -1;

protected:
    CTransparencyDialog(int modelessTemplateId, int modalTemplateId,
                        std::unique_ptr<CRecordingSourceList> list);
    // The operation page's controls; the base gives the transparency page's.
    virtual void AddOperationPageControls(std::vector<ControlState>& states) const = 0;
    // The depth-coding dialog hides the brightness controls for good.
    virtual bool HasBrightness() const { return true; }
    // The single-time-index controls: 1952 enabled as `selectable` says.
    void AddTimeControls(std::vector<ControlState>& states, bool selectable) const;
    // The derived block's single-time fields.
    std::int32_t* m_singleTimeIndex = nullptr;
    std::int32_t* m_timeIndex = nullptr;
};

// The recordings the projection and stereo dialogs offer: not a mean of regions, no animation.
class CRenderSourceList : public CImageSourceList {
public:
    bool AcceptRecording(CRecordingDocument& document) override;
};

} // namespace ostra
