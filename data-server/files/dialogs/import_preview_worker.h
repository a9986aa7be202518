// CImportPreviewWorker: the import dialog's preview thread. The dialog hands it every file name
// the user selects; the thread describes the newest name and renders its preview, drops what it
// made for a name that changed meanwhile, and hands results to a poster that carries them to
// the user-interface thread, which alone paints.
//
// Invariants:
//  1. m_name and m_changed are guarded by m_lock; the thread reads a name only with m_changed
//     set and clears it in the same lock.
//  2. A result is posted only for the name that is current when it is posted (a later
//     SetFileName may still overtake it; the dialog compares names).
//  3. Nothing is posted once a stop was requested: RequestStop waits for a post under way, so
//     after it returns the poster is never called again, even when the thread outlives the
//     owner's bounded Stop.
#pragma once

#include <data-server/core/worker_thread.h>
#include <data-server/files/formats/table/export_settings.h>

#include <functional>
#include <mutex>
#include <string>

namespace ostra {

// What the dialog shows for one file: its description, and the preview once it is made.
struct ImportPreview {
    std::string fileName;
    std::string description;
    SharedBitmap bitmap;
    // False for the description alone, posted before the preview is made.
    bool complete = false;
};

class CImportPreviewWorker : public CWorkerThread {
public:
    static constexpr std::int32_t kPreviewSize = 128;
    static constexpr std::int64_t kPollMs = 10;

    // How a file is described and previewed; the default asks a fresh format list each time.
    struct Source {
        std::function<bool(std::string& text, const std::string& path)> describe;
        std::function<SharedBitmap(const std::string& path, CWorkerThread* owner)> preview;
    };
    // Called on the worker thread; must only queue the result for the user-interface thread.
    using Poster = std::function<void(ImportPreview)>;

    explicit CImportPreviewWorker(Poster poster, Source source = {});
    ~CImportPreviewWorker() override;

    // A new selection (empty: none). Any thread.
    void SetFileName(std::string name);
    // Asks the thread to stop; when it returns, nothing more is posted.
    bool RequestStop() override;

protected:
    std::uint32_t Run() override;

private:
    // The name to work on when it changed since the last look.
    bool takeChangedName(std::string& name);
    bool nameChanged();
    // Hands a result to the poster unless a stop was requested.
    void post(ImportPreview preview);

    Poster m_poster;
    std::mutex m_postLock; // held while the poster runs and while a stop is requested
    Source m_source;
    std::mutex m_lock;
    std::string m_name;     // guarded by m_lock
    bool m_changed = false; // guarded by m_lock
};

} // namespace ostra
