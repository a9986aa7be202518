// IDatabaseSession: what an image database document asks of the session that opened it: the
// record clipboard, loading a record as a recording document, reusing a record's scan
// parameters, refreshing every database document, and the start options. The data server's
// session root gives it; tests give a fake.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace ostra {

// The records copied from database windows: (database path, IDRecording) with the image files'
// sizes.
struct DatabaseRecordClipboard {
    struct Entry {
        std::string databasePath;
        std::int32_t recordingId = 0;
    };
    std::vector<Entry> entries;
    std::uint64_t totalSize = 0;
};

class IDatabaseSession {
public:
    virtual ~IDatabaseSession() = default;
    virtual DatabaseRecordClipboard& RecordClipboard() = 0;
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
};

} // namespace ostra
