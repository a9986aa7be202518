// CDatabaseThumbnailThread: the worker that makes the gallery's thumbnails, one file at a time,
// only for the cells in visible rows. It works on a copy of those cells' paths and indices
// that the gallery hands it under the lock whenever they change, and reads nothing of the
// document. A finished thumbnail is posted to the user-interface thread with the cell and path
// it was made for; the gallery keeps it only while that cell still waits for that file.
//
// Each pass takes the next waiting cell after the one handled last (round robin). A file that
// does not open (busy or missing) is tried again after 100 ms; one that opens but gives no
// thumbnail waits until the other cells had their turn, and at least a second. The events and
// the stop are those of CDatabasePreviewThread: the thread is never killed.
//
// Start, Stop, SetJobs and the destructor belong to the user-interface thread.
#pragma once

#include <data-server/database/document/database_preview_thread.h>

#include <QImage>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ostra {

struct ThumbnailJob {
    std::int32_t cell = 0;
    std::string path;
    std::int32_t time = 0;
    std::int32_t plane = 0;
};

class CDatabaseThumbnailThread {
public:
    // Runs on the user-interface thread with a finished thumbnail.
    using Deliver = std::function<void(const ThumbnailJob& job, const QImage& picture)>;

    CDatabaseThumbnailThread(std::shared_ptr<IDatabasePictureReader> reader, Deliver deliver);
    ~CDatabaseThumbnailThread();
    CDatabaseThumbnailThread(const CDatabaseThumbnailThread&) = delete;
    CDatabaseThumbnailThread& operator=(const CDatabaseThumbnailThread&) = delete;

    bool Start();
    bool Stop(std::int64_t ms = kDatabaseThreadStopMs);
    bool IsRunning() const;

    // The cells that still wait for a thumbnail, in cell order (replaces the previous copy).
    void SetJobs(std::vector<ThumbnailJob> jobs);

private:
    struct Shared;

    std::shared_ptr<IDatabasePictureReader> m_reader;
    Deliver m_deliver;
    std::shared_ptr<Shared> m_shared;
    std::unique_ptr<platform::WorkerThread> m_worker;
    std::vector<ThumbnailJob> m_jobs; // kept for a restart
};

} // namespace ostra
