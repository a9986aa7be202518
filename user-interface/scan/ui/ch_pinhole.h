// ChPinhole: the channel page's pinhole panel of the selected channel. It shows the detection
// channel's pinhole diameter read-only; moving the pinhole comes with the beam-path
// configuration. It keeps the track and the channel it was given and logs what the form asks of
// it, so that tests see the calls.
#pragma once

#include <user-interface/shell/shell_state.h>

#include <platform/ui/forms/controls.h>

#include <QFrame>

#include <string>
#include <vector>

namespace kyr710 {

class ChPinhole : public QFrame {
    Q_OBJECT
public:
    explicit ChPinhole(QWidget* parent);

    // Keeps the track and the detection channel and shows the pinhole; both are handed back.
    void Init(Object& track, Object& detectionChannel);
    // Shows the kept channel's pinhole again.
    void Update();

    // "Init", "Update": the calls, in order.
    const std::vector<std::string>& Calls() const { return m_calls; }
    QString Text() const { return m_diameter->caption(); }

private:
    void Show();

    Object m_track;
    Object m_detectionChannel;
    platform::Label* m_diameter;
    std::vector<std::string> m_calls;
};

} // namespace kyr710
