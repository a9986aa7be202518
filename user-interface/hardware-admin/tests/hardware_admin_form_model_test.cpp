// The administration form without its window, on a fake hardware tree: which tabs it offers and
// opens on, what its chooser lists, the position it remembers per tab, where property events go,
// when its tick runs, and how it reports errors.
#include <user-interface/hardware-admin/admin_panels.h>
#include <user-interface/hardware-admin/hardware_admin_form_model.h>
#include <user-interface/hardware-admin/tests/admin_fixture.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace kyr710 {
namespace {

using test_support::FakeDevice;
using test_support::LoggingPanel;
using V = platform::Variant;
using Strings = std::vector<std::string>;

// Runs the form's model on fake hardware, mostly with logging panels in place of the real ones, so
// that a test can see which panel was called, in what order and with what. A test first fills the
// hardware tree, then calls Load, which picks the opening tab, and then selects tabs, picks
// entries, sends updates or ticks. Results are read from the panels' logs, the boxes and timer of
// the view, the beeps of the ui and the shared ready flag. The last test puts the real panels on
// the form and checks the hardware's call log instead. These constants serve both as tab numbers
// and as positions in the array of panels.
constexpr int kServo = TabIndex(AdminTab::Servo);
constexpr int kLaser = TabIndex(AdminTab::Laser);
constexpr int kPinhole = TabIndex(AdminTab::Pinhole);
constexpr int kCollimator = TabIndex(AdminTab::Collimator);
constexpr int kFirmware = TabIndex(AdminTab::Firmware);

class HardwareAdminFormModelTest : public test_support::AdminFixture {
protected:
    // Built at the first call, so a test can prepare the hardware before the model exists, and
    // built anew after m_form is reset. The table holds pointers into panels, in tab order.
    HardwareAdminFormModel& Form() {
        if (!m_form) {
            HardwareAdminFormModel::Panels table{};
            for (std::size_t i = 0; i < panels.size(); ++i)
                table[i] = &panels[i];
            m_form = std::make_unique<HardwareAdminFormModel>(state, shared, view, table);
        }
        return *m_form;
    }
    LoggingPanel& PanelOf(int tab) { return panels[static_cast<std::size_t>(tab)]; }
    // Servos S1..S3, lasers L1 and L2, and a firmware parameter unless told otherwise.
    void Instrument(bool firmware = true) {
        // Deliberately out of order: the collection holds S2 at position 0, while the sorted
        // chooser shows S1 there. Tests that reach into items count by this order, those that call
        // PickEntry count by the sorted one.
        for (const char* name : {"S2", "S1", "S3"})
            hardware->Item(mavik::kServoInterface, name);
        for (const char* name : {"L1", "L2"})
            hardware->Item(mavik::kLaserInterface, name);
        if (firmware)
            hardware->Item(mavik::kFirmwareParameterInterface, "Wheel Factor 1");
    }

