// The forms of other modules as the shell's windows open and close them: the program implements
// it with the forms' default instances, tests record the calls. A form that is not part of the
// program yet does nothing and shows nothing. User-interface thread only.
#pragma once

#include <user-interface/shell/event_forms.h>

namespace kyr710 {

class IChildForms {
public:
    virtual ~IChildForms() = default;
    // Loads the form when needed, puts it in the normal window state and shows it without
    // blocking; the About window is a new one every time.
    virtual void ShowFormNormal(EventForm form) = 0;
    // Loads the form when needed and shows it modally; returns once it is closed.
    virtual void ShowFormModal(EventForm form) = 0;
    // Hides the form when it is visible; it stays loaded.
    virtual void CloseChildForm(EventForm form) = 0;
};

// The program without any of those forms.
class NoChildForms : public IChildForms {
public:
    void ShowFormNormal(EventForm /*form*/) override {}
    void ShowFormModal(EventForm /*form*/) override {}
    void CloseChildForm(EventForm /*form*/) override {}
};

} // namespace kyr710
