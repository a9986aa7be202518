// What the main view shows of the document, headless: the history list's lines in the mode its
// button names, the caption and title of a selected beam path, and the channel grid of a beam
// path. The view's widgets show what these give.
#pragma once

#include <pinhole/program/engine/report.h>
#include <pinhole/program/shell/beam_path.h>
#include <pinhole/program/shell/history_text.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace irisett {

class CChannelEntry;

inline constexpr const char* kOnlyNewestText = "Only Newest Entries";
inline constexpr const char* kAllEntriesText = "All Entries";

struct HistoryListLine {
    std::string text;
    Colour colour;
};

struct HistoryListing {
    std::vector<HistoryListLine> lines;
    // The line of the entry being adjusted, -1 when none is listed.
    std::int32_t selected = -1;
};

// The button names the mode its next press selects: "All" in its text lists only the newest
// entry of each key. Lines are "key  date  X  Y  remark" with X and Y padded to 3, green with
// "ok" in the remark, else red.
HistoryListing FillHistoryList(const HistoryList& history, std::string_view buttonText,
                               const CChannelEntry* current);
// The button's text after a press.
std::string ToggleHistoryButton(std::string_view buttonText);

// The caption line and the document's title for the selected beam path (none: an empty caption
// and no new title); while a channel is adjusted the caption names it.
struct BeamPathCaption {
    std::string caption;
    std::optional<std::string> title;
};
BeamPathCaption CaptionOf(const CBeamPath* selected, const CBeamPath* adjustedPath,
                          const CChannelEntry* current);

// One row of the channel grid: its on lamp, its HT, NT1, NT2, NT3 and EF texts with their found
// flags (red where 0, whether or not the channel is on), and its key.
struct ChannelGridRow {
    bool on = false;
    std::array<std::string, kPathTexts> texts;
    std::array<bool, kPathTexts> found{};
    std::string key;
};
std::array<ChannelGridRow, kPathChannels> ChannelGrid(const CBeamPath& path);

} // namespace irisett