    // Declared before m_form, so the panels are destroyed after the form that points to them.
    std::array<LoggingPanel, kAdminTabCount> panels;
    std::unique_ptr<HardwareAdminFormModel> m_form;
};

// The tab table: twenty tabs of their own captions, each with its collection member and the rows
// its chooser and texts call by, under the names those rows have.
TEST(AdminTabsTest, EveryTabHasItsCollectionAndTheRowsItsChooserCalls) {
    std::set<std::string> captions;
    for (const AdminTabRow& tab : AdminTabs()) {
        SCOPED_TRACE(tab.caption);
        // insert reports false for a caption already in the set, so two tabs with the same caption
        // fail here.
        EXPECT_TRUE(captions.insert(tab.caption).second);
        ASSERT_NE(tab.collection, nullptr);
        ASSERT_NE(tab.lCount, nullptr);
        EXPECT_STREQ(tab.lCount->name, "lCount");
        // This tab lists the lines of a single object rather than the items of a collection, so
        // the rows for items are not asked of it.
        if (tab.entries == ChooserEntries::LaserLines)
            continue;
        const std::pair<const platform::MemberInfo*, const char*> rows[] = {
            {tab.pItem, "pItem"},
            {tab.strName, "strName"},
            {tab.strStatus, "strStatus"},
            {tab.strSummary, "strSummary"}};
        for (const auto& [row, name] : rows) {
            ASSERT_NE(row, nullptr) << name;
            EXPECT_STREQ(row->name, name);
        }
    }
    // The set holds each caption once, so the sizes agree only if the table has a row for each tab
    // and no caption repeats.
    EXPECT_EQ(captions.size(), kAdminTabCount);
    EXPECT_STREQ(TabRow(kFirmware).caption, "Firmware");
    EXPECT_STREQ(TabRow(TabIndex(AdminTab::LaserLines)).collection->name, "pLaserLines");
}

TEST_F(HardwareAdminFormModelTest, WithoutObjectsOfAnyKindTheFormSaysSoAndDoesNotOpen) {
    // Kinds that exist but have no objects count as none.
    hardware->Kind(mavik::kServoInterface);
    EXPECT_FALSE(Form().Load());
    // One box and one beep: comparing the whole list also catches a second report of the same
    // condition.
    EXPECT_EQ(view.boxes, Strings{kNoHardwareText});
    EXPECT_EQ(ui.shown, Strings{"beep"});
    EXPECT_FALSE(view.timer);
    // A form that does not open must not have chosen anything on a panel either.
    for (const LoggingPanel& panel : panels)
        EXPECT_TRUE(panel.log.empty());
}

TEST_F(HardwareAdminFormModelTest, TheFormOpensOnFirmwareElseOnTheLowestTabWithObjects) {
    struct Case {
        bool servos, lasers, firmware;
        int opensOn;
    };
    // Firmware wins whenever it has objects, even over lower tabs. Without it the lowest tab
    // counts: servos and lasers open on Servo, lasers alone on Laser.
    for (const Case c : {Case{true, true, true, kFirmware}, Case{true, true, false, kServo},
                         Case{false, true, false, kLaser}, Case{false, true, true, kFirmware}}) {
        // Each case needs a fresh tree and a fresh form; the reset makes the next Form() call
        // build a new model.
        log->clear();
        hardware->collections.clear();
        m_form.reset();
        if (c.servos)
            hardware->Item(mavik::kServoInterface, "S1");
        if (c.lasers)
            hardware->Item(mavik::kLaserInterface, "L1");
        if (c.firmware)
            hardware->Item(mavik::kFirmwareParameterInterface, "Wheel Factor 1");
        ASSERT_TRUE(Form().Load());
        EXPECT_EQ(Form().CurrentTab(), c.opensOn);
        EXPECT_TRUE(shared.adminPanelReady);
        EXPECT_TRUE(view.timer);
        // The panels' logs run on from case to case, so only the latest entry is compared.
        EXPECT_EQ(PanelOf(c.opensOn).log.back(),
                  "Choose " + std::string(c.opensOn == kFirmware ? "Wheel Factor 1"
                                          : c.opensOn == kServo  ? "S1"
                                                                 : "L1"));
    }
}

TEST_F(HardwareAdminFormModelTest, TabsWithoutObjectsCannotBeSelected) {
    Instrument();
    ASSERT_TRUE(Form().Load());
    EXPECT_FALSE(Form().TabAvailable(kPinhole));
    EXPECT_FALSE(Form().SelectTab(kPinhole));
    // Tabs count from 0 to 19, so 20 is the first number past the end; it is refused like a tab
    // without objects.
    EXPECT_FALSE(Form().SelectTab(20));
    // The refused selections left the current tab as it was.
    EXPECT_EQ(Form().CurrentTab(), kFirmware);
    EXPECT_TRUE(PanelOf(kPinhole).log.empty());
    EXPECT_TRUE(Form().SelectTab(kServo));
    EXPECT_EQ(Form().CurrentTab(), kServo);
}

TEST_F(HardwareAdminFormModelTest, TheChooserListsTheTabsObjectsSortedAsText) {
    Instrument();
    // LPT1 and Scanner drop out by their names, can2 by its lower case, which leaves two of the
    // five.
    for (const char* name : {"COM1", "LPT1", "CANI", "can2", "Scanner"})
        hardware->Item(mavik::kInterfacesInterface, name);
    auto lines = hardware->LaserLines();
    const std::array<std::int32_t, 3> wavelengths{488, 1064, 543};
    lines->values["lCount"] = V(std::int32_t{3});
    // The wavelength goes out through the second argument, and the return value only says that the
    // line exists. The order 488, 1064, 543 is neither numeric nor that of the texts, so the
    // chooser has to sort.
    lines->handlers["bLineInfo"] = [&](std::span<V> args) {
        args[1].deref() = V(wavelengths[static_cast<std::size_t>(args[0].toI4().valueOr(0))]);
        return V(std::int16_t{1});
    };
    // Puts its argument into the name, so the summary shows what the form passed: "Ch543" means
    // the wavelength, not the position 2.
    lines->handlers["strChannelName"] = [](std::span<V> args) {
        return V("Ch" + args[0].toString().valueOr("?"));
    };
    ASSERT_TRUE(Form().Load());

    ASSERT_TRUE(Form().SelectTab(kServo));
    EXPECT_EQ(Form().ChooserEntries(), (Strings{"S1", "S2", "S3"}));
    // Only CAN and COM names, and those spelled so.
    ASSERT_TRUE(Form().SelectTab(TabIndex(AdminTab::Interfaces)));
    EXPECT_EQ(Form().ChooserEntries(), (Strings{"CANI", "COM1"}));
    // The lines as text: the four-digit wavelength first; the chosen one names its channel.
    ASSERT_TRUE(Form().SelectTab(TabIndex(AdminTab::LaserLines)));
    // Text compares character by character, so "1064 nm" comes before "488 nm" because 1 sorts
    // before 4.
    EXPECT_EQ(Form().ChooserEntries(), (Strings{"1064 nm", "488 nm", "543 nm"}));
    Form().PickEntry(2);
    EXPECT_EQ(Form().Summary(), "Channel: Ch543");
    // A line is no object of its own, so the panel gets the whole laser lines object and learns
    // the line from the text.
    EXPECT_EQ(PanelOf(TabIndex(AdminTab::LaserLines)).chosen.get(), lines.get());
    EXPECT_EQ(PanelOf(TabIndex(AdminTab::LaserLines)).log.back(), "Choose 543 nm");
    EXPECT_TRUE(view.boxes.empty());
}

TEST_F(HardwareAdminFormModelTest,
       WithoutAQualifyingInterfaceTheChooserStaysEmptyAndNothingIsChosen) {
    // The collection counts one object, which is enough to offer the tab and open on it, although
    // the chooser's name filter then leaves nothing to list.
    hardware->Item(mavik::kInterfacesInterface, "LPT1");
    ASSERT_TRUE(Form().Load());
    EXPECT_EQ(Form().CurrentTab(), TabIndex(AdminTab::Interfaces));
    EXPECT_TRUE(Form().ChooserEntries().empty());
    EXPECT_TRUE(PanelOf(TabIndex(AdminTab::Interfaces)).log.empty());
    EXPECT_TRUE(view.boxes.empty());
}

TEST_F(HardwareAdminFormModelTest, ReturningToATabChoosesTheSamePositionAgain) {
    Instrument();
    // Position 2 is S3 both in the collection and in the sorted chooser, so these texts belong to
    // the entry picked below.
    hardware->collections["pServos"]->items[2]->values["strStatus"] = V("connected");
    hardware->collections["pServos"]->items[2]->values["strSummary"] = V("Pinhole 1 X");
    ASSERT_TRUE(Form().Load());
    ASSERT_TRUE(Form().SelectTab(kServo));
    Form().PickEntry(2);
    EXPECT_EQ(Form().Status(), "connected");
    EXPECT_EQ(Form().Summary(), "Pinhole 1 X");
    ASSERT_TRUE(Form().SelectTab(kLaser));
    ASSERT_TRUE(Form().SelectTab(kServo));
    EXPECT_EQ(Form().ChooserIndex(), 2);
    EXPECT_EQ(Form().RememberedChoice(kServo), 2);
    // The first entry comes from opening the tab, the second from the pick, the third from the
    // return, which goes straight to S3 without choosing S1 on the way.
    EXPECT_EQ(PanelOf(kServo).log, (Strings{"Choose S1", "Choose S3", "Choose S3"}));
    EXPECT_EQ(PanelOf(kServo).chosen.get(), hardware->collections["pServos"]->items[2].get());
}

TEST_F(HardwareAdminFormModelTest, EventsReachThePanelOfTheChosenObjectAndThePinholeRuleItsOwn) {
    Instrument();
    ASSERT_TRUE(Form().Load());
    struct Case {
        int tab;
        const char* object;
        std::int32_t subCode;
        int hears;         // the tab whose panel hears it, -1 for none
        const char* heard; // what it logs
    };
    // With the Servo tab open, S1 is the chosen object and its event goes to the servo panel as
    // "Update"; S2 is not chosen and goes nowhere. PH1, A_VIS and A_UV reach their panels by name,
    // with sub-code 1 only, and PH1 is not passed on while the Laser tab is open. The firmware
    // panel hears nothing even for its chosen object.
    const Case cases[] = {
        {kServo, "S1", 1, kServo, "Update 1 7"},
        {kServo, "S2", 1, -1, ""},
        {kServo, "PH1", 1, kPinhole, "Named PH1 1"},
        {kServo, "PH1", 2, -1, ""},
        {kServo, "A_VIS", 1, kCollimator, "Named A_VIS 1"},
        {kServo, "A_UV", 1, kCollimator, "Named A_UV 1"},
        {kServo, "A_IR", 1, -1, ""},
        {kLaser, "PH1", 1, -1, ""},
        {kLaser, "L1", 3, kLaser, "Update 3 7"},
        {kFirmware, "Wheel Factor 1", 1, -1, ""},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(Form().SelectTab(c.tab));
        // Selecting the tab has just logged a choice, which must not be mistaken for the event's
        // effect.
        for (LoggingPanel& panel : panels)
            panel.log.clear();
        Form().Update(c.object, c.subCode, V(std::int32_t{7}));
        // Looks at all the panels, so an event delivered to a wrong or a second panel fails as
        // well as one that got lost.
        for (int tab = 0; tab < static_cast<int>(kAdminTabCount); ++tab)
            EXPECT_EQ(PanelOf(tab).log, tab == c.hears ? Strings{c.heard} : Strings{})
                << c.object << " " << c.subCode << " on tab " << c.tab << ", panel " << tab;
        EXPECT_TRUE(shared.adminPanelReady);
    }
    // The laser's sub-code 4 is the form's Status text, not the panel's.
    ASSERT_TRUE(Form().SelectTab(kLaser));
    PanelOf(kLaser).log.clear();
    Form().Update("L1", 4, V("Laser warming up"));
    EXPECT_EQ(Form().Status(), "Laser warming up");
    EXPECT_TRUE(PanelOf(kLaser).log.empty());
}

TEST_F(HardwareAdminFormModelTest, TheCollimatorPanelAlsoHearsTheObjectsItListensTo) {
    Instrument();
    ASSERT_TRUE(Form().Load());
    // Set after loading, so the form has to ask the panel when an event comes, not once at the
    // start.
    PanelOf(kCollimator).listensTo = {"COLL1", "PH1Z"};
    ASSERT_TRUE(Form().SelectTab(kServo));
    for (LoggingPanel& panel : panels)
        panel.log.clear();
    for (const char* name : {"COLL1", "PH1Z", "COLL2"})
        Form().Update(name, 1, V(std::int32_t{7}));
    // A listened-to object is heard for sub-code 1 only; this call must leave no entry.
    Form().Update("COLL1", 2, V(std::int32_t{7}));
    EXPECT_EQ(PanelOf(kCollimator).log, (Strings{"Named COLL1 1", "Named PH1Z 1"}));
    // PH1Z goes to two panels: the collimator panel listens to it, and the pinhole panel gets it
    // by its name.
    EXPECT_EQ(PanelOf(kPinhole).log, (Strings{"Named PH1Z 1"}));
}

TEST_F(HardwareAdminFormModelTest, NoTickRunsDuringADispatchAChoiceAnUpdateOrATick) {
    Instrument();
    ASSERT_TRUE(Form().Load());
    ASSERT_TRUE(Form().SelectTab(kServo));
    LoggingPanel& servo = PanelOf(kServo);
    // Counts anew at each call; the log is never cleared in this test, so the expected numbers add
    // up.
    const auto ticks = [&] { return std::count(servo.log.begin(), servo.log.end(), "Timer"); };
    Form().Tick();
    ASSERT_EQ(ticks(), 1);

    // Stands for a dispatch in progress: the tick has to be dropped, not kept for later, as the
    // count stays at 1 afterwards.
    state.inSystemEvent = 1;
    Form().Tick();
    EXPECT_EQ(ticks(), 1);
    state.inSystemEvent = 0;

    // A tick and an event that arrive while the panel is chosen (its hardware call serves them):
    // the event's end does not let the tick through.
    servo.duringChoose = [&] {
        Form().Update("S2", 1, V(std::int32_t{3}));
        Form().Update("S2", 1, V(std::int32_t{3}));
        Form().Tick();
    };
    // Entry 1 is S2, the object the nested updates name. If the end of either update marked the
    // form as ready, the nested tick would get through and the count would be 2.
    Form().PickEntry(1);
    EXPECT_EQ(ticks(), 1);
    // Later choices on this panel must not run the nested calls again.
    servo.duringChoose = nullptr;

    // A tick inside a tick.
    servo.duringTimer = [&] { Form().Tick(); };
    Form().Tick();
    // Only the outer tick is logged; letting the inner one through would call duringTimer again
    // and recurse.
    EXPECT_EQ(ticks(), 2);
    // The running mark has to be gone after the tick, otherwise later ticks would be refused for
    // good.
    EXPECT_FALSE(Form().TickRunning());
    EXPECT_TRUE(view.timer);
    EXPECT_TRUE(shared.adminPanelReady);

    // Tabs whose panel does not poll are not called.
    ASSERT_TRUE(Form().SelectTab(kFirmware));
    Form().Tick();
    EXPECT_TRUE(std::find(PanelOf(kFirmware).log.begin(), PanelOf(kFirmware).log.end(), "Timer") ==
                PanelOf(kFirmware).log.end());
}

TEST_F(HardwareAdminFormModelTest, ATabChangeInsideATickWaitsForTheTickInsteadOfHanging) {
    Instrument();
    ASSERT_TRUE(Form().Load());
    ASSERT_TRUE(Form().SelectTab(kServo));
    // The selection is asked for while the servo panel's tick is still on the stack, and it has to
    // answer true there rather than wait for a tick that cannot end before it returns.
    PanelOf(kServo).duringTimer = [&] { EXPECT_TRUE(Form().SelectTab(kLaser)); };
    PanelOf(kLaser).log.clear();
    Form().Tick();
    EXPECT_EQ(Form().CurrentTab(), kLaser);
    // Exactly one choice: the change is neither lost nor carried out twice.
    EXPECT_EQ(PanelOf(kLaser).log, Strings{"Choose L1"});
    EXPECT_EQ(Form().ChooserEntries(), (Strings{"L1", "L2"}));
    EXPECT_TRUE(view.timer);
}

TEST_F(HardwareAdminFormModelTest, FailuresOfAChoiceAreReportedAndStopTheTimerAndTickFailuresBeep) {
    Instrument();
    ASSERT_TRUE(Form().Load());
    // The chooser's fill fails: the tab change's report.
    hardware->collections["pLasers"]->items[1]->failing.insert("strName");
    // Drops whatever opening the form may have shown, so the beep below belongs to the failure.
    ui.shown.clear();
    // The selection itself still answers true; the failed fill is told through the box, the beep
    // and the stopped timer. The flag must come back as well, since the form goes on being used.
    ASSERT_TRUE(Form().SelectTab(kLaser));
    EXPECT_EQ(view.boxes, Strings{kUnexpectedErrorText});
    EXPECT_EQ(ui.shown, Strings{"beep"});
    EXPECT_FALSE(view.timer);
    EXPECT_TRUE(shared.adminPanelReady);

    // A person picks an object whose status cannot be read: reported the same way.
    ASSERT_TRUE(Form().SelectTab(kServo));
    // A successful choice on another tab starts the timer again after the failure.
    EXPECT_TRUE(view.timer);
    hardware->collections["pServos"]->items[0]->failing.insert("strStatus"); // "S2"
    view.boxes.clear();
    // Entry 1 of the sorted chooser is S2, which is position 0 in the collection, where the
    // failure was planted.
    Form().PickEntry(1);
    EXPECT_EQ(view.boxes, Strings{kUnexpectedErrorText});
    EXPECT_FALSE(view.timer);
    EXPECT_TRUE(shared.adminPanelReady);

    // A panel's failing tick only beeps; the timer runs on.
    Form().PickEntry(2);
    ASSERT_TRUE(view.timer);
    // The exception leaves the panel's timer call, so the form has to catch it and still end the
    // tick.
    PanelOf(kServo).duringTimer = [] {
        throw platform::DispatchException(platform::DISP_E_EXCEPTION, "bIsBusy failed");
    };
    ui.shown.clear();
    Form().Tick();
    EXPECT_EQ(ui.shown, Strings{"beep"});
    EXPECT_TRUE(view.timer);
    // Without this a single failing tick could block the ones after it.
    EXPECT_FALSE(Form().TickRunning());
}

// The real panels on the form: opening each of them and letting three ticks pass sends only
// reads to the hardware.
TEST_F(HardwareAdminFormModelTest, FillsRefreshesAndTicksOfThePanelsNeverWrite) {
    using test_support::IsWrite;
    auto set = hardware->Item(mavik::kFiltersetsInterface, "FW1");
    set->values["lPositionCount"] = V(std::int32_t{2});
    set->values["lPhysicalPositionCount"] = V(std::int32_t{4});
    set->values["lGetPosition"] = V(std::int32_t{2});
    set->values["lGetPhysicalPosition"] = V(std::int32_t{3});
    set->values["lKind"] = V(std::int32_t{2});
    std::vector<platform::ComPtr<FakeDevice>> filters;
    for (const char* name : {"BP 505-530", "LP 560"}) {
        filters.push_back(platform::makeCom<FakeDevice>(log, name, mavik::IFilter::kRows));
        // Read after push_back, so the positions are 1 and 2, counted from 1 as the handler below
        // expects.
        filters.back()->values["lPosition"] = V(static_cast<std::int32_t>(filters.size()));
    }
    // Positions outside 1 to 2 answer a null object, as for a place without a filter.
    set->handlers["pFilterByPosition"] = [&](std::span<V> args) {
        const std::int32_t p = args[0].toI4().valueOr(0);
        return V(Object(p >= 1 && p <= 2 ? filters[static_cast<std::size_t>(p - 1)] : nullptr));
    };
    auto servo = hardware->Item(mavik::kServoInterface, "S1");
    servo->values["lMaxValue"] = V(std::int32_t{4095});
    servo->values["dMaxPosition"] = V(100.0);
    servo->values["lValue"] = V(std::int32_t{2048});
    servo->values["dPosition"] = V(50.0);
    auto laser = hardware->Item(mavik::kLaserInterface, "Argon");
    laser->values["bIsPowerChangeable"] = V(std::int16_t{1});
    laser->values["lLineCount"] = V(std::int32_t{3});
    laser->values["lState"] = V(std::int32_t{1});
    laser->values["dTotalPowerPerc"] = V(40.0);
    auto pmt = hardware->Item(mavik::kPhotoDetectorInterface, "PMT1");
    pmt->values["dMaxVoltage"] = V(900.0);
    pmt->values["dVoltage"] = V(650.0);
    pmt->values["bOn"] = V(std::int16_t{1});

    // Uses its own form instead of Form(), whose table points to the logging panels. The real
    // panels share state and shared with it and, being declared first, outlive it.
    AdminPanels real(state, shared);
    HardwareAdminFormModel form(state, shared, view, real.Table());
    ASSERT_TRUE(form.Load());
    for (const AdminTab tab :
         {AdminTab::FilterSet, AdminTab::Servo, AdminTab::Laser, AdminTab::PMTs}) {
        ASSERT_TRUE(form.SelectTab(TabIndex(tab)));
        for (int tick = 0; tick < 3; ++tick)
            form.Tick();
        // The events name the entry now chosen, so the panels' own update code runs too and is
        // held to the same rule.
        form.Update(form.ChooserText(), 1, V(std::int32_t{2}));
        form.Update(form.ChooserText(), 3, V(std::int32_t{2}));
    }
    EXPECT_TRUE(view.boxes.empty());
    // The fakes of one test share this log, so calls to the filters are checked along with those
    // to the devices in the tree.
    for (const auto& call : *log)
        EXPECT_FALSE(IsWrite(call)) << call.object << "." << call.member;
    // The panels were filled and polled.
    EXPECT_EQ(real.filterSet.Shown().nameIndex, 1);
    EXPECT_EQ(real.servo.Busy(), BusyState::Ready);
    EXPECT_EQ(real.laser.Shown().state, 2);
    EXPECT_EQ(real.pmt.Shown().actVoltage, "650");
    // A lower bound over all objects: the four tabs get twelve ticks in all. Without such checks,
    // panels that made no calls would pass the test for writes as well.
    EXPECT_GE(std::count_if(log->begin(), log->end(),
                            [](const auto& call) { return call.member == "bIsBusy"; }),
              9);
}

} // namespace
} // namespace kyr710
