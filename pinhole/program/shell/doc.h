// CDoc: the single document of the pinhole adjustment program. It owns what the adjustment works
// on: the adjustment engine, the connection to the system configuration database with the
// placement table read from it, the beam paths of the user interface's stored settings with
// their channel keys and splitter rules, the adjustment history with its file PINHOLE.ADJ, the
// hardware control program's folder and the marker files of the stricter final check. It
// reports as coloured lines in the main view's protocol and error lists (IDocView).
//
// Start-up order (the main view's): OnNewDocument, ConnectDatabase (which makes the engine),
// ReadFilterPlacements, ConnectServers, ReadHistory, GetRegistryPack. Without an engine nothing
// that needs one runs: ConnectServers and GetRegistryPack answer false without a line of their
// own ("Can't adjust : insufficient memory" was the one).
//
// The history file is shared with the pinhole adjustment library, which appends to it while the
// program runs: every rewrite takes the file's lock, reads it again, takes in the entries it
// lacks and the lines it cannot read, and rewrites the same file, so no line is lost.
//
// The document refuses to work beside a running hardware control program (the process list), so
// that the instrument is never shared with another client; on its end it shuts the engine down
// whenever the engine holds a data-server connection, so the lasers, gains, focus limits and the
// recording are put back on every way out.
//
// One thread: the program's user-interface thread.
#pragma once

#include <pinhole/program/database/xdb_database.h>
#include <pinhole/program/engine/channel_entry.h>
#include <pinhole/program/engine/pinhole_adjuster.h>
#include <pinhole/program/engine/program_state.h>
#include <pinhole/program/engine/server_binding.h>
#include <pinhole/program/shell/beam_path.h>
#include <pinhole/program/shell/doc_view.h>
#include <pinhole/program/shell/history_text.h>
#include <pinhole/program/shell/placement_table.h>

#include <platform/base/clock.h>

#include <array>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace irisett {

inline constexpr const char* kReadHistoryText = "Read Adjustment History";
inline constexpr const char* kNoHistoryText = "Can't open PINHOLE.ADJ : no history";
inline constexpr const char* kCannotWriteHistoryText = "Can't open or create PINHOLE.ADJ";

// The hardware control program's registry key of its database path (local machine, "Path"), and
// the user interface's stored settings (current user): one subkey per beam path.
inline constexpr const char* kDatabaseKey = "Software\\Vebo Halmo Moru GmbH\\Mavik\\Database";
inline constexpr const char* kSettingsKey = "Software\\Vebo Halmo Moru GmbH\\UI\\Settings";
// The marker files of the stricter final check, below the hardware folder.
inline constexpr const char* kMarkerFileSet = "bin/PINHOLE.SET";
inline constexpr const char* kMarkerFileSrv = "bin/PINHOLE.SRV";
inline constexpr const char* kHardwareProgramFile = "Mavik.EXE";
// A beam path's line in the list: valid light green, invalid light red.
inline constexpr Colour kValidPathColour{192, 255, 192};
inline constexpr Colour kInvalidPathColour{255, 192, 192};

using BeamPathList = std::vector<std::unique_ptr<CBeamPath>>;
using ChannelList = std::vector<std::unique_ptr<CChannelEntry>>;

class CDoc {
public:
    explicit CDoc(IDocView& view = HeadlessDocView(), ProgramState& program = irisett::Program(),
                  IServerBinding& binding = ProcessServerBinding(),
                  platform::Clock& clock = platform::systemClock());
    ~CDoc();
    CDoc(const CDoc&) = delete;
    CDoc& operator=(const CDoc&) = delete;

    // ---- the document, the servers and the database ----
    // The hardware folder and the no-marker flag.
    bool OnNewDocument();
    // The engine, then the database whose path the hardware control program's key names, with
    // the protocol lines of both servers' folders. False, with its line, at the first failure;
    // an empty path or a failed open gives no further line.
    bool ConnectDatabase();
    // The placement table from "Available Filterplacement" (positions 1 to 8; other rows are
    // left out) and the engine's channel count from the "KYR710" row of "Available Systems".
    bool ReadFilterPlacements();
    // Refused while the hardware control program runs as a process; else the engine's vectors,
    // its connection to both servers and the hardware state.
    bool ConnectServers();
    bool AreServersConnected() const;
    // False (after its box) while the view prepares or runs an adjustment.
    bool CanCloseFrame();
    // Shuts the engine down when it holds a data-server connection, then deletes it.
    void ReleaseEngine();
    void DisconnectDatabase();

