// Routine mode on the real servers, offscreen: the data server and the automation server in this
// process, mavik in its own on the offline instrument. The switchboard's routine button logs in
// offline and opens step 0 at the place stored for it; the methods of the guided-mode database
// appear on its buttons with their thumbnails; a click on one applies it to the current
// recording, and "Next >>" walks its steps to step 5, where the step menu comes into view;
// "Cancel" goes back to the switchboard and stores the place, which the next program shell reads
// back from the registry store. The method loading dialog's choice reaches step 0's buttons.
// Step 5's "Save As" writes an image file the data server reads back; step 3 marks a stack with
// the offline focus drive and scans it; the expert window's viewer asks for the password.
#include <user-interface/tests/program_process_fixture.h>

#include <user-interface/guided/ui/experiment_wizzard_image_qual.h>
#include <user-interface/guided/ui/experiment_wizzard_scan.h>
#include <user-interface/guided/ui/experiment_wizzard_z.h>
#include <user-interface/guided/ui/guided_forms.h>
#include <user-interface/guided/ui/method_thumbnail.h>
#include <user-interface/guided/ui/routine_time_control_frm.h>
#include <user-interface/shell/late_call.h>

#include <automation/interface/kyr7_hardware_rows.h>
#include <automation/interface/kyr7_rows.h>
#include <automation/interface/kyr7_tools_rows.h>
#include <automation/interface/mavik_scancontrol_object_rows.h>
#include <automation/interface/mavik_signal_object_rows.h>
#include <automation/interface/mavik_z_object_rows.h>
#include <automation/interface/ostra_item_object_rows.h>
#include <automation/interface/ostra_list_object_rows.h>
#include <automation/interface/ostra_recording_doc_rows.h>
#include <automation/interface/ostra_recording_object_rows.h>
#include <automation/macro-host/dialogs/ui/password_dialog.h>
#include <automation/macro-host/dialogs/ui/tests/dialog_test_support.h>

#include <data-server/acquisition/ole_recording.h>
#include <data-server/database/image-database/empty_databases.h>
#include <data-server/database/image-database/recording_in_image_database.h>
#include <data-server/files/image-file/kyr_image_file_access.h>
#include <data-server/printing/page/print_bar_layout.h>
#include <data-server/printing/page/ui/print_frame_window.h>
#include <data-server/printing/page/ui/print_view.h>
#include <data-server/recording/image_dimensions.h>

#include <QApplication>
#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <platform/base/answers.h>
#include <platform/ui/forms/controls.h>
#include <platform/ui/noninteractive.h>
#include <platform/ui/pack_controls.h>
#include <platform/ui/pack_slider.h>

#include <gtest/gtest.h>

