// The camera's beep and wait cursor through the feedback the program installed.
#include <data-server/image-operations/camera/camera_feedback.h>

#include <atomic>

namespace ostra {

namespace {
std::atomic<ICameraFeedback*> g_feedback{nullptr};
} // namespace

void SetCameraFeedback(ICameraFeedback* feedback) {
    g_feedback = feedback;
}

void CameraBeep() {
    if (ICameraFeedback* feedback = g_feedback.load())
        feedback->Beep();
}

CCameraWaitCursor::CCameraWaitCursor() : m_feedback(g_feedback.load()) {
    if (m_feedback)
        m_feedback->BeginWait();
}

CCameraWaitCursor::~CCameraWaitCursor() {
    if (m_feedback)
        m_feedback->EndWait();
}

} // namespace ostra
