// The image database document: record set, positions, selection, sizes and commands.
// The acquisition headers come before Qt's, whose keyword macros they would not survive.
#include <data-server/acquisition/acquisition_collection.h>

#include <data-server/database/document/database_document.h>

#include <data-server/core/error_report.h>
#include <data-server/core/file_queries.h>
#include <data-server/core/path_functions.h>
#include <data-server/core/safe_string.h>
#include <data-server/core/string_table.h>
#include <data-server/database/dao_record_access.h>
#include <data-server/database/database_texts.h>
#include <data-server/database/document/database_session.h>
#include <data-server/database/image-database/image_file_names.h>
#include <data-server/database/image-database/recording_information.h>
#include <data-server/files/transfer/recording_transfer.h>

#include <platform/base/cformat.h>
#include <platform/base/paths.h>

#include <algorithm>
#include <filesystem>
#include <limits>
#include <string_view>
#include <strings.h>
#include <unistd.h>

namespace ostra {

namespace {

namespace fs = std::filesystem;
namespace Id = DatabaseStringId;
namespace Cmd = DatabaseCommand;

// Keeps one record set over [Recordings], ordered by identifier, and serves views that address
// records by 0-based index. Requery rebuilds what depends on the database: access, count,
// selection, file sizes and position. Column reads share the record set's single cursor, so a
// member moves it with MoveToRecord before it reads, and any other member may have moved it since.
// Commands arrive through OnCommand; results leave as Qt signals or, for work that concerns other
// documents, through the session, which may be absent.
constexpr ErrorCodeWord kLowMemory = ErrorCode::kBoxOk | ErrorCode::kSystemResources | 0x7005;
constexpr ErrorCodeWord kCannotOpen = ErrorCode::kBoxOk | ErrorCode::kSystemResources | 0x7056;
constexpr ErrorCodeWord kNoInformation =
    ErrorCode::kBoxOk | ErrorCode::kInternal | Id::kNoDatabaseInformation;
constexpr ErrorCodeWord kNoSession = ErrorCode::kBoxOk | ErrorCode::kInternal | 0x7048;
constexpr ErrorCodeWord kNoAccess = ErrorCode::kBoxOk | ErrorCode::kSystemResources | 0x7065;
constexpr ErrorCodeWord kReadOnly = ErrorCode::kBoxOk | ErrorCode::kSystemResources | 0x7064;
constexpr ErrorCodeWord kDeleteOne =
    ErrorCode::kBoxYesNo | ErrorCode::kUserInput | Id::kDeleteImage;
constexpr ErrorCodeWord kDeleteMany =
    ErrorCode::kBoxYesNo | ErrorCode::kUserInput | Id::kDeleteImages;
constexpr ErrorCodeWord kFilterNotApplied =
    ErrorCode::kBoxOk | ErrorCode::kUserInput | Id::kFilterNotApplied;
constexpr ErrorCodeWord kRefusedDrop = ErrorCode::kBoxOk | ErrorCode::kUserInput | Id::kRefusedDrop;
// A quiet question answers 1, which differs from this value, so a quiet delete question removes
// nothing.
constexpr int kIdYes = 6;

constexpr const char* kNoRecordsStatement = "SELECT * FROM [Recordings] WHERE [IDRecording] = 0;";
constexpr const char* kOneRecording = "SELECT * FROM [Recordings] WHERE [IDRecording] = ?;";
constexpr const char* kInformationOfRecording =
    "SELECT [FastViewInformation] FROM [Recordings] WHERE [IDRecording] = ?";
constexpr const char* kThumbnailOfRecording =
    "SELECT [Thumbnail] FROM [Recordings] WHERE [IDRecording] = ?";
// Databases above 1.4 keep a recording information block with each record.
constexpr std::uint32_t kVersionWithoutInformation = kDatabaseVersion14;

// Compares the spelling without regard to case and does not touch the disk; a null path equals
// nothing. SameFile is the stricter test for two spellings of one file.
bool SamePath(const std::string& a, const char* b) {
    return b && ::strcasecmp(a.c_str(), b) == 0;
}

bool SameFile(const std::string& a, const std::string& b) {
    std::error_code ec;
    // Resolves links, "." and ".." so that different spellings of one file compare equal; the weak
    // form also accepts a path whose last parts do not exist.
    const fs::path pa = fs::weakly_canonical(platform::pathFromStored(a), ec);
    const fs::path pb = fs::weakly_canonical(platform::pathFromStored(b), ec);
    return !ec && pa == pb;
}

std::uint64_t FileSize(const CSafeString& path) {
    std::error_code ec;
    const auto size = fs::file_size(platform::pathFromStored(path.GetString()), ec);
    // A file that is missing or cannot be examined counts as 0 bytes, so sums over many records go
    // on.
    return ec ? 0 : static_cast<std::uint64_t>(size);
}

// The record set's columns: those that stand before the thumbnail, which are all the window
// reads from it. A column behind the thumbnail lies behind its picture in the stored row, and
// stepping through thousands of records would read every picture to reach it: the recording
// information block is read by identifier instead (ReadRecordingInformation), the thumbnail
// when a view shows one. "*" when the columns cannot be named.
std::string RecordSetColumns(CDaoRecordAccess& access) {
    // "WHERE 0" matches no row: the statement is opened for its field names alone and reads no
    // record.
    if (!access.OpenRecordset("SELECT * FROM [Recordings] WHERE 0"))
        return "*";
    const std::vector<std::string> names = access.GetFieldNames();
    access.CloseRecordset();
    std::string columns;
    for (const std::string& name : names) {
        // A name that itself holds a bracket cannot be put between brackets, so the whole list is
        // given up for "*".
        if (name.find_first_of("[]") != std::string::npos)
            return "*";
        // Columns IDRecording, RecordingName, Thumbnail, FastViewInformation give "[IDRecording],
        // [RecordingName]": the loop stops at the thumbnail and drops it with what follows.
        if (::strcasecmp(name.c_str(), "Thumbnail") == 0)
            break;
        columns += (columns.empty() ? "[" : ", [") + name + "]";
    }
    // Positioning, deleting and reading by identifier all need IDRecording from the record set. A
    // list without it, as when the thumbnail stands before it, is replaced by "*".
    return columns.empty() || columns.find("[IDRecording]") == std::string::npos ? "*" : columns;
}

// The statement with its leading "Select *" naming the columns instead.
std::string WithColumns(const std::string& statement, const std::string& columns) {
    // The trailing blank is part of the match, so the rest begins at the next word: "Select * From
    // [Recordings]" with "[IDRecording]" becomes "SELECT [IDRecording] From [Recordings]". A
    // statement that begins otherwise comes back unchanged.
    constexpr std::string_view kAll = "Select * ";
    if (statement.size() < kAll.size() ||
        ::strncasecmp(statement.c_str(), kAll.data(), kAll.size()) != 0)
        return statement;
    return "SELECT " + columns + " " + statement.substr(kAll.size());
}

bool IsRoutineModeDatabase(const std::string& path) {
    CSafeString routine;
    return GetGuidedModeDatabasePath(routine) && SamePath(path, routine.GetString());
}

} // namespace

// Units change at 1024 and 1048576 bytes: 1023 gives "  1023 Bytes", 1536 gives "  1.500 kByte"
// and 1572864 gives "  1.500 MByte". The two leading blanks are part of the text.
std::string FormatStatusSize(std::uint64_t bytes) {
    if (bytes <= 1023)
        return platform::formatC("  %llu Bytes", static_cast<unsigned long long>(bytes));
    if (bytes <= 1048575)
        return platform::formatC("  %.3lf kByte", static_cast<double>(bytes) / 1024.0);
    return platform::formatC("  %.3lf MByte", static_cast<double>(bytes) / 1048576.0);
}

CDatabaseDocument::CDatabaseDocument() {
    using B = DatabaseButtonState;
    // States before a database is open, with Form as the pressed view. UpdateToolbarButtons later
    // enables or disables most of them from the record count, but leaves the three view buttons
    // and the filter switch alone; the switch follows SetRecordFilter.
    m_buttons = {{Cmd::kForm, B{true, true}},
                 {Cmd::kGallery, B{true, false}},
                 {Cmd::kTable, B{true, false}},
                 {Cmd::kLoad, B{}},
                 {Cmd::kSubset, B{}},
                 {Cmd::kReuse, B{}},
                 {Cmd::kRefresh, B{true, false}},
                 {Cmd::kCopy, B{}},
                 {Cmd::kPaste, B{}},
                 {Cmd::kEditFilter, B{true, false}},
                 {Cmd::kFilterSwitch, B{}},
                 {Cmd::kDelete, B{}}};
}

CDatabaseDocument::~CDatabaseDocument() = default;

// BeginReadPass gives false when a transaction is already open, so passes may nest: Requery holds
// one while UpdateStatusBar reaches GetTotalSize, which asks for another. The inner pass then has
// m_begun false and leaves the outer transaction running.
CDatabaseDocument::ReadPass::ReadPass(CDatabaseDocument& document)
    : m_document(document), m_access(document.m_access.get()),
      m_begun(m_access && m_access->BeginReadPass()) {}

CDatabaseDocument::ReadPass::~ReadPass() {
    // An access closed meanwhile took its transaction with it.
    if (m_begun && m_document.m_access.get() == m_access)
        m_access->EndReadPass();
}

const DatabaseButtonState& CDatabaseDocument::Button(int command) const {
    // An unknown command yields this shared default state, so the returned reference stays valid
    // without adding an entry to the map.
    static const DatabaseButtonState none;
    const auto it = m_buttons.find(command);
    return it == m_buttons.end() ? none : it->second;
}

// The switch must be both pressed and enabled; Requery applies the filter on this condition alone.
bool CDatabaseDocument::IsFilterOn() const {
    const DatabaseButtonState& filter = Button(Cmd::kFilterSwitch);
    return filter.checked && filter.enabled;
}

bool CDatabaseDocument::OnOpenDocument(const char* path) {
    if (!path || !*path)
        return ReportError(kCannotOpen, ""), false;
    // The file is examined before m_path changes, so a refused path leaves the document on the one
    // it had.
    switch (CheckReadableFile(path)) {
    case ReadableFile::kRegular:
        break;
    case ReadableFile::kEmpty:
    case ReadableFile::kMissing:
    case ReadableFile::kNotRegular:
        return ReportError(kCannotOpen, path), false;
    }
    m_path = path;
    setPathName(QString::fromUtf8(path));
    setModifiedFlag(false);
    return Requery(-1);
}

void CDatabaseDocument::AttachToSession(IDatabaseSession* session) {
    m_session = session;
    if (m_session && m_recordCount > 0) {
        // With 10 records, 1 selects index (10 - 1) / 2 = 4, the fifth record, and 2 selects index
        // 9. Any other value keeps the position that Requery chose.
        switch (m_session->FormInitialRecord()) {
        case 1:
            SetCurrentRecord((m_recordCount - 1) / 2);
            break;
        case 2:
            SetCurrentRecord(m_recordCount - 1);
            break;
        default:
            break;
        }
    }
    UpdateToolbarButtons();
    UpdateStatusBar();
    if (m_routineMode)
        setTitle(QString::fromUtf8(DatabaseText(Id::kRoutineModeDatabase)));
    // The views now read the session's options; the start view is then built as it shows.
    RebuildRecordViews();
    if (m_session) {
        const std::int32_t view = m_session->StartView();
        // SwitchView returns early when the view is already the wanted one and then leaves the
        // buttons as they are, so they are set here as well.
        const auto check = [this](int command) {
            for (int button : {Cmd::kForm, Cmd::kGallery, Cmd::kTable})
                m_buttons[button].checked = button == command;
        };
        if (view == 1) {
            (void)SwitchView(DatabaseViewType::kTable);
            check(Cmd::kTable);
        } else if (view == 2) {
            (void)SwitchView(DatabaseViewType::kGallery);
            check(Cmd::kGallery);
        }
    }
}

// Reopens the database and rebuilds the record set, then stands on the record with identifier
// positionId, or on the present one for -1. Records may have come or gone, so the position is
// carried over by identifier and not by index. A failure returns false with no access and a count
// of 0.
bool CDatabaseDocument::Requery(std::int32_t positionId) {
    // Taken before m_currentId is reset below; afterwards the old position would be lost.
    const std::int32_t previous = positionId == -1 ? m_currentId : positionId;
    m_access.reset();
    m_information.reset();
    // Selection flags and cached sizes are stored by record index, and an index may mean another
    // record after reopening.
    m_selection.clear();
    m_sizes.clear();
    m_recordCount = 0;
    m_currentId = -1;
    try {
        m_access = std::make_unique<CDaoRecordAccess>();
    } catch (const std::bad_alloc&) {
        return ReportError(kLowMemory), false;
    }
    if (!m_access->OpenDatabase(m_path.c_str(), false)) {
        m_access.reset();
        return false;
    }
    // The record set, the sizes and the views read in one pass of the database.
    const ReadPass pass(*this);
    m_routineMode = IsRoutineModeDatabase(m_path);
    if (m_routineMode)
        setTitle(QString::fromUtf8(DatabaseText(Id::kRoutineModeDatabase)));
    m_version = ReadDatabaseVersion(*m_access);
    const std::string columns = RecordSetColumns(*m_access);

    // A filter that cannot be built, or whose statement the database refuses, is reported, and
    // all records are shown with the switch off: the window never claims a filter it does not
    // apply.
    RecordFilterStatement statement;
    // Stays false when no filter is on and when the filter fails, so both cases reach the
    // statement for all records below.
    bool opened = false;
    if (IsFilterOn()) {
        m_filterError = {};
        if (BuildRecordFilterStatement(statement, &m_recordFilter, &m_filterError)) {
            opened = m_access->OpenRecordset(
                OrderedByRecordingId(WithColumns(statement.sql, columns)).c_str(),
                statement.values);
            // -1 stands for no single condition: the report adds 1 to the 0-based index, so
            // condition 2 is shown as 3 and a refused statement as 0.
            if (!opened)
                m_filterError = {-1, "the database refuses its statement"};
        }
        if (!opened) {
            // Only the pressed state is cleared. The switch stays enabled and the conditions stay
            // stored, so the filter can be corrected or tried again.
            m_buttons[Cmd::kFilterSwitch].checked = false;
            (void)ReportDatabaseError(kFilterNotApplied,
                                      static_cast<long>(m_filterError.condition + 1),
                                      m_filterError.reason.c_str());
        }
    }
    // If the statement for all records cannot be opened either, kNoRecordsStatement is tried, so
    // that a database whose [Recordings] table can be read at all still opens.
    if (!opened)
        opened = m_access->OpenRecordset(
                     OrderedByRecordingId(WithColumns(kAllRecordsStatement, columns)).c_str()) ||
                 m_access->OpenRecordset(kNoRecordsStatement);
    if (!opened) {
        ReportError(kCannotOpen, m_path.c_str());
        m_access.reset();
        return false;
    }
    // An unknown count is -1 and becomes 0, since the rest of the class takes m_recordCount as a
    // size.
    m_recordCount = std::max(m_access->GetRecordCount(), 0);
    UpdateToolbarButtons();
    m_navigation.formMode = m_viewType == DatabaseViewType::kForm;
    m_navigation.count = m_recordCount;

    // The last record whose identifier does not exceed the previous one: the records are
    // ordered by identifier, so the first one beyond it is found by halving.
    std::int32_t index = 0;
    if (previous != -1 && m_recordCount > 0) {
        std::int32_t low = 0;
        std::int32_t high = m_recordCount;
        // Records below low are known not to exceed the previous identifier. With identifiers 3,
        // 5, 9 and previous 6, the middle index 1 (5) sets low to 2, then index 2 (9) sets high to
        // 2, and the result is index 1. A deleted record thus gives way to the one before it. A
        // record that cannot be read counts as beyond.
        while (low < high) {
            const std::int32_t middle = low + (high - low) / 2;
            std::int32_t id = 0;
            const bool read =
                m_access->MoveTo(middle, true) &&
                m_access->GetLong(id, "IDRecording", 0, std::numeric_limits<std::int32_t>::min(),
                                  std::numeric_limits<std::int32_t>::max());
            if (read && id <= previous)
                low = middle + 1;
            else
                high = middle;
        }
        // low is 0 when every identifier tried lies beyond the previous one; the first record is
        // used then.
        index = low > 0 ? low - 1 : 0;
    }
    // Sent before the position is set, so views hear of the new record set before
    // currentRecordChanged names an index in it.
    emit recordSetChanged();
    SetCurrentRecord(index);
    m_requeryPending = false;
    return true;
}

// A null path addresses the document whatever its database; otherwise the path must match its own
// without regard to case.
void CDatabaseDocument::Refresh(const char* path) {
    if (!path || SamePath(m_path, path))
        (void)Requery(-1);
}

// Lets go of the database but keeps count, selection and position. MoveToRecord fails from then
// on, and with it the reads that need the cursor, until Requery opens the database again.
void CDatabaseDocument::CloseDatabaseAccess(const char* path) {
    if (!path || SamePath(m_path, path)) {
        m_information.reset();
        m_access.reset();
    }
}

// Every move by index goes through here. The cached recording information is dropped first, even
// when the move fails, because it describes the record the cursor leaves; a pointer from
// GetRecordingInformation is therefore valid only until the next move.
bool CDatabaseDocument::MoveToRecord(std::int32_t index) {
    m_information.reset();
    if (!m_access || m_recordCount <= 0 || index < 0 || index >= m_recordCount)
        return false;
    return m_access->MoveTo(index, true);
}

std::int32_t CDatabaseDocument::GetCurrentRecordId() {
    std::int32_t id = -1;
    // The limits span the whole integer range so that GetLong does not clamp an identifier into a
    // different one. -1 means no record or a failed read, and callers test for it.
    if (!m_access ||
        !m_access->GetLong(id, "IDRecording", -1, std::numeric_limits<std::int32_t>::min(),
                           std::numeric_limits<std::int32_t>::max()))
        return -1;
    return id;
}

std::int32_t CDatabaseDocument::GetRecordIdAt(std::int32_t index) {
    return MoveToRecord(index) ? GetCurrentRecordId() : -1;
}

void CDatabaseDocument::SetCurrentRecord(std::int32_t index) {
    // The navigation position counts from 1, with 0 for an empty record set: index 4 is position
    // 5.
    m_navigation.position = m_recordCount > 0 ? index + 1 : 0;
    if (m_recordCount > 0)
        m_navigation.position = std::clamp(m_navigation.position, 1, m_recordCount);
    m_currentId = MoveToRecord(index) ? GetCurrentRecordId() : -1;
    UpdateStatusBar();
    // Sent last, when the identifier and status sizes already belong to the new record and
    // UpdateStatusBar has put the cursor back.
    emit currentRecordChanged(m_navigation.CurrentIndex());
}

// Takes a 1-based position and pulls it into range: with 10 records, 0 leads to index 0 and 12 to
// index 9. Nothing happens on an empty record set.
void CDatabaseDocument::SetNavigationPosition(std::int32_t position) {
    if (m_recordCount > 0)
        SetCurrentRecord(std::clamp(position, 1, m_recordCount) - 1);
}

// Reads from wherever the cursor stands, so the caller must have moved it; ReadTextColumnAt does
// both. On failure the text is emptied, and the result tells that apart from a column that is
// empty.
bool CDatabaseDocument::ReadTextColumn(const char* column, std::string& text) {
    CSafeString value;
    const bool read = m_access && m_access->GetString(value, column, "");
    text = read ? std::string(value.View()) : std::string();
    return read;
}

bool CDatabaseDocument::ReadTextColumnAt(std::int32_t index, const char* column,
                                         std::string& text) {
    if (!MoveToRecord(index)) {
        text.clear();
        return false;
    }
    return ReadTextColumn(column, text);
}

// Needs the cursor on the wanted record, like ReadTextColumn. The full integer range as limits
// returns the stored number without clamping.
bool CDatabaseDocument::ReadLongColumn(const char* column, std::int32_t& value) {
    return m_access && m_access->GetLong(value, column, 0, std::numeric_limits<std::int32_t>::min(),
                                         std::numeric_limits<std::int32_t>::max());
}

std::vector<std::uint8_t> CDatabaseDocument::ReadThumbnailColumn(std::int32_t index) {
    std::vector<std::uint8_t> column;
    // The record set normally ends before the thumbnail column, so the picture is fetched by
    // identifier in a query of its own. The cursor stays on this record.
    const std::int32_t id = GetRecordIdAt(index);
    if (id == -1)
        return column;
    const platform::Value key(id);
    if (!m_access->QueryBlob(column, kThumbnailOfRecording, std::span(&key, 1)))
        column.clear();
    return column;
}

bool CDatabaseDocument::WriteTextColumn(std::int32_t index, const char* text, const char* column) {
    if (!MoveToRecord(index))
        return false;
    // With edit true, SetString starts and stores the edit itself, so the change is in the
    // database when the call returns.
    if (!m_access->SetString(text, column, true))
        return false;
    // The record set is not reopened during editing; the next change of view in SwitchView does
    // it.
    m_requeryPending = true;
    return true;
}

void CDatabaseDocument::MakeActiveDatabase() {
    if (m_session)
        m_session->SetActiveDatabase(this);
}

void CDatabaseDocument::RebuildRecordViews() {
    emit rebuildRequested();
}

// Without a session there are no other documents to reach, so only the views of this one are
// rebuilt.
void CDatabaseDocument::RebuildAllDatabaseViews() {
    if (m_session)
        m_session->RebuildAllDatabaseViews();
    else
        RebuildRecordViews();
}

std::unique_ptr<CRecordingInformation>
CDatabaseDocument::ReadRecordingInformation(std::int32_t index) {
    const std::int32_t id = GetRecordIdAt(index);
    if (id == -1)
        return nullptr;
    auto information = std::make_unique<CRecordingInformation>();
    // The record's block, read by identifier (the record set leaves it out).
    std::vector<std::uint8_t> block;
    const platform::Value key(id);
    // Two conditions besides the version send the record to the fallback below: a query that gives
    // nothing and an empty block. A block that does not unpack ends there too, with the same
    // object filled anew.
    if (m_version > kDatabaseVersion14 &&
        m_access->QueryBlob(block, kInformationOfRecording, std::span(&key, 1)) && !block.empty()) {
        information->SetPacked(std::move(block));
        if (information->Unpack(m_path.c_str()))
            return information;
    }
    // Without a block that reads: the texts computed from the record's stored parameters,
    // which the version of a database without blocks makes the only way.
    if (!MoveToRecord(index) ||
        !information->LoadFromRecord(m_path.c_str(), m_access.get(), kVersionWithoutInformation,
                                     "FastViewInformation"))
        return nullptr;
    return information;
}

IProgramOptions* CDatabaseDocument::GetOptions() const {
    return m_session ? m_session->Options() : nullptr;
}

CRecordingInformation* CDatabaseDocument::GetRecordingInformation() {
    // The cached object belongs to the document and the caller gets a plain pointer. MoveToRecord
    // discards it, and so does UpdateStatusBar through it.
    if (m_information)
        return m_information.get();
    // Held in a local first: reading moves the cursor, and MoveToRecord resets m_information on
    // the way, so the member may be set only afterwards.
    std::unique_ptr<CRecordingInformation> information =
        ReadRecordingInformation(m_navigation.CurrentIndex());
    if (!information)
        return nullptr;
    m_information = std::move(information);
    return m_information.get();
}

void CDatabaseDocument::SelectRecord(std::int32_t index) {
    if (index < 0 || index >= m_recordCount)
        return;
    // The flags grow on demand: selecting index 7 in an empty list makes 8 flags. An index beyond
    // the end counts as not selected, as IsRecordSelected tests.
    if (static_cast<std::size_t>(index) >= m_selection.size())
        m_selection.resize(static_cast<std::size_t>(index) + 1, 0);
    m_selection[static_cast<std::size_t>(index)] = 1;
    UpdateStatusBar();
}

void CDatabaseDocument::DeselectRecord(std::int32_t index) {
    // -1 clears the whole selection; any other index outside the list changes nothing.
    if (index == -1)
        m_selection.clear();
    else if (index >= 0 && static_cast<std::size_t>(index) < m_selection.size())
        m_selection[static_cast<std::size_t>(index)] = 0;
    UpdateStatusBar();
}

bool CDatabaseDocument::IsRecordSelected(std::int32_t index) const {
    return index >= 0 && static_cast<std::size_t>(index) < m_selection.size() &&
           m_selection[static_cast<std::size_t>(index)] != 0;
}

std::int32_t CDatabaseDocument::GetSelectedCount() const {
    // The form shows one record, so the count is 0 there, though the flags are kept and count
    // again in the other views.
    if (m_viewType == DatabaseViewType::kForm)
        return 0;
    return static_cast<std::int32_t>(std::count(m_selection.begin(), m_selection.end(), 1));
}

// Gives the record indexes a command works on, in ascending order. When nothing is selected, or
// the choice comes from the form, it is the current record; the list is empty only for an empty
// record set.
std::vector<std::int32_t> CDatabaseDocument::ChosenRecords() const {
    std::vector<std::int32_t> chosen;
    if (m_recordCount <= 0)
        return chosen;
    if (!IsChosenFromForm())
        for (std::int32_t i = 0; i < m_recordCount; ++i)
            if (IsRecordSelected(i))
                chosen.push_back(i);
    if (chosen.empty())
        chosen.push_back(m_navigation.CurrentIndex());
    return chosen;
}

// Appends to ids and may leave some there when it fails, so a caller uses them only after true.
// Identifiers outlast a change of the record set, while indexes do not.
bool CDatabaseDocument::ChosenIds(std::vector<std::int32_t>& ids) {
    for (std::int32_t index : ChosenRecords()) {
        if (!MoveToRecord(index))
            return ReportError(kNoAccess), false;
        ids.push_back(GetCurrentRecordId());
    }
    return true;
}

bool CDatabaseDocument::LoadRecord(std::int32_t index, bool subset) {
    // In routine mode nothing is loaded, yet the result is true and no error is shown.
    if (m_routineMode)
        return true;
    if (!m_access)
        return ReportDatabaseError(kNoInformation);
    if (!m_session)
        return ReportError(kNoSession), false;
    if (!MoveToRecord(index))
        return false;
    return m_session->LoadRecording(m_path.c_str(), GetCurrentRecordId(), subset);
}

bool CDatabaseDocument::Load(bool subset) {
    // The first record that fails ends the loop; those loaded before it stay loaded.
    for (std::int32_t index : ChosenRecords())
        if (!LoadRecord(index, subset))
            return false;
    return true;
}

bool CDatabaseDocument::DeleteRecord(std::int32_t id) {
    if (!m_access)
        return ReportError(kNoAccess), false;
    // A second record set on the shared database holds just this recording, so the document's own
    // record set and cursor stay as they are. The database is not owned here and stays open when
    // records goes out of scope.
    CDaoRecordAccess records(CDaoRecordAccess::ShareDatabase{}, *m_access);
    if (!records.OpenRecordset(kOneRecording, {platform::Value(id)}))
        return ReportError(kNoAccess), false;
    // Checked before anything changes, so that a read-only database gets its own message instead
    // of the general access error.
    if (!records.CanUpdate() || m_access->IsReadOnly())
        return ReportError(kReadOnly), false;
    CSafeString stored;
    CSafeString file;
    if (!records.MoveTo(0, true) || !records.GetString(stored, "SampleData", ""))
        return ReportError(kNoAccess), false;
    // The file path comes from the record, so it must be worked out while the record still exists.
    // If that fails, neither record nor file has been touched.
    if (!ExpandStoredImagePath(file, stored.GetString(), m_path.c_str()))
        return ReportError(kLowMemory), false;
    // The rows of the recording's parameters go with it (the schema cascades).
    if (!records.DeleteAllRecords())
        return ReportError(kNoAccess), false;
    // Only a file of this database's folder goes, never the database itself.
    if (!file.IsEmpty() && IsImageFileOfDatabase(file.GetString(), m_path.c_str()))
        (void)::unlink(platform::pathFromStored(file.GetString()).c_str());
    return true;
}

bool CDatabaseDocument::DeleteChosen() {
    if (m_recordCount <= 0)
        return false;
    // Identifiers are collected before the question and the first deletion, so the loop does not
    // depend on record positions.
    std::vector<std::int32_t> ids;
    if (!ChosenIds(ids))
        return false;
    int answer = 0;
    // A single record is asked about by name, which stays empty if it cannot be read; several are
    // asked about by number.
    if (ids.size() == 1) {
        CSafeString name;
        (void)(MoveToRecord(ChosenRecords().front()) &&
               m_access->GetString(name, "RecordingName", ""));
        answer = AskDatabaseQuestion(kDeleteOne, name.GetString());
    } else {
        answer = AskDatabaseQuestion(kDeleteMany, static_cast<long>(ids.size()));
    }
    bool deleted = true;
    if (answer == kIdYes)
        for (std::int32_t id : ids)
            if (!(deleted = DeleteRecord(id)))
                break;
    // Runs whatever the outcome: if the third of five deletions fails, two records are already
    // gone and the views must show that, although the result is false.
    if (m_session)
        m_session->RefreshDatabaseDocuments(m_path.c_str());
    else
        (void)Requery(-1);
    return answer == kIdYes && deleted;
}

bool CDatabaseDocument::CopyChosen() {
    if (!m_access)
        return ReportDatabaseError(kNoInformation);
    if (!m_session)
        return ReportError(kNoSession), false;
    CRecordingTransferList& clipboard = m_session->RecordClipboard();
    clipboard.Clear();
    for (std::int32_t index : ChosenRecords()) {
        // Asked before the move below: a size from the cache leaves the cursor where it was, so
        // the identifier must be read after an explicit move.
        const std::uint64_t size = GetRecordFileSize(index);
        if (!MoveToRecord(index))
            break;
        clipboard.Add(m_path, GetCurrentRecordId(), static_cast<double>(size));
    }
    m_session->RefreshDatabaseDocuments(nullptr);
    return true;
}

bool CDatabaseDocument::Paste() {
    if (!m_access)
        return ReportDatabaseError(kNoInformation);
    if (!m_session)
        return ReportError(kNoSession), false;
    const bool pasted = m_session->PasteRecords(m_path.c_str());
    // Runs after a failed paste too, since some records may have been stored by then.
    m_session->RefreshDatabaseDocuments(m_path.c_str());
    return pasted;
}

// Works on the current record and ignores the selection. Missing access, session or records give
// false without a message.
bool CDatabaseDocument::Reuse() {
    if (!m_access || !m_session || m_recordCount <= 0)
        return false;
    if (!MoveToRecord(m_navigation.CurrentIndex()))
        return false;
    return m_session->ReuseParameters(m_path.c_str(), GetCurrentRecordId());
}

bool CDatabaseDocument::SwitchView(DatabaseViewType type) {
    // Choosing the shown view again does nothing, and a pending requery keeps waiting. kNone is
    // let through even when it is already set.
    if (type == m_viewType && type != DatabaseViewType::kNone)
        return true;
    m_viewType = type;
    m_navigation.formMode = type == DatabaseViewType::kForm;
    for (const auto& [button, view] : {std::pair{Cmd::kForm, DatabaseViewType::kForm},
                                       {Cmd::kGallery, DatabaseViewType::kGallery},
                                       {Cmd::kTable, DatabaseViewType::kTable}})
        m_buttons[button].checked = view == type;
    emit viewTypeChanged(static_cast<int>(type));
    // Edited text may have changed which records a filter lets through, so the record set is
    // reopened now. The flag is cleared below even if that fails, so the next switch does not try
    // again by itself.
    if (m_requeryPending)
        (void)Requery(-1);
    m_requeryPending = false;
    UpdateStatusBar();
    return true;
}

bool CDatabaseDocument::SetRecordFilter(const CTextTable& conditions) {
    if (!m_recordFilter.Copy(conditions))
        return ReportError(kLowMemory), false;
    // A table without columns holds no conditions: the switch is then disabled and released, and
    // Requery shows all records. Otherwise it is enabled and pressed at once.
    const bool any = m_recordFilter.GetColumnCount() > 0;
    m_buttons[Cmd::kFilterSwitch] = {any, any};
    return Requery(-1);
}

bool CDatabaseDocument::OnCommand(int command) {
    DatabaseNavigation& nav = m_navigation;
    switch (command) {
    case Cmd::kForm:
        SetCurrentRecord(nav.CurrentIndex());
        return SwitchView(DatabaseViewType::kForm);
    case Cmd::kGallery:
        return SwitchView(DatabaseViewType::kGallery);
    case Cmd::kTable:
        return SwitchView(DatabaseViewType::kTable);
    case Cmd::kLoad:
    case Cmd::kSubset:
        return Load(command == Cmd::kSubset);
    case Cmd::kReuse:
        return Reuse();
    case Cmd::kRefresh:
        return Requery(-1);
    case Cmd::kFilterSwitch:
        if (!m_buttons[Cmd::kFilterSwitch].enabled)
            return false;
        // Requery may release the switch again when the filter cannot be applied, so its state is
        // final only after that call.
        m_buttons[Cmd::kFilterSwitch].checked = !m_buttons[Cmd::kFilterSwitch].checked;
        return Requery(-1);
    case Cmd::kCopy:
        return CopyChosen();
    case Cmd::kPaste:
        return Paste();
    case Cmd::kDelete:
        return DeleteChosen();
    case Cmd::kFirst:
        nav.position = 1;
        break;
    case Cmd::kLast:
        // With an empty record set this gives 1, and SetCurrentRecord below turns it back to 0.
        nav.position = std::max(nav.count, 1);
        break;
    case Cmd::kPrevious:
        nav.position = std::max(nav.position - 1, 1);
        break;
    case Cmd::kNext:
        nav.position = std::min(nav.position + 1, nav.count);
        break;
    // The wanted position already stands in m_navigation; these cases only let SetCurrentRecord
    // below take it over.
    case Cmd::kPositionEdit:
    case Cmd::kPositionSlider:
        break;
    default:
        return false;
    }
    SetCurrentRecord(nav.CurrentIndex());
    return true;
}

// Checks the whole drop before anything is copied: the block must parse, the source must be
// another image database, and it must hold every recording named. One missing recording refuses
// all of them.
bool CDatabaseDocument::DropRecords(std::span<const std::uint8_t> block, bool move) {
    const auto refuse = [](const char* why) { return ReportDatabaseError(kRefusedDrop, why); };
    DroppedRecords dropped;
    std::string why;
    if (!ReadRecordDropBlock(block, dropped, why))
        return refuse(why.c_str());
    const std::vector<std::int32_t>& ids = dropped.ids;
    const std::string& from = dropped.sourcePath;
    if (from.empty() || SameFile(from, m_path))
        return refuse("the recordings come from this database");
    {
        // The inner block closes this database before TransferRecords starts, so the check does
        // not hold the source open meanwhile. It opens quietly because a failure is reported as a
        // refused drop.
        CDaoRecordAccess sourceDatabase;
        if (CheckReadableFile(from.c_str()) != ReadableFile::kRegular ||
            !sourceDatabase.OpenDatabase(from.c_str(), true) ||
            !sourceDatabase.HasTable("Recordings") || ReadDatabaseVersion(sourceDatabase) == 0)
            return refuse("the source is no image database");
        for (std::int32_t id : ids) {
            // Opening succeeds even when no row matches; moving to index 0 is what proves that the
            // recording exists.
            if (!sourceDatabase.OpenRecordset(kOneRecording, {platform::Value(id)}) ||
                !sourceDatabase.MoveTo(0, true))
                return refuse("the source holds no such recording");
        }
    }
    if (!m_session)
        return ReportError(kNoSession), false;
    // A move deletes the source records only when all were copied.
    const bool copied = m_session->TransferRecords(from.c_str(), m_path.c_str(), ids, move);
    m_session->RefreshDatabaseDocuments(m_path.c_str());
    if (move)
        m_session->RefreshDatabaseDocuments(from.c_str());
    return copied;
}

std::uint64_t CDatabaseDocument::GetRecordFileSize(std::int32_t index) {
    if (index < 0 || index >= m_recordCount)
        return 0;
    const auto at = static_cast<std::size_t>(index);
    // 0 marks a size not yet known. A file that is empty or missing is therefore measured again on
    // each call, while other sizes are kept until Requery clears them.
    if (at < m_sizes.size() && m_sizes[at] != 0)
        return m_sizes[at];
    CSafeString stored;
    CSafeString file;
    if (!MoveToRecord(index) || !m_access->GetString(stored, "SampleData", "") ||
        !ExpandStoredImagePath(file, stored.GetString(), m_path.c_str()))
        return 0;
    if (at >= m_sizes.size())
        m_sizes.resize(at + 1, 0);
    m_sizes[at] = FileSize(file);
    return m_sizes[at];
}

// Adds the database file and the image file of each record in the record set, so a filter lowers
// the sum. The first call after Requery visits every record, which is why it runs in one read
// pass; later calls mostly use cached sizes. The cursor may end on another record.
std::uint64_t CDatabaseDocument::GetTotalSize() {
    const ReadPass pass(*this);
    std::uint64_t total = FileSize(CSafeString(m_path.c_str()));
    for (std::int32_t i = 0; i < m_recordCount; ++i)
        total += GetRecordFileSize(i);
    return total;
}

std::uint64_t CDatabaseDocument::GetCurrentSize() {
    return m_recordCount > 0 ? GetRecordFileSize(m_navigation.CurrentIndex()) : 0;
}

// Falls back to the current record in the form and when nothing is selected, matching the records
// that commands would act on.
std::uint64_t CDatabaseDocument::GetSelectedSize() {
    if (m_viewType == DatabaseViewType::kForm || GetSelectedCount() == 0)
        return GetCurrentSize();
    std::uint64_t total = 0;
    for (std::int32_t i = 0; i < m_recordCount; ++i)
        if (IsRecordSelected(i))
            total += GetRecordFileSize(i);
    return total;
}

std::uint64_t CDatabaseDocument::GetClipboardSize() const {
    // The weight is the sum kept by the transfer list, to which CopyChosen adds each file size as
    // a double.
    return m_session ? static_cast<std::uint64_t>(m_session->RecordClipboard().GetWeight()) : 0;
}

void CDatabaseDocument::UpdateToolbarButtons() {
    const bool any = m_recordCount >= 1;
    const bool clipboard = m_session && m_session->RecordClipboard().GetCount() > 0;
    m_buttons[Cmd::kPaste].enabled = clipboard && !m_routineMode;
    m_buttons[Cmd::kCopy].enabled = any && !m_routineMode;
    m_buttons[Cmd::kRefresh].enabled = true;
    m_buttons[Cmd::kReuse].enabled = any;
    m_buttons[Cmd::kLoad].enabled = any && !m_routineMode;
    m_buttons[Cmd::kSubset].enabled = any && !m_routineMode;
    // A filter that matches nothing leaves no records; the pressed switch keeps the editor
    // reachable so that the filter can be changed.
    m_buttons[Cmd::kEditFilter].enabled = any || m_buttons[Cmd::kFilterSwitch].checked;
    m_buttons[Cmd::kDelete].enabled = any;
    emit barsChanged();
}

void CDatabaseDocument::UpdateStatusBar() {
    if (!m_access) {
        // Without access no file is measured; only the clipboard, which belongs to the session,
        // still has a size.
        m_statusSizes = {0, 0, 0, GetClipboardSize()};
        emit barsChanged();
        return;
    }
    // Remembered before the sums, since GetTotalSize and GetSelectedSize may move the cursor while
    // they measure files.
    const std::int32_t current = m_navigation.CurrentIndex();
    m_statusSizes = {GetTotalSize(), GetSelectedSize(), GetCurrentSize(), GetClipboardSize()};
    // The sizes moved the record set; the current record stands again.
    (void)MoveToRecord(current);
    emit barsChanged();
}

} // namespace ostra