#include <QTest>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace kyr710 {
namespace {

using kyr7vba::IKyr7Tools;

// The tests drive real windows through these helpers, which look a form up at the moment of use
// instead of keeping pointers. A form can be unloaded or replaced between two clicks, so a test
// asserts the result of a lookup before it uses it.
class GuidedModeProcessTest : public test_support::ProgramProcessFixture {
protected:
    // Goes through m_shell on each call, so after a test has replaced the shell the same helper
    // reaches the new shell's forms.
    GuidedForms& Guided() { return m_shell->programForms.Guided(); }
    // Gives the form loaded for a window, or null when none is loaded. A loaded form may still be
    // hidden, which is why the tests check isVisible() as well.
    GuideStepForm* Step(GuideWindow window) { return Guided().LoadedStep(window); }
    // The place is kept under the server's window position key plus this subkey. The first test
    // writes Left and Top here before step 0 opens and reads them after Cancel, so the string must
    // match the key the steps use.
    std::string PlaceKey() {
        return Call<IKyr7Tools::GetWindowPositionKey>(m_shell->state.kyr7Tools) +
               "\\ExperimentWizzardMain";
    }
    std::int32_t Stored(const char* value) {
        return Call<IKyr7Tools::RegLongValue>(m_shell->state.kyr7Tools, PlaceKey(), value);
    }
    // ASSERT_NE returns from this helper only; the calling test runs on after a null button, so
    // callers assert the owning form first. Posted events are processed before the return, so a
    // window opened by the click can be looked up at once. Work that takes time, such as a scan,
    // still has to be waited for.
    void Click(QWidget* button) {
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
        platform::testing::ProcessPostedEvents();
    }
    // What the boxes and dialogs logged, for a failure's message.
    static std::string Boxes() {
        // One line per logged box: kind, caption, text, the answer given and the path. In a
        // failure message the text is built only when the assertion fails, so it shows the log as
        // it stands at that moment.
        std::string shown;
        for (const platform::DialogLogEntry& box : platform::dialogLog())
            shown += box.kind + " " + box.caption + ": " + box.text + " -> " +
                     std::to_string(box.answer) + " " + box.path + "\n";
        return shown;
    }
    // Shows the form before handing it out, since its buttons are clicked with mouse events. The
    // reference belongs to the present shell: once m_shell is reset it must be fetched again.
    IntroDialog& Switchboard() {
        IntroDialog& intro = m_shell->forms.introDialog.get();
        intro.showForm();
        return intro;
    }
    // A method in the guided-mode database, with a thumbnail; its ID.
    std::int32_t StoreMethod(const char* name, const char* scanMode, std::int32_t frames,
                             bool timeSeries) {
        // The path is asked from the server, so the method lands in the very database guided mode
        // takes its methods from.
        const auto database = Call<kyr7vba::IKyr7::GuidedModeDatabase>(m_shell->state.kyr7);
        const std::string path = Call<kyr7vba::IOstraGuidedModeDatabase::DatabaseName>(database);
        // The method is built directly as a data server recording. The frame count goes into
        // m_planesPerVolume and comes back through the automation interface as FramesPerStack: the
        // first test stores 12 and reads 12 after applying the method.
        auto method = platform::makeCom<ostra::COleRecording>();
        EXPECT_TRUE(method->m_name.Assign(name) && method->m_scanMode.Assign(scanMode));
        method->m_planesPerVolume = frames;
        method->m_timeSeries = timeSeries ? 1 : 0;
        EXPECT_TRUE(method->GetTracks()->AddNewUnbound());
        // The thumbnail is a plain 32 by 32 picture, encoded as a BMP file in memory. The span
        // passed to the save call only points into bmp, so the byte array has to live until that
        // call returns.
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
        // The ID is read after the save and before Disconnect. Tests put it in the method list or
        // compare it with the list the dialog stored.
        const std::int32_t id = method->m_idRecording;
        method->Disconnect();
        return id;
    }
};

TEST_F(GuidedModeProcessTest, RoutineModeWalksTheStepsToTheMenuAndCancelKeepsThePlace) {
    IntroDialog& intro = Switchboard();
    // Written before step 0 is opened for the first time, because the place is looked up on
    // opening. At 96 dpi a pixel is 15 twips, so these values are whole pixels, 180 and 110, and
    // need no rounding on the way to the screen and back.
    Put<IKyr7Tools::RegLongValue>(m_shell->state.kyr7Tools, PlaceKey(), "Left", std::int32_t{2700});
    Put<IKyr7Tools::RegLongValue>(m_shell->state.kyr7Tools, PlaceKey(), "Top", std::int32_t{1650});

    Click(intro.CmdIntroSelect[0]);
    ASSERT_NE(Step(GuideWindow::Main), nullptr) << "step 0 did not open";
    EXPECT_TRUE(Call<kyr7vba::IKyr7::IsLoggedIn>(m_shell->state.kyr7)) << "logged in offline";
    // The buttons show a method's name with one space in front, so "Single image" is expected as "
    // Single image".
    EXPECT_EQ(Guided().LoadedMain()->StdName[0]->caption(), " Single image")
        << "nothing stored: the first delivered method";
    // A method that lists every step, on the first button (the objective revolver of the
    // offline instrument has more than two objectives).
    const std::int32_t id = StoreMethod("Every step", "Stack", 12, true);
    // The first list holds the five standard slots, where 0 leaves a slot empty; the second, empty
    // here, is the pool of further methods. Once a list is stored, it decides the buttons in place
    // of the delivered methods. Step 0 is cancelled and opened again below so that it shows the
    // new list.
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

    // The click copies the method into the current recording, so the stored 12 planes and the
    // "Stack" scan mode are read from the recording and not from the database.
    Click(first->StandardMethod[0]);
    const auto& recording = m_shell->state.recording;
    EXPECT_EQ(Call<kyr7vba::IOstraRecording::FramesPerStack>(recording), 12);
    EXPECT_EQ(Call<kyr7vba::IOstraRecording::ScanMode>(recording), "Stack");
    // A digit stands for a step that is walked, a star for one left out. This method has both a
    // stack and a time series, so 3 and 4 stay in; the single image of a later test gives
    // "012**5*" and goes from step 2 straight to step 5.
    EXPECT_EQ(Guided().Guide().stepList, "012345*");
    // The windows in step order, 1 to 5. Step 0 is already behind, since the click on the method
    // button has moved on from it.
    const GuideWindow walk[] = {GuideWindow::Brevanto, GuideWindow::ImageQual, GuideWindow::Z,
                                GuideWindow::TimeControl, GuideWindow::Scan};
    for (GuideWindow window : walk) {
        // Step 1 has two windows, and the one that opens depends on the stand. The loop variable
        // is a copy, so it can be switched to the other window without touching the array.
        if (window == GuideWindow::Brevanto && Step(window) == nullptr)
            window = GuideWindow::Tallorin; // the stand's own
        GuideStepForm* step = Step(window);
        ASSERT_NE(step, nullptr) << RowOf(window).name << " is not on view";
        EXPECT_TRUE(step->isVisible());
        EXPECT_EQ(step->Place(), (TwipsPoint{2700, 1650}));
        const ExperimentWizzardTrack* menu = Guided().LoadedMenu();
        // Before step 5 the menu may be unloaded or just hidden, and both count as not on view.
        // With Scan it must be loaded and visible.
        EXPECT_EQ(menu != nullptr && menu->isVisible(), window == GuideWindow::Scan);
        // Next is left alone on the last window, because the place and Cancel checks below need
        // step 5 still open.
        if (window != GuideWindow::Scan)
            Click(step->CmdNext);
    }

    // The window moved is step 5, yet the values are read from the key step 0 was opened with: the
    // steps share one place. That is also why the next shell opens step 0 at 3300, 2250.
    Step(GuideWindow::Scan)->moveTwips(3300, 2250);
    Click(Step(GuideWindow::Scan)->CmdCancel);
    EXPECT_TRUE(intro.isVisible());
    EXPECT_FALSE(m_shell->state.guidedMode);
    EXPECT_EQ(Guided().LoadedMenu(), nullptr);
    EXPECT_EQ(Stored("Left"), 3300);
    EXPECT_EQ(Stored("Top"), 2250);

    // The next shell, on the same registry store, opens step 0 there.
    m_shell.reset();
    // Runs what the old shell left posted before a new one starts. The separate reset matters:
    // assigning make_unique directly would build the second shell while the first was still alive.
    // From here on, intro refers to a form of the old shell and must not be used.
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
    // Stored while step 0 is open but before AddMethod is clicked, so the dialog finds it when it
    // fills its list.
    const std::int32_t id = StoreMethod("Line and time", "Line", 1, true);
    Click(Guided().LoadedMain()->AddMethod);
    RecordLoad* dialog = Guided().LoadedMethodLoading();
    ASSERT_NE(dialog, nullptr);
    // The delivered methods come first; the one stored here is the last entry.
    const int last = dialog->LVRecording->count() - 1;
    // Seven delivered methods take rows 0 to 6, so the stored one is row 7 of eight entries. A
    // change to the delivered set changes this number and the count in the next test.
    ASSERT_EQ(last, 7);
    EXPECT_EQ(dialog->LVRecording->item(last)->text(), "Line and time");
    // No standard method stored: the IDs 1 to 5 are offered as the standard methods, so the
    // first one gives its slot up before the new one takes it.
    EXPECT_TRUE(dialog->OptBtMarkStandard->value());
    // The dialog opens with the first method current and marked standard. Marking it as a user
    // method empties slot 0, and that is the slot the new method gets below.
    Click(dialog->OptBtMarkUser);
    EXPECT_FALSE(dialog->OptBtMarkStandard->value());
    dialog->LVRecording->setCurrentRow(last);
    // The mark shown follows the selected row. The new method is in neither list yet, so selecting
    // it must not bring the standard mark back.
    EXPECT_FALSE(dialog->OptBtMarkStandard->value());
    Click(dialog->OptBtMarkStandard);
    EXPECT_TRUE(dialog->OptBtMarkStandard->value());
    Click(dialog->BtnOk);
    // A fresh store object reads the list back, which shows that OK wrote it out. The new ID is in
    // slot 0 because that slot was freed, not because of the method's row, which is 7.
    EXPECT_EQ(RegistryMethodListStore().Read().standard[0], id) << "stored";

    // Looked up again after the dialog has closed, so the test does not depend on step 0 being the
    // same object as before.
    ExperimentWizzardMain* main = Guided().LoadedMain();
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(main->isVisible());
    EXPECT_EQ(main->StdName[0]->caption(), " Line and time");
    EXPECT_TRUE(main->StandardMethod[0]->isEnabled());
    Click(main->CmdCancel);
}

// A fresh installation: the compiled-in guided-mode database's first five methods are on the
// standard buttons before anything is stored, and the dialog offers them as the standard methods;
// once the dialog has stored them, step 0 shows them with their thumbnails, a click applies one,
// and a method marked standard in the dialog takes the slot another left.
TEST_F(GuidedModeProcessTest, TheDeliveredMethodsAreChosenOnAFreshInstallation) {
    IntroDialog& intro = Switchboard();
    Click(intro.CmdIntroSelect[0]);
    ExperimentWizzardMain* main = Guided().LoadedMain();
    ASSERT_NE(main, nullptr);
    const char* const delivered[] = {" Single image", " Two colours", " Image stack",
                                     " Time series", " Stack over time"};
    for (int slot = 0; slot < 5; ++slot) {
        EXPECT_EQ(main->StdName[slot]->caption().toStdString(), delivered[slot])
            << "nothing stored";
        EXPECT_TRUE(main->StandardMethod[slot]->isEnabled()) << slot;
        EXPECT_FALSE(main->KyrBmp1[slot]->Picture().isNull()) << "thumbnail " << slot;
    }
    // Opened with nothing stored, so the dialog has to offer the delivered methods by itself. It
    // lists seven although step 0 has five standard buttons; rows 5 and 6 are the two without a
    // button.
    Click(main->AddMethod);
    RecordLoad* dialog = Guided().LoadedMethodLoading();
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(dialog->LVRecording->count(), 7);
    EXPECT_EQ(dialog->LVRecording->item(0)->text(), "Single image");
    EXPECT_TRUE(dialog->OptBtMarkStandard->value());
    EXPECT_FALSE(dialog->EdDescription->toPlainText().isEmpty());
    // "Image stack" goes to the pool; the seventh method takes its standard slot.
    dialog->LVRecording->setCurrentRow(2);
    // Frees slot 2, the third button. The other four keep their slots, and nothing moves up to
    // close the gap.
    Click(dialog->OptBtMarkUser);
    dialog->LVRecording->setCurrentRow(6);
    // With slot 2 free the standard mark must be on offer for the seventh method. Marking row 6
    // then fills slot 2, so the expected names below have "Two colours, one after the other" in
    // third place rather than at the end.
    ASSERT_TRUE(dialog->OptBtMarkStandard->isEnabled());
    Click(dialog->OptBtMarkStandard);
    Click(dialog->BtnOk);

    main = Guided().LoadedMain();
    ASSERT_NE(main, nullptr);
    const char* const names[] = {" Single image", " Two colours",
                                 " Two colours, one after the other", " Time series",
                                 " Stack over time"};
    for (int slot = 0; slot < 5; ++slot) {
        EXPECT_EQ(main->StdName[slot]->caption().toStdString(), names[slot]);
        EXPECT_TRUE(main->StandardMethod[slot]->isEnabled()) << slot;
        EXPECT_FALSE(main->KyrBmp1[slot]->Picture().isNull()) << "thumbnail " << slot;
    }
    // The pool holds just the method that was marked as a user method. Row 5, which was never
    // marked, does not turn up in it.
    ASSERT_EQ(main->FreeList->count(), 1);
    EXPECT_EQ(main->FreeList->item(0)->text(), "Image stack");

    Click(main->StandardMethod[0]);
    const auto& recording = m_shell->state.recording;
    EXPECT_EQ(Call<kyr7vba::IOstraRecording::ScanMode>(recording), "Plane");
    EXPECT_EQ(Call<kyr7vba::IOstraRecording::FramesPerStack>(recording), 1);
    EXPECT_EQ(Guided().Guide().stepList, "012**5*");
    // Whichever of the two stand windows is loaded is step 1; the other lookup gives null.
    GuideStepForm* next = Step(GuideWindow::Brevanto) != nullptr ? Step(GuideWindow::Brevanto)
                                                                 : Step(GuideWindow::Tallorin);
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(next->isVisible());
    Click(next->CmdCancel);
    // Here each log entry is a failure, whatever its kind, because nothing in this walk should
    // open a box. The step 5 test, which goes through file dialogs on purpose, counts the entries
    // of kind "box" alone.
    for (const platform::DialogLogEntry& box : platform::dialogLog())
        ADD_FAILURE() << box.caption << ": " << box.text;
}

// Step 2 on the offline instrument: the first delivered method applied from step 0, its channel
// on the first button in its colour, the contrast slider reaching the photomultiplier, a single
// scan filling an image window, and "Find" running the offline search to its end, after which
// the sliders show what it found.
TEST_F(GuidedModeProcessTest, TheImageSetupTunesTheOfflineInstrument) {
    IntroDialog& intro = Switchboard();
    Click(intro.CmdIntroSelect[0]);
    ASSERT_NE(Guided().LoadedMain(), nullptr);
    Click(Guided().LoadedMain()->AddMethod);
    ASSERT_NE(Guided().LoadedMethodLoading(), nullptr);
    // OK without a change stores the delivered methods as offered. Step 0 is then fetched again,
    // and its first button applies "Single image".
    Click(Guided().LoadedMethodLoading()->BtnOk);
    Click(Guided().LoadedMain()->StandardMethod[0]);
    GuideStepForm* stand = Step(GuideWindow::Brevanto) != nullptr ? Step(GuideWindow::Brevanto)
                                                                  : Step(GuideWindow::Tallorin);
    ASSERT_NE(stand, nullptr);
    Click(stand->CmdNext);
    auto* step = dynamic_cast<ExperimentWizzardImageQual*>(Step(GuideWindow::ImageQual));
    ASSERT_NE(step, nullptr);
    ASSERT_TRUE(step->isVisible());
    ShellState& state = m_shell->state;
    std::vector<std::string> traced;
    // The end of a scan shows up in the trace as the text "System event 2". The sink has to be in
    // place before the scan is started, or the event could pass unseen.
    m_shell->functions.ToolsModule().SetTraceSink(
        [&](const std::string& text) { traced.push_back(text); });

    platform::PackRadio* first = step->ChannelQ[0];
    EXPECT_EQ(first->caption(), "Ch1");
    EXPECT_TRUE(first->isEnabled());
    // The first button is drawn in its channel's colour (green), the unused ones are not.
    QCoreApplication::processEvents();
    // Lets pending layout and repainting finish before the picture is taken. Both colour checks
    // read this one picture, so they see the buttons in the same state.
    const QImage window = step->grab().toImage();
    // Samples one pixel, 6 in from the button's right edge at half height, in the coordinates of
    // the whole step because the picture covers it. Pure green (0, 255, 0) passes; a light grey
    // such as (192, 192, 192) fails on green as well as on red and blue.
    const auto green = [&](const QWidget* button) {
        const QRgb pixel =
            window.pixel(button->mapTo(step, QPoint(button->width() - 6, button->height() / 2)));
        return qGreen(pixel) > 200 && qRed(pixel) < 60 && qBlue(pixel) < 60;
    };
    EXPECT_TRUE(green(first)) << "the channel's colour";
    EXPECT_FALSE(green(step->ChannelQ[1]));
    EXPECT_FALSE(step->ChannelQ[1]->isEnabled());
    // The method has a single track, so there is nothing to choose: the list has one entry and is
    // disabled.
    EXPECT_EQ(step->CTracks->listCount(), 1);
    EXPECT_FALSE(step->CTracks->isEnabled());

    // The channel button has to be pressed before SelectedChannel() is asked, since the slider and
    // the checks below work on the channel selected here.
    QTest::mouseClick(first, Qt::LeftButton);
    const Object detection = step->Model().SelectedChannel();
    ASSERT_TRUE(detection);
    const std::string pmt = Call<kyr7vba::IOstraDetectionChannel::PointDetector>(detection);
    const Object& pmts = state.proxy(HardwareProxy::Pmts);
    // The collection works on one selected detector at a time. It is selected by the name the
    // channel gives, and the Voltage calls that follow read that one.
    ASSERT_TRUE(Call<kyr7vba::IMavikPmts::Select>(pmts, platform::Variant(pmt)));
    // Picks a target well away from the present voltage, so the wait below cannot succeed before
    // the drag has had an effect. At 650 the target is 750; at 700 or more it is 600, at least 100
    // off.
    const double gain = Call<kyr7vba::IMavikPmts::Voltage>(pmts) < 700 ? 750 : 600;
    step->SlContrast->simulateDrag({gain});
    // The channel's gain is checked at once, as the drag writes it directly. The voltage belongs
    // to the instrument in the other process and follows later, so it is polled until it is within
    // 1 of the target.
    EXPECT_EQ(Call<kyr7vba::IOstraDetectionChannel::DetectorGain>(detection), gain);
    EXPECT_TRUE(platform::testing::WaitProcessingEvents([&] {
        return std::abs(Call<kyr7vba::IMavikPmts::Voltage>(pmts) - gain) < 1;
    })) << pmt
        << " stays at " << Call<kyr7vba::IMavikPmts::Voltage>(pmts);

    const Object& scancontrol = state.proxy(HardwareProxy::Scancontrol);
    // Counts the trace lines that are exactly this text. The wait below needs this as well as
    // IsScanning, because IsScanning alone could still be false just after the click, before the
    // scan has begun.
    const auto stopped = [&] { return std::count(traced.begin(), traced.end(), "System event 2"); };
    Click(step->CmdSingleScan);
    ASSERT_TRUE(platform::testing::WaitProcessingEvents([&] {
        return stopped() > 0 && !Call<kyr7vba::IMavikScancontrol::IsScanning>(scancontrol);
    })) << "no scan-stopped event";
    const Object document = Call<kyr7vba::IKyr7::OstraRecordingActiveDocObject>(state.kyr7);
    ASSERT_TRUE(document) << "an image window with the scan";
    EXPECT_EQ(Call<kyr7vba::IOstraRecordingDoc::GetDimensionX>(document), 512);
    EXPECT_EQ(Call<kyr7vba::IOstraRecordingDoc::GetDimensionY>(document), 512);

    // Noted before the search so that the last check can show that Find leaves the speed slider
    // where it was.
    const int speed = static_cast<int>(step->SlIntTime->value());
    Click(step->CmdAutoBC);
    // The click sets the flag before it returns, and the end of the search clears it. The
    // instrument may still be scanning then, so a second wait follows, and the posted events are
    // run before the sliders are read.
    EXPECT_TRUE(Guided().Guide().autoBcRunning);
    ASSERT_TRUE(platform::testing::WaitProcessingEvents([&] {
        return !Guided().Guide().autoBcRunning;
    })) << "no end of the automatic search";
    ASSERT_TRUE(platform::testing::WaitProcessingEvents(
        [&] { return !Call<kyr7vba::IMavikScancontrol::IsScanning>(scancontrol); }));
    platform::testing::ProcessPostedEvents();
    // Fetched again after the search instead of using the object from before it, so the sliders
    // are compared with the channel as it is now.
    const Object found = step->Model().SelectedChannel();
    ASSERT_TRUE(found);
    // The slider cannot show a value outside its range, so the found value is clamped the same way
    // before comparing. With a range ending at 1000, a gain of 1100 would be expected as 1000.
    EXPECT_EQ(step->SlContrast->value(),
              std::clamp(Call<kyr7vba::IOstraDetectionChannel::DetectorGain>(found),
                         step->SlContrast->min(), step->SlContrast->max()));
    EXPECT_EQ(step->SlBrightness->value(),
              std::clamp(Call<kyr7vba::IOstraDetectionChannel::AmplifierOffset>(found),
                         step->SlBrightness->min(), step->SlBrightness->max()));
    EXPECT_EQ(step->SlIntTime->value(), speed) << "the speed shown before Find";

    // A picture is kept only when the variable is set, and then in the directory it names. The
    // outcome of the save is not part of the test.
    if (const char* keep = std::getenv("KYR_UI_KEEP_PNG"))
        step->grab().save(QString::fromUtf8(keep) + "/guided_image_setup.png");

    // The hidden button opens the recording-parameter viewer on the current recording.
    step->Command1->click();
    // The button was pressed with click(), which sends its signal without a mouse event and so
    // works on a hidden button.
    TestDataFrm* viewer = Guided().LoadedRecordingViewer();
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->isVisible());
    const auto text = [&](const char* box) {
        // The viewer hands out its boxes by name as general widgets. Each name used here has to
        // belong to a line edit, because the result of the cast is used directly.
        return qobject_cast<QLineEdit*>(viewer->Box(box))->text().toStdString();
    };
    EXPECT_EQ(text("EdRecordingName"), Call<kyr7vba::IOstraRecording::Name>(state.recording));
    EXPECT_EQ(text("EdTracks"),
              std::to_string(Call<kyr7vba::IOstraRecording::TrackCount>(state.recording)));
    EXPECT_EQ(text("EdTrackName"), "Track1");
    EXPECT_EQ(text("EdDname"), "Ch1");
    EXPECT_EQ(text("EdDPmt"), pmt);
    viewer->CmdClose->click();
    // Closes the image windows the scans opened before the step itself is left, so that they do
    // not outlive the guided mode that made them.
    EXPECT_TRUE(Call<kyr7vba::IKyr7::CloseAllImageWindows>(state.kyr7, std::int16_t{0}));
    Click(step->CmdCancel);
    for (const platform::DialogLogEntry& box : platform::dialogLog())
        ADD_FAILURE() << box.caption << ": " << box.text;
}

