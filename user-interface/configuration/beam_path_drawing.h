// What "Configuration Control" draws beside its frame and track list: the beam-path diagram of
// the current track, the ratio frame and the excitation panel. The model calls these steps at the
// moments they belong to (a track made current, a track added or removed, a refresh, a click
// that closes the panel); the form implements them on its widgets. User-interface thread only.
#pragma once

#include <user-interface/shell/event_forms.h>

#include <cstdint>

namespace kyr710 {

class IBeamPathDrawing {
public:
    virtual ~IBeamPathDrawing() = default;

    // ---- the diagram of the current track ----
    // "Beam Path and Channel Assignment", with " - " and the current track's name.
    virtual void ShowDiagramCaption() = 0;
    // Normal detector `channel`, 1 to the number of normal detectors.
    virtual void DrawDetector(std::int32_t channel) = 0;
    virtual void DrawTransmissionDetector() = 0;
    virtual void DrawMonitorDetector() = 0;
    virtual void DrawBeamSplitters() = 0;

    // ---- the ratio frame ----
    // Its two ratio channels and their source lists.
    virtual void ShowRatioChannels() = 0;
    // Only the four source lists, after the tracks changed.
    virtual void FillRatioSourceLists() = 0;

    // ---- the excitation panel ----
    // The panel hidden and its laser-line panel switched off.
    virtual void HideExcitationPanel() = 0;
    // Every property event reaches the laser-line panel before the form looks at it.
    virtual void UpdateExcitationPanel(const FullEvent& event) = 0;
};

} // namespace kyr710
