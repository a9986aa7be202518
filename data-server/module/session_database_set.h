// CSessionDatabaseSet: the image database documents of one session and the record clipboard
// they share. It opens and creates databases for the session's members, the recent-database
// list and the save dialog, gives each document its window through the program's windows (a
// program without windows keeps documents without windows), and carries out for the documents
// what needs the session: pastes, transfers, loads, reuse of scan parameters and refreshes.
//
// Invariants (user-interface thread):
//  1. Every listed document is open and attached to this set; the active one is listed or null.
//  2. A document goes only after its window: the window's end removes it from the list.
#pragma once

#include <data-server/database/document/database_session.h>
#include <data-server/files/transfer/recording_transfer.h>
#include <data-server/session/session_parts.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ostra {

class CDatabaseDocument;
class COptionsStore;
class COstraSessionRoot;

// What the database documents need of the program's windows.
class IDatabaseWindows {
public:
    virtual ~IDatabaseWindows() = default;
    // Opens the window of a newly opened document; `othersOpen` tells, when it is placed,
    // whether other database windows are open; `closed` is called when the window goes. False
    // (reported) when it could not be made.
    virtual bool OpenWindow(CDatabaseDocument& document, std::function<bool()> othersOpen,
                            std::function<void()> closed) = 0;
    // Closes the document's window without asking.
    virtual void CloseWindow(CDatabaseDocument& document) = 0;
    // "Open Database" and "Create New Database": the chosen path, nothing after Cancel.
    virtual std::optional<std::string> ChooseDatabaseToOpen(COptionsStore* folders) = 0;
    virtual std::optional<std::string> ChooseDatabaseToCreate(COptionsStore* folders) = 0;
    // Copies image files showing "Copying..."; null: copies without a window.
    virtual FileCopier CopyWithProgress() { return {}; }
};

class CSessionDatabaseSet final : public ISessionDatabases, public IDatabaseSession {
public:
    // `windows` null: documents without windows, and no file can be asked for.
    CSessionDatabaseSet(COstraSessionRoot& root, std::unique_ptr<IDatabaseWindows> windows);
    ~CSessionDatabaseSet() override;
    CSessionDatabaseSet(const CSessionDatabaseSet&) = delete;
    CSessionDatabaseSet& operator=(const CSessionDatabaseSet&) = delete;

    // ISessionDatabases
    bool OpenDatabase(const std::string& path) override;
    bool NewDatabase(const std::string& path) override;
    void CloseAll() override;
    std::vector<std::string> OpenPaths(int& active) const override;
    void RefreshDatabaseDocuments(const char* path) override;

    // IDatabaseSession
    CRecordingTransferList& RecordClipboard() override { return m_clipboard; }
    bool PasteRecords(const char* databasePath) override;
    bool TransferRecords(const char* source, const char* destination,
                         std::span<const std::int32_t> ids, bool move) override;
    bool LoadRecording(const char* databasePath, std::int32_t id, bool subset) override;
    bool ReuseParameters(const char* databasePath, std::int32_t id) override;
    std::int32_t FormInitialRecord() override;
    std::int32_t StartView() override;
    void SetActiveDatabase(CDatabaseDocument* document) override;
    void RebuildAllDatabaseViews() override;
    IProgramOptions* Options() override;

    std::vector<CDatabaseDocument*> Documents() const;
    CDatabaseDocument* ActiveDocument() const { return m_active; }

    // The path a new database takes: with the save model 2 (a folder of its own) and a path
    // shorter than 246 characters, "<folder>/<name>/<name>"; else the path as given.
    static std::string NewDatabaseLocation(const std::string& path, std::int32_t saveModel);

private:
    void Forget(CDatabaseDocument* document);
    TransferOptions Transfers() const;

    COstraSessionRoot& m_root;
    std::unique_ptr<IDatabaseWindows> m_windows;
    std::vector<std::unique_ptr<CDatabaseDocument>> m_documents; // in the order opened
    CDatabaseDocument* m_active = nullptr;
    CRecordingTransferList m_clipboard;
};

} // namespace ostra