// Step 5 on the offline instrument after a single scan in step 2: the method's track, channel
// and laser line as the recording holds them, the output buttons reaching the server while
// logged in, and "Finish" back to the switchboard.
TEST_F(GuidedModeProcessTest, TheLastStepSummarisesTheScannedMethodAndFinishGoesBack) {
    IntroDialog& intro = Switchboard();
    Click(intro.CmdIntroSelect[0]);
    ASSERT_NE(Guided().LoadedMain(), nullptr);
    Click(Guided().LoadedMain()->AddMethod);
    ASSERT_NE(Guided().LoadedMethodLoading(), nullptr);
    Click(Guided().LoadedMethodLoading()->BtnOk);
    Click(Guided().LoadedMain()->StandardMethod[0]);
    GuideStepForm* stand = Step(GuideWindow::Brevanto) != nullptr ? Step(GuideWindow::Brevanto)
                                                                  : Step(GuideWindow::Tallorin);
    ASSERT_NE(stand, nullptr);
    Click(stand->CmdNext);
    auto* setup = dynamic_cast<ExperimentWizzardImageQual*>(Step(GuideWindow::ImageQual));
    ASSERT_NE(setup, nullptr);
    ShellState& state = m_shell->state;
    const Object& scancontrol = state.proxy(HardwareProxy::Scancontrol);
    Click(setup->CmdSingleScan);
    ASSERT_TRUE(platform::testing::WaitProcessingEvents(
        [&] { return !Call<kyr7vba::IMavikScancontrol::IsScanning>(scancontrol); }));
    // Read in step 2, before Next leaves it. A single image is one frame taken once, so step 5
    // must give this same text as the total scan time.
    const std::string frameTime = setup->LScanTime->text().toStdString();
    // The scanned document is kept because its channel count is compared further down with the one
    // in the saved file.
    const Object scanned = Call<kyr7vba::IKyr7::OstraRecordingActiveDocObject>(state.kyr7);
    ASSERT_TRUE(scanned) << "the single scan's window";
    Click(setup->CmdNext);

    auto* last = dynamic_cast<ExperimentWizzardScan*>(Step(GuideWindow::Scan));
    ASSERT_NE(last, nullptr) << "Next from the image setup goes to step 5 for a single image";
    ASSERT_TRUE(last->isVisible());
    EXPECT_EQ(last->FrameControl1->title().toStdString(),
              "  Information For Method :   Single image");
    ASSERT_EQ(last->CTracks->listCount(), 1);
    EXPECT_EQ(last->CTracks->list(0), "1 - Track1");
    EXPECT_EQ(last->ChannelLabel[0]->text(), "Ch1");
    EXPECT_EQ(last->ChannelLabel[1]->text(), "");
    EXPECT_EQ(last->LbTotalScanTime->text().toStdString(), frameTime);
    ASSERT_GE(last->LLight->count(), 1);
    // The list is searched because the row of the line is not fixed. Only the start of the entry
    // is compared; what follows the colon is left open.
    bool line488 = false;
    for (int row = 0; row < last->LLight->count(); ++row)
        line488 = line488 || last->LLight->item(row)->text().startsWith("  488 nm :");
    EXPECT_TRUE(line488) << "the method's 488 nm line";
    EXPECT_FALSE(last->StackLabel[0]->isVisible()) << "no stack in a single image";
    EXPECT_EQ(Guided().Guide().stepActive[5], true);

    EXPECT_TRUE(Call<kyr7vba::IKyr7::IsLoggedIn>(state.kyr7));
    if (const char* keep = std::getenv("KYR_UI_KEEP_PNG"))
        last->grab().save(QString::fromUtf8(keep) + "/guided_step5.png");
    // Empties the log so that the check at the end of the test and the text from Boxes() cover
    // just the output buttons and Finish.
    platform::clearDialogLog();

    // "Save As" with a preset file name: the data server's dialog, answered OK from the presets,
    // saves into the open database, and the data server reads the file back.
    QTemporaryDir dir;
    // The save goes into the open database, so an empty one is made in the temporary directory and
    // opened before the button is clicked. The directory object removes it and the other files
    // when the test ends.
    const std::string database = dir.filePath("Guided.mdb").toStdString();
    ASSERT_TRUE(ostra::CreateEmptyUserDatabase(database.c_str()));
    ASSERT_TRUE(Call<kyr7vba::IKyr7::OpenDatabase>(state.kyr7, database));
    const std::string image = dir.filePath("guided scan.kyr").toStdString();
    // Answers are found by the caption of the dialog, and the two captions differ by the last
    // word. Both have to be set before the click, since the dialogs are answered while it is being
    // handled.
    platform::presetAnswer("Save Image and Parameter", platform::IDOK);
    platform::presetFilePath("Save Image and Parameter As", image);
    const std::int32_t channels = Call<kyr7vba::IOstraRecordingDoc::GetDimensionChannels>(scanned);
    ASSERT_GE(channels, 1);
    Click(last->CmdSaveAs);
    ostra::CKyrImageFileAccess reader;
    ostra::ImageDimensions stored;
    // The file may appear before it is complete, so the condition is tried again until the reader
    // returns 1. The size comes first: while the file is missing or empty the reader is not
    // called. On success stored holds the dimensions checked below.
    ASSERT_TRUE(platform::testing::WaitProcessingEvents([&] {
        return QFile(QString::fromStdString(image)).size() > 0 &&
               reader.ReadDimensions(&stored, nullptr, nullptr, nullptr, image.c_str(), 0, true) ==
                   1;
    })) << "no image file: "
        << Boxes();
    EXPECT_EQ(stored.channels, static_cast<std::uint32_t>(channels));
    EXPECT_EQ(stored.samples, 512u);

    // "Multi Print" opens the server's print window, which prints its page to a PDF file.
    const QString pdf = dir.filePath("guided.pdf");
    platform::presetFilePath("Print", pdf.toStdString());
    // The server opens the print window itself and returns no handle to it, so it is searched for
    // among the application's top-level windows by its type.
    const auto printWindows = [] {
        std::vector<ostra::CPrintVbFrameWindow*> windows;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* window = dynamic_cast<ostra::CPrintVbFrameWindow*>(widget))
                windows.push_back(window);
        return windows;
    };
    Click(last->SSPrint);
    ASSERT_TRUE(platform::testing::WaitProcessingEvents([&] { return printWindows().size() == 1; }))
        << "no print window";
    ostra::CPrintVbFrameWindow* print = printWindows().front();
    // The print command is given to the view directly. The path preset for the caption "Print"
    // sends the page to the PDF file.
    ASSERT_TRUE(print->View()->OnCommand(ostra::PrintBarCommand::kPrint));
    EXPECT_TRUE(platform::testing::WaitProcessingEvents([&] { return QFile(pdf).size() > 0; }))
        << "no PDF page";
    // The test disposes of the print window before Finish, so the switchboard is checked without
    // it.
    delete print;
    Click(last->CmdFinish);
    EXPECT_TRUE(intro.isVisible());
    EXPECT_FALSE(state.guidedMode);
    // Finish unloads step 5 and does not merely hide it: the lookup gives null.
    EXPECT_EQ(Step(GuideWindow::Scan), nullptr);
    for (const platform::DialogLogEntry& box : platform::dialogLog())
        if (box.kind == "box")
            ADD_FAILURE() << box.caption << ": " << box.text;
}

