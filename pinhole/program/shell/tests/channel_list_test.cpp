// The document's channel list of the next run: which beam paths and channels it takes, each key
// adjusted once by its first entry, and the order of the keys without their last digit.
#include <pinhole/program/shell/doc.h>
#include <pinhole/program/shell/tests/recording_doc_view.h>

#include <gtest/gtest.h>

namespace irisett {
namespace {

using test_support::RecordingDocView;

// The channels listed are both on and checked; the flags of the others stay as CBeamPath sets
// them.
struct PathRow {
    const char* name;
    bool checked; // its line in the view
    bool valid = true;
    std::vector<std::pair<std::int32_t, std::string>> channels; // (channel, key text): on, checked
};

class ChannelListTest : public ::testing::Test {
protected:
    // Refills the document's paths and the view's lines together, so that row i has index i in
    // both. Whether a path is valid goes to the document, whether its line is checked goes to the
    // view. A test may call it again to start from new rows.
    void Paths(const std::vector<PathRow>& rows) {
        m_doc.BeamPaths().clear();
        m_view.beamPaths.clear();
        for (const PathRow& row : rows) {
            auto path = std::make_unique<CBeamPath>();
            path->m_strName = row.name;
            path->m_bValid = row.valid;
            for (const auto& [channel, key] : row.channels) {
                path->m_bOn[static_cast<std::size_t>(channel)] = true;
                path->m_bCheck[static_cast<std::size_t>(channel)] = true;
                path->m_strKey[static_cast<std::size_t>(channel)] = key;
            }
            m_doc.BeamPaths().push_back(std::move(path));
            m_view.AddBeamPathLine(row.name, kNavy, row.checked);
        }
    }
    // Keys of the entries still flagged for adjustment, in list order, so one comparison tests
    // both the flags and the sorting.
    std::vector<std::int32_t> Adjusted() const {
        std::vector<std::int32_t> keys;
        for (const auto& entry : m_doc.m_ChannelList)
            if (entry->m_bAdjust)
                keys.push_back(entry->m_lKey);
        return keys;
    }

    // m_doc takes the view and the program state in its initialiser, so both must be declared
    // before it.
    RecordingDocView m_view;
    ProgramState m_program;
    CDoc m_doc{m_view, m_program};
};

TEST_F(ChannelListTest, EachKeyIsAdjustedOnceByItsFirstEntry) {
    Paths({{"First", true, true, {{0, "1223"}}}, {"Second", true, true, {{0, "1223"}}}});
    // The result counts keys to adjust, not entries: the repeated 1223 stays in the list with its
    // flag off.
    EXPECT_EQ(m_doc.BuildChannelList(), 1);
    ASSERT_EQ(m_doc.m_ChannelList.size(), 2u);
    EXPECT_TRUE(m_doc.m_ChannelList[0]->m_bAdjust);
    EXPECT_EQ(m_doc.m_ChannelList[0]->m_lPathIndex, 0);
    EXPECT_FALSE(m_doc.m_ChannelList[1]->m_bAdjust);
}

TEST_F(ChannelListTest, EntriesFollowTheirKeysWithoutTheLastDigitAndKeepTheirOrderOtherwise) {
    Paths({{"Path", true, true, {{0, "2321"}, {1, "1421"}, {2, "1422"}}}});
    EXPECT_EQ(m_doc.BuildChannelList(), 3);
    EXPECT_EQ(Adjusted(), (std::vector<std::int32_t>{1421, 1422, 2321}));
    // Without the last digit these are 142, 142 and 100, so 1000 moves to the front and the two
    // equal ones stay in channel order. Sorting by the whole number would put 1421 before 1422.
    Paths({{"Path", true, true, {{0, "1422"}, {1, "1421"}, {2, "1000"}}}});
    EXPECT_EQ(m_doc.BuildChannelList(), 3);
    EXPECT_EQ(Adjusted(), (std::vector<std::int32_t>{1000, 1422, 1421}))
        << "1422 and 1421 keep theirs";
    EXPECT_EQ(m_doc.m_ChannelList[1]->m_lChannel, 0);
}

TEST_F(ChannelListTest, OnlyCheckedLinesOfValidPathsAndTheirCheckedChannelsCount) {
    Paths({{"Unchecked", false, true, {{0, "1223"}}},
           {"Invalid", true, false, {{1, "2223"}}},
           {"Taken", true, true, {{2, "Veltan 3333"}}}});
    m_doc.BeamPaths()[2]->m_bCheck[3] = true; // checked but off
    EXPECT_EQ(m_doc.BuildChannelList(), 1);
    ASSERT_EQ(m_doc.m_ChannelList.size(), 1u);
    EXPECT_EQ(m_doc.m_ChannelList[0]->m_lKey, 3333) << "the last four characters";
    EXPECT_EQ(m_doc.m_ChannelList[0]->m_lChannel, 2);
    // The index counts skipped paths too: two rows are passed over before this one.
    EXPECT_EQ(m_doc.m_ChannelList[0]->m_lPathIndex, 2);

    Paths({});
    EXPECT_EQ(m_doc.BuildChannelList(), 0);
    Paths({{"Nothing checked", false, true, {{0, "1223"}}}});
    EXPECT_EQ(m_doc.BuildChannelList(), 0);
    EXPECT_TRUE(m_doc.m_ChannelList.empty());
}

TEST_F(ChannelListTest, AnExcludedChannelLeavesEveryEntryOfItsIndex) {
    Paths({{"A", true, true, {{0, "1223"}, {1, "2223"}}}, {"B", true, true, {{1, "2324"}}}});
    EXPECT_EQ(m_doc.BuildChannelList(), 3);
    // The index counts from 0 and the messages from 1, so index 1 reads as channel 2. It drops
    // both 2223 of path A and 2324 of path B.
    m_doc.ExcludeFailedChannels(1, "can't set gain");
    EXPECT_EQ(Adjusted(), std::vector<std::int32_t>{1223});
    EXPECT_TRUE(
        m_view.Has(LineList::Error, "Hardware failure on channel 2 (can't set gain)", kDarkRed));
    EXPECT_TRUE(
        m_view.Has(LineList::Error, "Channel 2 will be excluded from adjustment", kDarkRed));
    EXPECT_TRUE(m_doc.m_bChannelExcluded);
}

} // namespace
} // namespace irisett
