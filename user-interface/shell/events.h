// Events: the system-event dispatch. The automation server's events reach the program through
// its sink (EventClass) and go to SystemEventEntry, which asks the system information for every
// event whether it has a scanning microscope and whether it has the correlation instrument, and
// runs the dispatch of each that it has, the scanning microscope's first.
//
// Each dispatcher is a table of rows (code, condition, action), run in order: the forms are told
// through IEventForms, gated by their open flags and the scan state. Events are dispatched only
// while ShellState::eventsReady is set; the scanning microscope's dispatchers act only in expert
// mode and hand the events to guided mode's hooks in guided mode.
//
// ShellState::inSystemEvent counts the dispatches running: a form that lets events run while it
// waits (a modal box) starts one inside another, and the count stays above 0 until the outer one
// ends. A failure in a form's handler loses that event only: the dispatch traces "Error on Update
// event" and ends. User-interface thread only.
#pragma once

#include <user-interface/shell/event_class.h>
#include <user-interface/shell/event_forms.h>
#include <user-interface/shell/shell_state.h>
#include <user-interface/shell/tools.h>

#include <cstdint>
#include <string>

namespace kyr710 {

class Events {
public:
    Events(ShellState& state, Tools& tools, IEventForms& forms)
        : m_state(state), m_tools(tools), m_forms(forms) {}

    // The scanning microscope's.
    void OnSystemEvent(std::int32_t code, const platform::Variant& value);
    void OnFullSystemEvent(const FullEvent& event);
    // The correlation instrument's.
    void OnFcsSystemEvent(std::int32_t code, const platform::Variant& value);
    void OnFcsFullSystemEvent(const FullEvent& event);

private:
    class Dispatch;
    template <class Body>
    void Frame(const Body& body);
    // "System event 2", "Full system event 4 Tubus Slider 1" to the trace, when it is heard.
    void TraceEvent(const char* kind, const FullEvent& event);

    ShellState& m_state;
    Tools& m_tools;
    IEventForms& m_forms;
};

// What the event sink calls: both dispatchers of the instruments that the system has.
class SystemEventEntry final : public ISystemEventTarget {
public:
    SystemEventEntry(ShellState& state, Events& events) : m_state(state), m_events(events) {}
    void OnSystemEvent(std::int32_t code, const platform::Variant& value) override;
    void OnFullSystemEvent(std::int32_t code, const std::string& objectName,
                           std::int32_t propertyCode, const platform::Variant& value) override;

private:
    ShellState& m_state;
    Events& m_events;
};

} // namespace kyr710