// Step 3 on the offline instrument: "Image stack" from the delivered methods reaches step 3 in
// marks mode; the marks at two focus positions moved through mavik set the stack, and "Start"
// scans it into an image window of that many planes.
TEST_F(GuidedModeProcessTest, TheStackStepMarksTheStackWithTheFocusDriveAndScansIt) {
    IntroDialog& intro = Switchboard();
    Click(intro.CmdIntroSelect[0]);
    ASSERT_NE(Guided().LoadedMain(), nullptr);
    Click(Guided().LoadedMain()->AddMethod);
    RecordLoad* dialog = Guided().LoadedMethodLoading();
    ASSERT_NE(dialog, nullptr);
    Click(dialog->BtnOk);
    ExperimentWizzardMain* main = Guided().LoadedMain();
    ASSERT_NE(main, nullptr);
    // "Image stack" is the third delivered method, on the third standard button.
    ASSERT_EQ(main->StdName[2]->caption(), " Image stack");
    Click(main->StandardMethod[2]);
    ASSERT_NE(Guided().Guide().stepList.find('3'), std::string::npos);
    ShellState& state = m_shell->state;
    GuideStepForm* shown = nullptr;
    // One Next per pass: pass 0 leaves the stand step, pass 1 the image setup, pass 2 finds step 3
    // and ends the loop. The lookup runs only while hop is below 3, so the limit has to be one
    // more than the clicks needed. If the step never comes, shown stays null and the assertion
    // below reports it.
    for (int hop = 0; hop < 3 && (shown = Step(GuideWindow::Z)) == nullptr; ++hop)
        for (GuideWindow window :
             {GuideWindow::Brevanto, GuideWindow::Tallorin, GuideWindow::ImageQual})
            if (GuideStepForm* step = Step(window); step != nullptr && step->isVisible()) {
                // Next is clicked on the visible step alone, and the break keeps it to one click
                // per pass. Without it the inner loop could go on to the step just opened and
                // leave that one too.
                Click(step->CmdNext);
                break;
            }
    auto* step = dynamic_cast<ExperimentWizzardZ*>(shown);
    ASSERT_NE(step, nullptr) << "step 3 is not on view";
    ASSERT_TRUE(step->isVisible());
    EXPECT_FALSE(step->Model().View().hyperfine);
    EXPECT_TRUE(step->CmdMarkFirst->isVisible());
    EXPECT_TRUE(step->ShapeTop[0]->isVisible()) << "the method's channel is drawn";

    const Object& focus = state.proxy(HardwareProxy::Focus);
    ASSERT_TRUE(Call<kyr7vba::IMavikFocus::IsSelected>(focus));
    const double start = Call<kyr7vba::IMavikFocus::Position>(focus);
    // MoveRelative takes a distance, so the target is turned into the difference from the present
    // position: from start - 2 to start + 2 it sends about 4. The drive moves in another process,
    // hence the wait until it is within 0.05.
    const auto moveTo = [&](double position) {
        (void)Call<kyr7vba::IMavikFocus::MoveRelative>(
            focus, position - Call<kyr7vba::IMavikFocus::Position>(focus));
        return platform::testing::WaitProcessingEvents([&] {
            return std::abs(Call<kyr7vba::IMavikFocus::Position>(focus) - position) < 0.05;
        });
    };
    ASSERT_TRUE(moveTo(start - 2))
        << "the focus stays at " << Call<kyr7vba::IMavikFocus::Position>(focus);
    Click(step->CmdMarkFirst);
    // The position reached is read back, as it may differ from start - 2 by up to the tolerance.
    // The marks are then compared exactly with the positions read.
    const double first = Call<kyr7vba::IMavikFocus::Position>(focus);
    ASSERT_TRUE(moveTo(start + 2));
    Click(step->CmdMarkLast);
    const double last = Call<kyr7vba::IMavikFocus::Position>(focus);
    EXPECT_EQ(step->Model().MarkFirst(), first);
    EXPECT_EQ(step->Model().MarkLast(), last);
    const double interval = step->Model().View().interval.value;
    // Both end planes count, hence the + 1: marks 4 apart with an interval of 1 give 5 planes.
    // Rounding takes up the small error of the positions reached.
    const int slices = static_cast<int>(std::nearbyint((last - first) / interval + 1));
    EXPECT_EQ(step->Model().View().slices.value, slices);
    // Brings the drive back between the marks, so the scan starts from a place that is neither the
    // first nor the last plane.
    ASSERT_TRUE(moveTo(start));

    if (const char* keep = std::getenv("KYR_UI_KEEP_PNG"))
        step->grab().save(QString::fromUtf8(keep) + "/guided_step3.png");
    const Object& scancontrol = state.proxy(HardwareProxy::Scancontrol);
    // Read before the click, because Sample0Z is expected to be the distance from the first mark
    // to the focus at the start of the scan, here about 2.
    const double at = Call<kyr7vba::IMavikFocus::Position>(focus);
    Click(step->CmdSingleScan);
    const auto& recording = state.recording;
    // Checked straight after the click, without waiting: the stack is written to the recording
    // before the scan ends. The image window is looked at only after the scan has stopped.
    EXPECT_EQ(Call<kyr7vba::IOstraRecording::FramesPerStack>(recording), slices);
    EXPECT_NEAR(Call<kyr7vba::IOstraRecording::Sample0Z>(recording), at - first, 1e-6);
    ASSERT_TRUE(platform::testing::WaitProcessingEvents(
        [&] { return !Call<kyr7vba::IMavikScancontrol::IsScanning>(scancontrol); }));
    const Object document = Call<kyr7vba::IKyr7::OstraRecordingActiveDocObject>(state.kyr7);
    ASSERT_TRUE(document) << "an image window with the stack";
    EXPECT_EQ(Call<kyr7vba::IOstraRecordingDoc::GetDimensionZ>(document), slices);
    for (const platform::DialogLogEntry& box : platform::dialogLog())
        if (box.kind == "box")
            ADD_FAILURE() << box.caption << ": " << box.text;
    EXPECT_TRUE(Call<kyr7vba::IKyr7::CloseAllImageWindows>(state.kyr7, std::int16_t{0}));
    Click(step->CmdCancel);
    EXPECT_TRUE(intro.isVisible());
}

