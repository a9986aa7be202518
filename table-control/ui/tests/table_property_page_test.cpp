// The table's property page with keys and clicks: a count out of range is refused with its box
// and put back while the rest is applied, the two exclusive check boxes, and the FieldWidth box
// that follows "Automatic Width".
#include "table-control/ui/table_property_page.h"

#include "table-control/interface/table_interface.h"
#include "table-control/ui/table_control.h"

#include <platform/automation/dispatch_client.h>
#include <platform/ui/noninteractive.h>

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

namespace tabulon {
namespace {

using platform::ComPtr;
using platform::IDispatch;

std::int32_t Read(const ComPtr<IDispatch>& table, const platform::MemberInfo& row) {
    return platform::getProperty(table, row.id).value().toI4().valueOr(-999);
}

class TablePropertyPageTest : public testing::Test {
protected:
    void SetUp() override {
        platform::setNonInteractive(true);
        platform::clearDialogLog();
        for (auto& table : tables) {
            table = platform::makeCom<CTableControl>();
            ASSERT_TRUE(
                platform::putProperty(table, ITable::NumberOfColumns.id, std::int32_t{4}).ok());
            ASSERT_TRUE(
                platform::putProperty(table, ITable::NumberOfRows.id, std::int32_t{6}).ok());
        }
        const std::vector<ComPtr<IDispatch>> objects(tables.begin(), tables.end());
        ASSERT_EQ(page.SetObjects(&objects), 0);
        page.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    }
    void TearDown() override { platform::setNonInteractive(false); }

    void Type(int id, const QString& text) {
        QLineEdit* edit = page.Edit(id);
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }

    std::array<ComPtr<IDispatch>, 2> tables;
    CTablePPG page;
};

TEST_F(TablePropertyPageTest, RowsOutOfRangeShowTheBoxAreTakenBackAndTheRestApplies) {
    EXPECT_EQ(page.Edit(210)->text(), "6");
    for (const QString& rows : {QStringLiteral("0"), QStringLiteral("101")}) {
        platform::clearDialogLog();
        QSignalSpy status(&page, &CTablePPG::StatusChanged);
        Type(210, rows);
        Type(209, QStringLiteral("7"));
        QTest::mouseClick(page.Check(215), Qt::LeftButton); // Scrollable
        EXPECT_TRUE(page.IsPageDirty());
        EXPECT_EQ(status.count(), 1) << "the site hears it once";
        ASSERT_EQ(page.Apply(), 0);
        const auto log = platform::dialogLog();
        // The first table's count goes back into the box, so the second table takes that one; the
        // field height and width the automatic rules decide (never set: 0) bring no box.
        ASSERT_EQ(log.size(), 1u);
        EXPECT_EQ(log[0].text, "Value not in range!");
        EXPECT_EQ(log[0].caption, "Error:");
        EXPECT_EQ(page.Edit(210)->text(), "6") << "the table's own count is back in the box";
        for (const auto& table : tables) {
            EXPECT_EQ(Read(table, ITable::NumberOfRows), 6);
            EXPECT_EQ(Read(table, ITable::NumberOfColumns), 7);
        }
        EXPECT_FALSE(page.IsPageDirty());
        ASSERT_TRUE(
            platform::putProperty(tables[0], ITable::NumberOfColumns.id, std::int32_t{4}).ok());
    }
    EXPECT_EQ(Read(tables[1], ITable::Scrollable), 0) << "clicked twice";
}

TEST_F(TablePropertyPageTest, EditableAndLineSelectableExcludeEachOther) {
    QCheckBox* editable = page.Check(206);
    QCheckBox* selectable = page.Check(216);
    ASSERT_TRUE(editable->isEnabled() && selectable->isEnabled());
    QTest::mouseClick(editable, Qt::LeftButton);
    EXPECT_FALSE(selectable->isEnabled());
    QTest::mouseClick(editable, Qt::LeftButton);
    EXPECT_TRUE(selectable->isEnabled());
    QTest::mouseClick(selectable, Qt::LeftButton);
    EXPECT_FALSE(editable->isEnabled());
    ASSERT_EQ(page.Apply(), 0);
    EXPECT_EQ(Read(tables[0], ITable::LineSelectable), 1);
    EXPECT_EQ(Read(tables[0], ITable::Editable), 0);
}

TEST_F(TablePropertyPageTest, AutomaticWidthDisablesTheFieldWidth) {
    EXPECT_TRUE(page.Check(211)->isChecked()) << "on by default";
    EXPECT_FALSE(page.Edit(212)->isEnabled());
    QTest::mouseClick(page.Check(211), Qt::LeftButton);
    ASSERT_TRUE(page.Edit(212)->isEnabled());
    Type(212, QStringLiteral("55"));
    ASSERT_EQ(page.Apply(), 0);
    EXPECT_EQ(Read(tables[1], ITable::FieldWidth), 55);
    EXPECT_EQ(Read(tables[1], ITable::AutomaticWidth), 0);
    EXPECT_EQ(page.SetObjects(nullptr), platform::E_POINTER);
    EXPECT_EQ(page.Edit(212)->text(), "55") << "the page was filled again from the same tables";
}

// A shown table that never had a field height or width set reads 0 for both; while the automatic
// rules decide them, Apply leaves them be instead of refusing them every time.
TEST_F(TablePropertyPageTest, SizesTheAutomaticRulesDecideBringNoBox) {
    auto* control = dynamic_cast<CTableControl*>(tables[0].get());
    ASSERT_NE(control, nullptr);
    control->Widget()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(control->Widget()));
    const std::vector<ComPtr<IDispatch>> objects{tables[0]};
    ASSERT_EQ(page.SetObjects(&objects), 0);
    EXPECT_EQ(page.Edit(208)->text(), "0");
    EXPECT_EQ(page.Edit(212)->text(), "0");
    platform::clearDialogLog();
    ASSERT_EQ(page.Apply(), 0);
    EXPECT_TRUE(platform::dialogLog().empty());
    EXPECT_EQ(Read(tables[0], ITable::FieldHeight), 0);
    QTest::mouseClick(page.Check(205),
                      Qt::LeftButton); // Automatic Height off: the height is the user's
    ASSERT_EQ(page.Apply(), 0);
    ASSERT_EQ(platform::dialogLog().size(), 1u);
    EXPECT_EQ(platform::dialogLog()[0].text, "Value not in range!");
}

} // namespace
} // namespace tabulon
