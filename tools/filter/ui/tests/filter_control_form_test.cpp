// The start form's window offscreen: what it draws of its presenter and what its controls pass
// on, on a fixture database.
#include <tools/filter/tests/filter_fixture.h>

#include <tools/filter/ui/filter_control_form.h>

#include <platform/ui/noninteractive.h>
#include <platform/ui/twips.h>

#include <QCoreApplication>

namespace filterdb::testing {
namespace {

class FilterControlWindow : public FilterFixture {
protected:
    FilterControlWindow() {
        platform::setNonInteractive(true);
        platform::clearDialogLog();
        platform::clearPresets();
    }
    ~FilterControlWindow() override { platform::clearPresets(); }

    UnboundWheelSetup setup;
};

TEST_F(FilterControlWindow, DrawsTheMaintenanceStartAndPassesOnModeClicks) {
    FixtureRows rows;
    rows.configuration = "Model & Co";
    SetDatabasePath(MakeDatabase("System_Configurations.mdb", rows).string());
    FilterControlForm form("/S", setup);
    form.load();
    ASSERT_FALSE(form.ExitCode().has_value());
    form.showForm();

    EXPECT_EQ(form.caption(), "Emission Filter & Beam Splitter Control");
    EXPECT_EQ(form.Database->caption().toStdString(),
              (Folder() / "System_Configurations.mdb").string());
    EXPECT_EQ(form.width(), platform::twipsToPixels(7240));
    EXPECT_TRUE(form.Browse->isVisible());
    EXPECT_TRUE(form.CmdFile->isVisible());
    EXPECT_TRUE(form.CmdFile->isEnabled());
    EXPECT_TRUE(form.RbMode[0]->isChecked());
    EXPECT_EQ(form.Config[0]->text(), "Model & Co");
    EXPECT_TRUE(form.ModeFrame[0]->isVisible());
    EXPECT_FALSE(form.ModeFrame[2]->isVisible());
    EXPECT_FALSE(form.CmdNr[13]->isVisible());
    EXPECT_EQ(form.CmdNr[9]->text(), "HFT");

    const QPoint first = form.ModeFrame[0]->pos();
    form.RbMode[2]->click();
    EXPECT_TRUE(form.ModeFrame[2]->isVisible());
    EXPECT_FALSE(form.ModeFrame[0]->isVisible());
    EXPECT_EQ(form.ModeFrame[2]->pos(), first);
    EXPECT_EQ(form.Presenter().ActMode(), 2);

    form.CmdClose->click();
    EXPECT_EQ(form.ExitCode(), 0);
}

TEST_F(FilterControlWindow, ARunTimeErrorIsShownAndEndsTheProgram) {
    SetDatabasePath((Folder() / "missing.mdb").string());
    FilterControlForm form("", setup);
    form.load();
    EXPECT_EQ(form.ExitCode(), 1);
    const auto log = platform::dialogLog();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].caption, "filter");
    EXPECT_EQ(log[0].text.rfind("Run-time error '3024':\n\n", 0), 0u) << log[0].text;
}

} // namespace
} // namespace filterdb::testing
