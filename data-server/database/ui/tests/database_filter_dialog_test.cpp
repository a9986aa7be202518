// The "Filter" dialog offscreen: its buttons follow the value and the selections, saved filters
// are written and removed through it, and OK keeps it open for a value that does not read.
#include <data-server/database/ui/database_filter_dialog.h>

#include <data-server/core/tests/fake_error_box_host.h>
#include <data-server/core/tests/temp_folder.h>

#include <platform/ui/control_id.h>
#include <platform/ui/noninteractive.h>

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTimer>

#include <cstdlib>
#include <filesystem>

namespace ostra {
namespace {

namespace fs = std::filesystem;
namespace Id = FilterDialogId;

// Answers the name prompt from a plain member, so a test can save a filter without a second
// dialog; AddToList writes the default "cells" as cells.dfl.
class NamedFilterDialog : public CDatabaseFilterDialog {
public:
    std::optional<std::string> name = "cells";

protected:
    std::optional<std::string> AskFilterName() override { return name; }
};

// Members are built in the order host, folder, dialog and destroyed in reverse, so the dialog goes
// first while its host and folder still exist. Both environment variables are set before
// ensureCreated, which keeps the files of a test inside its own temporary folder.
class FilterDialog : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("KYR_HOME", (m_folder.path() / "program").c_str(), 1);
        ::setenv("XDG_DATA_HOME", (m_folder.path() / "user").c_str(), 1);
        fs::create_directories(m_folder.path() / "program");
        platform::setNonInteractive(true);
        ASSERT_TRUE(m_dialog.ensureCreated());
    }
    void TearDown() override {
        ::unsetenv("KYR_HOME");
        ::unsetenv("XDG_DATA_HOME");
    }
    template <class W>
    W* Control(unsigned id) {
        // The cast gives null when the control has another class than W, and callers use the
        // result unchecked, so id and widget type must match.
        return qobject_cast<W*>(platform::findControl(&m_dialog, int(id)));
    }
    void Type(int field, const char* value) {
        // The field is chosen first, so the change of text arrives when the new field is already
        // current.
        Control<QComboBox>(Id::kField)->setCurrentIndex(field);
        Control<QLineEdit>(Id::kValue)->setText(value);
    }
    // Hands the click straight to the command routing, without a mouse event or a running event
    // loop.
    void Click(unsigned id) { m_dialog.routeCommand(id, BN_CLICKED, nullptr); }

    testing::RegisteredFakeHost m_app;
    testing::TempFolder m_folder;
    NamedFilterDialog m_dialog;
};

TEST_F(FilterDialog, AddFollowsTheValueOfTheChosenField) {
    Type(4, "");
    EXPECT_TRUE(m_dialog.IsItemEnabled(Id::kAdd)) << "a date may be empty";
    EXPECT_EQ(m_dialog.GetItemText(Id::kValueLabel),
              "&Value ( Date / Time \"mm/dd/yy hh:mm:ss\" )");
    // For the number field "0" is refused and "12" accepted, so a value that is a number is not
    // enough to enable Add.
    Type(5, "0");
    EXPECT_FALSE(m_dialog.IsItemEnabled(Id::kAdd));
    EXPECT_EQ(m_dialog.GetItemText(Id::kValueLabel), "&Value ( Number )");
    Type(5, "12");
    EXPECT_TRUE(m_dialog.IsItemEnabled(Id::kAdd));
}

TEST_F(FilterDialog, ModifyAndDeleteFollowTheSelectedCondition) {
    Type(0, "Cell*");
    Click(Id::kAdd);
    Type(5, "12");
    Click(Id::kAdd);
    auto* list = Control<QListWidget>(Id::kConditions);
    ASSERT_EQ(list->count(), 2);
    EXPECT_FALSE(m_dialog.IsItemEnabled(Id::kModify));
    EXPECT_FALSE(m_dialog.IsItemEnabled(Id::kDelete));
    // Row 1 is the condition 12, added second; after its deletion "Cell*" must be the one left in
    // the editor.
    list->setCurrentRow(1);
    EXPECT_TRUE(m_dialog.IsItemEnabled(Id::kModify));
    EXPECT_TRUE(m_dialog.IsItemEnabled(Id::kDelete));
    Click(Id::kDelete);
    EXPECT_EQ(list->count(), 1);
    EXPECT_FALSE(m_dialog.IsItemEnabled(Id::kDelete));
    EXPECT_STREQ(m_dialog.m_editor.GetConditions().GetCell(4, 0), "Cell*");
}

TEST_F(FilterDialog, AddToListWritesAFileThatTheListShowsAndRemoveDeletesIt) {
    EXPECT_FALSE(m_dialog.IsItemEnabled(Id::kAddToList));
    Type(0, "Cell*");
    Click(Id::kAdd);
    EXPECT_TRUE(m_dialog.IsItemEnabled(Id::kAddToList));
    Click(Id::kAddToList);
    auto* saved = Control<QListWidget>(Id::kSavedFilters);
    ASSERT_EQ(saved->count(), 1);
    EXPECT_EQ(saved->item(0)->text().toStdString(), "cells");
    const fs::path file = m_folder.path() / "program" / "DBFILTER" / "cells.dfl";
    EXPECT_TRUE(fs::exists(file));

    EXPECT_FALSE(m_dialog.IsItemEnabled(Id::kRemoveFromList));
    saved->setCurrentRow(0);
    // QListWidget does not emit itemClicked when the row is set from code, so the signal is sent
    // by hand.
    emit saved->itemClicked(saved->item(0));
    EXPECT_TRUE(m_dialog.IsItemEnabled(Id::kRemoveFromList));
    Click(Id::kRemoveFromList);
    EXPECT_FALSE(fs::exists(file));
    EXPECT_EQ(saved->count(), 0);
}

TEST_F(FilterDialog, OkWithAValueThatDoesNotReadKeepsTheDialogOpen) {
    platform::setNonInteractive(false);
    Type(5, "many");
    int ended = -1;
    // DoModal blocks until the dialog ends, so the steps are queued beforehand and run inside its
    // event loop.
    QTimer::singleShot(0, &m_dialog, [&] {
        Click(kIdOk);
        EXPECT_TRUE(m_dialog.isVisible()) << "still open";
        ASSERT_FALSE(m_app.host.boxes().empty());
        EXPECT_EQ(m_app.host.boxes().back().text,
                  "The value \"many\" does not fit the field: Value ( Number ).");
        // With "3" the second OK ends the loop. The editor then holds one condition although Add
        // was never clicked: OK took over the pending value, and "many" left nothing behind.
        Control<QLineEdit>(Id::kValue)->setText("3");
        Click(kIdOk);
    });
    ended = m_dialog.DoModal();
    platform::setNonInteractive(true);
    EXPECT_EQ(ended, int(kIdOk));
    EXPECT_EQ(m_dialog.m_editor.ConditionCount(), 1);
}

} // namespace
} // namespace ostra
