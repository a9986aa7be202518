// UserMavikAom: the laser-line panel of a track as the acquisition forms host it, until the
// hardware administration panels bring the panel with its switches and transmission sliders.
// This one shows the track's laser lines read-only, one line each ("488 nm   12.5 %", with its
// state), and has the members the forms call: Init binds it to a track and shows its lines,
// SetVisible switches its refreshes on or off, Update refreshes it on the laser events.
// User-interface thread only.
#pragma once

#include <user-interface/shell/shell_state.h>

#include <QWidget>

#include <string>
#include <vector>

namespace platform {
class Label;
}

namespace kyr710 {

struct FullEvent;

class UserMavikAom : public QWidget {
    Q_OBJECT
public:
    explicit UserMavikAom(QWidget* parent = nullptr);

    // Binds the panel to `track` (none: the panel keeps what it showed) and shows its lines; its
    // refreshes stay off until SetVisible(true).
    void Init(const Object& track);
    void SetVisible(bool on);
    // While on: shows the lines again for a laser event (7) and for the server's property event
    // (33) of "AotfPower" or "AotfAcquire".
    void Update(const FullEvent& event);

    const Object& Track() const { return m_track; }
    bool Refreshing() const { return m_on; }
    // The lines as shown.
    std::vector<std::string> Lines() const;

private:
    void ShowLines();

    Object m_track;
    bool m_on = false;
    std::vector<platform::Label*> m_lines;
};

} // namespace kyr710
