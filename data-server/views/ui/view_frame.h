// IViewFrame: what an image view asks of the frame it sits in: which view is the frame's active
// one (the target of its commands and its tick). The recording frames implement it.
#pragma once

class QWidget;

namespace ostra {

class IViewFrame {
public:
    virtual ~IViewFrame() = default;
    // With `notify` the old and the new view hear of the change.
    virtual void SetActiveView(QWidget* view, bool notify) = 0;
    virtual QWidget* GetActiveView() const = 0;
    // The window that moves and is activated: the MDI sub-window around the frame, or the frame.
    virtual QWidget* OuterWindow() = 0;
};

// The frame that holds `widget`, found through its parents; null when none.
IViewFrame* FrameOfView(const QWidget* widget);

} // namespace ostra
