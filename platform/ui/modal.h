// Modal runs of dialogs and boxes that keep dispatching posted messages and can be ended from
// outside: from a posted message, another window or another thread.
#pragma once

#include <memory>

class QDialog;

namespace platform {

// A shared handle to one modal run. Create it before the run and hand copies to whoever may
// need to end it; end() is thread-safe. An end() that arrives before the run has started is
// kept, and the run then returns that answer at once without waiting for a person, so ending a
// box "too early" can never leave it open.
class ModalHandle {
public:
    // An empty handle: end() does nothing, isRunning() is false.
    ModalHandle() = default;
    static ModalHandle create();

    // Ends the run with `answer` (IDOK, IDCANCEL, ... for boxes and dialogs). Only the first
    // end() counts. From the UI thread the dialog closes at once; from other threads the close
    // is queued to the UI thread.
    void end(int answer) const;
    bool isRunning() const;
    bool isEmpty() const { return !m_state; }

    struct State;

private:
    explicit ModalHandle(std::shared_ptr<State> state) : m_state(std::move(state)) {}
    std::shared_ptr<State> m_state;
    friend int runModal(QDialog&, const ModalHandle&);
    friend ModalHandle activeModal();
};

// Shows `dialog` modally and returns its answer. Posted messages of the UI queue and Qt events
// keep being handled while it is open. A dialog closed with accept() answers IDOK (1) and one
// closed with reject(), Escape or its close button IDCANCEL (2); done(n) answers n.
// Call on the UI thread only.
int runModal(QDialog& dialog, const ModalHandle& handle = {});

// Runs `dialog` as the program's boxes and dialogs run: every other top-level window disabled
// while it is open and enabled again on every way out, the window active before it activated
// again afterwards. The others are disabled only once the dialog has painted itself: each of
// them repaints in its disabled look, and a box queued behind all those repaints stayed black on
// the screen until they were done. Qt's modality keeps input off them meanwhile.
int runModalWithOthersDisabled(QDialog& dialog, const ModalHandle& handle = {});

// The innermost modal run that is open now (empty when none). UI thread only.
ModalHandle activeModal();

// Ends the innermost open modal run with `answer`; thread-safe. False when none is open.
bool endActiveModal(int answer);

} // namespace platform
