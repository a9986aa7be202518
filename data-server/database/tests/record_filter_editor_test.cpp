// The "Filter" dialog's rules without its window: button states, building, changing and
// removing conditions, OK, and the saved filters.
#include <data-server/database/record_filter_editor.h>

#include <data-server/core/tests/fake_error_box_host.h>
#include <data-server/core/tests/temp_folder.h>
#include <data-server/database/record_filter.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace ostra {
namespace {

namespace fs = std::filesystem;

// Sets the editor's public fields the way the dialog's controls do, then compares what
// ButtonStates() announces with what Add(), Modify(), Delete() and AcceptOk() really do. The
// fixture points both folder variables into a temporary folder, so saved filters land there and
// not in the user's own folders. The numbers below are positions in the field list, so they must
// move whenever that list is reordered.
constexpr std::size_t kDate = 4;
constexpr std::size_t kPlanes = 5;
constexpr std::size_t kZStep = 8;

class RecordFilterEditor : public ::testing::Test {
protected:
    // The members, m_editor among them, are constructed before SetUp() runs, so the variables
    // reach only what the editor looks up afterwards.
    void SetUp() override {
        ::setenv("KYR_HOME", (m_folder.path() / "program").c_str(), 1);
        ::setenv("XDG_DATA_HOME", (m_folder.path() / "user").c_str(), 1);
        fs::create_directories(m_folder.path() / "program");
    }
    // The environment belongs to the whole process; left set, these paths would leak into whatever
    // test runs next.
    void TearDown() override {
        ::unsetenv("KYR_HOME");
        ::unsetenv("XDG_DATA_HOME");
    }
    void Type(std::size_t field, const char* value) {
        m_editor.m_field = field;
        m_editor.m_value = value;
    }

    testing::RegisteredFakeHost m_app;
    testing::TempFolder m_folder;
    CRecordFilterEditor m_editor;
};

TEST_F(RecordFilterEditor, AddFollowsTheValueCheckOfTheField) {
    struct Case {
        std::size_t field;
        const char* value;
        bool add;
    };
    // The number cases sit on the edges of their ranges: 1000001 is one above the largest plane
    // count, while 1e8 is exactly the largest Z-Step. Accepted cases pile up as conditions during
    // the loop, which does not affect later ones.
    const Case cases[] = {
        {kDate, "", true},
        {0, "", true},
        {kPlanes, "0", false},
        {kPlanes, "10", true},
        {kPlanes, "1000001", false},
        {kZStep, "0", true},
        {kZStep, "1e8", true},
        {kZStep, "-1", false},
        {9, "x", false},
        {9, "no", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        Type(c.field, c.value);
        EXPECT_EQ(m_editor.ButtonStates().add, c.add);
        EXPECT_EQ(m_editor.Add(), c.add);
    }
    // The last case left field 9 selected, so the label is that of a Boolean field.
    EXPECT_STREQ(m_editor.ValueLabel(), "&Value ( Boolean \"Yes\" or \"No\" )");
}

TEST_F(RecordFilterEditor, ModifyAndDeleteFollowTheSelection) {
    Type(0, "Cell*");
    ASSERT_TRUE(m_editor.Add());
    m_editor.m_or = true;
    m_editor.m_not = true;
    Type(kPlanes, "10");
    m_editor.m_operator = 1;
    ASSERT_TRUE(m_editor.Add());
    EXPECT_EQ(ConditionColumnTexts(m_editor.GetConditions(), 1),
              (std::vector<std::string>{"OR", "NOT", "# Planes ( z )", ">", "10"}));
    EXPECT_EQ(ConditionColumnTexts(m_editor.GetConditions(), 0),
              (std::vector<std::string>{" ", " ", "Name", "=", "Cell*"}));

    auto states = m_editor.ButtonStates();
    EXPECT_FALSE(states.modify);
    EXPECT_FALSE(states.remove);
    EXPECT_TRUE(states.addToList);
    m_editor.m_selectedCondition = 1;
    Type(kPlanes, "0");
    states = m_editor.ButtonStates();
    EXPECT_FALSE(states.modify) << "the value does not read";
    EXPECT_TRUE(states.remove);
    Type(kPlanes, "20");
    ASSERT_TRUE(m_editor.Modify());
    // The table is stored sideways: row 4 holds the values and column 1 is the second condition.
    EXPECT_STREQ(m_editor.GetConditions().GetCell(4, 1), "20");

    // Deleting condition 0 moves the "OR NOT" condition to the front and clears the selection, so
    // Delete is disabled again below.
    m_editor.m_selectedCondition = 0;
    ASSERT_TRUE(m_editor.Delete());
    ASSERT_EQ(m_editor.ConditionCount(), 1);
    EXPECT_STREQ(m_editor.GetConditions().GetCell(0, 0), "OR") << "kept; the statement ignores it";
    RecordFilterStatement statement;
    ASSERT_TRUE(BuildRecordFilterStatement(statement, &m_editor.GetConditions()));
    EXPECT_EQ(statement.sql, "Select * From [Recordings] WHERE  NOT[PlanesPerStack]>? ;");
    EXPECT_FALSE(m_editor.ButtonStates().remove);
}

TEST_F(RecordFilterEditor, OkChecksATypedFirstValue) {
    Type(kPlanes, "many");
    EXPECT_FALSE(m_editor.AcceptOk());
    EXPECT_EQ(m_editor.ConditionCount(), 0);
    Type(kPlanes, "3");
    EXPECT_TRUE(m_editor.AcceptOk());
    EXPECT_EQ(m_editor.ConditionCount(), 1);
    Type(kPlanes, "many");
    EXPECT_TRUE(m_editor.AcceptOk()) << "with conditions the typed value is not added";
}

TEST_F(RecordFilterEditor, AddToListSavesAFileThatTheListShowsAndRemoveDeletesIt) {
    Type(0, "Cell*");
    ASSERT_TRUE(m_editor.Add());
    ASSERT_TRUE(m_editor.AddToList("cells"));
    ASSERT_TRUE(m_editor.AddToList("cells"));
    ASSERT_EQ(m_editor.SavedFilters().size(), 2u) << "two files of one name";
    EXPECT_EQ(m_editor.SavedFilters()[0].name, "cells");
    EXPECT_TRUE(fs::exists(m_folder.path() / "program" / "DBFILTER" / "cells.dfl"));
    EXPECT_FALSE(m_editor.AddToList("../cells"));

    // A second editor shares no memory with the first, so what it lists and loads must come from
    // the files.
    CRecordFilterEditor other;
    other.FillFilterList();
    ASSERT_TRUE(other.SelectSaved(0));
    EXPECT_EQ(other.ConditionCount(), 1);
    EXPECT_TRUE(other.ButtonStates().removeFromList);
    // Copied, because RemoveFromList() changes the list that owns this string.
    const std::string removed = other.SavedFilters()[0].path;
    ASSERT_TRUE(other.RemoveFromList());
    EXPECT_FALSE(fs::exists(removed));
    EXPECT_EQ(other.SavedFilters().size(), 1u);
    EXPECT_FALSE(other.ButtonStates().removeFromList);
}

} // namespace
} // namespace ostra
