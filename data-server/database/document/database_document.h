// CDatabaseDocument: one open image database: its record access, the record set its window
// shows (all recordings, or those that pass the record filter), the current record and the
// selection, and the commands of the database window (views, load, delete, copy, paste, drop,
// reuse, filter, refresh). Its bars are models here (button states, navigation position, the
// four sizes of the status line); the window draws them.
//
// Invariants:
//  1. m_recordCount is the number of records of the open record set (0 while closed).
//  2. m_currentId is the IDRecording of the current record, -1 when there is none.
//  3. The record set is ordered by IDRecording, so that positions restore by identifier.
// States: closed --OnOpenDocument/Requery--> open --CloseDatabaseAccess--> closed.
// Used on the user-interface thread.
#pragma once

#include <data-server/core/text_table.h>
#include <data-server/database/document/record_drop_block.h>
#include <data-server/database/record_filter.h>

#include <platform/ui/document.h>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace ostra {

class CDaoRecordAccess;
class CRecordingInformation;
class IDatabaseSession;
class IProgramOptions;

namespace DatabaseCommand {
inline constexpr int kFirst = 1078;
inline constexpr int kLast = 1079;
inline constexpr int kPrevious = 1080;
inline constexpr int kNext = 1081;
inline constexpr int kLoad = 1082;
inline constexpr int kDelete = 1083;
inline constexpr int kSubset = 1084;
inline constexpr int kPositionEdit = 1085;
inline constexpr int kPositionSlider = 1086;
inline constexpr int kGallery = 1087;
inline constexpr int kTable = 1088;
inline constexpr int kForm = 1089;
inline constexpr int kRefresh = 1090;
inline constexpr int kCopy = 1091;
inline constexpr int kPaste = 1092;
inline constexpr int kEditFilter = 1093;
inline constexpr int kFilterSwitch = 1094;
inline constexpr int kReuse = 1416;
} // namespace DatabaseCommand

enum class DatabaseViewType : std::int32_t { kNone = 0, kGallery = 1, kTable = 2, kForm = 3 };

struct DatabaseButtonState {
    bool enabled = false;
    bool checked = false;
};

// The navigation bar: position is 1-based, 0 without records.
struct DatabaseNavigation {
    std::int32_t count = 0;
    std::int32_t position = 0;
    bool formMode = true;
    // The strips and the slider show only in form mode with more than one record.
    bool ShowsStrips() const { return formMode && count > 1; }
    std::int32_t CurrentIndex() const { return position < 1 ? 0 : position - 1; }
};

// A status line field: "  1023 Bytes", "  1.000 kByte", "  5120.000 MByte".
std::string FormatStatusSize(std::uint64_t bytes);
// The width of each status field in an inner width (the client width less 5 on each side).
inline std::int32_t StatusFieldWidth(std::int32_t innerWidth) {
    return (innerWidth - 15) / 4;
}

class CDatabaseDocument : public platform::Document {
    Q_OBJECT
public:
    CDatabaseDocument();
    ~CDatabaseDocument() override;

    // While it lives, the reads of a pass through many records share one read transaction of
    // the database (nothing when the database is not open or one is held already).
    class ReadPass {
    public:
        explicit ReadPass(CDatabaseDocument& document);
        ~ReadPass();
        ReadPass(const ReadPass&) = delete;
        ReadPass& operator=(const ReadPass&) = delete;

    private:
        CDatabaseDocument& m_document;
        CDaoRecordAccess* m_access; // ended only while it is still the document's
        bool m_begun;
    };

    bool OnOpenDocument(const char* path);
    void AttachToSession(IDatabaseSession* session);
    // Reopens the access and the record set; `positionId` -1 keeps the current record, else
    // the last record whose identifier does not exceed it becomes current.
    bool Requery(std::int32_t positionId = -1);
    void Refresh(const char* path);
    void CloseDatabaseAccess(const char* path);

    void SetCurrentRecord(std::int32_t index);
    bool MoveToRecord(std::int32_t index);
    std::int32_t GetCurrentRecordId();
    // The IDRecording of record `index` (which that positions), -1 when it cannot be read.
    std::int32_t GetRecordIdAt(std::int32_t index);
    CRecordingInformation* GetRecordingInformation();
    // The information of record `index` (which that positions), read afresh; null when the
    // record cannot be positioned or has none that reads.
    std::unique_ptr<CRecordingInformation> ReadRecordingInformation(std::int32_t index);
    // The record the navigation bar shows (0 without records).
    std::int32_t GetCurrentIndex() const { return m_navigation.CurrentIndex(); }
    // The navigation bar's edit or slider moved to a 1-based position (clamped to the records).
    void SetNavigationPosition(std::int32_t position);

