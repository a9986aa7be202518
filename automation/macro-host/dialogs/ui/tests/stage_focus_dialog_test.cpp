// The stage and focus dialog on a fake instrument: the pages its devices call for, stacked and
// sized; a close that only hides while the entry points destroy it; the focus page's guard,
// events and missing drive; the stage page's marks list, buttons, events and map.
#include <automation/macro-host/dialogs/ui/focus_page.h>
#include <automation/macro-host/dialogs/ui/marks_map_view.h>
#include <automation/macro-host/dialogs/ui/qt_server_dialogs.h>
#include <automation/macro-host/dialogs/ui/stage_focus_dialog.h>
#include <automation/macro-host/dialogs/ui/stage_page.h>
#include <automation/macro-host/dialogs/ui/tests/dialog_test_support.h>

#include <automation/macro-host/dialogs/marks_map_layout.h>
#include <automation/macro-host/dialogs/tests/fake_stage_hardware.h>
#include <automation/macro-host/dialogs/tests/fake_tile_scan_servers.h>
#include <automation/macro-host/dialogs/ui/kyr_controls.h>
#include <automation/macro-host/dialogs/ui/laser_dialog.h>
#include <automation/object-model/data-server-objects/tests/scan_setup_root.h>
#include <automation/object-model/hardware-objects/stored_step_size.h>
#include <automation/object-model/system-objects/dialog_entries.h>
#include <automation/object-model/tools/tools.h>

#include <platform/testing/qt_wait_until.h>
#include <platform/ui/render.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>

namespace kyr7vba {
namespace {

using platform::Variant;
using platform::testing::WaitProcessingEvents;
using test_support::FakeStageHardware;
using test_support::Writes;

// The fixture puts a fake instrument behind the services that the dialog is built with. Tests add
// devices and set their values first, then call Open, and afterwards click controls or deliver
// events and compare the instrument's log of writes.
class StageFocusDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The step size settings are set by a free function and outlive a single test, so they are
        // pointed at this test's store here and taken away again in TearDown.
        SetStepSizeSettings(std::make_shared<CTools>(services.store));
        // The root keeps the driver's address, so attaching another instrument to the same driver
        // is enough to change what the root reaches.
        root->hardware = &driver;
        services.scanSetup = root;
        services.ui = &boxes;
    }
    void TearDown() override {
        // The dialog goes first, while the services it refers to still exist. The QPointer is null
        // if no dialog was opened or it is already destroyed, and deleting null does nothing.
        delete dialog.data();
        // Events still queued are handled before the step size settings disappear.
        platform::testing::ProcessPostedEvents();
        SetStepSizeSettings(nullptr);
    }
    // The pointer is simply overwritten, so a test that opens a second dialog has to delete the
    // first one before calling this.
    CStageFocusDialog& Open() {
        dialog = new CStageFocusDialog(services, nullptr);
        EXPECT_TRUE(dialog->Create());
        dialog->show();
        return *dialog;
    }
    // Both accessors dereference without a check. They are for tests whose instrument has a device
    // that calls for the page; otherwise the page is null.
    CFocusPage& Focus() { return *dialog->FocusPage(); }
    CStagePage& Stage() { return *dialog->StagePage(); }
    // A queued event as the listener list hands it on.
    void Deliver(std::int32_t eventNr, const char* name, std::int32_t property, Variant value) {
        (void)services.application->Listeners().DeliverPropertyEvent(eventNr, name, property,
                                                                     value);
    }

    platform::ComPtr<FakeStageHardware> hardware = platform::makeCom<FakeStageHardware>();
    // It is initialised from the instrument, so it has to be declared after it.
    CDispatchDriver<HardwareFace> driver{hardware};
    std::shared_ptr<test_support::TestRoot> root = std::make_shared<test_support::TestRoot>();
    // Declared before the services, which hold its address, so it is destroyed after them.
    test_support::RecordingUi boxes;
    test_support::TestDialogServices services;
    QPointer<CStageFocusDialog> dialog;
    // The reference is bound once, to the log of the instrument made with the fixture. It does not
    // follow a later assignment to hardware.
    Writes& writes = hardware->writes;
};

