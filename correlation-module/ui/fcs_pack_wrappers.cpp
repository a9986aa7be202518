/*
 * Ties the control pack's Qt signals to handlers chosen by event number. Each Connect first turns
 * away an unknown event, a vanished widget or an empty handler with false, then moves the handler
 * into a lambda connected to the widget.
 */
#include <correlation-module/ui/fcs_pack_wrappers.h>

#include <platform/automation/variant.h>
#include <platform/ui/pack_controls.h>

#include <array>
#include <cstdint>

namespace fluctor {

bool CButton1::Connect(platform::DispId event, ControlEventHandler handler) const {
    if (!m_button || event != kEventClick || !handler)
        return false;
    // The widget is both sender and context, so the connection lives as long as the widget, not
    // the wrapper. What the handler refers to must last that long too. Connecting twice makes the
    // handler run twice.
    QObject::connect(m_button, &platform::PackButton::clicked, m_button,
                     [handler = std::move(handler)] { handler({}); });
    return true;
}

bool COptionButton::SetProperty(platform::DispId id, bool value) const {
    if (!m_button || id != kDispValue)
        return false;
    m_button->setValue(value);
    return true;
}

bool COptionButton::Connect(platform::DispId event, ControlEventHandler handler) const {
    if (!m_button || event != kEventClick || !handler)
        return false;
    // Hangs on valueChanged but drops the new state: the handler gets an empty argument list.
    QObject::connect(m_button, &platform::PackOptionButton::valueChanged, m_button,
                     [handler = std::move(handler)](bool) { handler({}); });
    return true;
}

bool CFrameEvents::Connect(platform::DispId event, ControlEventHandler handler) const {
    using Signal = void (platform::PackFrame::*)(int, int, int, int);
    // The three signals share one signature, so a single connect below serves whichever is picked.
    Signal signal = nullptr;
    switch (event) {
    case kEventMouseDown:
        signal = &platform::PackFrame::mouseDown;
        break;
    case kEventMouseMove:
        signal = &platform::PackFrame::mouseMove;
        break;
    case kEventMouseUp:
        signal = &platform::PackFrame::mouseUp;
        break;
    default:
        return false;
    }
    if (!m_frame || !handler)
        return false;
    QObject::connect(m_frame, signal, m_frame,
                     [handler = std::move(handler)](int button, int shift, int x, int y) {
                         // The casts choose the variant types the event carries: button 1, shift 0
                         // at (12, 34) gives 16-bit 1 and 0, then 32-bit 12 and 34. The array dies
                         // after the call, so a handler must copy what it keeps.
                         const std::array<platform::Variant, 4> args{
                             platform::Variant(static_cast<std::int16_t>(button)),
                             platform::Variant(static_cast<std::int16_t>(shift)),
                             platform::Variant(static_cast<std::int32_t>(x)),
                             platform::Variant(static_cast<std::int32_t>(y))};
                         handler(args);
                     });
    return true;
}

} // namespace fluctor
