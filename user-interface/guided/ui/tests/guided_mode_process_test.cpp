// Routine mode on the real servers, offscreen: the data server and the automation server in this
// process, mavik in its own on the offline instrument. The switchboard's routine button logs in
// offline and opens step 0 at the place stored for it; the methods of the guided-mode database
// appear on its buttons with their thumbnails; a click on one applies it to the current
// recording, and "Next >>" walks its steps to step 5, where the step menu comes into view;
// "Cancel" goes back to the switchboard and stores the place, which the next program shell reads
// back from the registry store. The method loading dialog's choice reaches step 0's buttons.
#include <user-interface/tests/program_process_fixture.h>

#include <user-interface/guided/ui/guided_forms.h>
#include <user-interface/guided/ui/method_thumbnail.h>
#include <user-interface/shell/late_call.h>

#include <automation/interface/kyr7_rows.h>
#include <automation/interface/kyr7_tools_rows.h>
#include <automation/interface/ostra_list_object_rows.h>
#include <automation/interface/ostra_recording_object_rows.h>

#include <data-server/acquisition/ole_recording.h>
#include <data-server/database/image-database/recording_in_image_database.h>

#include <QBuffer>
#include <QImage>
#include <QListWidget>

#include <platform/ui/pack_controls.h>

#include <gtest/gtest.h>

#include <QTest>

#include <string>

namespace kyr710 {
namespace {

using kyr7vba::IKyr7Tools;

class GuidedModeProcessTest : public test_support::ProgramProcessFixture {
protected:
    GuidedForms& Guided() { return m_shell->programForms.Guided(); }
    GuideStepForm* Step(GuideWindow window) { return Guided().LoadedStep(window); }
    std::string PlaceKey() {
        return Call<IKyr7Tools::GetWindowPositionKey>(m_shell->state.kyr7Tools) +
               "\\ExperimentWizzardMain";
    }
    std::int32_t Stored(const char* value) {
        return Call<IKyr7Tools::RegLongValue>(m_shell->state.kyr7Tools, PlaceKey(), value);
    }
    void Click(QWidget* button) {
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
        platform::testing::ProcessPostedEvents();
    }
    IntroDialog& Switchboard() {
        IntroDialog& intro = m_shell->forms.introDialog.get();
        intro.showForm();
        return intro;
    }
    // A method in the guided-mode database, with a thumbnail; its ID.
    std::int32_t StoreMethod(const char* name, const char* scanMode, std::int32_t frames,
                             bool timeSeries) {
        const auto database = Call<kyr7vba::IKyr7::GuidedModeDatabase>(m_shell->state.kyr7);
        const std::string path = Call<kyr7vba::IOstraGuidedModeDatabase::DatabaseName>(database);
        auto method = platform::makeCom<ostra::COleRecording>();
        EXPECT_TRUE(method->m_name.Assign(name) && method->m_scanMode.Assign(scanMode));
        method->m_planesPerVolume = frames;
        method->m_timeSeries = timeSeries ? 1 : 0;
        EXPECT_TRUE(method->GetTracks()->AddNewUnbound());
        QImage picture(32, 32, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        QByteArray bmp;
        QBuffer buffer(&bmp);
        buffer.open(QIODevice::WriteOnly);
        EXPECT_TRUE(picture.save(&buffer, "BMP"));
        EXPECT_TRUE(ostra::SaveToImageDatabase(
            *method, path.c_str(),
            std::span(reinterpret_cast<const std::uint8_t*>(bmp.constData()),
                      static_cast<std::size_t>(bmp.size())),
            false));
        const std::int32_t id = method->m_idRecording;
        method->Disconnect();
        return id;
    }
};

TEST_F(GuidedModeProcessTest, RoutineModeWalksTheStepsToTheMenuAndCancelKeepsThePlace) {
    IntroDialog& intro = Switchboard();
    Put<IKyr7Tools::RegLongValue>(m_shell->state.kyr7Tools, PlaceKey(), "Left", std::int32_t{2700});
    Put<IKyr7Tools::RegLongValue>(m_shell->state.kyr7Tools, PlaceKey(), "Top", std::int32_t{1650});

    Click(intro.CmdIntroSelect[0]);
    ASSERT_NE(Step(GuideWindow::Main), nullptr) << "step 0 did not open";
    EXPECT_TRUE(Call<kyr7vba::IKyr7::IsLoggedIn>(m_shell->state.kyr7)) << "logged in offline";
    EXPECT_FALSE(Guided().LoadedMain()->StandardMethod[0]->isEnabled()) << "no method yet";
    // A method that lists every step, on the first button (the objective revolver of the
    // offline instrument has more than two objectives).
    const std::int32_t id = StoreMethod("Every step", "Stack", 12, true);
    ASSERT_TRUE(RegistryMethodListStore().Replace({{id, 0, 0, 0, 0}, {}}));
    Click(Step(GuideWindow::Main)->CmdCancel);
    Click(intro.CmdIntroSelect[0]);
    ExperimentWizzardMain* first = Guided().LoadedMain();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isVisible());
    EXPECT_FALSE(intro.isVisible());
    EXPECT_EQ(first->Place(), (TwipsPoint{2700, 1650}));
    EXPECT_EQ(first->StdName[0]->caption(), " Every step");
    EXPECT_FALSE(first->KyrBmp1[0]->Picture().isNull()) << "the method's thumbnail";