TEST_F(StageFocusDialogTest, TheDevicesDecideThePagesWhichStackWithOnePixelOverlap) {
    const struct {
        const char* what;
        bool focus, zdr, stage;
    } cases[] = {
        {"stage only", false, false, true}, {"focus only", true, false, false},
        {"ZDR only", false, true, false},   {"nothing", false, false, false},
        {"everything", true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs a new instrument, because devices are added to it and would otherwise
        // remain from the case before.
        hardware = platform::makeCom<FakeStageHardware>();
        // The driver itself stays in place, so the address held by the root remains valid and now
        // leads to the new instrument.
        driver.AttachDispatch(platform::ComPtr<platform::IDispatch>(hardware));
        if (c.focus)
            (void)hardware->AddFocus();
        if (c.zdr)
            (void)hardware->AddZdr();
        // The first mark has a stored focus position as its third number, the second has none, so
        // both kinds are present when the dialog opens.
        if (c.stage)
            hardware->AddStage().marks = {{120, 80, 3.0}, {-60, -40}};
        // In the first case this deletes null; later it removes the previous case's dialog before
        // Open overwrites the pointer.
        delete dialog.data();
        CStageFocusDialog& d = Open();
        EXPECT_EQ(d.windowTitle(), "Stage and Focus Control");
        // The two drives share one page, so either of them is enough to call for it.
        EXPECT_EQ(d.FocusPage() != nullptr, c.focus || c.zdr);
        EXPECT_EQ(d.StagePage() != nullptr, c.stage);
        EXPECT_EQ(d.TileScanPage() != nullptr, c.stage);
        // Start and Stop are children of the dialog and not of the tile scan page, so their
        // visibility has to follow the stage separately.
        EXPECT_EQ(Control<QWidget>(d, kTileStartId)->isVisible(), c.stage);
        EXPECT_EQ(Control<QWidget>(d, kTileStopId)->isVisible(), c.stage);
        const QRect placeholder = Control<QWidget>(d, kStagePlaceholderId)->geometry();
        // This holds the last pixel row taken by a page so far. Starting one row above the
        // placeholder lets the checks on the close button work for the case without pages too.
        int bottom = placeholder.top() - 1;
        if (d.FocusPage()) {
            EXPECT_EQ(d.FocusPage()->geometry().topLeft(), placeholder.topLeft());
            bottom = d.FocusPage()->geometry().bottom();
        }
        if (d.StagePage()) {
            // QRect::bottom() is the last row inside the rectangle, so starting there makes the
            // overlap of one pixel: a focus page at y 10 with height 100 has bottom 109, and the
            // stage page begins at 109, not 110. Without a focus page it takes the placeholder's
            // top.
            EXPECT_EQ(d.StagePage()->y(), d.FocusPage() ? bottom : placeholder.top());
            bottom = d.StagePage()->geometry().bottom();
            // "Start" at the stage page's button column, level with the tile scan page's top.
            auto* start = Control<QWidget>(d, kTileStartId);
            EXPECT_EQ(start->x(), Control<QWidget>(*d.StagePage(), kStageZeroId)->x());
            EXPECT_EQ(d.TileScanPage()->y(), bottom);
            EXPECT_EQ(start->y(), bottom);
            EXPECT_GT(Control<QWidget>(d, kTileStopId)->y(), start->geometry().bottom());
            bottom = d.TileScanPage()->geometry().bottom();
        }
        auto* close = Control<QWidget>(d, kStageCloseId);
        EXPECT_GT(close->y(), bottom);
        EXPECT_LE(close->geometry().bottom(), d.height());
        // The upper limit catches a dialog that keeps room for pages it does not have, which the
        // checks above would let through.
        EXPECT_LT(d.height(), bottom + 40) << "the dialog ends below its last page";
    }
    // The dialog of the last case is still open here. "everything" has to remain the last row for
    // this picture to show all pages.
    const QImage shot = test_support::Shot(*dialog, "stage_focus_all");
    EXPECT_TRUE(test_support::DrawsText(shot, *dialog, *Control<QWidget>(*dialog, kStageCloseId)));
}

TEST_F(StageFocusDialogTest, ClosingOnlyHidesWhileTheEntriesDestroyItWithTheLaserDialogs) {
    hardware->AddAll();
    // The search covers hidden top-level windows as well, so a null result means that no window of
    // that title exists, not merely that none is visible.
    const auto find = [](const char* title) -> QWidget* {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->windowTitle() == title)
                return w;
        return nullptr;
    };
    CQtServerDialogs dialogs(services);
    const auto host = std::make_shared<test_support::EntriesHost>(dialogs, services.Application());
    // The optional lets the test destroy the entries halfway through with reset(), while the host
    // lives on and serves a second set.
    std::optional<CDialogEntries> entries(std::in_place, host);
    EXPECT_FALSE(entries->ShowStageControlDialog(true));
    QPointer<QWidget> window = find(kStageFocusCaption);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());

    Control<QPushButton>(*window, kStageCloseId)->click();
    EXPECT_FALSE(window->isVisible());
    // Closing a window that is already hidden must do no harm either. The queued events are then
    // processed so that a deferred deletion would have taken effect before the pointer is checked.
    window->close(); // the title bar's close
    platform::testing::ProcessPostedEvents();
    ASSERT_NE(window, nullptr) << "hidden, not destroyed";
    EXPECT_FALSE(entries->ShowStageControlDialog(true)) << "was hidden";
    // The QPointer still refers to the first window, so its being visible shows that the window
    // was reused and not replaced by a new one.
    EXPECT_TRUE(window->isVisible()) << "the same window again";

    // The root's entries go with the full and the Veltan laser dialog and the stage dialog open.
    EXPECT_FALSE(entries->ShowLaserDialog());
    // The flag changes which laser dialog the next call opens, so that both kinds are held when
    // the entries go.
    host->veltan = true;
    EXPECT_FALSE(entries->ShowLaserDialog());
    QPointer<QWidget> full = find(kLaserCaption);
    ASSERT_NE(full, nullptr);
    EXPECT_TRUE(entries->HoldsAnyDialog());
    entries.reset();
    // The check waits with events being processed, because the windows may be deleted through the
    // event queue. Each QPointer turns null when its window is really destroyed.
    EXPECT_TRUE(WaitProcessingEvents([&] { return !window && !full; }));
    EXPECT_EQ(find(kStageFocusCaption), nullptr);

    // CloseToolDialogs leaves nothing held.
    CDialogEntries again(host);
    (void)again.ShowStageControlDialog(true);
    (void)again.ShowLaserDialog();
    // The entries object itself stays alive to the end of the test, so the windows vanish because
    // of this call and not because of its destructor.
    again.DestroyToolDialogs();
    EXPECT_FALSE(again.HoldsAnyDialog());
    EXPECT_TRUE(WaitProcessingEvents([&] { return find(kStageFocusCaption) == nullptr; }));
}

