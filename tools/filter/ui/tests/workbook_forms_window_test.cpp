// The workbook forms' windows offscreen: what they draw of their presenters and what their
// controls pass on, on a fixture database and workbooks written by python3-xlwt.
#include <tools/filter/tests/favourites_fixture.h>
#include <tools/filter/tests/make_workbook.h>

#include <tools/filter/ui/form_excel_form.h>
#include <tools/filter/ui/import_filter_form.h>
#include <tools/filter/ui/new_filters_form.h>
#include <tools/filter/workbook_forms.h>

#include <platform/ui/noninteractive.h>

namespace filterdb::testing {
namespace {

class WorkbookWindows : public FavouritesFixture {
protected:
    WorkbookWindows() {
        platform::setNonInteractive(true);
        platform::clearDialogLog();
        FixtureRows rows;
        rows.wheels = {{"EF1", {}}};
        rows.placements = {{"EF1", 1, "None"}, {"EF1", 2, "None"}};
        rows.catalogue = {{"None", "NF", ""}, {"LP 560", "LP", "3003"}};
        const fs::path database = Catalogue(rows);
        Point(database, 0, {0});
        auto db = platform::Database::open(database, platform::OpenMode::ReadWrite);
        tool.ConfigDatabase = std::move(*db);
    }
    fs::path Make(const std::string& name, const std::string& sheet) {
        const fs::path path = Folder() / name;
        EXPECT_EQ(MakeWorkbook(path, "{\"sheets\": [" + sheet + "]}"), "");
        return path;
    }
};

TEST_F(WorkbookWindows, TheConfigurationsDrawAWheelAndStoreIt) {
    RememberWorkbook(kBrowseValue,
                     Make("config.xls", JsonSheet("Package 1", {{11, 1, "\"EF1\""},
                                                                {12, 1, "\"P1 LP 560\""},
                                                                {13, 1, "\"P2 None\""}}))
                         .string());
    FormExcelForm form(tool);
    form.showForm();
    EXPECT_EQ(form.caption(), "Other Filter Configurations");
    EXPECT_EQ(form.CmbPaket->currentText(), "Package 1");
    ASSERT_EQ(form.IDAvailable->listCount(), 8);
    form.IDAvailable->setCurrentIndex(4);
    emit form.IDAvailable->activated(4);
    EXPECT_EQ(form.ModeFrame->caption(), "Emission Filters");
    EXPECT_EQ(form.FilterName[0]->caption(), "LP 560");
    EXPECT_EQ(form.IDPotential[0]->caption(), "3003");
    EXPECT_TRUE(form.FilterName[1]->isVisible());
    EXPECT_FALSE(form.FilterName[2]->isVisible());
    EXPECT_EQ(form.LStore->caption(), "unstored");
    form.CmdStore->click();
    EXPECT_EQ(form.LStore->caption(), "stored");
    EXPECT_FALSE(form.CmdStore->isEnabled());
    EXPECT_EQ(Rows("SELECT [ID Potential] FROM [Available FilterPlacement] ORDER BY rowid"),
              "[('LP 560',), ('None',)]");
    form.CmdClose->click();
    EXPECT_FALSE(form.isLoaded());
    EXPECT_TRUE(platform::dialogLog().empty());
}

TEST_F(WorkbookWindows, TheImportFillsTheNewFilterFormBehindIt) {
    RememberWorkbook(kBrowseImportValue,
                     Make("sheet.xls", JsonSheet("Own", {{1, 1, "\"Producer\""},
                                                         {1, 2, "\"Lab Optics\""},
                                                         {2, 1, "\"Name\""},
                                                         {2, 2, "\"Own LP\""},
                                                         {3, 1, "\"Series Number\""},
                                                         {3, 2, "\"L-1\""},
                                                         {4, 1, "\"Summary\""},
                                                         {4, 2, "\"Mine\""},
                                                         {5, 1, "\"Type\""},
                                                         {5, 2, "\"LP\""},
                                                         {6, 1, "\"Cut Off Wavelength\""},
                                                         {6, 2, "505"}}))
                         .string());
    NewFiltersForm entry(tool, startForm);
    entry.load();
    entry.showForm();
    int drawn = 0;
    ImportFilterForm form(entry.Presenter(), [&] {
        ++drawn;
        entry.Redraw();
    });
    form.showForm();
    EXPECT_EQ(form.CmbFilter->currentText(), "Own");
    EXPECT_GE(drawn, 1);
    EXPECT_EQ(entry.FilterName->text(), "Own LP");
    EXPECT_EQ(entry.Cut_Off->text(), "505");
    EXPECT_TRUE(entry.Cut_Off->isEnabled());
    EXPECT_TRUE(entry.Check1->isChecked());
    EXPECT_EQ(entry.Producer->text(), "Lab Optics");
    form.CmdClose->click();
    EXPECT_FALSE(form.isLoaded());
}

} // namespace
} // namespace filterdb::testing