TEST_F(GuidedModeProcessTest, TheTimeStepRunsThreeCyclesWithAPauseOnTheOfflineInstrument) {
    IntroDialog& intro = Switchboard();
    Click(intro.CmdIntroSelect[0]);
    ASSERT_NE(Guided().LoadedMain(), nullptr);
    Click(Guided().LoadedMain()->AddMethod);
    RecordLoad* dialog = Guided().LoadedMethodLoading();
    ASSERT_NE(dialog, nullptr);
    Click(dialog->BtnOk);
    ExperimentWizzardMain* main = Guided().LoadedMain();
    ASSERT_NE(main, nullptr);
    // "Time series" is the fourth delivered method, on the fourth standard button.
    ASSERT_EQ(main->StdName[3]->caption(), " Time series");
    Click(main->StandardMethod[3]);
    ASSERT_NE(Guided().Guide().stepList.find('4'), std::string::npos) << Guided().Guide().stepList;
    GuideStepForm* shown = nullptr;
    // The same walk as in the stack test with one more pass allowed, which leaves room for step 3
    // if the method has it. Without a stack, two clicks reach step 4 and the third pass finds it.
    for (int hop = 0; hop < 4 && (shown = Step(GuideWindow::TimeControl)) == nullptr; ++hop)
        for (GuideWindow window :
             {GuideWindow::Brevanto, GuideWindow::Tallorin, GuideWindow::ImageQual, GuideWindow::Z})
            if (GuideStepForm* step = Step(window); step != nullptr && step->isVisible()) {
                Click(step->CmdNext);
                break;
            }
    auto* step = dynamic_cast<RoutineTimeControlFrm*>(shown);
    ASSERT_NE(step, nullptr) << "step 4 is not on view\n" << Boxes();
    ASSERT_TRUE(step->isVisible());
    ShellState& state = m_shell->state;
    const Object& recording = state.recording;
    EXPECT_TRUE(Call<kyr7vba::IOstraRecording::TimeSeries>(recording));
    ASSERT_GE(step->Model().View().timerCount, 1);

    // A marker's text typed and left without Enter is not stored; Enter stores it.
    ASSERT_TRUE(step->EdEventMark[0]->isVisible()) << "the recording's first marker";
    // The interface reports through this variant whether the index was found, so it is passed by
    // reference and needs a value to start with. The test goes by the returned object instead.
    platform::Variant markerFound(std::int16_t{0});
    const Object marker = Call<kyr7vba::IOstraRecording::MarkersObjectByIndex>(
        recording, std::int32_t{0}, platform::Variant::byRef(markerFound));
    ASSERT_TRUE(marker);
    const std::string before = Call<kyr7vba::IOstraMarkers::Description>(marker);
    step->EdEventMark[0]->setFocus();
    QTest::keyClicks(step->EdEventMark[0], " washed");
    step->EdEventMark[1]->setFocus();
    platform::testing::ProcessPostedEvents();
    EXPECT_EQ(Call<kyr7vba::IOstraMarkers::Description>(marker), before);
    // The typed text is still in the box after the focus has moved away and back, so Enter alone
    // is enough to store it.
    step->EdEventMark[0]->setFocus();
    QTest::keyClick(step->EdEventMark[0], Qt::Key_Return);
    EXPECT_EQ(Call<kyr7vba::IOstraMarkers::Description>(marker), before + " washed");

    // Three cycles, one second apart, set as a person sets them.
    step->SlTimeNumber->setValue(3);
    // The unit is chosen before the number, so the 1 set next means one second: TimeBetweenStacks
    // reads 1.0 below.
    QTest::mouseClick(step->CbMainUnit[1], Qt::LeftButton);
    step->SlMainTimer->setValue(1);
    EXPECT_EQ(Call<kyr7vba::IOstraRecording::StacksPerRecord>(recording), 3);
    platform::Variant found(std::int16_t{0});
    // The cycle count belongs to the recording, but the pause between cycles belongs to the track,
    // so the first track in multiplex order is asked for it.
    const Object track = Call<kyr7vba::IOstraRecording::TrackObjectByMultiplexOrder>(
        recording, std::int32_t{0}, platform::Variant::byRef(found));
    ASSERT_TRUE(track);
    EXPECT_DOUBLE_EQ(Call<kyr7vba::IOstraTrack::TimeBetweenStacks>(track), 1.0);

    const Object& scancontrol = state.proxy(HardwareProxy::Scancontrol);
    Click(step->CmdScan);
    // The number of cycles is locked while the series runs. The scan-stopped event unlocks it,
    // which is waited for at the end.
    EXPECT_FALSE(step->SlTimeNumber->isEnabled());
    // Waits for the gap between two cycles before pausing, so that Pause is tried while the series
    // is still running and has cycles left.
    ASSERT_TRUE(platform::testing::WaitProcessingEvents([&] {
        return step->LScanState->caption().startsWith("Wait Interval");
    })) << "state: "
        << step->LScanState->caption().toStdString() << "\n"
        << Boxes();
    if (const char* keep = std::getenv("KYR_UI_KEEP_PNG"))
        step->grab().save(QString::fromUtf8(keep) + "/guided_step4.png");
    // Pause and Resume reach the scan controller.
    Click(step->ObPause);
    // The one button both pauses and resumes, and its caption names what the next click will do.
    // The caption changes with the click, while the state of the scan controller is polled because
    // it follows in the other process.
    EXPECT_EQ(step->ObPause->caption(), "Resume");
    EXPECT_TRUE(platform::testing::WaitProcessingEvents([&] {
        return Call<kyr7vba::IMavikScancontrol::GetScanState>(scancontrol) == 5;
    })) << "scan state "
        << Call<kyr7vba::IMavikScancontrol::GetScanState>(scancontrol);
    Click(step->ObPause);
    EXPECT_EQ(step->ObPause->caption(), "Pause");
    EXPECT_TRUE(platform::testing::WaitProcessingEvents(
        [&] { return Call<kyr7vba::IMavikScancontrol::GetScanState>(scancontrol) != 5; }));
    ASSERT_TRUE(platform::testing::WaitProcessingEvents(
        [&] { return !Call<kyr7vba::IMavikScancontrol::IsScanning>(scancontrol); }));
    // IsScanning can turn false before the shell has handled the stop event, so the slider needs a
    // wait of its own.
    EXPECT_TRUE(platform::testing::WaitProcessingEvents([&] {
        return step->SlTimeNumber->isEnabled();
    })) << "the scan-stopped event gives the cycles back";
    const Object document = Call<kyr7vba::IKyr7::OstraRecordingActiveDocObject>(state.kyr7);
    ASSERT_TRUE(document) << "an image window with the series";
    // Pausing must not cost or add a cycle: the three set on the slider are three time points in
    // the image.
    EXPECT_EQ(Call<kyr7vba::IOstraRecordingDoc::GetDimensionTime>(document), 3);
    for (const platform::DialogLogEntry& box : platform::dialogLog())
        if (box.kind == "box")
            ADD_FAILURE() << box.caption << ": " << box.text;
    EXPECT_TRUE(Call<kyr7vba::IKyr7::CloseAllImageWindows>(state.kyr7, std::int16_t{0}));
    Click(step->CmdCancel);
    EXPECT_TRUE(intro.isVisible());
}