TEST_F(StageFocusDialogTest, TheZdrButtonsBeepDuringAZdrScanAndTheFocusButtonsStillMove) {
    hardware->AddAll();
    hardware->Focus().position = 10;
    Open();
    auto& scan = *hardware->scanController;
    // The two values together make the state in which the ZDR buttons refuse. Further down
    // scanning alone goes back to 0 while the mode stays 3, and the same button works again.
    scan.scanning = 1;
    scan.specialScanMode = 3;
    // Clearing the log drops whatever opening the dialog wrote, so that an empty log below speaks
    // for the clicks alone.
    writes.clear();
    for (const int id : {kZdrUpId, kZdrDownId, kZdrLevelId})
        Control<CKyrButtonCtrl>(Focus(), id)->click();
    EXPECT_TRUE(writes.empty());
    // One beep for each of the three refused clicks.
    EXPECT_EQ(boxes.beeps, 3);
    Control<CKyrBSliderCtrl>(Focus(), kFocusStepId)->SetValue(2);
    Control<CKyrButtonCtrl>(Focus(), kFocusUpId)->click();
    // The drive stood at 10 and the step is 2, so one click up writes 12. The same scan is still
    // on, which shows that the guard does not cover the focus buttons.
    EXPECT_EQ(writes, Writes{"Focus.dPosition=12"});
    EXPECT_EQ(Control<CKyrStaticCtrl>(Focus(), kFocusReadoutId)->GetCaption(),
              QString::fromUtf8("12.000 µm"));

    scan.scanning = 0;
    writes.clear();
    Control<CKyrButtonCtrl>(Focus(), kZdrLevelId)->click();
    EXPECT_EQ(writes, Writes{"ZDR.Leveling"});
    // The count is still the 3 from before, so the permitted click did not beep.
    EXPECT_EQ(boxes.beeps, 3);
}

