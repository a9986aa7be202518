// What the camera code gives a person without a window of its own: the beep of a refused grab
// and the wait cursor while the camera is set up. The program installs its own (the Qt beep and
// override cursor); without one both do nothing, and tests install one that counts.
// User-interface thread.
#pragma once

namespace ostra {

class ICameraFeedback {
public:
    virtual ~ICameraFeedback() = default;
    virtual void Beep() = 0;
    virtual void BeginWait() = 0;
    virtual void EndWait() = 0;
};

// The feedback in use from now on (null: none); not owned, kept until replaced.
void SetCameraFeedback(ICameraFeedback* feedback);
void CameraBeep();

// The wait cursor for its lifetime.
class CCameraWaitCursor {
public:
    CCameraWaitCursor();
    ~CCameraWaitCursor();
    CCameraWaitCursor(const CCameraWaitCursor&) = delete;
    CCameraWaitCursor& operator=(const CCameraWaitCursor&) = delete;

private:
    ICameraFeedback* m_feedback; // the one that showed the cursor takes it away
};

} // namespace ostra
