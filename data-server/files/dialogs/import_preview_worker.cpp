// The import dialog's preview thread.
#include <data-server/files/dialogs/import_preview_worker.h>

#include <data-server/files/formats/table/image_format_list.h>

namespace ostra {
namespace {

// Provides the default preview source and the worker's loop. SetFileName stores the newest name
// and raises m_changed; Run takes it at its next poll, posts the description alone, then renders
// the bitmap and posts the complete preview. Between these steps it looks at m_changed again, so
// that outdated work is dropped early.
CImportPreviewWorker::Source FormatListSource() {
    return {
        [](std::string& text, const std::string& path) {
            CImageFormatList formats;
            return formats.GetFileDescription(text, path.c_str());
        },
        [](const std::string& path, CWorkerThread* owner) {
            CImageFormatList formats;
            return formats.CreateFilePreview(path.c_str(), owner,
                                             CImportPreviewWorker::kPreviewSize,
                                             CImportPreviewWorker::kPreviewSize);
        },
    };
}

} // namespace

// A source is used only when both functions are set; one with describe alone is replaced as a
// whole by the format list.
CImportPreviewWorker::CImportPreviewWorker(Poster poster, Source source)
    : m_poster(std::move(poster)),
      m_source(source.describe && source.preview ? std::move(source) : FormatListSource()) {}

CImportPreviewWorker::~CImportPreviewWorker() {
    // Run uses members of this class, which are destroyed before the base class destructor runs,
    // so the stop has to be requested here.
    Stop(kDefaultStopTimeoutMs);
}

void CImportPreviewWorker::SetFileName(std::string name) {
    std::lock_guard guard(m_lock);
    m_name = std::move(name);
    // Set without comparing names, so selecting the same file again makes a new preview.
    m_changed = true;
}

bool CImportPreviewWorker::takeChangedName(std::string& name) {
    std::lock_guard guard(m_lock);
    if (!m_changed)
        return false;
    m_changed = false;
    name = m_name;
    return true;
}

bool CImportPreviewWorker::nameChanged() {
    std::lock_guard guard(m_lock);
    return m_changed;
}

bool CImportPreviewWorker::RequestStop() {
    std::lock_guard guard(m_postLock);
    return CWorkerThread::RequestStop();
}

void CImportPreviewWorker::post(ImportPreview preview) {
    std::lock_guard guard(m_postLock);
    // The check and the call share one lock, so no stop can be requested between them. The poster
    // must not call RequestStop itself, since that would lock m_postLock twice on one thread.
    if (!WaitForStopRequest(0))
        m_poster(std::move(preview));
}

std::uint32_t CImportPreviewWorker::Run() {
    // The wait for a stop doubles as the polling interval for new names.
    while (!WaitForStopRequest(kPollMs)) {
        std::string name;
        if (!takeChangedName(name))
            continue;
        ImportPreview preview;
        preview.fileName = name;
        // An empty name, or one without a description, shows the empty preview at once.
        if (name.empty() || !m_source.describe(preview.description, name)) {
            // Drops any text that a failed describe may have left behind.
            preview.description.clear();
            preview.complete = true;
            post(std::move(preview));
            continue;
        }
        // Saves rendering for an outdated name; m_changed stays set, so the next pass takes the
        // new one.
        if (nameChanged())
            continue;
        // Posted as a copy, because the same object receives its bitmap and is posted again below.
        post(preview);
        preview.bitmap = m_source.preview(name, this);
        // A preview made for a name that changed meanwhile is dropped; the next pass makes
        // the new one.
        if (nameChanged())
            continue;
        preview.complete = true;
        post(std::move(preview));
    }
    return 0;
}

} // namespace ostra