TEST_F(StageFocusDialogTest, FocusEventsMoveTheReadoutAndAZdrStepThatIsNoDoubleResetsTheSlider) {
    hardware->AddAll();
    // The step is set before Open, since the slider takes its first value from the drive when the
    // page is built.
    hardware->Zdr().step = 0.5;
    Open();
    auto* slider = Control<CKyrBSliderCtrl>(Focus(), kZdrStepId);
    EXPECT_DOUBLE_EQ(slider->GetValue(), 0.5);
    Deliver(5, "Focus", 1, Variant(-3.25));
    EXPECT_EQ(Control<CKyrStaticCtrl>(Focus(), kFocusReadoutId)->GetCaption(),
              QString::fromUtf8("-3.250 µm"));
    // From here an entry in the log would mean that the page sent the reported step back to the
    // drive.
    writes.clear();
    Deliver(11, "ZDR", 5, Variant(0.2));
    EXPECT_DOUBLE_EQ(slider->GetValue(), 0.2);
    EXPECT_TRUE(writes.empty()) << "the event's value is not written back";
    slider->SetValue(0.7); // as a person would leave it
    // Cleared again, so that a write caused by setting the slider is not blamed on the event that
    // follows.
    writes.clear();
    // The value is an integer variant, so it is not taken as a step. The slider shows neither 3
    // nor the 0.7 it was left at but 0.2, the last step that came as a double.
    Deliver(11, "ZDR", 5, Variant(std::int32_t{3}));
    EXPECT_DOUBLE_EQ(slider->GetValue(), 0.2) << "back to the last stored step";
    EXPECT_TRUE(writes.empty());
}

// The ZDR alone is enough for the page to exist, so the focus controls are present without a drive
// behind them and have to be disabled one by one.
TEST_F(StageFocusDialogTest, WithoutAFocusDriveItsSliderStandsAtItsLowerBoundDisabled) {
    (void)hardware->AddZdr();
    Open();
    auto* slider = Control<CKyrBSliderCtrl>(Focus(), kFocusStepId);
    EXPECT_FALSE(slider->isEnabled());
    EXPECT_DOUBLE_EQ(slider->GetValue(), slider->GetLowerBound());
    for (const int id :
         {kFocusUpId, kFocusDownId, kFocusZeroId, kFocusWorkId, kFocusLoadId, kFocusWheelId})
        EXPECT_FALSE(Control<QWidget>(Focus(), id)->isEnabled()) << id;
    // The disabling stops at the controls of the missing drive; those of the ZDR on the same page
    // stay usable.
    EXPECT_TRUE(Control<QWidget>(Focus(), kZdrUpId)->isEnabled());
}

