// CDoc: the single document of the pinhole adjustment program. It owns what the adjustment works
// on; so far the placement table of the splitter wheels, the wavelength chosen for the beam
// paths, the hardware control program's folder and the adjustment history with its file
// PINHOLE.ADJ. It reports as coloured lines in the main view's protocol and error lists.
//
// The history file is shared with the pinhole adjustment library, which appends to it while the
// program runs: every rewrite takes the file's lock, reads it again, takes in the entries it
// lacks and the lines it cannot read, and rewrites the same file, so no line is lost.
//
// One thread: the program's user-interface thread.
#pragma once

#include <pinhole/program/engine/channel_entry.h>
#include <pinhole/program/engine/report.h>
#include <pinhole/program/shell/history_text.h>
#include <pinhole/program/shell/placement_table.h>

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

class CDoc {
public:
    explicit CDoc(IReportLines& lines = HeadlessReportLines());
    ~CDoc();
    CDoc(const CDoc&) = delete;
    CDoc& operator=(const CDoc&) = delete;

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

    // The hardware control program's folder, ending with a separator; empty when unknown.
    std::string m_strHardwareFolder;
    std::unique_ptr<CPlacementTable> m_pPlacement;
    // The laser wavelength in nanometres chosen from the beam paths.
    std::int32_t m_nWavelength = 0;
    // The view refills its history list (called after an entry was added).
    std::function<void()> onHistoryChanged;
    // Runs between the re-read and the rewrite, with the file locked (for tests).
    std::function<void()> onHistoryLocked;

private:
    void Report(LineList list, std::string_view text, Colour colour);

    IReportLines& m_lines;
    HistoryList m_History;
};

} // namespace irisett
