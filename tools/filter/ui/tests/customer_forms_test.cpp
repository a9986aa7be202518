// The favourite list's and the new-filter form's windows offscreen: what they draw of their
// presenters and what their controls pass on, on a fixture database.
#include <tools/filter/tests/favourites_fixture.h>

#include <tools/filter/ui/new_filters_form.h>
#include <tools/filter/ui/sales_filters_form.h>

#include <platform/ui/noninteractive.h>

#include <QTest>

namespace filterdb::testing {
namespace {

class CustomerWindows : public FavouritesFixture {
protected:
    CustomerWindows() {
        platform::setNonInteractive(true);
        platform::clearDialogLog();
        FixtureRows rows;
        rows.catalogue = {{"None", "NF", ""}, {"BP 505", "BP", "3001"}, {"LP 560", "LP", "3003"}};
        rows.favourites = {{{"None", " "}, {"BP 505", "BP"}}};
        Point(Catalogue(rows), 0, {0});
    }
    platform::FormSlot<NewFiltersForm> newFilters{
        [this] { return std::make_unique<NewFiltersForm>(tool, startForm); }};
};

TEST_F(CustomerWindows, TheFavouriteListDrawsTheGroupAndAppliesTheChosenEntry) {
    SalesFiltersForm form(tool, startForm, newFilters);
    form.showForm();
    EXPECT_EQ(form.caption(), "Edit Filter/Beam Splitter List");
    ASSERT_EQ(form.Potential->listCount(), 3);
    EXPECT_EQ(form.Potential->list(2), "LP 560");
    EXPECT_EQ(form.ObName->currentText(), " ");
    EXPECT_EQ(form.SalesList->listCount(), 2);
    EXPECT_FALSE(form.CmdRemove->isEnabled());

    form.Potential->setCurrentIndex(2);
    emit form.Potential->activated(2);
    EXPECT_EQ(form.ObName->currentText(), "About LP 560");
    form.CmdApply->click();
    EXPECT_EQ(form.SalesList->listCount(), 3);
    EXPECT_FALSE(form.CmdApply->isEnabled());
    EXPECT_EQ(Rows("SELECT * FROM [Favourite Filters] WHERE [Type] = 'LP'"), "[('LP 560', 'LP')]");

    form.SalesList->setListIndex(1);
    EXPECT_TRUE(form.CmdRemove->isEnabled());
    form.CmdClose->click();
    EXPECT_FALSE(form.isLoaded());
}

TEST_F(CustomerWindows, TheNewFilterFormPassesOnTypingApplyAndClose) {
    NewFiltersForm& form = newFilters.get();
    form.Shown();
    form.showForm();
    EXPECT_EQ(form.Frame1->caption(), "Emission Filter Description");
    EXPECT_EQ(form.CmbType->text(), "BP");
    EXPECT_FALSE(form.Producer->isEnabled());
    EXPECT_FALSE(form.Cut_Off->isEnabled());
    EXPECT_FALSE(form.Label7->isEnabled());

    QTest::keyClicks(form.FilterName, "BP 600-650");
    QTest::keyClick(form.FilterName, Qt::Key_Return);
    EXPECT_TRUE(form.CmdReset->isEnabled());
    QTest::keyClicks(form.Code, "C-600");
    QTest::keyClicks(form.Summary, "Band pass");
    QTest::keyClicks(form.Lower, "600");
    QTest::keyClicks(form.Center, "625");
    QTest::keyClicks(form.Upper, "650");
    form.CmdApply->click();
    ASSERT_EQ(form.LVObj->topLevelItemCount(), 1);
    EXPECT_EQ(form.LVObj->topLevelItem(0)->text(1), "Band pass");

    form.Check1->click();
    EXPECT_TRUE(form.Producer->isEnabled());
    EXPECT_EQ(form.Producer->text(), "");

    form.CmdClose->click();
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(form.isLoaded());
    EXPECT_EQ(Rows("SELECT [ID Potential], [Lower Wavelength], [Upper Wavelength] FROM [Potential "
                   "Filters] WHERE [Customer Added]"),
              "[('BP 600-650', 600, 650)]");
    EXPECT_TRUE(platform::dialogLog().empty());
    newFilters.unload();
    EXPECT_FALSE(newFilters.isLoaded());
}

} // namespace
} // namespace filterdb::testing