TEST_F(StageFocusDialogTest, TheMarksListAndItsButtonsFollowTheStagesMarks) {
    hardware->AddAll();
    auto& stage = hardware->Stage();
    // The mark at 0, 0 is deliberately not the first, so that the selected index 1 can only come
    // from its place. It is also the one mark with a focus position.
    stage.marks = {{5, 5}, {0, 0, 12.0}, {7, -1}};
    Open();
    auto* list = Control<QComboBox>(Stage(), kStageMarksListId);
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->currentIndex(), 1) << "the entry at the display origin";
    // The number is padded on the left and has three decimals. A mark without a stored focus
    // position gets no z part at all, as entry 0 shows.
    EXPECT_TRUE(list->itemText(1).endsWith("z =   12.000"));
    EXPECT_FALSE(list->itemText(0).contains("z ="));

    writes.clear();
    Control<CKyrButtonCtrl>(Stage(), kStageMoveToId)->click();
    Control<CKyrButtonCtrl>(Stage(), kStageRemoveId)->click();
    // Both calls carry the list's zero-based index of the selected entry, so the order of the list
    // has to stay that of the stage's marks.
    EXPECT_EQ(writes, (Writes{"Stage.MoveToMarkZ=1", "Stage.ClearMark=1"}));
    EXPECT_EQ(list->count(), 2);

    Control<CKyrButtonCtrl>(Stage(), kStageRemoveAllId)->click();
    EXPECT_EQ(list->count(), 0);
    // With no marks left, the list and the buttons that need a mark are disabled together.
    for (const int id : {kStageMarksListId, kStageRemoveId, kStageRemoveAllId, kStageMoveToId})
        EXPECT_FALSE(Control<QWidget>(Stage(), id)->isEnabled()) << id;
    EXPECT_TRUE(Stage().MarksMap()->Marks().empty());

    // Marks made elsewhere arrive with the marks event.
    stage.marks = {{1, 2}};
    // The event's value carries no mark. The page has to read the marks from the stage again,
    // which is why they are changed before the event is delivered.
    Deliver(6, "Stage", 4, Variant(0.0));
    EXPECT_EQ(list->count(), 1);
    EXPECT_TRUE(Control<QWidget>(Stage(), kStageRemoveId)->isEnabled());
}

TEST_F(StageFocusDialogTest, ArrowsMoveTheStageAndThePositionTextsFollowItsEvents) {
    hardware->AddAll();
    auto& stage = hardware->Stage();
    stage.x = 50;
    stage.y = 60;
    // Moves are logged but do not change the reported position, so the test decides through its
    // events where the stage seems to be.
    stage.movesArrive = false;
    Open();
    EXPECT_EQ(Control<CKyrStaticCtrl>(Stage(), kStagePositionXId)->GetCaption(),
              QString::fromUtf8("x = 50.00 µm"));
    // The display turns the sign of the hardware's y: 60 is shown as -60.00. The x is shown as it
    // is.
    EXPECT_EQ(Control<CKyrStaticCtrl>(Stage(), kStagePositionYId)->GetCaption(),
              QString::fromUtf8("y = -60.00 µm"));
    Control<CKyrBSliderCtrl>(Stage(), kStageStepId)->SetValue(5);
    writes.clear();
    Control<CKyrButtonCtrl>(Stage(), kStageRightId)->click();
    // The stage reports a place just short of the target: the next click goes on from the target.
    Deliver(6, "Stage", 1, Variant(44.6));
    // The last target was 45 and the reported place is 44.6. Going on from the target gives 45 - 5
    // = 40; going on from the report would give 39.6, and such small errors would add up over many
    // clicks.
    Control<CKyrButtonCtrl>(Stage(), kStageRightId)->click();
    Control<CKyrButtonCtrl>(Stage(), kStageUpId)->click();
    // Right lowers x, from 50 to 45 and then to 40. Up lowers y from 60 to 55, and for x it sends
    // the reported 44.6 and not the pending target 40.
    EXPECT_EQ(writes, (Writes{"Stage.MoveToPosition=45,60", "Stage.MoveToPosition=40,60",
                              "Stage.MoveToPosition=44.6,55"}));
    Deliver(6, "Stage", 1, Variant(40.0));
    Deliver(6, "Stage", 2, Variant(55.0));
    EXPECT_EQ(Control<CKyrStaticCtrl>(Stage(), kStagePositionXId)->GetCaption(),
              QString::fromUtf8("x = 40.00 µm"));
    EXPECT_EQ(Control<CKyrStaticCtrl>(Stage(), kStagePositionYId)->GetCaption(),
              QString::fromUtf8("y = -55.00 µm"));

    // The speed list and "&Manual" reach the stage; the null event reads them back.
    auto* speeds = Control<QComboBox>(Stage(), kStageSpeedId);
    EXPECT_EQ(speeds->count(), 3);
    // The texts count from 1 and the indices from 0, so choosing index 2, "Speed 3", writes
    // lMotorSpeed=2 below.
    EXPECT_EQ(speeds->itemText(2), "Speed 3");
    EXPECT_EQ(speeds->currentIndex(), 1);
    writes.clear();
    speeds->setCurrentIndex(2);
    Control<QCheckBox>(Stage(), kStageManualId)->click();
    EXPECT_EQ(writes, (Writes{"Stage.lMotorSpeed=2", "Stage.bSwitchOnManual(0)=1"}));
    // The fake is changed directly, which the page cannot notice by itself. The null event below
    // makes it read both values again, whatever number the event carries.
    stage.manual = 0;
    stage.speed = 0;
    Deliver(6, "Stage", 3, Variant(0.0));
    EXPECT_FALSE(Control<QCheckBox>(Stage(), kStageManualId)->isChecked());
    EXPECT_EQ(speeds->currentIndex(), 0);
    EXPECT_FALSE(Control<QWidget>(Stage(), kStageZdrZeroId)->isHidden());
}

