// The frame windows a correlation document is shown in: CFcsMdiChildWindow, an MDI child of the
// data server's main frame, and CFcsVbFrameWindow, a top-level window owned by the host
// program's window. They are the recording frames (the views stacked in the client area, the
// 100 ms tick posted to the active view, commands routed to the active view, activation)
// with the correlation frame's own geometry keeping: a move or a size by the user stores the
// frame's size and centre for the next first window.
#pragma once

#include <data-server/recording/ui/recording_frame.h>

namespace ostra {

class CFcsMdiChildWindow final : public CRecordingMdiChildWindow {
public:
    explicit CFcsMdiChildWindow(IRecordingFrameOwner& owner) : CRecordingMdiChildWindow(owner) {}

protected:
    void OnUserGeometryChange(const QRect& outer, bool resized) override;
};

class CFcsVbFrameWindow final : public CRecordingVbFrameWindow {
public:
    explicit CFcsVbFrameWindow(IRecordingFrameOwner& owner) : CRecordingVbFrameWindow(owner) {}

protected:
    void OnUserGeometryChange(const QRect& outer, bool resized) override;
};

} // namespace ostra
