// The shell's boxes and its beep.
#include <user-interface/shell/ui/shell_boxes.h>

#include <platform/base/answers.h>
#include <platform/ui/forms/controls.h>
#include <platform/ui/message_box.h>

#include <QApplication>

#include <memory>

namespace kyr710 {

ShellBoxes::ShellBoxes(ShellState& state)
    : infoMsgForm([this] {
          return std::make_unique<InfoMsgForm>(m_state, [this] { InfoMessageClosed(); });
      }),
      askMsgForm([this] { return std::make_unique<AskMsgForm>(m_state); }), m_state(state) {}

void ShellBoxes::MessageBox(const std::string& text) {
    (void)platform::messageBox(text, {}, platform::MB_OK, QApplication::activeWindow());
}

void ShellBoxes::ErrorBox(const std::string& line1, const std::string& line2) {
    ErrorMsgForm box(m_state);
    box.SetLines(line1, line2);
    box.ShowBox();
}

void ShellBoxes::InfoBox(const std::string& line1, const std::string& line2) {
    InfoMsgForm& box = infoMsgForm.get();
    box.SetLines(line1, line2);
    box.ShowBox();
}

bool ShellBoxes::AskBox(const std::string& line1, const std::string& line2) {
    AskMsgForm& box = askMsgForm.get();
    box.SetLines(line1, line2);
    box.ShowBox();
    // Closed with its close box the box is gone: the answer is no.
    const AskMsgForm* answered = askMsgForm.ifLoaded();
    return answered != nullptr && answered->State->value() == 1;
}

void ShellBoxes::KillInfoMessage() {
    if (InfoMsgForm* box = infoMsgForm.ifLoaded()) {
        box->KillMsg();
        return;
    }
    InfoMessageClosed();
}

void ShellBoxes::InfoMessageClosed() {
    m_state.infoMsgVisible = false;
    if (m_state.open.expertMainFrm && m_refresh)
        m_refresh();
}

void ShellBoxes::Beep() {
    QApplication::beep();
}

} // namespace kyr710