TEST_F(StageFocusDialogTest, TheMarksMapDrawsANumberedCrossWhereTheScaleSaysPerMark) {
    (void)hardware->AddStage();
    hardware->Stage().marks = {{100, 50}, {-40, -25}};
    Open();
    CMarksMapView& map = *Stage().MarksMap();
    // The map is rendered alone, so the picture's coordinates are the map's own, the same as those
    // of the layout.
    const QImage shot = platform::renderWidget(map);
    const QFontMetrics metrics(map.font());
    // The expected places come from the layout function, given the widget's size and font metrics.
    // The test thus checks the drawing against the layout and not the layout's own arithmetic.
    const MarksMapLayout layout = LayOutMarksMap({0, 0, map.width(), map.height()},
                                                 metrics.height(), metrics.maxWidth(), map.Marks());
    ASSERT_EQ(layout.crosses.size(), 2u);
    for (const MarksMapCross& cross : layout.crosses) {
        SCOPED_TRACE(cross.number);
        // Four points on each arm are sampled: just inside both ends and on either side of the
        // centre. For a half size of 4 the offsets are -3, -1, 1 and 3.
        for (const int d : {-cross.halfSize + 1, -1, 1, cross.halfSize - 1}) {
            EXPECT_LT(qGray(shot.pixel(cross.x + d, cross.y)), 60);
            EXPECT_LT(qGray(shot.pixel(cross.x, cross.y + d)), 60);
        }
        // This point lies two pixels beyond the left end and two above the arm. White there shows
        // that the cross is no larger than the layout says.
        EXPECT_EQ(qGray(shot.pixel(cross.x - cross.halfSize - 2, cross.y - 2)), 255);
    }
    // The mark at 100, 50 is farther out than -40, -25, so it sets the scale and lands on the
    // right edge of the area.
    EXPECT_EQ(layout.crosses[0].x, layout.area.right) << "the farthest mark at the edge";
    // The frame is a single pixel wide: 0, 0 is dark, and 1, 1 already belongs to the white
    // ground.
    EXPECT_EQ(qGray(shot.pixel(1, 1)), 255);
    EXPECT_LT(qGray(shot.pixel(0, 0)), 60) << "the black frame";
}

