// The filter program's module `tool`: the state that every form of the program shares (the one
// connection to the configuration database, the command line and its mode, the current wheel
// selector of each mode frame, the offered filter lists) and the program's fixed texts.
#pragma once

#include <platform/database/database.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace filterdb {

// The title of every message box unless another is named.
inline constexpr const char* kProgramTitle = "filter";
// The title of the version message of the maintenance set-ups.
inline constexpr const char* kSetupTitle = "filter.exe";

// The command line's modes: none (user mode), "/S" or "/s" (maintenance mode), anything else.
enum class ProgramMode { User, Maintenance, Invalid };
ProgramMode ModeOfCommandLine(const std::string& commandLine);

// The ids and codes one kind of wheel offers, parallel: entry i of both is one filter.
struct OfferedList {
    std::vector<std::string> ids;   // "ID Potential"; the first is "None"
    std::vector<std::string> codes; // "Halmo Code No"; "" where there is none
};

inline constexpr int kOfferedListCount = 7;

struct Tool {
    std::optional<platform::Database> ConfigDatabase;
    std::string CmdLine;
    std::int16_t RequiredVersion = 0;
    std::string RequiredVersionText;
    // Per mode frame (0 emission filters, 1 stand, 2 beam splitters) the selector shown last.
    std::array<std::int16_t, 3> CurrentSelector{0, 5, 9};
    // The mode whose "Edit Filter List" was pressed last.
    std::int16_t EditMode = 0;
    // Filters taken out since the start form was last active.
    std::vector<std::string> RemovedFavourites;
    // The "Type" of each entry of the favourite-list editor's catalogue list, parallel to it
    // (entry i here is entry i there; " " for "None"), rebuilt at each load of that form.
    std::vector<std::string> PotentialTypes;

    ProgramMode Mode() const { return ModeOfCommandLine(CmdLine); }
    bool Maintenance() const { return Mode() == ProgramMode::Maintenance; }

    // OfferedIDs(k) and OfferedCodes(k), k = 1 to 7.
    OfferedList& Offered(int k) { return m_offered.at(static_cast<std::size_t>(k - 1)); }
    const OfferedList& Offered(int k) const {
        return m_offered.at(static_cast<std::size_t>(k - 1));
    }

    // The open database; a run-time error (91) when none is open.
    platform::Database& Database();
    void CloseDatabase();

private:
    std::array<OfferedList, kOfferedListCount> m_offered;
};

} // namespace filterdb
