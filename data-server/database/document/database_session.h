// IDatabaseSession: what an image database document asks of the session that opened it: the
// record clipboard, loading a record as a recording document, reusing a record's scan
// parameters, refreshing every database document, and the start options. The data server's
// session root gives it; tests give a fake.
#pragma once

#include <cstdint>
#include <span>

namespace ostra {

class CDatabaseDocument;
class CRecordingTransferList;
class IProgramOptions;

class IDatabaseSession {
public:
    virtual ~IDatabaseSession() = default;
    // The records copied from database windows, (database path, IDRecording), weighed with
    // their image files' sizes in bytes.
    virtual CRecordingTransferList& RecordClipboard() = 0;
    // Copies the clipboard's records into the database; true when all were copied.
    virtual bool PasteRecords(const char* databasePath) = 0;
    // Copies (and with `move` then deletes) the records of one database into another.
    virtual bool TransferRecords(const char* source, const char* destination,
                                 std::span<const std::int32_t> ids, bool move) = 0;
    // Refresh of every database document showing `path` (null: all of them).
    virtual void RefreshDatabaseDocuments(const char* path) = 0;
    // A recording document made from the record (`subset`: after the size reduction dialog).
    virtual bool LoadRecording(const char* databasePath, std::int32_t id, bool subset) = 0;
    // The scan parameters of the record as the session's scan set-up (a record without scan
    // parameters is reported).
    virtual bool ReuseParameters(const char* databasePath, std::int32_t id) = 0;
    // The options "DatabaseFormInitalRecord" and "DatabaseStartView".
    virtual std::int32_t FormInitialRecord() = 0;
    virtual std::int32_t StartView() = 0;
    // The document whose window was activated last.
    virtual void SetActiveDatabase(CDatabaseDocument* /*document*/) {}
    // RebuildRecordViews of every database document (their list layout changed).
    virtual void RebuildAllDatabaseViews() {}
    // The program options the views read and the list's column layout is kept in; null: none.
    virtual IProgramOptions* Options() { return nullptr; }
};

} // namespace ostra
