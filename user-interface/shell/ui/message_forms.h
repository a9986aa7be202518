// The program's three message boxes: the error box ErrorMsgForm, the information box InfoMsgForm
// and the question box AskMsgForm. Each shows two independent lines of white text on a dark grey
// panel beside its picture, is shown modally (window messages and system events keep running)
// and keeps its last position per user under its name.
//
// ShowBox() shows a box modally and returns when it is closed. Without a person at the screen a
// box takes the platform's preset answer for its caption or text (else its default button) and
// logs its caption and both lines, then closes as that button would. The error box is made anew
// for every message; the information and question boxes live in slots (shell_boxes.h). After
// ShowBox() returns the box may have been unloaded and destroyed: read nothing of it but through
// its slot.
#pragma once

#include <user-interface/shell/shell_state.h>

#include <platform/ui/forms/form.h>

#include <functional>
#include <string>

namespace platform {
class CheckBox;
class Label;
class PackButton;
class PictureBox;
} // namespace platform

namespace kyr710 {

// What the three boxes share: their panel with the two lines, the picture, and the position.
class MessageForm : public platform::Form {
    Q_OBJECT
public:
    void SetLines(const std::string& line1, const std::string& line2);
    // Shows the box modally; see above.
    void ShowBox();

    platform::PictureBox* Picture2; // the panel
    platform::Label* Label1;
    platform::Label* Label2;

protected:
    struct Design {
        const char* name;
        const char* caption;
        int width;
        int height;
        int panelLeft;
        int panelTop;
    };
    MessageForm(ShellState& state, const Design& design);
    // The picture beside the panel, from the style's standard pictures.
    void AddPicture(const char* name, int left, int top, int standardPixmap);
    platform::PackButton* AddButton(const char* name, const char* caption, int left, int top,
                                    int width);

    // The buttons a person would have; the box's answer without one; and what that answer does.
    virtual unsigned ButtonSet() const = 0;
    virtual void Answer(int answer) = 0;

    void onDeactivate() override;
    void onLostFocus() override;

    ShellState& m_state;
};

class ErrorMsgForm : public MessageForm {
    Q_OBJECT
public:
    explicit ErrorMsgForm(ShellState& state);
    platform::PackButton* CmdClose;

protected:
    void onLoad() override;
    unsigned ButtonSet() const override;
    void Answer(int answer) override;
};

class InfoMsgForm : public MessageForm {
    Q_OBJECT
public:
    // `closed` runs after the box has been closed by OK or KillMsg.
    InfoMsgForm(ShellState& state, std::function<void()> closed);
    // Closes the box as OK does; the caller of ShowBox() goes on.
    void KillMsg();
    platform::PackButton* CmdClose;

protected:
    void onLoad() override;
    void onActivate() override;
    void onUnload(bool& cancel, UnloadMode mode) override;
    unsigned ButtonSet() const override;
    void Answer(int answer) override;

private:
    std::function<void()> m_closed;
};

class AskMsgForm : public MessageForm {
    Q_OBJECT
public:
    explicit AskMsgForm(ShellState& state);
    // Ticked for yes. Hidden.
    platform::CheckBox* State;
    platform::PackButton* CmdYES;
    platform::PackButton* CmdNO;

protected:
    void onLoad() override;
    unsigned ButtonSet() const override;
    void Answer(int answer) override;
};

} // namespace kyr710
