// The rules the volume-rendering dialogs share: the transparency page and its curve, the single
// time index.
#include <data-server/image-operations/dialogs/transparency_dialog.h>

#include <data-server/recording/image_container.h>
#include <data-server/recording/recording_document.h>

#include <algorithm>

namespace ostra {

// Keeps the transparency page's rules apart from its window: control states and the checked radio
// are derived from the block behind TransparencyBlock, and mode choices and curve drags are
// written back to it. PageControls() takes the derived dialog's operation page states first, then
// appends the transparency page's. A curve drag runs through PressCurve, MoveCurve and
// ReleaseCurve, with ThresholdDragX and LevelDragY remembering between the calls which part moves;
// the preview waits for the release. The block and single-time pointers may be null, which the
// methods here test before using them. The source filter narrows the base's answer by refusing
// animations, while a recording without an image container passes.
bool CRenderSourceList::AcceptRecording(CRecordingDocument& document) {
    const CImageContainer* image = document.GetImageContainer();
    return CImageSourceList::AcceptRecording(document) &&
           (image == nullptr || image->m_dataType != CImageContainer::kDataAnimation);
}

CTransparencyDialog::CTransparencyDialog(int modelessTemplateId, int modalTemplateId,
                                         std::unique_ptr<CRecordingSourceList> list)
    : CCalculationDialog(modelessTemplateId, modalTemplateId, std::move(list)) {
    HasFirstSource = true;
}

std::int32_t CTransparencyDialog::SourceTimeCount() const {
    return PreviewTimeCount(false, false);
}

std::vector<CTransparencyDialog::ControlState> CTransparencyDialog::PageControls() const {
    std::vector<ControlState> states;
    AddOperationPageControls(states);
    const bool transparent = CurveShown();
    const std::size_t count =
        kTransparentControls.size() - (HasBrightness() ? 0 : kBrightnessControlCount);
    // The loop covers the brightness controls even when the dialog has none, so that they are
    // reported as hidden instead of being left out. Without brightness the count is 16 - 3 = 13,
    // and entries 13 to 15 (9030, 9628, 9070) stay off in each mode.
    for (std::size_t i = 0; i < kTransparentControls.size(); ++i) {
        const bool on = i < count && transparent;
        states.push_back({kTransparentControls[i], on, on});
    }
    return states;
}

CTransparencyDialog::ControlState CTransparencyDialog::PageControl(unsigned id) const {
    const std::vector<ControlState> states = PageControls();
    const auto found = std::find_if(states.begin(), states.end(),
                                    [id](const ControlState& s) { return s.id == id; });
    return found != states.end() ? *found : ControlState{id, true, true};
}

void CTransparencyDialog::AddTimeControls(std::vector<ControlState>& states,
                                          bool selectable) const {
    const bool stacks = HasStacks();
    const bool single = m_singleTimeIndex != nullptr && *m_singleTimeIndex != 0;
    // The check box is shown by the number of time points but enabled by the caller's rule, so it
    // can be visible and greyed. The slider and edit below need both several time points and the
    // option switched on.
    states.push_back({kSingleTimeCheck, stacks, selectable});
    states.push_back({kSingleTimeLabel, stacks, stacks});
    const bool index = stacks && single;
    states.push_back({kTimeIndexSlider, index, index});
    states.push_back({kTimeIndexEdit, index, index});
}

unsigned CTransparencyDialog::ModeRadio() const {
    if (!TransparencyBlock || TransparencyBlock->Transparent == 0)
        return kMaximumRadio;
    return TransparencyBlock->KeepMaximum == 0 ? kTransparentRadio : kKeepMaximumRadio;
}

void CTransparencyDialog::ChooseMode(unsigned radio) {
    if (!TransparencyBlock)
        return;
    switch (radio) {
    case kMaximumRadio:
        // KeepMaximum is left as it was: ModeRadio() tests Transparent first, so the old value has
        // no effect in this mode.
        TransparencyBlock->Transparent = 0;
        break;
    case kTransparentRadio:
        TransparencyBlock->Transparent = 1;
        TransparencyBlock->KeepMaximum = 0;
        break;
    case kKeepMaximumRadio:
        TransparencyBlock->Transparent = 1;
        TransparencyBlock->KeepMaximum = 1;
        break;
    default:
        return;
    }
    UpdatePreview();
}

bool CTransparencyDialog::PressCurve(const COpacityCurve::Area& area, int x, int y) {
    // The right and bottom edges lie outside: an area from 10 to 110 takes x from 10 to 109.
    if (!CurveShown() || x < area.left || x >= area.right || y < area.top || y >= area.bottom)
        return false;
    if (COpacityCurve::ChooseDrag(*TransparencyBlock, area, x, y) == COpacityCurve::Drag::Level) {
        LevelDragY = y;
        ThresholdDragX = -1;
    } else {
        ThresholdDragX = x;
        LevelDragY = -1;
    }
    return true;
}

bool CTransparencyDialog::MoveCurve(const COpacityCurve::Area& area, int x, int y) {
    if (!TransparencyBlock)
        return false;
    if (ThresholdDragX >= 0) {
        // The field is also the flag that a drag is running, so it must not go negative. With x =
        // -5 it becomes 0 and the drag goes on, while DragThreshold still gets the real -5.
        ThresholdDragX = std::max(x, 0);
        COpacityCurve::DragThreshold(*TransparencyBlock, area, x);
        return true;
    }
    if (LevelDragY >= 0) {
        LevelDragY = std::max(y, 0);
        COpacityCurve::DragLevel(*TransparencyBlock, area, x, y);
        return true;
    }
    return false;
}

bool CTransparencyDialog::ReleaseCurve() {
    if (ThresholdDragX < 0 && LevelDragY < 0)
        return false;
    ThresholdDragX = -1;
    LevelDragY = -1;
    UpdatePreview();
    return true;
}

void CTransparencyDialog::SetSingleTimeIndex(bool on) {
    if (m_singleTimeIndex)
        *m_singleTimeIndex = on ? 1 : 0;
    UpdatePreview();
}

} // namespace ostra
