// Copying and moving recordings between image databases: each recording's image file is copied
// beside the destination database (with progress, through the copier the caller gives), then its
// parameters and thumbnail are written into the destination; a move then deletes the source
// rows and their image files.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace ostra {

// Copies one file, showing `text`; true when the copy is complete. The copy dialog is one;
// CopyFileWithoutDialog another.
using FileCopier =
    std::function<bool(const char* source, const char* destination, const char* text)>;

struct TransferOptions {
    // New image files go below the destination's "IMAGES" folder (the save model 0).
    bool imageFolder = true;
    FileCopier copyFile;
};

// The recordings a paste carries: (source database, recording identifier) with a running sum of
// the weights given with them.
class CRecordingTransferList {
public:
    struct Entry {
        std::string databasePath;
        std::int32_t recordingId = 0;
    };

    void Add(std::string databasePath, std::int32_t recordingId, double weight = 0.0);
    void Clear();
    std::int32_t GetCount() const { return std::int32_t(m_entries.size()); }
    double GetWeight() const { return m_weight; }
    const std::vector<Entry>& Entries() const { return m_entries; }

private:
    std::vector<Entry> m_entries;
    double m_weight = 0.0;
};

// Copies every entry of the list into the destination database; stops at the first that fails.
// True when all were copied.
bool CopyRecordingList(const CRecordingTransferList& list, const char* destinationDatabase,
                       const TransferOptions& options);

// Copies the recordings with the identifiers from one source database; with `move`, and all of
// them copied, deletes them from the source afterwards. True when all were copied: a failed
// deletion is reported and ends the deleting without changing the result.
bool TransferRecordings(const char* destinationDatabase, const char* sourceDatabase,
                        std::span<const std::int32_t> ids, bool move,
                        const TransferOptions& options);

} // namespace ostra
