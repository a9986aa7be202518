// Display-mode switches of a document.
#include <data-server/recording/display_mode_switch.h>

#include <data-server/recording/image_container.h>
#include <data-server/recording/recording_document.h>
#include <data-server/recording/recording_window_manager.h>

namespace ostra {

namespace {
// Collects what the display-mode rules need to know about a document into a DisplayModeState, lets
// the rules judge the mode, and only then switches the window. Both public checks go through
// DisplayModeStateOf, so the state is read afresh on every call and nothing is cached between a
// check and a later switch.
constexpr std::int32_t kSecondaryContainer = 1;
}

DisplayModeState DisplayModeStateOf(CRecordingDocument* document) {
    DisplayModeState state;
    if (!document) {
        state.hasDocument = false;
        return state;
    }
    // Without a primary container the flags stay false and the counts stay 1.
    if (CImageContainer* primary = document->GetImageContainer()) {
        SetScanTypeFlags(state, primary->m_scanType, primary->m_dataType);
        const ImageDimensions d = primary->GetDimensions();
        state.channels = static_cast<std::int32_t>(d.channels);
        state.timePoints = static_cast<std::int32_t>(d.stacks);
        state.planes = static_cast<std::int32_t>(d.planes);
    }
    state.modificationRunning = document->IsOperationRunning();
    state.backgroundImage =
        document->GetFurtherImageContainer(kSecondaryContainer, false) != nullptr;
    return state;
}

bool CanSwitchDocumentToDisplayMode(CRecordingDocument* document, std::int32_t mode, bool probing) {
    return CanSwitchToDisplayMode(DisplayModeStateOf(document), mode, probing);
}

bool SwitchDocumentToDisplayMode(CRecordingDocument* document, IRecordingWindowManager& windows,
                                 std::int32_t mode) {
    // Not probing, so the user sees why the mode is refused and the windows stay untouched.
    if (!CanSwitchDocumentToDisplayMode(document, mode, false))
        return false;
    return windows.SwitchToWindowType(WindowTypeOfDisplayMode(mode), true, false);
}

} // namespace ostra