    // A text column of the positioned record ("" and false when it cannot be read), and of
    // record `index`, which that positions.
    bool ReadTextColumn(const char* column, std::string& text);
    bool ReadTextColumnAt(std::int32_t index, const char* column, std::string& text);
    // A number column of the positioned record (0 and false when it cannot be read).
    bool ReadLongColumn(const char* column, std::int32_t& value);
    // The `Thumbnail` column of record `index`, read by its identifier; empty when it has none.
    std::vector<std::uint8_t> ReadThumbnailColumn(std::int32_t index);
    // Writes a text column of the record shown; the views see it at the next view switch.
    bool WriteTextColumn(std::int32_t index, const char* text, const char* column);

    void SelectRecord(std::int32_t index);
    void DeselectRecord(std::int32_t index); // -1: all
    bool IsRecordSelected(std::int32_t index) const;
    std::int32_t GetSelectedCount() const;

    bool LoadRecord(std::int32_t index, bool subset);
    // A command of the tool or navigation bar; false when it is not the document's.
    bool OnCommand(int command);
    // The view shown; a pending requery runs at the switch.
    bool SwitchView(DatabaseViewType type);
    // Records dropped from another database window (see MakeRecordDropBlock). Refused with a
    // message, copying and deleting nothing: a block that does not read, a source that is no
    // image database or is this one, a count outside 1 ... 100000 or not matching the block,
    // identifiers the source does not hold.
    bool DropRecords(std::span<const std::uint8_t> block, bool move);
    bool DeleteRecord(std::int32_t id);

    std::uint64_t GetRecordFileSize(std::int32_t index);
    std::uint64_t GetTotalSize();
    std::uint64_t GetSelectedSize();
    std::uint64_t GetCurrentSize();
    std::uint64_t GetClipboardSize() const;

    void UpdateToolbarButtons();
    void UpdateStatusBar();
    // The window of this document was activated: it is the session's active database.
    void MakeActiveDatabase();
    // The session's program options (the list's columns); null without a session.
    IProgramOptions* GetOptions() const;
    // The gallery and the list of this window are built anew; of every database window.
    void RebuildRecordViews();
    void RebuildAllDatabaseViews();

    // The record filter and whether it applies (the tool bar's switch, checked and enabled).
    bool SetRecordFilter(const CTextTable& conditions);
    const CTextTable& GetRecordFilter() const { return m_recordFilter; }
    bool IsFilterOn() const;

    const std::string& GetPath() const { return m_path; }
    std::int32_t GetRecordCount() const { return m_recordCount; }
    std::int32_t GetCurrentId() const { return m_currentId; }
    bool IsRoutineMode() const { return m_routineMode; }
    std::uint32_t GetDatabaseVersion() const { return m_version; }
    DatabaseViewType GetViewType() const { return m_viewType; }
    const DatabaseButtonState& Button(int command) const;
    const DatabaseNavigation& Navigation() const { return m_navigation; }
    const std::array<std::uint64_t, 4>& StatusSizes() const { return m_statusSizes; }
    // The filter could not be built at the last requery: which condition and why.
    const RecordFilterError& LastFilterError() const { return m_filterError; }

signals:
    // After a requery: the views build their records anew (the current record follows).
    void recordSetChanged();
    // A record became current (its index; 0 without records).
    void currentRecordChanged(int index);
    // Button states, the navigation position or the status sizes changed.
    void barsChanged();
    // The view to show changed (a DatabaseViewType).
    void viewTypeChanged(int type);
    // The gallery and the list are to be built anew from the same records.
    void rebuildRequested();

private:
    std::vector<std::int32_t> ChosenRecords() const;
    bool ChosenIds(std::vector<std::int32_t>& ids);
    bool DeleteChosen();
    bool CopyChosen();
    bool Paste();
    bool Reuse();
    bool Load(bool subset);
    bool IsChosenFromForm() const { return m_viewType == DatabaseViewType::kForm; }

    std::unique_ptr<CDaoRecordAccess> m_access;
    std::uint32_t m_version = 0;
    IDatabaseSession* m_session = nullptr; // not owned; outlives the document
    std::vector<std::int32_t> m_selection;
    std::vector<std::uint64_t> m_sizes; // 0: not yet read
    std::int32_t m_recordCount = 0;
    std::int32_t m_currentId = -1;
    std::string m_path;
    bool m_requeryPending = false;
    bool m_routineMode = false;
    CTextTable m_recordFilter;
    RecordFilterError m_filterError;
    DatabaseViewType m_viewType = DatabaseViewType::kForm;
    std::unique_ptr<CRecordingInformation> m_information;
    std::map<int, DatabaseButtonState> m_buttons;
    DatabaseNavigation m_navigation;
    std::array<std::uint64_t, 4> m_statusSizes{};
};

} // namespace ostra
