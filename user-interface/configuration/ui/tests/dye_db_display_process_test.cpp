// "Dye database" on the real servers, offscreen: opened from the expert window's button, it
// lists the dyes of the dye database delivered with the program, follows the window's size and
// closes with its button only.
#include <user-interface/configuration/ui/dye_db_display.h>

#include <user-interface/program_shell.h>
#include <user-interface/shell/ui/expert_main_frm.h>
#include <user-interface/tests/program_process_fixture.h>

#include <platform/base/paths.h>
#include <platform/ui/twips.h>

#include <gtest/gtest.h>

#include <QTest>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace kyr710 {
namespace {

namespace fs = std::filesystem;

class DyeDBDisplayProcessTest : public test_support::ProgramProcessFixture {
protected:
    void SetUp() override {
        // The data server finds the dye database in the user's folder first: a folder of the
        // test's own holds the delivered one.
        if (const char* old = std::getenv("XDG_DATA_HOME"))
            m_oldDataHome = old;
        m_dataHome = fs::temp_directory_path() / ("kyr_dye_test_" + std::to_string(::getpid()));
        ::setenv("XDG_DATA_HOME", m_dataHome.c_str(), 1);
        const fs::path target = platform::userDataFolder() / "GUIDED" / "Fluor.mdb";
        fs::create_directories(target.parent_path());
        fs::copy_file(fs::path(KYR_TEST_STAGE_DIR) / "GUIDED" / "Fluor.mdb", target,
                      fs::copy_options::overwrite_existing);
        ProgramProcessFixture::SetUp();
    }
    void TearDown() override {
        ProgramProcessFixture::TearDown();
        if (m_oldDataHome)
            ::setenv("XDG_DATA_HOME", m_oldDataHome->c_str(), 1);
        else
            ::unsetenv("XDG_DATA_HOME");
        std::error_code ec;
        fs::remove_all(m_dataHome, ec);
    }

    fs::path m_dataHome;
    std::optional<std::string> m_oldDataHome;
};

TEST_F(DyeDBDisplayProcessTest, TheExpertWindowsButtonListsTheDeliveredDyes) {
    ExpertMainFrm& expert = OpenExpertMode();
    QTest::mouseClick(expert.Control("CmdDyeDB"), Qt::LeftButton);
    DyeDBDisplay* form = m_shell->programForms.dyeDBDisplay.ifLoaded();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(m_shell->state.open.dyeDBDisplay);
    EXPECT_EQ(form->windowTitle(), "Dye database");
    EXPECT_FALSE(form->windowFlags() & Qt::WindowCloseButtonHint);
    QTreeWidget& list = *form->FlDbListView;
    ASSERT_EQ(list.topLevelItemCount(), 8);
    EXPECT_EQ(list.headerItem()->text(4), "Em2 [nm]");
    const QTreeWidgetItem& first = *list.topLevelItem(0);
    EXPECT_EQ(first.text(0), "Fluorescein");
    EXPECT_EQ(first.text(1), "488-495");
    EXPECT_EQ(first.text(2), "");
    EXPECT_EQ(first.text(3), "515-530");
    // A dye with a second excitation and only upper emission ends.
    const QTreeWidgetItem& fura = *list.topLevelItem(7);
    EXPECT_EQ(fura.text(0), "Fura-2");
    EXPECT_EQ(fura.text(2), "380");
    EXPECT_EQ(fura.text(3), "-510");

    // The list follows the window; the button keeps its distance from the right edge.
    const auto rightGap = [&] {
        return platform::pixelsToTwips(form->width()) -
               (platform::twipsGeometry(list).left() + platform::twipsGeometry(list).width());
    };
    const auto closeGap = [&] {
        return platform::pixelsToTwips(form->width()) -
               platform::twipsGeometry(*form->Ready).left();
    };
    const int gap = rightGap();
    const int buttonGap = closeGap();
    form->resize(form->width() + 200, form->height() + 100);
    EXPECT_EQ(rightGap(), gap);
    EXPECT_EQ(closeGap(), buttonGap);
    const QSize listSize = list.size();
    form->resize(40, 10);
    EXPECT_EQ(list.size(), listSize) << "a size below the gaps leaves the list";

    QTest::mouseClick(form->Ready, Qt::LeftButton);
    EXPECT_EQ(m_shell->programForms.dyeDBDisplay.ifLoaded(), nullptr);
    EXPECT_FALSE(m_shell->state.open.dyeDBDisplay);
}

} // namespace
} // namespace kyr710