    // ---- the beam paths ----
    // Every stored beam path with its texts, channels and keys, the laser wavelength, then
    // CheckBeamPaths. False without a placement table, without the settings key or without a
    // beam path.
    bool GetRegistryPack();
    // Checks every beam path and fills the view's list: its name, a tab, the date of its
    // channels' latest adjustment ("unknown" without one), light green and checked when valid.
    void CheckBeamPaths();
    // The splitter rules; sets the found and check flags and answers (and keeps) the validity.
    bool CheckSplitters(CBeamPath& path);
    // The configuration key of a channel (0 to 3) that is on.
    void ComputeChannelKey(CBeamPath& path, std::int32_t channel);
    // The 1-based position of the channel's splitter text (column 0 HT .. 3 NT3) among the
    // first count entries of its placement list, 0 when it is empty or in none.
    std::int32_t FindPlacementIndex(const CBeamPath& path, std::int32_t channel,
                                    std::int32_t column) const;
    // Deletes the beam path selected in the view from the store, after the user's yes. A name
    // that is no plain key name (empty, a separator, "..") is never deleted.
    void DeleteBeamPath();
    // The box of a failure the program cannot explain, with the last system error. False
    // without a box when the text is too long; true when the user chose Cancel; OK ends the
    // program through its normal close with exit code 1 (and answers false).
    bool FatalSystemError(std::string_view text);
    // Puts the value into the first free (0) slot unless it is there already; true when it is
    // in the array afterwards.
    static bool AddDistinct(std::int32_t* values, std::int32_t size, std::int32_t value);

    // ---- the run ----
    // A channel (0-based) whose hardware failed leaves the run: its two dark red lines, the
    // reason as the remark of the entry being adjusted, every entry of the channel deselected,
    // and the channel-excluded flag.
    void ExcludeFailedChannels(std::int32_t channel, std::string_view reason);
    // The channels of the next run from the checked lines of valid beam paths: one entry per
    // channel that is on and checked; each key adjusted by its first entry only; the list then
    // sorted by key / 10 (stable). The number of entries to adjust.
    std::int32_t BuildChannelList();
    // The channels of the next run.
    ChannelList m_ChannelList;

    // ---- the adjustment history ----
    // The file into the history list (the per-user copy first, then the hardware folder's);
    // false, with its purple line, when there is none: the list keeps what it held.
    bool ReadHistory();
    // A copy of the entry into the list, sorted, shown, and the file rewritten; always true.
    bool AddHistoryEntry(const CChannelEntry& entry);
    // Under the file's lock: reads it again, takes in the entries the list lacks (by key and
    // minute, what the file keeps of an entry's time), sorts, and rewrites the file with the
    // list and the lines the reader could not take. False, with its purple line, when the file
    // cannot be opened or written; the list keeps its entries.
    bool WriteHistory();
    // By sort key (stable: equal keys keep their order, the oldest first), then the newest flags.
    void SortHistory();
    static std::time_t ParseHistoryTime(std::string_view text);

    const HistoryList& History() const { return m_History; }
    // Where the next rewrite writes.
    std::filesystem::path HistoryFile() const;

    const BeamPathList& BeamPaths() const { return m_BeamPaths; }
    BeamPathList& BeamPaths() { return m_BeamPaths; }
    // The beam path names a filter its wheel lacks: it is no longer valid.
    void InvalidateBeamPath(std::int32_t index);
    CPinholeAdjuster* Engine() const { return m_pEngine.get(); }
    CXDBDatabase* Database() const { return m_pDatabase.get(); }

    // The hardware control program's folder, ending with "/"; empty when unknown.
    std::string m_strHardwareFolder;
    // 1 when neither marker file exists (the normal final check), 0 in maintenance mode.
    bool m_bNoMarker = true;
    std::unique_ptr<CPlacementTable> m_pPlacement;
    // The laser wavelength in nanometres chosen from the beam paths.
    std::int32_t m_nWavelength = 0;
    // A channel was excluded during the current channel's adjustment.
    bool m_bChannelExcluded = false;
    // The view refills its history list (called after an entry was added).
    std::function<void()> onHistoryChanged;
    // Runs between the re-read and the rewrite, with the file locked (for tests).
    std::function<void()> onHistoryLocked;
    // Where the process list is read (tests give a folder of their own).
    std::filesystem::path m_procRoot = "/proc";
    // Makes the engine (tests make it fail).
    std::function<std::unique_ptr<CPinholeAdjuster>()> makeEngine;

private:
    void Report(LineList list, std::string_view text, Colour colour);
    // The beam path's texts, channels and keys from its key below the settings; the wavelengths
    // of its laser lines in use into the sums.
    void ReadBeamPath(CBeamPath& path, std::array<std::int32_t, 8>& distinct,
                      std::int64_t& wavelengthSum, std::int32_t& wavelengthCount);
    // The marks that depend only on the system (the Veltan edition, more than 2 channels).
    void MarkSystemChannels(CBeamPath& path) const;
    std::int32_t Channels() const;
    bool Veltan() const;

    IDocView& m_view;
    // What the engine reports: the view's, with the exclusion of a channel taken by the document.
    std::unique_ptr<IAdjustReport> m_engineReport;
    ProgramState& m_program;
    IServerBinding& m_binding;
    platform::Clock& m_clock;
    HistoryList m_History;
    BeamPathList m_BeamPaths;
    std::unique_ptr<CPinholeAdjuster> m_pEngine;
    std::unique_ptr<CXDBDatabase> m_pDatabase;
};

} // namespace irisett
