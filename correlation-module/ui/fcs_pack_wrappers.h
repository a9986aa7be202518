// The module's wrappers of the control pack's push button, option button and frame: the members
// its dialogs set by DISPID and the events they handle, with the arguments the events carry.
// A wrapper holds its widget weakly: once the dialog destroyed the widget, puts do nothing and
// answer false, and no event is connected any more.
#pragma once

#include <correlation-module/fcs_control_events.h>

#include <QPointer>

namespace platform {
class PackButton;
class PackFrame;
class PackOptionButton;
} // namespace platform

namespace fluctor {

// The stock click event of the buttons.
inline constexpr platform::DispId kEventClick = -600;

// Push button: its click is all the dialogs use.
class CButton1 {
public:
    explicit CButton1(platform::PackButton* button = nullptr) : m_button(button) {}
    void Attach(platform::PackButton* button) { m_button = button; }
    // False for an event the button does not fire (or without a button).
    bool Connect(platform::DispId event, ControlEventHandler handler) const;

private:
    QPointer<platform::PackButton> m_button;
};

// Option button: DISPID 8 is its pressed state; its click fires on every change of it.
class COptionButton {
public:
    enum : platform::DispId { kDispValue = 8 };

    explicit COptionButton(platform::PackOptionButton* button = nullptr) : m_button(button) {}
    void Attach(platform::PackOptionButton* button) { m_button = button; }
    // False for a DISPID the button does not have.
    bool SetProperty(platform::DispId id, bool value) const;
    void SetValue(bool pressed) const { SetProperty(kDispValue, pressed); }
    bool Connect(platform::DispId event, ControlEventHandler handler) const;

private:
    QPointer<platform::PackOptionButton> m_button;
};

// Frame: the dialogs only handle its mouse events, each with (short button, short shift,
// long x, long y), x and y in pixels relative to the frame; button 1 is the left one.
class CFrameEvents {
public:
    enum : platform::DispId {
        kEventMouseDown = -605,
        kEventMouseMove = -606,
        kEventMouseUp = -607
    };

    explicit CFrameEvents(platform::PackFrame* frame = nullptr) : m_frame(frame) {}
    void Attach(platform::PackFrame* frame) { m_frame = frame; }
    bool Connect(platform::DispId event, ControlEventHandler handler) const;

private:
    QPointer<platform::PackFrame> m_frame;
};

} // namespace fluctor
