// Modal runs that can be ended from outside, and the stack of open runs.
#include <platform/ui/modal.h>

#include <platform/base/answers.h>
#include <platform/ui/noninteractive.h>
#include <platform/ui/queued_call.h>

#include <QCoreApplication>
#include <QDialog>
#include <QPointer>
#include <QThread>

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