    Click(first->StandardMethod[0]);
    const auto& recording = m_shell->state.recording;
    EXPECT_EQ(Call<kyr7vba::IOstraRecording::FramesPerStack>(recording), 12);
    EXPECT_EQ(Call<kyr7vba::IOstraRecording::ScanMode>(recording), "Stack");
    EXPECT_EQ(Guided().Guide().stepList, "012345*");
    const GuideWindow walk[] = {GuideWindow::Brevanto, GuideWindow::ImageQual, GuideWindow::Z,
                                GuideWindow::TimeControl, GuideWindow::Scan};
    for (GuideWindow window : walk) {
        if (window == GuideWindow::Brevanto && Step(window) == nullptr)
            window = GuideWindow::Tallorin; // the stand's own
        GuideStepForm* step = Step(window);
        ASSERT_NE(step, nullptr) << RowOf(window).name << " is not on view";
        EXPECT_TRUE(step->isVisible());
        EXPECT_EQ(step->Place(), (TwipsPoint{2700, 1650}));
        const ExperimentWizzardTrack* menu = Guided().LoadedMenu();
        EXPECT_EQ(menu != nullptr && menu->isVisible(), window == GuideWindow::Scan);
        if (window != GuideWindow::Scan)
            Click(step->CmdNext);
    }

    Step(GuideWindow::Scan)->moveTwips(3300, 2250);
    Click(Step(GuideWindow::Scan)->CmdCancel);
    EXPECT_TRUE(intro.isVisible());
    EXPECT_FALSE(m_shell->state.guidedMode);
    EXPECT_EQ(Guided().LoadedMenu(), nullptr);
    EXPECT_EQ(Stored("Left"), 3300);
    EXPECT_EQ(Stored("Top"), 2250);

    // The next shell, on the same registry store, opens step 0 there.
    m_shell.reset();
    platform::testing::ProcessPostedEvents();
    m_shell = std::make_unique<ProgramShell>("", [](int) {});
    Click(Switchboard().CmdIntroSelect[0]);
    ASSERT_NE(Step(GuideWindow::Main), nullptr);
    EXPECT_EQ(Step(GuideWindow::Main)->Place(), (TwipsPoint{3300, 2250}));
    Click(Step(GuideWindow::Main)->CmdCancel);
}

TEST_F(GuidedModeProcessTest, AMethodMarkedStandardInTheDialogAppearsOnStepZero) {
    IntroDialog& intro = Switchboard();
    Click(intro.CmdIntroSelect[0]);
    ASSERT_NE(Guided().LoadedMain(), nullptr);
    const std::int32_t id = StoreMethod("Line and time", "Line", 1, true);
    Click(Guided().LoadedMain()->AddMethod);
    RecordLoad* dialog = Guided().LoadedMethodLoading();
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(dialog->LVRecording->count(), 1);
    EXPECT_EQ(dialog->LVRecording->item(0)->text(), "Line and time");
    // No standard method stored: the IDs 1 to 5 are offered as the standard methods.
    EXPECT_TRUE(dialog->OptBtMarkStandard->value());
    Click(dialog->OptBtMarkUser);
    EXPECT_FALSE(dialog->OptBtMarkStandard->value());
    Click(dialog->OptBtMarkStandard);
    EXPECT_TRUE(dialog->OptBtMarkStandard->value());
    Click(dialog->BtnOk);
    EXPECT_EQ(RegistryMethodListStore().Read().standard[0], id) << "stored";

    ExperimentWizzardMain* main = Guided().LoadedMain();
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(main->isVisible());
    EXPECT_EQ(main->StdName[0]->caption(), " Line and time");
    EXPECT_TRUE(main->StandardMethod[0]->isEnabled());
    Click(main->CmdCancel);
}

} // namespace
} // namespace kyr710
