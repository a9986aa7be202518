/*
 * Turns document records into plain values a view can draw: coloured text lines, captions and grid
 * rows. The functions keep no state between calls and work from their arguments alone. The list's
 * mode therefore lives in the button text: what ToggleHistoryButton returns is what
 * FillHistoryList expects at the next fill.
 */
#include <pinhole/program/shell/main_view_model.h>

#include <pinhole/program/engine/channel_entry.h>

#include <pinhole/shared/utility.h>

namespace irisett {

namespace {

constexpr std::int32_t kPositionWidth = 3;
// The order here is the column order of the grid; ChannelGrid indexes it up to kPathTexts, so both
// must keep the same length.
constexpr PathText kGridTexts[] = {PathText::HT, PathText::NT1, PathText::NT2, PathText::NT3,
                                   PathText::EF};

} // namespace

HistoryListing FillHistoryList(const HistoryList& history, std::string_view buttonText,
                               const CChannelEntry* current) {
    const bool newestOnly = buttonText.find("All") != std::string_view::npos;
    HistoryListing listing;
    for (const auto& entry : history) {
        if (newestOnly && !entry->m_bNewest)
            continue;
        std::string text = std::to_string(entry->m_lKey) + "  " + entry->m_strDate + "  ";
        text += pinhole::IntToText(entry->m_lX, kPositionWidth) + "  ";
        text += pinhole::IntToText(entry->m_lY, kPositionWidth) + "  " + entry->m_strRemark;
        const bool ok = entry->m_strRemark.find("ok") != std::string::npos;
        // Entries are matched by sort key, not by address. The index is taken before the push, so
        // it is that of the line about to be added; among equal keys the last listed one wins.
        if (current != nullptr && entry->m_strSortKey == current->m_strSortKey)
            listing.selected = static_cast<std::int32_t>(listing.lines.size());
        listing.lines.push_back({std::move(text), ok ? kGreen : kRed});
    }
    return listing;
}

std::string ToggleHistoryButton(std::string_view buttonText) {
    return buttonText.find("All") != std::string_view::npos ? kOnlyNewestText : kAllEntriesText;
}

BeamPathCaption CaptionOf(const CBeamPath* selected, const CBeamPath* adjustedPath,
                          const CChannelEntry* current) {
    if (selected == nullptr)
        return {};
    BeamPathCaption caption;
    // The caption names the path being adjusted, while the title below keeps to the selected one.
    // Channels count from 0 inside, so m_lChannel 1 is shown as "Channel 2".
    if (current != nullptr && adjustedPath != nullptr)
        caption.caption = "Path " + adjustedPath->m_strName + "  (Channel " +
                          std::to_string(current->m_lChannel + 1) + ") is in process ...";
    else
        caption.caption = "Path " + selected->m_strName;
    caption.title = "Selected Beam Path [ " + selected->m_strName + " ] ";
    return caption;
}

std::array<ChannelGridRow, kPathChannels> ChannelGrid(const CBeamPath& path) {
    std::array<ChannelGridRow, kPathChannels> rows;
    for (std::size_t c = 0; c < kPathChannels; ++c) {
        ChannelGridRow& row = rows[c];
        row.on = path.m_bOn[c];
        for (std::size_t t = 0; t < kPathTexts; ++t) {
            row.texts[t] = row.on ? path.Text(c, kGridTexts[t]) : std::string();
            row.found[t] = path.Found(c, kGridTexts[t]);
        }
        row.key = row.on ? path.m_strKey[c] : std::string();
    }
    return rows;
}

} // namespace irisett
