// Modal runs that can be ended from outside, and the stack of open runs.
#include <platform/ui/modal.h>

#include <platform/base/answers.h>
#include <platform/ui/noninteractive.h>
#include <platform/ui/queued_call.h>
#include <platform/ui/top_level_windows.h>

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QPointer>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <mutex>
#include <optional>
#include <vector>

namespace platform {

struct ModalHandle::State {
    std::mutex mutex;
    std::optional<int> answer; // the first end(), guarded by mutex
    bool running = false;      // guarded by mutex
    bool finished = false;     // guarded by mutex
    QPointer<QDialog> dialog;  // UI thread only
};

namespace {

struct OpenRuns {
    std::mutex mutex;
    std::vector<std::shared_ptr<ModalHandle::State>> stack; // innermost last
};

OpenRuns& openRuns() {
    static OpenRuns runs;
    return runs;
}

bool onUiThread() {
    auto* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

// UI thread: closes the dialog of a run that is still open.
void closeRun(const std::shared_ptr<ModalHandle::State>& state) {
    int answer = 0;
    {
        std::lock_guard lock(state->mutex);
        if (!state->running || !state->answer)
            return;
        answer = *state->answer;
    }
    if (state->dialog)
        state->dialog->done(answer);
}

// Disables the other top-level windows once the dialog has painted for the first time (after
// that paint is done), or at the latest a while after it was shown should no paint reach it;
// enables them again when it goes.
class DisableOthersOncePainted : public QObject {
public:
    static constexpr int kLatestMs = 500;

    explicit DisableOthersOncePainted(QDialog& dialog) : m_dialog(dialog) {
        m_latest.setSingleShot(true);
        QObject::connect(&m_latest, &QTimer::timeout, this, [this] { DisableNow(); });
        dialog.installEventFilter(this);
    }
    ~DisableOthersOncePainted() override {
        m_dialog.removeEventFilter(this);
        RestoreTopLevelWindows(m_lists);
    }
    DisableOthersOncePainted(const DisableOthersOncePainted&) = delete;
    DisableOthersOncePainted& operator=(const DisableOthersOncePainted&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != &m_dialog || m_disabled)
            return false;
        if (event->type() == QEvent::Show)
            m_latest.start(kLatestMs);
        else if (event->type() == QEvent::Paint)
            QTimer::singleShot(0, this, [this] { DisableNow(); });
        return false;
    }

private:
    void DisableNow() {
        if (m_disabled)
            return;
        m_disabled = true;
        m_latest.stop();
        // Should the lists not be made, Qt's modality alone keeps input off the others.
        (void)DisableTopLevelWindows(m_lists, &m_dialog);
    }

    QDialog& m_dialog;
    QTimer m_latest;
    TopLevelWindowLists m_lists;
    bool m_disabled = false;
};

} // namespace

ModalHandle ModalHandle::create() {
    return ModalHandle(std::make_shared<State>());
}

void ModalHandle::end(int answer) const {
    if (!m_state)
        return;
    {
        std::lock_guard lock(m_state->mutex);
        if (m_state->finished || m_state->answer)
            return;
        m_state->answer = answer;
        if (!m_state->running)
            return; // the run picks the answer up when it starts
    }
    if (onUiThread()) {
        closeRun(m_state);
        return;
    }
    if (auto* app = QCoreApplication::instance()) {
        platform::postQueued(app, [state = m_state] { closeRun(state); });
    }
}

bool ModalHandle::isRunning() const {
    if (!m_state)
        return false;
    std::lock_guard lock(m_state->mutex);
    return m_state->running;
}

int runModal(QDialog& dialog, const ModalHandle& handle) {
    auto state = handle.m_state ? handle.m_state : std::make_shared<ModalHandle::State>();
    const bool headless = isNonInteractive();
    {
        std::lock_guard lock(state->mutex);
        if (state->answer) {
            state->finished = true;
            return *state->answer;
        }
        state->dialog = &dialog;
        state->running = !headless;
    }
    int result = 0;
    if (headless) {
        // Nobody could close the dialog: answer from the presets, Cancel otherwise, since
        // cancelling never applies anything the run did not ask for.
        const std::string caption = dialog.windowTitle().toStdString();
        result = takePresetAnswer(caption, {}).value_or(IDCANCEL);
        dialog.setResult(result);
        logDialog({"dialog", caption, {}, result, {}});
    } else {
        {
            std::lock_guard lock(openRuns().mutex);
            openRuns().stack.push_back(state);
        }
        result = dialog.exec();
        std::lock_guard lock(openRuns().mutex);
        auto& stack = openRuns().stack;
        stack.erase(std::remove(stack.begin(), stack.end(), state), stack.end());
    }
    std::lock_guard lock(state->mutex);
    state->running = false;
    state->finished = true;
    if (state->answer)
        return *state->answer;
    return result == QDialog::Rejected ? IDCANCEL : result;
}

int runModalWithOthersDisabled(QDialog& dialog, const ModalHandle& handle) {
    const QPointer<QWidget> active = QApplication::activeWindow();
    int result = 0;
    {
        DisableOthersOncePainted others(dialog);
        result = runModal(dialog, handle);
    }
    if (active && active != &dialog)
        active->activateWindow();
    return result;
}

ModalHandle activeModal() {
    std::lock_guard lock(openRuns().mutex);
    if (openRuns().stack.empty())
        return {};
    return ModalHandle(openRuns().stack.back());
}

bool endActiveModal(int answer) {
    ModalHandle handle = activeModal();
    if (handle.isEmpty())
        return false;
    handle.end(answer);
    return true;
}

} // namespace platform
