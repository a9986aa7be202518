// CDatabasePreviewThread: the worker that makes the form view's preview of one plane and time
// point of the shown record's image file, so that moving through records never waits for image
// files. The view asks for a preview with Request(); the thread reads it and posts it to the
// user-interface thread with the request it answers, where it is handed to the view only while
// that request is still the current one: a preview of an earlier record or plane is dropped.
//
// Two auto-reset events: the wake event abandons a read in progress (the reader polls it) and
// is consumed at the start of each pass; the stop event ends the thread. A stop signals both
// and waits a bounded time; a thread that does not end is reported and keeps the state it
// shares with the view alive until it ends. It is never killed.
//
// States: idle --Start--> running --Stop--> idle (or abandoned: reported, ends by itself).
// Start, Stop, Request, Cancel and the destructor belong to the user-interface thread.
#pragma once

#include <QImage>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace platform {
class WorkerThread;
} // namespace platform

namespace ostra {

class IDatabasePictureReader;

inline constexpr std::int64_t kDatabaseThreadStopMs = 5000;

struct PreviewRequest {
    std::int64_t serial = 0; // 0: nothing wanted
    std::string path;
    std::int32_t time = 0;
    std::int32_t plane = 0;
};

class CDatabasePreviewThread {
public:
    // Runs on the user-interface thread with a preview of the current request.
    using Deliver = std::function<void(const PreviewRequest& request, const QImage& picture)>;

    CDatabasePreviewThread(std::shared_ptr<IDatabasePictureReader> reader, Deliver deliver);
    // Stops the thread (kDatabaseThreadStopMs); nothing it posts afterwards is delivered.
    ~CDatabasePreviewThread();
    CDatabasePreviewThread(const CDatabasePreviewThread&) = delete;
    CDatabasePreviewThread& operator=(const CDatabasePreviewThread&) = delete;

    // Stops a running thread first; false when the thread cannot be started.
    bool Start();
    // Signals both events and waits up to `ms`; false when the thread did not end (reported).
    bool Stop(std::int64_t ms = kDatabaseThreadStopMs);
    bool IsRunning() const;

    // The preview of this file, time point and plane is wanted from now on; a read of an
    // earlier request is abandoned. Returns the request's serial.
    std::int64_t Request(std::string path, std::int32_t time, std::int32_t plane);
    // No preview is wanted (no record shown, or the picture came from elsewhere).
    void Cancel();
    std::int64_t CurrentSerial() const;

private:
    struct Shared;
    void SetRequest(PreviewRequest request);

    std::shared_ptr<IDatabasePictureReader> m_reader;
    Deliver m_deliver;
    std::shared_ptr<Shared> m_shared; // the running thread's; held by it too
    std::unique_ptr<platform::WorkerThread> m_worker;
    std::int64_t m_nextSerial = 1;
    PreviewRequest m_request; // the current request, also kept for a restart
};

// Lowers the calling thread's priority a step below the others (the views' threads).
void LowerCurrentThreadPriority();

} // namespace ostra