// The expert window's "Parameter" button asks the server's password dialog: Cancel opens
// nothing, the access word opens the viewer on the current recording.
class GuidedViewerProcessTest : public GuidedModeProcessTest {
protected:
    // Set in the constructor, which googletest runs before SetUp, so the choice is there when the
    // fixture is prepared.
    GuidedViewerProcessTest() { m_useServerDialogs = true; }
};

TEST_F(GuidedViewerProcessTest, TheExpertWindowsViewerAsksThePasswordAndShowsTheRecording) {
    ExpertMainFrm& expert = OpenExpertMode();
    auto* button = qobject_cast<platform::PackButton*>(expert.Control("CmdTestData"));
    ASSERT_NE(button, nullptr);
    // Lets the password dialog really open instead of being answered automatically. The setting is
    // global, so it is turned back on below before the next ASSERT, which could leave the test
    // early.
    platform::setNonInteractive(false);
    // The handler is registered before the click, because the dialog is open while the click is
    // being handled and something has to press its buttons meanwhile. It serves one opening, so
    // the second click needs a new one.
    kyr7vba::test_support::OnceOpen<kyr7vba::CPasswordDialog>([](kyr7vba::CPasswordDialog& open) {
        kyr7vba::Control<QPushButton>(open, kyr7vba::kPasswordCancelId)->click();
    });
    button->click();
    const TestDataFrm* refused = Guided().LoadedRecordingViewer();
    // The viewer may not have been created at all, or may exist unseen; either shows that Cancel
    // kept it closed.
    EXPECT_TRUE(refused == nullptr || !refused->isVisible()) << "Cancel opens nothing";
    kyr7vba::test_support::OnceOpen<kyr7vba::CPasswordDialog>([](kyr7vba::CPasswordDialog& open) {
        kyr7vba::Control<QLineEdit>(open, kyr7vba::kPasswordEditId)->setText("thimble");
        kyr7vba::Control<QPushButton>(open, kyr7vba::kPasswordOkId)->click();
    });
    button->click();
    platform::setNonInteractive(true);
    TestDataFrm* viewer = Guided().LoadedRecordingViewer();
    ASSERT_NE(viewer, nullptr) << "the access word opens the viewer";
    ASSERT_TRUE(viewer->isVisible());

    // Asked from the server afresh, so the boxes are compared with the recording it holds now.
    const Object recording = Call<kyr7vba::IKyr7::OstraRecording>(m_shell->state.kyr7);
    const auto text = [&](const char* box) {
        return qobject_cast<QLineEdit*>(viewer->Box(box))->text().toStdString();
    };
    EXPECT_EQ(text("EdRecordingName"), Call<kyr7vba::IOstraRecording::Name>(recording));
    const std::int32_t tracks = Call<kyr7vba::IOstraRecording::TrackCount>(recording);
    ASSERT_GE(tracks, 1);
    EXPECT_EQ(text("EdTracks"), std::to_string(tracks));
    const Object track = TrackByOrder(recording, 0);
    ASSERT_TRUE(track);
    EXPECT_EQ(text("EdTrackName"), Call<kyr7vba::IOstraTrack::Name>(track));
    const std::int32_t channels = Call<kyr7vba::IOstraTrack::DetectionChannelCount>(track);
    EXPECT_EQ(text("EdDChannels"), std::to_string(channels));
    platform::ComboBox* list = viewer->Selector(ViewerSelector::Detection);
    ASSERT_EQ(list->listCount(), channels);
    // The list numbers channels from 1 while the index starts at 0: index 0 with the name "Ch1" is
    // expected as " 1 - Ch1", with a space in front.
    for (std::int32_t i = 0; i < channels; ++i) {
        platform::Variant found(std::int16_t{0});
        const Object channel = Call<kyr7vba::IOstraTrack::DetectionChannelObjectByIndex>(
            track, i, platform::Variant::byRef(found));
        EXPECT_EQ(list->list(i).toStdString(),
                  " " + std::to_string(i + 1) + " - " +
                      Call<kyr7vba::IOstraDetectionChannel::Name>(channel));
    }
    if (const char* keep = std::getenv("KYR_UI_KEEP_PNG"))
        viewer->grab().save(QString::fromUtf8(keep) + "/guided_viewer.png");
    viewer->CmdClose->click();
}

} // namespace
} // namespace kyr710
