// What the main view shows of the document: the history list in both modes with its colours and
// the line being adjusted, the button's modes, the caption and title of a selection, and the
// channel grid of a path with a channel off.
#include <pinhole/program/engine/channel_entry.h>
#include <pinhole/program/shell/main_view_model.h>

#include <gtest/gtest.h>

namespace irisett {
namespace {

// The newest mark is set by hand here, not worked out from the dates. Entries made without a sort
// key have an empty one, and the channel keeps its default.
std::unique_ptr<CChannelEntry> Entry(std::int32_t key, const char* date, std::int32_t x,
                                     std::int32_t y, const char* remark, bool newest,
                                     const char* sortKey = "") {
    auto entry = std::make_unique<CChannelEntry>();
    entry->m_lKey = key;
    entry->m_strDate = date;
    entry->m_lX = x;
    entry->m_lY = y;
    entry->m_strRemark = remark;
    entry->m_bNewest = newest;
    entry->m_strSortKey = sortKey;
    return entry;
}

// The button's text is the mode that the next press brings. While it reads kOnlyNewestText the
// list shows all entries, and while it reads kAllEntriesText only the newest ones.
TEST(HistoryList, TheButtonNamesTheModeOfItsNextPress) {
    HistoryList history;
    history.push_back(Entry(1223, "01.02.2026", 7, 118, "ok", false));
    history.push_back(Entry(1223, "03.02.2026", 120, 95, "75% check failed (3 trials)", true));
    history.push_back(Entry(2113, "03.02.2026", 119, 134, "ok (3 trials)", true, "2113 99"));

    const HistoryListing all = FillHistoryList(history, kOnlyNewestText, nullptr);
    ASSERT_EQ(all.lines.size(), 3u);
    // X and Y are padded to three characters with two spaces after them, so "7" is followed by
    // four spaces, and "95" further down by three.
    EXPECT_EQ(all.lines[0].text, "1223  01.02.2026  7    118  ok");
    EXPECT_EQ(all.lines[0].colour, kGreen);
    EXPECT_EQ(all.lines[1].colour, kRed);
    // With no entry being adjusted, no line is selected.
    EXPECT_EQ(all.selected, -1);

    CChannelEntry current;
    // The current entry is a separate object, so its line is found by the sort key and not by its
    // address.
    current.m_strSortKey = "2113 99";
    const HistoryListing newest = FillHistoryList(history, kAllEntriesText, &current);
    ASSERT_EQ(newest.lines.size(), 2u);
    EXPECT_EQ(newest.lines[0].text, "1223  03.02.2026  120  95   75% check failed (3 trials)");
    // The selection counts lines of the list, not entries of the history: the entry has index 2 in
    // the history but 1 here, since the older 1223 is left out.
    EXPECT_EQ(newest.selected, 1) << "the entry just recorded";

    EXPECT_EQ(ToggleHistoryButton(kAllEntriesText), kOnlyNewestText);
    EXPECT_EQ(ToggleHistoryButton(kOnlyNewestText), kAllEntriesText);
}

TEST(BeamPathSelection, TheCaptionNamesThePathOrTheChannelInProcess) {
    CBeamPath path;
    path.m_strName = "FITC";
    CBeamPath other;
    other.m_strName = "Cy5";
    const BeamPathCaption shown = CaptionOf(&path, nullptr, nullptr);
    EXPECT_EQ(shown.caption, "Path FITC");
    EXPECT_EQ(shown.title, "Selected Beam Path [ FITC ] ");
    CChannelEntry current;
    // Channels count from 0 inside and from 1 in the caption. While an adjustment runs, its own
    // path is named, not the selected one.
    current.m_lChannel = 1;
    EXPECT_EQ(CaptionOf(&path, &other, &current).caption,
              "Path Cy5  (Channel 2) is in process ...");
    const BeamPathCaption none = CaptionOf(nullptr, nullptr, nullptr);
    EXPECT_EQ(none.caption, "");
    // An empty optional means "leave as it is", which differs from the caption, whose empty string
    // clears the line.
    EXPECT_FALSE(none.title.has_value()) << "the title and the grid stay";
}

TEST(ChannelGrid, AChannelThatIsOffIsEmptyButKeepsItsRedTexts) {
    CBeamPath path;
    for (std::size_t c = 0; c < kPathChannels; ++c) {
        // Channel index 2 is the one switched off. Its key would be 3223, and its texts F20, F21
        // and so on, so anything left over in the grid would show.
        path.m_bOn[c] = c != 2;
        path.m_strKey[c] = std::to_string(1000 * (c + 1) + 223);
        for (std::size_t t = 0; t < kPathTexts; ++t) {
            path.m_strText[c][t] = "F" + std::to_string(c) + std::to_string(t);
            path.m_bFound[c][t] = true;
        }
    }
    // One flag is cleared on the channel that is off. NT1 has index 1 among the texts, which is
    // why found[1] is checked below.
    path.Found(2, PathText::NT1) = false;
    const auto grid = ChannelGrid(path);
    EXPECT_TRUE(grid[0].on);
    EXPECT_EQ(grid[0].texts[0], "F00");
    EXPECT_EQ(grid[0].texts[4], path.Text(0, PathText::EF));
    EXPECT_EQ(grid[0].key, "1223");
    EXPECT_FALSE(grid[2].on);
    EXPECT_EQ(grid[2].texts[1], "");
    EXPECT_EQ(grid[2].key, "");
    // Switching a channel off blanks its texts and key but doesn't touch the found flags.
    EXPECT_FALSE(grid[2].found[1]) << "still red";
    EXPECT_TRUE(grid[2].found[0]);
}

} // namespace
} // namespace irisett