TEST_F(StageFocusDialogTest, TheTileScanPageShowsItsSizesAndLocksItsNumbersWhileItRuns) {
    hardware->AddAll();
    hardware->Stage().movesArrive = false;
    test_support::FakeSession session;
    services.dataServer = platform::ComPtr<platform::IDispatch>(session.ostra);
    // The scan field is 1000 by 100 µm. Unequal sides make an exchange of width and height show up
    // in the totals.
    const auto configuration = test_support::MakeConfiguration(1000, 100);
    root->recording = platform::ComPtr<platform::IDispatch>(configuration);
    Open();
    CTileScanPage& page = *dialog->TileScanPage();
    const auto caption = [&](int id) {
        return Control<CKyrStaticCtrl>(page, id)->GetCaption().toStdString();
    };
    // Setting the text is enough to bring the captions up to date; no return key or change of
    // focus is needed.
    Control<QLineEdit>(page, kTilesXId)->setText("3");
    Control<QLineEdit>(page, kTilesYId)->setText("2");
    EXPECT_EQ(caption(kTileWidthPxId), "X = 512 Pixel");
    // Three tiles of 512 pixels make 1536 across and two make 1024 down; in length that is 3 x
    // 1000 = 3000 µm and 2 x 100 = 200 µm.
    EXPECT_EQ(caption(kTotalWidthPxId), "X = 1536 Pixel");
    EXPECT_EQ(caption(kTotalHeightPxId), "Y = 1024 Pixel");
    EXPECT_EQ(caption(kTotalWidthUmId), "X = 3000.00 µm");
    EXPECT_EQ(caption(kTotalHeightUmId), "Y = 200.00 µm");
    // A number past the bounds that reaches the edit is clamped, and the edit shows it so.
    Control<QLineEdit>(page, kTilesYId)->setText("40");
    // The model and the edit are both checked, since a limit applied in the model alone would
    // leave the edit showing 40.
    EXPECT_EQ(page.Model()->TilesY(), 15);
    EXPECT_EQ(Control<QLineEdit>(page, kTilesYId)->text(), "15");
    // The longest sizes, 15 x 15 tiles of a millimetre, and every caption of the page stand
    // whole in their places inside the frame.
    Control<QLineEdit>(page, kTilesXId)->setText("15");
    ASSERT_EQ(caption(kTotalWidthUmId), "X = 15000.00 µm");
    (void)test_support::Shot(*dialog, "tile_scan_sizes");
    const QRect frame = Control<QWidget>(page, kTileFrameId)->geometry();
    // The caption's width is measured in the widget's own font, so a different font or a longer
    // text makes this fail. The frame and the texts are compared in the page's coordinates.
    const auto fits = [&](const QWidget& text, const QString& caption) {
        EXPECT_LE(text.fontMetrics().horizontalAdvance(caption), text.width())
            << caption.toStdString();
        EXPECT_TRUE(frame.contains(text.geometry())) << caption.toStdString();
    };
    // The children are searched for by type and not listed by id, so a caption added later is
    // checked as well.
    for (const auto* text : page.findChildren<CKyrStaticCtrl*>())
        fits(*text, text->GetCaption());
    for (const auto* text : page.findChildren<QLabel*>())
        fits(*text, text->text());
    // Back to 3 by 2 tiles, so that the run below does not start with the 15 by 15 used for
    // measuring.
    Control<QLineEdit>(page, kTilesXId)->setText("3");
    Control<QLineEdit>(page, kTilesYId)->setText("2");

    // "&Mark" and "&Move To": one at a time, or neither.
    auto* mark = Control<CKyrOptionButtonCtrl>(page, kTileMarkId);
    auto* moveTo = Control<CKyrOptionButtonCtrl>(page, kTileMoveToId);
    mark->click();
    moveTo->click();
    EXPECT_FALSE(mark->value());
    EXPECT_TRUE(moveTo->value());
    // A click on the button that is already set clears it, unlike ordinary radio buttons, where
    // one stays chosen.
    moveTo->click();
    EXPECT_FALSE(moveTo->value());
    EXPECT_FALSE(mark->value());

    // Start belongs to the dialog while the numbers it locks are on the page, so this also checks
    // the link between the two.
    Control<QPushButton>(*dialog, kTileStartId)->click();
    ASSERT_TRUE(page.Model()->Running());
    EXPECT_FALSE(Control<QWidget>(page, kTilesXId)->isEnabled());
    EXPECT_FALSE(Control<QWidget>(page, kTilesYSpinId)->isEnabled());
    Control<QPushButton>(*dialog, kTileStopId)->click();
    EXPECT_FALSE(page.Model()->Running());
    EXPECT_TRUE(Control<QWidget>(page, kTilesXId)->isEnabled());
    // Whatever the run does with the recording's name, this one has to stand there after Stop.
    EXPECT_EQ(configuration->Text(ostra::IOleRecording::Name.id), "My Recording");
}

} // namespace
} // namespace kyr7vba
