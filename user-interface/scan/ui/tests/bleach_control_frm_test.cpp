// Tests of the bleach form, offscreen, on a fake recording with or without a bleach track: the two
// number fields at the ends of their ranges, a recording without a bleach track, "Bleach", the
// Veltan laser module, the property event while hidden, the named settings and the trigger lists.
#include <user-interface/scan/ui/bleach_control_frm.h>

#include <platform/ui/tests/cut_texts.h>
#include <user-interface/scan/tests/fake_series_recording.h>
#include <user-interface/scan/ui/user_mavik_aom.h>
#include <user-interface/shell/event_forms.h>
#include <user-interface/shell/ui/shell_forms.h>

#include <automation/interface/kyr7_constants_rows.h>
#include <automation/interface/kyr7_info_rows.h>
#include <automation/interface/kyr7_rows.h>
#include <automation/interface/kyr7_tools_rows.h>
#include <automation/interface/ostra_recording_object_rows.h>

#include <platform/ui/forms/form_slot.h>
#include <platform/ui/noninteractive.h>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

namespace kyr710 {
namespace {

using kyr7vba::IKyr7;
using kyr7vba::IKyr7Tools;
using kyr7vba::IOstraRecording;
using kyr7vba::IOstraTrack;
using test_support::FakeServerObject;
using test_support::RecordingUi;
using V = platform::Variant;

// Each test sets values on fake servers, builds the form over them, drives its controls and then
// reads back three records: the values held by the fakes, the call log in `server.log` and the
// beeps collected in `ui.shown`. The fixture starts with a valid track, so a test changes just
// what it is about. A value the form reads while loading must be changed before the first
// `Form()`. The log and `ui.shown` grow through a test, loading included, so tests clear them or
// take differences before counting.
class BleachControlFrmTest : public testing::Test {
protected:
    BleachControlFrmTest() {
        platform::setNonInteractive(true);
        state.beepEnabled = true;
        server.root->loggedIn = true;
        state.recording = recording;
        state.kyr7Constants = server.constants;
        state.proxy(HardwareProxy::Triggers) = triggers;
        // The trigger lists show this string for no trigger, and choosing it writes it to the
        // track as it stands.
        server.constants->values[kyr7vba::IKyr7Constants::GetNothingString.id] = V("None");
        recording->values[IOstraRecording::GetActiveTrackCount.id] = V(std::int32_t{1});
        // 5 and 3 differ and both lie inside the fields' ranges, so fields filled from each
        // other's property would be noticed. 5 is also the value the first refused entry must fall
        // back to.
        bleach->values[IOstraTrack::BleachCount.id] = V(std::int32_t{5});
        bleach->values[IOstraTrack::BleachScanNumber.id] = V(std::int32_t{3});
        bleach->values[IOstraTrack::IsBleachAfterScanNumber.id] = V(false);
        bleach->values[IOstraTrack::TriggerIn.id] = V("Invented In 2");
        bleach->values[IOstraTrack::TriggerOut.id] = V("Invented Out 1");
        recording->bleachTrack = bleach;
        server.root->values[IKyr7::IsValidBleachRoi.id] = V(true);
    }
    // The form was built with a reference to `*forms`, so it goes first. Deletions that Qt has
    // deferred are then run here, while `state`, `ui` and the fakes still exist; left pending,
    // they would run after those members are gone.
    ~BleachControlFrmTest() override {
        slot.reset();
        forms.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Builds the form on the first call and returns the same one afterwards, so what a test puts
    // into the fakes before that call is what the form loads. The slot is also given the open flag
    // in `state`, which is true once the form exists.
    BleachControlFrm& Form() {
        if (!slot)
            slot = std::make_unique<platform::FormSlot<BleachControlFrm>>(
                [this] { return std::make_unique<BleachControlFrm>(*forms, scanFkt); },
                &state.open.bleachControlFrm);
        return slot->get();
    }
    // Types `text` into a field and leaves it as Enter does.
    static void Enter(platform::TextBox& field, const QString& text) {
        field.setText(text);
        // Setting the text does not finish the edit, so the signal is raised by hand. No key
        // events pass through the field this way; the test of refused keys uses QTest::keyClicks
        // for that reason.
        emit field.editingFinished();
    }
    // -1 stands for a value that is not a number and is outside every range tested here. A member
    // that was never set makes `at` throw.
    std::int32_t Stored(const platform::MemberInfo& member) const {
        return bleach->values.at(member.id).toI4().valueOr(-1);
    }
    int Beeps() const {
        return static_cast<int>(std::count(ui.shown.begin(), ui.shown.end(), "beep"));
    }

    // The order of the members matters: the server, the functions and `scanFkt` are built on
    // `state`, the fakes on the server's log, and the form on `forms` and `scanFkt`. Each must be
    // declared after what it uses.
    ShellState state;
    test_support::FakeScanServer server{state};
    platform::ComPtr<test_support::FakeSeriesRecording> recording =
        platform::makeCom<test_support::FakeSeriesRecording>(server.log);
    platform::ComPtr<FakeServerObject> bleach =
        platform::makeCom<FakeServerObject>(server.log, "BleachTrack");
    platform::ComPtr<test_support::FakeTriggers> triggers =
        platform::makeCom<test_support::FakeTriggers>(server.log, "Triggers");
    RecordingUi ui;
    InitFunctionsModul functions{state, ui, [](int) {}};
    std::unique_ptr<ShellForms> forms = std::make_unique<ShellForms>(functions, "", [](int) {});
    test_support::CountingScanWindows windows;
    ScanFkt scanFkt{state, functions.ToolsModule(), functions.SystemState(), windows};
    std::unique_ptr<platform::FormSlot<BleachControlFrm>> slot;
};

TEST_F(BleachControlFrmTest, EveryCaptionFitsItsRoom) {
    BleachControlFrm& form = Form();
    form.showForm();
    // Comparing with an empty list, not just testing for emptiness, makes a failure print the
    // entries found.
    EXPECT_EQ(platform::testing::CutTexts(form), std::vector<std::string>{});
}

TEST_F(BleachControlFrmTest, LoadsTheBleachTrackIntoItsFieldsAndPanel) {
    BleachControlFrm& form = Form();
    EXPECT_EQ(form.caption(), "Bleach Control");
    // The size is in twips, 1/1440 inch: at 96 dpi, 15 to a pixel, it is 440 by 435 pixels.
    EXPECT_EQ(form.twipsGeometry().size(), QSize(6600, 6525));
    EXPECT_TRUE(state.open.bleachControlFrm);
    EXPECT_EQ(form.EdBleachScans->text(), "5");
    EXPECT_EQ(form.EdBeachScanNumber->text(), "3");
    EXPECT_EQ(form.CbIsBleachAfterScanNumber->value(), 0);
    EXPECT_EQ(form.CbBleachTriggerIn->text(), "Invented In 2");
    EXPECT_EQ(form.CbBleachTriggerOut->text(), "Invented Out 1");
    // The order counts too: the panel is initialised before it is made visible.
    EXPECT_EQ(form.User_MavikAOM1->Calls(), (std::vector<std::string>{"Init", "SetVisible(1)"}));
    EXPECT_TRUE(form.CmdBleachNow->isEnabled());
    EXPECT_TRUE(ui.shown.empty());
}

TEST_F(BleachControlFrmTest, NumberFieldsWriteInsideTheirRangeAndBeepOutside) {
    struct Case {
        bool iterations;
        const char* text;
        std::int32_t stored;
        bool beeps;
    };
    // The rows build on each other, because a refused number leaves the value stored before it:
    // "0" leaves the fixture's 5, "2049" the 2048 of the row above, "10001" the 10000. The
    // iterations run from 1 to 2048 and the scan number from 0 to 10000, so "0" is refused in one
    // field and accepted in the other.
    const Case cases[] = {
        {true, "0", 5, true},       {true, "1", 1, false},          {true, "2048", 2048, false},
        {true, "2049", 2048, true}, {false, "10000", 10000, false}, {false, "10001", 10000, true},
        {false, "0", 0, false},
    };
    BleachControlFrm& form = Form();
    for (const Case& c : cases) {
        platform::TextBox& field = c.iterations ? *form.EdBleachScans : *form.EdBeachScanNumber;
        const int beepsBefore = Beeps();
        Enter(field, c.text);
        const auto& member =
            c.iterations ? IOstraTrack::BleachCount : IOstraTrack::BleachScanNumber;
        EXPECT_EQ(Stored(member), c.stored) << c.text;
        EXPECT_EQ(Beeps() - beepsBefore, c.beeps ? 1 : 0) << c.text;
        EXPECT_EQ(field.text().toStdString(), c.beeps ? std::to_string(c.stored) : c.text)
            << "a refused number shows the stored one";
    }
    // Text that is no number stays, and nothing is written.
    server.log->clear();
    // The log has just been emptied, so the writes of the accepted rows do not count. The form may
    // still read from the track; only a property put fails the test.
    Enter(*form.EdBleachScans, "many");
    EXPECT_EQ(form.EdBleachScans->text(), "many");
    for (const auto& call : bleach->callsTo())
        EXPECT_NE(call.kind, platform::InvokeKind::PropertyPut);
}

TEST_F(BleachControlFrmTest, WithoutABleachTrackEveryKeyBeepsAndTheFieldsKeepTheirText) {
    // Removed before the form is built, so that loading, too, runs without a track.
    recording->bleachTrack = nullptr;
    BleachControlFrm& form = Form();
    form.showForm();
    form.EdBleachScans->setFocus();
    // Drops whatever loading and showing produced, so the totals below start from zero: two keys
    // give 2, the check box 3, the button 4.
    ui.shown.clear();
    QTest::keyClicks(form.EdBleachScans, "12");
    EXPECT_EQ(form.EdBleachScans->text(), "");
    EXPECT_EQ(Beeps(), 2);
    form.CbIsBleachAfterScanNumber->click();
    EXPECT_EQ(Beeps(), 3);
    form.CmdBleachNow->click();
    EXPECT_EQ(Beeps(), 4) << "no track to bleach";
    EXPECT_TRUE(server.CallsTo(*server.root, IKyr7::Bleach.id).empty());
    // A refresh without a track leaves the fields as they were.
    form.EdBeachScanNumber->setText("7");
    form.DisplayAllData();
    EXPECT_EQ(form.EdBeachScanNumber->text(), "7");
}

TEST_F(BleachControlFrmTest, BleachNeedsAnActiveTrackAndBleachesFromTheFirstOrder) {
    BleachControlFrm& form = Form();
    // Changed after the form was loaded: the number of active tracks has to be read at the click,
    // not remembered.
    recording->values[IOstraRecording::GetActiveTrackCount.id] = V(std::int32_t{0});
    form.CmdBleachNow->click();
    EXPECT_EQ(ui.shown, std::vector<std::string>{"beep"});
    recording->values[IOstraRecording::GetActiveTrackCount.id] = V(std::int32_t{2});
    form.CmdBleachNow->click();
    const auto calls = server.CallsTo(*server.root, IKyr7::Bleach.id);
    // One call after two clicks also proves that the refused click bleached nothing. The assertion
    // stops the test before `calls[0]` could reach into an empty list.
    ASSERT_EQ(calls.size(), 1U);
    EXPECT_EQ(calls[0].args.at(0).toI4().valueOr(-1), 0);
}

TEST_F(BleachControlFrmTest, TheVeltanModuleHidesBleachWithAValidRegionAndDisablesItWithout) {
    server.info->values[kyr7vba::IKyr7Info::IsVeltanLaserModule.id] = V(true);
    server.root->values[IKyr7::IsValidBleachRoi.id] = V(false);
    BleachControlFrm& form = Form();
    EXPECT_FALSE(form.CmdBleachNow->isEnabled());
    // The form is never shown here, so isVisible() would be false in either case. isVisibleTo()
    // tells whether the button itself is hidden.
    EXPECT_TRUE(form.CmdBleachNow->isVisibleTo(&form));
    server.root->values[IKyr7::IsValidBleachRoi.id] = V(true);
    form.DisplayBleachButton();
    EXPECT_FALSE(form.CmdBleachNow->isEnabled());
    EXPECT_FALSE(form.CmdBleachNow->isVisibleTo(&form));
}

TEST_F(BleachControlFrmTest, ThePropertyEventOfBleachingAfterAScanNumberReachesTheHiddenForm) {
    BleachControlFrm& form = Form();
    ASSERT_FALSE(form.isVisible());
    // Track and event carry the same value, so the result does not depend on which of them the
    // form takes it from.
    bleach->values[IOstraTrack::IsBleachAfterScanNumber.id] = V(true);
    form.Update({33, "IsBleachAfterScanNumber", 0, V(true)});
    EXPECT_EQ(form.CbIsBleachAfterScanNumber->value(), 1);
    form.Update({7, "Laser", 3, V()});
    EXPECT_EQ(form.User_MavikAOM1->Calls().back(), "Update(7)") << "the panel hears its events";
    // Showing the event's value must not change the track. The fallback false makes an unreadable
    // value fail.
    EXPECT_EQ(bleach->values.at(IOstraTrack::IsBleachAfterScanNumber.id).toBool().valueOr(false),
              true);
    // A person's tick writes it.
    form.CbIsBleachAfterScanNumber->click();
    // The box was ticked by the event, so the click clears it and false is written; here the
    // fallback is true for the same reason.
    EXPECT_FALSE(bleach->values.at(IOstraTrack::IsBleachAfterScanNumber.id).toBool().valueOr(true));
}

TEST_F(BleachControlFrmTest, NamedSettingsGoThroughTheToolsAndRefillTheListWithAnEmptyFirstEntry) {
    server.tools->values[IKyr7Tools::RegCountSubKeys.id] = V(std::int32_t{1});
    server.tools->values[IKyr7Tools::RegSubkeyName.id] = V("Invented Bleach");
    BleachControlFrm& form = Form();
    // One stored setting gives two entries, the empty one and its name.
    ASSERT_EQ(form.CbSetupList->listCount(), 2);
    EXPECT_EQ(form.CbSetupList->list(0), "");
    form.CbSetupList->setText("Invented Bleach");
    // Forgets the reading of the list during loading, so the two counts further down belong to the
    // buttons alone and Apply adds none.
    server.log->clear();
    form.CmdApply->click();
    form.CmdStore->click();
    form.CmdDelete->click();
    std::vector<platform::DispId> asked;
    for (const auto& call : server.tools->callsTo())
        if (call.id == IKyr7Tools::LoadBleachSetting.id ||
            call.id == IKyr7Tools::SaveBleachSetting.id ||
            call.id == IKyr7Tools::DeleteBleachSetting.id) {
            asked.push_back(call.id);
            // Checked for all three buttons, so the name must survive the refill after Store;
            // otherwise Delete would be asked for another one.
            EXPECT_EQ(call.args.at(0).toString().valueOr(""), "Invented Bleach");
        }
    EXPECT_EQ(asked, (std::vector<platform::DispId>{IKyr7Tools::LoadBleachSetting.id,
                                                    IKyr7Tools::SaveBleachSetting.id,
                                                    IKyr7Tools::DeleteBleachSetting.id}));
    EXPECT_EQ(server.CallsTo(*server.tools, IKyr7Tools::RegCountSubKeys.id).size(), 2U)
        << "Store and Delete refill the list";
    EXPECT_EQ(form.CbSetupList->list(0), "");
}

TEST_F(BleachControlFrmTest, TheTriggerOutListOffersOutputTriggersAndWritesTheChoice) {
    BleachControlFrm& form = Form();
    // Two entries, the one for no trigger and the output, so no input is offered here.
    ASSERT_EQ(form.CbBleachTriggerOut->listCount(), 2);
    EXPECT_EQ(form.CbBleachTriggerOut->list(1), "Invented Out 1");
    ASSERT_EQ(form.CbBleachTriggerIn->listCount(), 3);
    // Index 0 is the entry for no trigger: the track receives the text "None", not an empty
    // string.
    form.CbBleachTriggerOut->setListIndex(0);
    EXPECT_EQ(bleach->values.at(IOstraTrack::TriggerOut.id).toString().valueOr(""), "None");
    form.CbBleachTriggerIn->setListIndex(1);
    EXPECT_EQ(bleach->values.at(IOstraTrack::TriggerIn.id).toString().valueOr(""), "Invented In 1");
}

} // namespace
} // namespace kyr710
