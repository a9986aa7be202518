// User_MavikAOM: the excitation panel of a track: one line per laser line of the track's
// illumination channels with its switch and transmission, read-only here (switching and setting
// them comes with the hardware administration panels). It logs what the form asks of it, so
// that tests see the calls.
//
// States: bound to a track by Init; its refreshes on property events run only while switched on
// by SetVisible(true), which shows its contents.
#pragma once

#include <user-interface/shell/event_forms.h>
#include <user-interface/shell/shell_state.h>

#include <platform/ui/forms/controls.h>

#include <QFrame>

#include <string>
#include <vector>

namespace kyr710 {

class User_MavikAOM : public QFrame { // NOLINT(readability-identifier-naming)
    Q_OBJECT
public:
    User_MavikAOM(QWidget* parent, ShellState& state);

    // Binds the panel to the track (handed back) and shows its laser lines; nothing more without
    // a track.
    void Init(Object& track);
    void SetVisible(bool visible);
    // Shows the lines again for a laser event and for the automation server's AOTF power and
    // switch events, while switched on.
    void Update(const FullEvent& event);

    // "Init", "SetVisible(1)", "Update(7)": the calls, in order.
    const std::vector<std::string>& Calls() const { return m_calls; }
    // The lines shown, one a laser line: "488 nm  on  12.5 %".
    std::vector<std::string> Lines() const;

private:
    void Show();

    ShellState& m_state;
    Object m_track;
    bool m_on = false;
    std::vector<platform::Label*> m_lines;
    std::size_t m_shown = 0;
    std::vector<std::string> m_calls;
};

} // namespace kyr710
