// The image database documents of a session.
//
// The recording's header comes before any Qt header: Qt's "slots" keyword macro would otherwise
// change it.
#include <data-server/acquisition/ole_recording.h>

#include <data-server/module/session_database_set.h>

#include <data-server/core/error_report.h>
#include <data-server/core/file_queries.h>
#include <data-server/core/string_table.h>
#include <data-server/database/database_texts.h>
#include <data-server/database/document/database_document.h>
#include <data-server/database/image-database/empty_databases.h>
#include <data-server/database/image-database/recording_in_image_database.h>
#include <data-server/module/session_commands.h>
#include <data-server/options/options_store.h>
#include <data-server/session/session_root.h>

#include <platform/base/paths.h>

#include <algorithm>
#include <filesystem>

namespace ostra {

namespace {

namespace fs = std::filesystem;

// Refuses a new database whose place is already taken; NewDatabase adds the path to the report.
constexpr ErrorCodeWord kDatabaseExists =
    ErrorCode::kBoxOk | ErrorCode::kUserInput | DatabaseStringId::kDatabaseExists;
constexpr ErrorCodeWord kNoScanParameters =
    ErrorCode::kBoxOk | ErrorCode::kUserInput | StringId::kNoScanParameterInformationForImage;
// The first length that gets no folder of its own, since the test is `>=`: a given path of 245
// characters is still nested, one of 246 stays as it is. The given path is measured, not the
// longer nested one.
constexpr std::size_t kLongestOwnFolderPath = 246;

} // namespace

CSessionDatabaseSet::CSessionDatabaseSet(COstraSessionRoot& root,
                                         std::unique_ptr<IDatabaseWindows> windows)
    : m_root(root), m_windows(std::move(windows)) {}

CSessionDatabaseSet::~CSessionDatabaseSet() {
    // Closing has to happen while the members still live: the end of a window calls Forget, which
    // reads m_active and m_documents. Left to member destruction, the documents would go before
    // m_windows.
    CloseAll();
}

// Gives a snapshot of plain pointers without ownership. The refresh and rebuild loops walk this
// copy, so a document that leaves m_documents meanwhile does not break their iteration.
std::vector<CDatabaseDocument*> CSessionDatabaseSet::Documents() const {
    std::vector<CDatabaseDocument*> documents;
    for (const auto& document : m_documents)
        documents.push_back(document.get());
    return documents;
}

// Opens the file first, then lists the document, gives it its window and at last attaches it. Any
// step that fails returns false before the recent list is touched; an empty path asks the user.
bool CSessionDatabaseSet::OpenDatabase(const std::string& given) {
    std::string path = given;
    if (path.empty()) {
        // Without windows nobody can be asked which file to open: as if the user cancelled.
        std::optional<std::string> chosen =
            m_windows ? m_windows->ChooseDatabaseToOpen(&m_root.GetOptionsStore()) : std::nullopt;
        if (!chosen || chosen->empty())
            return false;
        path = *chosen;
    }
    auto made = std::make_unique<CDatabaseDocument>();
    // On failure the document dies with `made`; nothing has listed it yet, so there is nothing to
    // take back.
    if (!made->OnOpenDocument(path.c_str()))
        return false;
    CDatabaseDocument* document = made.get();
    // Listed before its window is made, so that Forget can find the document if the window fails
    // or ends.
    m_documents.push_back(std::move(made));
    if (m_windows) {
        // Counts when called, not now, and leaves out the new document, which is already listed:
        // with one database open before, the list holds two and the answer is true; for the first
        // database it is false.
        const auto othersOpen = [this, document] {
            return std::any_of(m_documents.begin(), m_documents.end(),
                               [document](const auto& other) { return other.get() != document; });
        };
        if (!m_windows->OpenWindow(*document, othersOpen, [this, document] { Forget(document); })) {
            // If the window's end has already called Forget, this second call finds no entry and
            // does nothing.
            Forget(document);
            return false;
        }
    }
    document->AttachToSession(this);
    m_active = document;
    m_root.AddRecentDatabase(path);
    return true;
}

// With the save model 2, "/data/cells.mdb" becomes "/data/cells.mdb/cells.mdb": the folder takes
// the whole file name, extension included. A path that ends in a separator has no file name and
// comes back unchanged.
std::string CSessionDatabaseSet::NewDatabaseLocation(const std::string& path,
                                                     std::int32_t saveModel) {
    const fs::path file = platform::pathFromStored(path);
    if (saveModel != 2 || path.size() >= kLongestOwnFolderPath || !file.has_filename())
        return path;
    return (file.parent_path() / file.filename() / file.filename()).string();
}

bool CSessionDatabaseSet::NewDatabase(const std::string& given) {
    std::string path = given;
    if (path.empty()) {
        std::optional<std::string> chosen =
            m_windows ? m_windows->ChooseDatabaseToCreate(&m_root.GetOptionsStore()) : std::nullopt;
        if (!chosen || chosen->empty())
            return false;
        path = *chosen;
    }
    // The final place is worked out before the check below, which must look at the file to be made
    // and not at the path the user chose.
    path = NewDatabaseLocation(path, m_root.GetOptionsStore().GetLong(OptionId::SaveModel));
    // A new database never takes the place of a file that is there.
    std::error_code ec;
    // The link itself is examined, not its target, so a dangling link also counts as taken. A
    // status that cannot be read is not `not_found` either and refuses the path.
    if (fs::symlink_status(platform::pathFromStored(path), ec).type() != fs::file_type::not_found)
        return ReportDatabaseError(kDatabaseExists, path.c_str());
    if (!CreateEmptyUserDatabase(path.c_str()))
        return false;
    // The path is not empty here, so no second dialog appears; the new file gets its window, its
    // active state and its recent-list entry as any opened database does.
    return OpenDatabase(path);
}

// Called from a window's end and from a failed OpenDatabase. A document that is not listed is
// ignored, which is the normal case while CloseAll runs.
void CSessionDatabaseSet::Forget(CDatabaseDocument* document) {
    if (m_active == document)
        m_active = nullptr;
    const auto it =
        std::find_if(m_documents.begin(), m_documents.end(),
                     [document](const auto& listed) { return listed.get() == document; });
    if (it == m_documents.end())
        return;
    // The window that calls this is still ending: the document goes once it has.
    it->release()->deleteLater();
    // The entry is already empty after release(), so erasing it destroys nothing. Erasing first
    // would delete the document at once, under the window that is still ending.
    m_documents.erase(it);
}

void CSessionDatabaseSet::CloseAll() {
    // The windows go first, while their documents exist; each window's end then finds its
    // document no longer listed.
    std::vector<std::unique_ptr<CDatabaseDocument>> closing;
    // The documents now belong to `closing` and die at the end of this method, after the last
    // window. A second call, such as the destructor's after an explicit one, finds an empty list.
    closing.swap(m_documents);
    m_active = nullptr;
    if (m_windows)
        for (const auto& document : closing)
            m_windows->CloseWindow(*document);
}

// `active` is the index of the active document in the returned list: 1 when the second of three is
// active, -1 when none is.
std::vector<std::string> CSessionDatabaseSet::OpenPaths(int& active) const {
    std::vector<std::string> paths;
    active = -1;
    for (const auto& document : m_documents) {
        if (document.get() == m_active)
            active = int(paths.size());
        paths.push_back(document->GetPath());
    }
    return paths;
}

void CSessionDatabaseSet::RefreshDatabaseDocuments(const char* path) {
    for (CDatabaseDocument* document : Documents())
        document->Refresh(path);
}

// Built anew for each paste or transfer, so a changed save model counts from the next one. Without
// windows `copyFile` keeps its default.
TransferOptions CSessionDatabaseSet::Transfers() const {
    TransferOptions options;
    options.imageFolder = m_root.GetOptionsStore().GetLong(OptionId::SaveModel) == 0;
    if (m_windows)
        options.copyFile = m_windows->CopyWithProgress();
    return options;
}

bool CSessionDatabaseSet::PasteRecords(const char* databasePath) {
    return CopyRecordingList(m_clipboard, databasePath, Transfers());
}

bool CSessionDatabaseSet::TransferRecords(const char* source, const char* destination,
                                          std::span<const std::int32_t> ids, bool move) {
    // The destination comes first here, the reverse of this method's own parameter order.
    return TransferRecordings(destination, source, ids, move, Transfers());
}

// True means that the document was made and its loading job started; the images may still be
// arriving. With `subset` the reduction is asked for first, and a cancel there gives false.
bool CSessionDatabaseSet::LoadRecording(const char* databasePath, std::int32_t id, bool subset) {
    auto* commands = dynamic_cast<CSessionCommands*>(m_root.GetSessionCommands());
    if (!commands)
        return false;
    // A std::string must not be built from a null pointer, so null becomes an empty path.
    const std::string path = databasePath ? databasePath : "";
    return subset ? commands->OpenRecordingReduced(path, id) != nullptr
                  : commands->OpenRecording(path, id) != nullptr;
}

// Reads the stored record into a temporary recording, without a document or images, and hands its
// scan parameters to the session's documents.
bool CSessionDatabaseSet::ReuseParameters(const char* databasePath, std::int32_t id) {
    ISessionDocuments* documents = m_root.GetSessionDocuments();
    auto* set = dynamic_cast<IDocumentSession*>(documents);
    if (!set)
        return false;
    auto recording = platform::makeCom<COleRecording>();
    // Declared after `recording` and so destroyed before it: Disconnect runs on each way out,
    // while the reference is still held.
    struct Disconnect {
        COleRecording& r;
        ~Disconnect() { r.Disconnect(); }
    } disconnect{*recording};
    if (!LoadFromImageDatabase(*recording, databasePath, id, false))
        return false;
    if (!recording->HasScanTrack())
        return ReportError(kNoScanParameters), false;
    return set->ReuseParameters(*recording);
}

std::int32_t CSessionDatabaseSet::FormInitialRecord() {
    return m_root.GetOptionsStore().GetLong(OptionId::DatabaseFormInitalRecord);
}

std::int32_t CSessionDatabaseSet::StartView() {
    return m_root.GetOptionsStore().GetLong(OptionId::DatabaseStartView);
}

// Takes null for no active database. The pointer is stored unchecked, so the caller must pass a
// listed document; for another one OpenPaths would give -1.
void CSessionDatabaseSet::SetActiveDatabase(CDatabaseDocument* document) {
    m_active = document;
}

IProgramOptions* CSessionDatabaseSet::Options() {
    return &m_root.GetOptionsStore();
}

void CSessionDatabaseSet::RebuildAllDatabaseViews() {
    for (CDatabaseDocument* document : Documents())
        document->RebuildRecordViews();
}

} // namespace ostra
