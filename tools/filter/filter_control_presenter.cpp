// The start form's rules: start-up, set-ups, Browse, wheel editing, activation and the end.
#include <tools/filter/filter_control_presenter.h>

#include <tools/filter/registry_routines.h>
#include <tools/filter/run_time_error.h>
#include <tools/filter/wheel_setup.h>

#include <platform/base/paths.h>
#include <platform/base/strings.h>
#include <platform/base/vb.h>
#include <platform/database/jet_errors.h>

#include <filesystem>
#include <new>

namespace filterdb {
namespace {

// 20500: the least database version accepted, as a number and as the message quotes it.
constexpr std::int16_t kRequiredVersion = 20500;
// 2.05 times 10000 is the 20500 above. Change both together, or the message quotes another minimum
// than the one VersionCheck applies.
constexpr const char* kRequiredVersionText = "2.05";
// ScanUnit and FcsUnit return capitals, so this word and kNoUnit must be written in capitals to
// match.
constexpr const char* kEditionWord = "VELTAN";
constexpr const char* kNoUnit = "NONE";
// Compared with the wheel's name exactly as stored, without any change of case.
constexpr const char* kStandWheelOne = "FW1";

std::string UpperCase(const Text& text) {
    return platform::toUpperAscii(text.value_or(std::string()));
}

// A text field the procedure reads into a text: Null is "Invalid use of Null".
std::string Required(const Text& text) {
    if (!text)
        throw RunTimeError(kErrInvalidUseOfNull, "Invalid use of Null");
    return *text;
}

// The length of the file, read only to fail as the run time does for a missing file or folder.
void CheckFileExists(const std::string& stored) {
    const std::filesystem::path path = platform::pathFromStored(stored);
    std::error_code error;
    if (std::filesystem::is_regular_file(path, error))
        return;
    // The two errors are kept apart because SetUpWheels puts the database path before "Path not
    // found" but shows "File not found" alone. A bare file name has no parent folder, so it can
    // only give the second.
    const std::filesystem::path folder = path.parent_path();
    if (!folder.empty() && !std::filesystem::is_directory(folder, error))
        throw RunTimeError(kErrPathNotFound, "Path not found");
    throw RunTimeError(kErrFileNotFound, "File not found");
}

std::string RunTimeErrorText(int number, const std::string& description) {
    return "Run-time error '" + std::to_string(number) + "':\n\n" + description;
}

} // namespace

// Nothing is read here; the form has its content only after Load.
FilterControlPresenter::FilterControlPresenter(Tool& tool, FilterControlHost& host,
                                               WheelSetup& setup)
    : m_tool(tool), m_host(host), m_setup(setup) {}

// ---- the event boundary ------------------------------------------------------------------

template <class Handler>
void FilterControlPresenter::Event(Handler&& handler) {
    // Once Finish has set the exit code the database is closed, so an event that still arrives
    // must not reach a handler.
    if (m_exitCode)
        return;
    // Handlers leave by throwing, from whatever depth: ProgramEnd carries the exit code, while a
    // run-time error that nobody caught further in is shown and ends the program with 1.
    try {
        handler();
    } catch (const ProgramEnd& end) {
        Finish(end.code());
    } catch (const RunTimeError& error) {
        m_host.ShowMessage(RunTimeErrorText(error.number(), error.description()), kProgramTitle);
        Finish(1);
    } catch (const std::bad_alloc&) {
        m_host.ShowMessage(RunTimeErrorText(7, "Out of memory"), kProgramTitle);
        Finish(1);
    }
}

// The exit code is set before EndProgram, so an event raised while the host shuts down is already
// ignored. CmdClose_Click and Stop have closed the database before they get here, so CloseDatabase
// must accept a second call.
void FilterControlPresenter::Finish(int code) {
    m_tool.CloseDatabase();
    m_exitCode = code;
    m_host.EndProgram(code);
}

// Does not return: the throw unwinds to Event, which ends the program with code 0. It may
// therefore be called only from inside an event.
void FilterControlPresenter::Stop(const std::string& message) {
    m_host.ShowMessage(message, kProgramTitle);
    m_tool.CloseDatabase();
    throw ProgramEnd(0);
}

void FilterControlPresenter::Load(const std::string& commandLine) {
    Event([&] {
        // The registry's path, opened before anything else is set up.
        m_view.database = ReadRegStringLM(kDatabaseKey, kDatabasePathValue);
        m_tool.ConfigDatabase = orRaise(platform::Database::open(
            platform::pathFromStored(m_view.database), platform::OpenMode::ReadWrite));
        m_tool.RequiredVersion = kRequiredVersion;
        m_tool.RequiredVersionText = kRequiredVersionText;

        RestoreFormPosition(m_host.Placement());
        m_view.width = design::kFormWidth;
        m_view.height = design::kFormHeight;

        // Kept because RbMode_Click moves each mode's frame to this same corner when it shows it.
        m_frameLeft = design::kFrameLeft;
        m_frameTop = design::kFrameTop;
        // Mode 0 is set up by hand here. RbMode_Click(0) would take it for the mode already active
        // and show no frame.
        m_actMode = 0;
        CheckMode(0);
        m_view.modeFrame[0] = {true, m_frameLeft, m_frameTop};

        m_tool.CmdLine = commandLine;
        // One remembered selector for each mode: 0 for mode 0, 5 for mode 1 and 9 for mode 2.
        // RbMode_Click returns to them, and CmdNr_Click replaces them as wheels are shown.
        m_tool.CurrentSelector = {0, 5, 9};
        m_editionFlag = false;

        const std::string scanUnit = ScanUnit();
        switch (m_tool.Mode()) {
        case ProgramMode::User:
            m_view.browse.visible = false;
            // The word may stand anywhere in the unit's name. Such a database takes the general
            // set-up even in user mode, and any other takes User, which leaves only mode 1.
            if (scanUnit.find(kEditionWord) != std::string::npos) {
                m_editionFlag = true;
                InitKyrWheels();
                ApplyFw1Rule();
            } else {
                User();
            }
            break;
        case ProgramMode::Maintenance:
            // The FCS set-up is taken only when the scan unit is "NONE" and the FCS unit is
            // something else. With both "NONE", or with any scan unit named, the other one runs.
            if (FcsUnit() == kNoUnit || scanUnit != kNoUnit)
                InitKyrWheels();
            else
                InitFcsWheels();
            m_view.cmdFile.visible = true;
            break;
        case ProgramMode::Invalid:
            m_host.ShowMessage("Invalid command line argument", kProgramTitle);
            // This throws ProgramEnd(0), so after the message the program ends with code 0 like a
            // normal close.
            CmdClose_Click();
            break;
        }
    });
}

void FilterControlPresenter::Activate() {
    Event([&] { Form_Activate(); });
}

void FilterControlPresenter::ModeClicked(int n) {
    Event([&] {
        // The mark is moved here and not in RbMode_Click, and CmdFile_Click later reads the mode
        // to refill from it.
        CheckMode(n);
        RbMode_Click(n);
    });
}

void FilterControlPresenter::SelectorClicked(int s) {
    Event([&] {
        // The radios of one frame are one group.
        const int mode = Selector(s).mode;
        // Only radios of the same mode are touched, so each mode keeps its own mark.
        // CmdStore_Click finds the wheel to write by these marks.
        for (int other = 0; other < kSelectorCount; ++other) {
            if (Selector(other).mode == mode)
                m_view.cmdNr[static_cast<std::size_t>(other)].value = other == s;
        }
        CmdNr_Click(s);
    });
}

void FilterControlPresenter::FilterChosen(int row, int index) {
    Event([&] {
        // Set before SetFilterIndex, which returns early when the entry is already selected.
        // Picking the entry shown must still count as a choice, or CmdStore_Click would keep the
        // stored filter instead.
        m_view.rows.at(static_cast<std::size_t>(row)).chosen = true;
        SetFilterIndex(row, index);
    });
}

void FilterControlPresenter::CodeChosen(int row, int index) {
    Event([&] {
        // The mark belongs to the row, so choosing a code makes Store write the filter beside it.
        m_view.rows.at(static_cast<std::size_t>(row)).chosen = true;
        SetCodeIndex(row, index);
    });
}

void FilterControlPresenter::StoreClicked(int mode) {
    Event([&] { CmdStore_Click(mode); });
}

void FilterControlPresenter::EditClicked(int mode) {
    Event([&] { CmdEdit_Click(mode); });
}

void FilterControlPresenter::FileClicked() {
    Event([&] { CmdFile_Click(); });
}

void FilterControlPresenter::BrowseClicked() {
    Event([&] { Browse_Click(); });
}

void FilterControlPresenter::CloseClicked() {
    Event([&] { CmdClose_Click(); });
}

void FilterControlPresenter::CloseBoxClicked() {
    Event([&] { Form_Unload(); });
}

// ---- start-up and set-ups -------------------------------------------------------------------

std::string FilterControlPresenter::ScanUnit() {
    // A Null scan unit is an error here, while FcsUnit below turns Null into "", which is not the
    // same as "NONE".
    return UpperCase(Required(Tables().FirstRecordText(table::kSystems, field::kScanUnit)));
}

std::string FilterControlPresenter::FcsUnit() {
    return UpperCase(Tables().FirstRecordText(table::kSystems, field::kFcsUnit));
}

bool FilterControlPresenter::VersionCheck(const char* title) {
    const std::string version =
        Required(Tables().FirstRecordText(table::kVersions, field::kVersionName));
    // The leading number of the text, so "2,05" reads as 2; a version far beyond any 16-bit
    // number still passes.
    const double number = platform::vb::bankersRound(platform::vb::Val(version) * 10000.0);
    if (number >= m_tool.RequiredVersion)
        return true;
    m_host.ShowMessage("Current System Database version " + version +
                           " not valid (should be at least " + m_tool.RequiredVersionText + " )!",
                       title);
    // Keeps Form_Activate from filling rows for a database that was turned down.
    m_setupValid = false;
    return false;
}

void FilterControlPresenter::ReopenDatabase() {
    // Checked before the close, so a missing file leaves the database now in use open.
    CheckFileExists(m_view.database);
    m_tool.CloseDatabase();
    m_tool.ConfigDatabase = orRaise(platform::Database::open(
        platform::pathFromStored(m_view.database), platform::OpenMode::ReadWrite));
}

void FilterControlPresenter::InitKyrWheels() {
    SetUpWheels(Procedure::Kyr);
}

void FilterControlPresenter::InitFcsWheels() {
    SetUpWheels(Procedure::Fcs);
}

void FilterControlPresenter::SetUpWheels(Procedure procedure) {
    // Set again on each attempt, so that a good database chosen after a rejected one fills the
    // rows on activation.
    m_setupValid = true;
    m_view.close.enabled = false;
    m_view.browse.enabled = false;
    m_host.Repaint();
    // Names the step reached, for the message on a refused or missing path: the file alone while
    // it is opened, with the table's name added afterwards.
    std::string context = m_view.database;
    try {
        ReopenDatabase();
        context = m_view.database + " - System Versions ";
        // On a rejected version the message is already shown. The code falls through to the end,
        // where Close and Browse come back.
        if (VersionCheck(kSetupTitle)) {
            // Both texts are read before any caption changes, so a Null in either leaves the
            // captions as they were.
            const std::string configuration =
                Required(Tables().FirstRecordText(table::kSystems, field::kConfiguration));
            const std::string stand =
                Required(Tables().FirstRecordText(table::kSystems, field::kStand));
            m_view.config[0].visible = true;
            m_view.config[0].caption = DoubleAmpersand(configuration);
            m_view.config[1].caption = DoubleAmpersand(configuration);
            m_view.stativ.caption = stand;
            switch (procedure) {
            case Procedure::Kyr: {
                // The units of the database now in use choose the set-up.
                const std::string scanUnit = ScanUnit();
                if (m_tool.Mode() == ProgramMode::User) {
                    m_setup.InitAllFilters(*this);
                } else {
                    // The same choice as in Load, made again because Browse_Click comes in through
                    // InitKyrWheels whichever kind of database was picked.
                    if (FcsUnit() == kNoUnit || scanUnit != kNoUnit)
                        m_setup.InitAllFilters(*this);
                    else
                        m_setup.InitFCSFilters(*this);
                    m_view.cmdFile.visible = true;
                }
                break;
            }
            case Procedure::Fcs:
                m_setup.InitFCSFilters(*this);
                break;
            }
            // Reached only when the set-up ran to its end. After an error these buttons stay as
            // they were, which after Browse_Click means Store and Edit of mode 0 stay disabled.
            m_view.cmdStore[0].enabled = true;
            m_view.cmdEdit[0].enabled = true;
            m_view.cmdFile.enabled = true;
        }
    } catch (const RunTimeError& error) {
        // Only run-time errors are handled here; a ProgramEnd thrown by Stop during the set-up
        // passes on to Event.
        const int number = error.number();
        if (number == kErrPermissionDenied || number == kErrPathNotFound) {
            m_host.ShowMessage(context + ": " + error.description(), kProgramTitle);
        } else if (number == platform::kJetNotADatabase && procedure == Procedure::Kyr) {
            // Only another database can help now: Browse comes back, Close stays disabled.
            m_host.ShowMessage(error.description(), kProgramTitle);
            m_view.browse.enabled = true;
            return;
        } else {
            m_host.ShowMessage(error.description(), kProgramTitle);
        }
    }
    // Also reached after most errors, so that the user can pick another database or leave.
    m_view.close.enabled = true;
    m_view.browse.enabled = true;
}

// Unlike SetUpWheels this catches nothing: Browse is hidden in user mode, so an error goes to
// Event and ends the program.
void FilterControlPresenter::User() {
    m_view.close.enabled = false;
    m_setupValid = true;
    m_host.Repaint();
    ReopenDatabase();
    if (VersionCheck(kProgramTitle)) {
        m_view.stativ.caption = Required(Tables().FirstRecordText(table::kSystems, field::kStand));
        m_view.rbMode[0].visible = false;
        m_view.rbMode[2].visible = false;
        m_view.rbMode[1].enabled = true;
        // The lists must be filled before RbMode_Click(1), which shows the wheel from them. That
        // call does its work because Load left mode 0 active.
        m_setup.InitAllFilters(*this);
        ApplyFw1Rule();
        CheckMode(1);
        RbMode_Click(1);
    }
    m_view.close.enabled = true;
}

void FilterControlPresenter::ApplyFw1Rule() {
    for (const WheelRecord& wheel : Tables().Wheels()) {
        if (wheel.name != kStandWheelOne || !wheel.InUse())
            continue;
        // Selector 5 is the one Load remembers for mode 1, so the radio that stays is the one
        // whose wheel is shown first.
        m_view.cmdNr[5].enabled = true;
        m_view.cmdNr[5].caption = kStandWheelOne;
        for (std::size_t hidden : {6, 7, 8})
            m_view.cmdNr[hidden].visible = false;
    }
}

void FilterControlPresenter::Browse_Click() {
    const auto chosen = m_host.ChooseDatabase(m_view.database);
    if (!chosen)
        return;
    // Stored first, because ReopenDatabase takes the path from the view.
    m_view.database = *chosen;
    // From here on a failing step is passed over and the next one runs.
    auto step = [](auto&& run) {
        try {
            run();
        } catch (const RunTimeError&) {
        }
    };
    // Everything that belongs to the old database is switched off before the new one is tried, so
    // a failed set-up does not leave its controls usable.
    m_view.cmdStore[0].enabled = false;
    m_view.cmdEdit[0].enabled = false;
    CheckMode(0);
    // When the mode changes, this fills the rows of mode 0 and enables them, so the loops that
    // disable the controls have to come after it.
    step([&] { RbMode_Click(0); });
    for (RadioState& mode : m_view.rbMode)
        mode.enabled = false;
    for (std::size_t s = 0; s <= 4; ++s)
        m_view.cmdNr[s].enabled = false;
    for (int r = BaseRow(0); r < BaseRow(0) + kRowsPerMode; ++r) {
        m_view.rows[static_cast<std::size_t>(r)].filter.enabled = false;
        m_view.rows[static_cast<std::size_t>(r)].code.enabled = false;
    }
    for (std::size_t s = 15; s <= 17; ++s)
        m_view.cmdNr[s].visible = false;
    InitKyrWheels();
}

// The throw comes last: the database is closed and the form's position saved before Event ends the
// program.
void FilterControlPresenter::CmdClose_Click() {
    m_tool.CloseDatabase();
    SaveFormPosition(m_host.Placement());
    throw ProgramEnd(0);
}

// Leaves the database open at this point; Finish closes it.
void FilterControlPresenter::Form_Unload() {
    SaveFormPosition(m_host.Placement());
    throw ProgramEnd(0);
}

// ---- modes, wheels and rows -----------------------------------------------------------------

void FilterControlPresenter::CheckMode(int n) {
    // Moves only the mark. Showing the frame and its wheel is RbMode_Click's part.
    for (int other = 0; other < kModeCount; ++other)
        m_view.rbMode[static_cast<std::size_t>(other)].value = other == n;
}

void FilterControlPresenter::RbMode_Click(int n) {
    if (n < 0 || n >= kModeCount)
        throw RunTimeError(kErrSubscriptOutOfRange, "Subscript out of range");
    // A click on the active mode refills nothing, so choices not yet stored stay in the rows.
    if (n != m_actMode) {
        m_actMode = n;
        for (FrameState& frame : m_view.modeFrame)
            frame.visible = false;
        m_view.modeFrame[static_cast<std::size_t>(n)] = {true, m_frameLeft, m_frameTop};
        // Fills the rows with the wheel last shown in this mode, or the one set in Load.
        CmdNr_Click(m_tool.CurrentSelector[static_cast<std::size_t>(n)]);
    }
    m_host.UnloadNewFilters();
    m_host.Repaint();
}

// Empties the rows of the selector's mode, gives them the offered lists, then selects the stored
// filter of each position. Choices that were not stored are lost.
void FilterControlPresenter::CmdNr_Click(int s) {
    if (s < 0 || s >= kSelectorCount)
        throw RunTimeError(kErrSubscriptOutOfRange, "Subscript out of range");
    const SelectorInfo& selector = Selector(s);
    const int base = BaseRow(selector.mode);
    const OfferedList& offered = m_tool.Offered(selector.offeredList);
    // All rows of the mode are reset, since the new wheel may have fewer positions than the last.
    // Clear puts the index back to -1, so that selecting entry 0 below counts as a change and
    // brings the code along.
    for (int r = base; r < base + kRowsPerMode; ++r) {
        PositionRow& row = m_view.rows[static_cast<std::size_t>(r)];
        row.visible = false;
        row.filter.Clear();
        row.code.Clear();
        row.filter.items = offered.ids;
        row.code.items = offered.codes;
        row.chosen = false;
    }
    // An unbound selector shows no row, as a wheel without stored positions.
    const std::vector<PlacedFilter>* placed = m_lists.Placement(s);
    if (placed == nullptr)
        return;
    // Positions beyond the rows of the form are not shown, and CmdStore_Click does not write them
    // either.
    const int positions = std::min<int>(static_cast<int>(placed->size()), kRowsPerMode);
    for (int p = 0; p < positions; ++p) {
        const int r = base + p;
        PositionRow& row = m_view.rows[static_cast<std::size_t>(r)];
        const Text& id = (*placed)[static_cast<std::size_t>(p)].id;
        // Null equals no entry: the first is selected.
        SetFilterIndex(r, id ? SelectComboTextIndex(row.filter.items, *id)
                             : (row.filter.items.empty() ? -1 : 0));
        SetCodeIndex(r, row.filter.listIndex);
        row.visible = true;
        row.filter.enabled = true;
        row.code.enabled = true;
        // Set only when a row is shown, so a wheel without positions is not remembered and the
        // mode returns to the last one that had some.
        m_tool.CurrentSelector[static_cast<std::size_t>(selector.mode)] =
            static_cast<std::int16_t>(s);
    }
}

void FilterControlPresenter::SetFilterIndex(int row, int index) {
    ComboList& list = m_view.rows.at(static_cast<std::size_t>(row)).filter;
    // The last test ends the calls between the two lists. Going from entry 0 to 2, the filter sets
    // the code to 2, the code asks the filter for 2, and the filter already has it. Index -1 is
    // allowed and clears the selection.
    if (index < -1 || index >= static_cast<int>(list.items.size()) || index == list.listIndex)
        return;
    // Must be set before the handler runs, or the call coming back from the code list would not
    // find it equal and the two would call each other without end.
    list.listIndex = index;
    CmbFilter_Click(row);
}

void FilterControlPresenter::SetCodeIndex(int row, int index) {
    ComboList& list = m_view.rows.at(static_cast<std::size_t>(row)).code;
    if (index < -1 || index >= static_cast<int>(list.items.size()) || index == list.listIndex)
        return;
    list.listIndex = index;
    CmbIDPotential_Click(row);
}

void FilterControlPresenter::CmbFilter_Click(int row) {
    // Ids and codes run in parallel, so the same index in the other list is the partner of the
    // entry chosen.
    SetCodeIndex(row, m_view.rows.at(static_cast<std::size_t>(row)).filter.listIndex);
}

void FilterControlPresenter::CmbIDPotential_Click(int row) {
    SetFilterIndex(row, m_view.rows.at(static_cast<std::size_t>(row)).code.listIndex);
}

void FilterControlPresenter::CmdStore_Click(int mode) {
    if (mode < 0 || mode >= kModeCount)
        throw RunTimeError(kErrSubscriptOutOfRange, "Subscript out of range");
    const int base = BaseRow(mode);
    for (int s = 0; s < kSelectorCount; ++s) {
        if (Selector(s).mode != mode || !m_view.cmdNr[static_cast<std::size_t>(s)].value)
            continue;
        // The positions as last read or stored, used for the record of each row and for the filter
        // of a row nobody chose in.
        const std::vector<PlacedFilter>* placed = m_lists.Placement(s);
        if (placed == nullptr || placed->empty())
            continue; // a wheel without stored positions has nothing to write
        // Each row goes back to the record it was read from. A row nobody chose in keeps its
        // stored filter, also one its list does not offer (which the row shows as the first
        // entry).
        std::vector<PlacementWrite> writes;
        std::vector<Text> entries;
        for (std::size_t p = 0; p < placed->size() && p < kRowsPerMode; ++p) {
            const PositionRow& row = m_view.rows[static_cast<std::size_t>(base) + p];
            Text entry = row.chosen ? Text(row.filter.Text()) : (*placed)[p].id;
            // The entry is copied into the writes first and moved afterwards; the other order
            // would write an emptied text.
            writes.push_back({(*placed)[p].record, entry});
            entries.push_back(std::move(entry));
        }
        try {
            // All positions of the wheel go in one call. The lists in memory follow only after it
            // succeeds, so they do not run ahead of the database.
            Tables().StorePlacements(writes);
        } catch (const RunTimeError& error) {
            // Nothing was written: the rows keep the choices for another Store.
            m_host.ShowMessage("The wheel was not stored (error " + std::to_string(error.number()) +
                                   "):\n\n" + error.description(),
                               kProgramTitle);
            continue;
        }
        // Brings the lists in memory level with the database, so the next CmdNr_Click shows the
        // new filters without reading it again.
        PlacedList& stored = m_lists.PlacedIDs[static_cast<std::size_t>(s)];
        for (std::size_t p = 0; p < entries.size(); ++p)
            (*stored)[p].id = entries[p];
    }
}

void FilterControlPresenter::CmdEdit_Click(int mode) {
    // Set before the form opens, because Form_Activate uses it to find the wheel whose favourites
    // were edited.
    m_tool.EditMode = static_cast<std::int16_t>(mode);
    m_host.ShowSalesFilters();
    Form_Activate();
}

void FilterControlPresenter::CmdFile_Click() {
    m_host.ShowFormExcel();
    Form_Activate();
    // The set-up is run again for the filters, and only the marked mode is refilled. The other
    // modes are filled when RbMode_Click switches to them.
    m_setup.InitAllFilters(*this);
    for (int i = 0; i < kModeCount; ++i) {
        if (m_view.rbMode[static_cast<std::size_t>(i)].value) {
            CmdNr_Click(m_tool.CurrentSelector[static_cast<std::size_t>(i)]);
            break;
        }
    }
}

// Takes the favourites removed meanwhile out of the offered list, then fills the rows again from
// what is left. The wheel is the one remembered for EditMode, which need not be the mode on show.
void FilterControlPresenter::Form_Activate() {
    const int current = m_tool.CurrentSelector[static_cast<std::size_t>(m_tool.EditMode)];
    for (const std::string& removed : m_tool.RemovedFavourites) {
        // List 0 stands for no favourites list, and the removed name is then passed over.
        const int k =
            current >= 0 && current < kSelectorCount ? Selector(current).favouriteList : 0;
        if (k == 0)
            continue;
        OfferedList& offered = m_tool.Offered(k);
        for (std::size_t i = 0; i < offered.ids.size(); ++i) {
            if (offered.ids[i] != removed)
                continue;
            // The code at the same index goes too, or the later codes would belong to the wrong
            // filters: removing B from A, B, C with codes 1, 2, 3 must leave A, C with 1, 3.
            offered.ids.erase(offered.ids.begin() + static_cast<std::ptrdiff_t>(i));
            if (i < offered.codes.size())
                offered.codes.erase(offered.codes.begin() + static_cast<std::ptrdiff_t>(i));
            // Only the first match is removed, and the loop must not go on with an index that now
            // points to the next entry.
            break;
        }
    }
    // Emptied so that the next activation does not take the same names out again, for instance
    // after they were offered anew.
    m_tool.RemovedFavourites.clear();
    if (m_setupValid)
        CmdNr_Click(current);
}

} // namespace filterdb
