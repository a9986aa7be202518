// Collimators on simulated servos: start-up makes the standard position 0, the members and
// their misuse reports, the standard position in the table, and the optimal position for the
// current objective, tracks, lines and filters, with the first pinhole's share.
#include <hardware-control/devices/collimator/collim.h>

#include <hardware-control/devices/pinhole/pinhole.h>
#include <hardware-control/devices/servo/servo.h>

#include <hardware-control/core/boot_order.h>
#include <hardware-control/core/hardware_types.h>
#include <hardware-control/interface/collimator_interface.h>
#include <hardware-control/testing/device_test_root.h>
#include <hardware-control/testing/family_conformance.h>
#include <hardware-control/testing/light_path_fakes.h>

#include <platform/automation/dispatch_client.h>
#include <platform/base/paths.h>

#include <gtest/gtest.h>

#include <cstdlib>

namespace mavik {
namespace {

using platform::ComPtr;
using platform::IDispatch;
using test_support::FakeRevolver;

// "LENS": a1 0.01 and a0 0, so "Default" 500 stands 5 away from position 0. "NEAR": a0 already
// -1.0 = -a1 x 100. "ZS": the first pinhole's z axis, positions -2 .. 2.
constexpr const char* kCollimatorRows = R"sql(
DELETE FROM "Mavik Servos";
INSERT INTO "Mavik Servos" ("ID Available", "Kind", "Status", "Summary", "Control",
    "Control Subaddress", "Control Manual", "SubBus Delay", "Maximum Input", "Minimum Input",
    "Default Value", "Max Positioning Time", "ID Potential", "UpperLimit", "LowerLimit", "a0",
    "a1", "Loose", "Control FirmwareOffset") VALUES
  ('LENS', 'Servo', 'Dummy', 'lens', 'CANI', '1', 0, 0, 1000, 0, 0, 1000, 'ServoKyr', 10.0, 0.0, 0.0, 0.01, 0, ''),
  ('NEAR', 'Servo', 'Dummy', 'lens', 'CANI', '2', 0, 0, 1000, 0, 0, 1000, 'ServoKyr', 9.0, -1.0, -1.002, 0.01, 0, ''),
  ('ZS', 'Servo', 'Dummy', 'z', 'CANI', '3', 0, 0, 400, 0, 200, 1000, 'ServoKyr', 2.0, -2.0, -2.0, 0.01, 0, '');
DELETE FROM "Mavik Pinholes";
INSERT INTO "Mavik Pinholes" ("ID Available", "Kind", "Status", "Summary", "Control Size",
    "Control X", "Control Y", "Control Z", "Control HT", "Control NT1", "Control NT2",
    "Control EF", "Control Chan", "f PH", "f SC", "Minimum Size", "Minimum Size Short",
    "Size Table Description", "Next Optical Device") VALUES
  ('PH1', 'Pinhole', 'connected', 'first', '', '', '', 'ZS', '', '', '', 'EF1', 1, 160.0, 160.0, 0, 0, '', ''),
  ('PH2', 'Pinhole', 'connected', 'second', '', '', '', '', '', '', '', 'EF2', 2, 80.0, 160.0, 0, 0, '', '');
DELETE FROM "Mavik Collimators";
INSERT INTO "Mavik Collimators" ("ID Available", "Kind", "Status", "Summary", "Control",
    "FileName", "f Coll", "Default") VALUES
  ('CollVIS', 'Collimator VIS', 'connected', 'visible', 'LENS', 'bin/optics.txt', 40.0, 500),
  ('CollNIR', 'Collimator NIR', 'connected', 'near infrared', 'NEAR', '', 0.0, 100),
  ('  ', 'Collimator UV', 'connected', 'no name', 'LENS', '', 0.0, 0);
)sql";

// B is 3.0 below 500 nm and -3.0 from 500 nm on; A rises from -5.0 at 350 nm to 9.9 at 499 nm
// and from 10.0 at 500 nm to 40.0 at 800 nm.
constexpr const char* kData = R"(Test data
*** [OBJ-40] ***
350 -5.0 3.0
499 9.9 3.0
500 10.0 -3.0
800 40.0 -3.0
[OBJ-10]
350 0 0
800 0 0
)";

// One object plays both roles, system information and channel count, so a test can change the
// count that the collimators see by setting the field. A count of 0 stands for a system without a
// valid entry.
class ChannelInformation : public test_support::DeviceSystemInformation,
                           public ISystemChannelCount {
public:
    std::int32_t channels = 4;
    std::int32_t GetChannels() const override { return channels; }
};

// Takes the scan controller's place under the root. Tests replace the tracks between computations,
// and each call hands out a copy of the present ones; it returns true even when there are none.
class FakeScanSetup : public CKyrObject, public ICollimatorScanSetup {
public:
    std::vector<CollimatorTrack> tracks;
    bool CurrentTracks(std::vector<CollimatorTrack>& out) override {
        out = tracks;
        return true;
    }
};

// Makes a track in which every line and channel is active. Each channel is a pair of channel name
// and emission filter name.
CollimatorTrack Track(std::vector<double> lines,
                      std::vector<std::pair<std::string, std::string>> channels) {
    CollimatorTrack track;
    for (double w : lines)
        track.illumination.push_back({true, w});
    for (auto& [name, filter] : channels)
        track.detection.push_back({name, true, filter});
    return track;
}

// SetUp prepares the folder, the tables and the devices a collimator relies on, but leaves the
// collimators themselves to Boot. A test can therefore change rows or the environment first and
// then see the effect on start-up.
class CollimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The relative file name in the CollVIS row, bin/optics.txt, is looked up under this
        // folder, so the variable must be set before Boot. The environment belongs to the whole
        // process, which is why TearDown unsets it again.
        setenv("KYR_HOME", program.path().c_str(), 1);
        setenv("XDG_DATA_HOME", program.path().c_str(), 1);
        ASSERT_TRUE(platform::writeFileAtomically(program.path() / "bin" / "optics.txt", kData));
        root.systemInformation = &information;
        root.Sql(kCollimatorRows);
        // The second value is the catalogue number and has to match a section heading in kData,
        // here [OBJ-40].
        ObjectiveOptics forty{"Apo 40x", "OBJ-40", 40.0, 1.2, 1.33};
        ObjectiveOptics ten{"Plan 10x", "OBJ-10", 10.0, 0.3, 1.0};
        revolver->mounted = {forty, ten};
        revolver->current = forty;
        root.AddObject(TableOf(BootSlot::ObjectiveRevolvers), "OBJREV", revolver.get());
        ef1->Add("None", 1);
        ef1->Add("BP 505-530", 2, 505, 530);
        ef1->Add("LP 505", 3, 505, 0);
        ef2->Add("KP 685", 1, 0, 685);
        // The pinhole rows name these sets in "Control EF": channel 1 finds its filters in ef1
        // through PH1, channel 2 in ef2 through PH2.
        root.AddObject(TableOf(BootSlot::FilterSets), "EF1", ef1.get());
        root.AddObject(TableOf(BootSlot::FilterSets), "EF2", ef2.get());
        root.AddObject("ScanController", "ScanController", setup.get());
        // Servos come first because the other rows refer to them by name: the collimators to LENS
        // and NEAR, the first pinhole to ZS.
        servos = platform::makeCom<CServoOle>();
        root.AddCollection(CServoColl::kTable, servos);
        ASSERT_TRUE(servos->CreateObjects());
        pinholes = platform::makeCom<CPinholeOle>();
        root.AddCollection(CPinholeColl::kTable, pinholes);
        (void)pinholes->CreateObjects();
    }
    // Takes the collections down in the reverse order of their creation, so the servos go last,
    // after the devices that refer to them. The family is null if the test ended before Boot.
    void TearDown() override {
        if (family)
            family->DeleteCollection();
        pinholes->DeleteCollection();
        servos->DeleteCollection();
        unsetenv("KYR_HOME");
        unsetenv("XDG_DATA_HOME");
    }
    bool Boot() {
        family = platform::makeCom<CCollimOle>();
        // The hook is in place before CreateObjects, so warnings given during start-up are
        // collected as well.
        family->FamilyData()->warn = [this](const std::string& text) { warnings.push_back(text); };
        root.AddCollection(CCollimColl::kTable, family);
        // False means that at least one collimator could not start; the others may still be
        // usable.
        return family->CreateObjects();
    }
    CCollim* Item(std::string_view name) {
        return dynamic_cast<CCollim*>(root.FindObject(CCollimColl::kTable, name));
    }
    CServo* Servo(std::string_view name) {
        return dynamic_cast<CServo*>(root.FindObject(CServoColl::kTable, name));
    }
    std::int32_t Target(std::string_view servo) {
        std::int32_t value = 0;
        EXPECT_TRUE(Servo(servo)->ReadTargetValue(value));
        return value;
    }

    test_support::TempFolder program;
    // Declared before root and so destroyed after it, because root is given its address.
    ChannelInformation information;
    test_support::DeviceTestRoot root;
    // Initialised by a call on root, so it has to stay declared after root.
    test_support::FakeDeviceLink& can = root.AddLink("CANI", hwtype::kCanBusMk1);
    ComPtr<CServoOle> servos;
    ComPtr<CPinholeOle> pinholes;
    ComPtr<CCollimOle> family;
    ComPtr<FakeRevolver> revolver = platform::makeCom<FakeRevolver>();
    ComPtr<test_support::FakeFilterSet> ef1 = platform::makeCom<test_support::FakeFilterSet>();
    ComPtr<test_support::FakeFilterSet> ef2 = platform::makeCom<test_support::FakeFilterSet>();
    ComPtr<FakeScanSetup> setup = platform::makeCom<FakeScanSetup>();
    std::vector<std::string> warnings;
};

TEST_F(CollimatorTest, StartUpMakesTheStandardPositionZeroAndMovesThere) {
    ASSERT_TRUE(Boot());
    EXPECT_EQ(family->ReadNumOfObjects(), 2); // the row without a name makes none, silently
    CCollim* visible = Item("CollVIS");
    EXPECT_EQ(visible->GetStatusText(), "connected");
    EXPECT_EQ(Target("LENS"), 500);
    // The position is a0 + a1 x value. With a0 = 0 the default 500 stood at 0.01 x 500 = 5, so a0
    // drops by 5, and the limits 10 and 0 move by the same amount to 5 and -5.
    EXPECT_DOUBLE_EQ(Servo("LENS")->PositionOfValue(500), 0.0); // a0 became -5
    EXPECT_DOUBLE_EQ(Servo("LENS")->ReadUpperLimit(), 5.0);
    EXPECT_DOUBLE_EQ(Servo("LENS")->ReadLowerLimit(), -5.0);
    EXPECT_DOUBLE_EQ(visible->_dPosition(), 0.0);
    // An offset within half a step of the standard position stays as it was.
    EXPECT_DOUBLE_EQ(Servo("NEAR")->PositionOfValue(0), -1.002);
    // The default 100 stands at -1.002 + 0.01 x 100 = -0.002, which is less than half a step
    // (0.005) from 0. Neither a0 nor the limits are shifted.
    EXPECT_DOUBLE_EQ(Servo("NEAR")->ReadUpperLimit(), 9.0);

    CCollim* nir = Item("CollNIR");
    EXPECT_EQ(nir->GetHardwareType(), hwtype::kCollimatorNir);
    EXPECT_EQ(nir->GetBandCode(), CCollim::eNearInfrared);
    EXPECT_EQ(visible->GetBandLow(), 386);
    EXPECT_EQ(visible->GetBandHigh(), 649);
}

TEST_F(CollimatorTest, AFamilyWithACollimatorThatCannotStartReportsFailure) {
    root.Sql(
        R"sql(UPDATE "Mavik Collimators" SET "Control" = 'GONE' WHERE "ID Available" = 'CollVIS';)sql");
    EXPECT_FALSE(Boot()); // the failing collimator is not the last one
    EXPECT_TRUE(root.Reported("Servo CollVIS for collimator not available"));
    EXPECT_EQ(Item("CollNIR")->GetStatusText(), "connected");
    // A collimator whose servo is missing still exists and answers its members, with 0 and an
    // empty name instead of a failed call.
    ComPtr<IDispatch> lost(Item("CollVIS"));
    EXPECT_EQ(platform::call<ICollim::lValue>(lost).value(), 0);
    EXPECT_EQ(platform::call<ICollim::strServoName>(lost).value(), "");
}

TEST_F(CollimatorTest, MembersDriveTheLensAndOnlyOneAllowsOptimalPositioning) {
    ASSERT_TRUE(Boot());
    ComPtr<IDispatch> visible(Item("CollVIS"));
    // The call itself succeeds with -1, the usual automation value for true, yet optimising stays
    // off; 1 turns it on.
    ASSERT_TRUE(platform::call<ICollim::AllowOptimalPos>(visible, std::int16_t{-1}));
    EXPECT_FALSE(Item("CollVIS")->_bOptimize());
    ASSERT_TRUE(platform::call<ICollim::AllowOptimalPos>(visible, std::int16_t{1}));
    EXPECT_TRUE(Item("CollVIS")->_bOptimize());
    ASSERT_TRUE(platform::put<ICollim::lValue>(visible, 700));
    EXPECT_EQ(platform::call<ICollim::lValue>(visible).value(), 700);
    // After start-up a0 is -5, so 700 stands at -5 + 0.01 x 700 = 2.0.
    EXPECT_NEAR(platform::call<ICollim::dPosition>(visible).value(), 2.0, 1e-9);
    EXPECT_EQ(platform::call<ICollim::strServoName>(visible).value(), "LENS");
    EXPECT_EQ(platform::call<ICollim::lMaxValue>(visible).value(), 1000);
    test_support::CallEveryMember(visible, kCollimatorInterface, "CollVIS");

    root.clearReports();
    ComPtr<IDispatch> collimators(family.get());
    // On the collection the member answers 0 and reports the base class call, while on a single
    // collimator it moves the lens, as the next test shows.
    EXPECT_EQ(platform::call<FamilyCommonRows<kCollimatorIds>::bReboot>(collimators).value(), 0);
    EXPECT_TRUE(root.Reported("Base class should not be called!!->CCollimColl::_bReboot ()"));
}

TEST_F(CollimatorTest, TheStandardPositionIsKeptInMemoryOrInTheTable) {
    ASSERT_TRUE(Boot());
    ComPtr<IDispatch> visible(Item("CollVIS"));
    ASSERT_TRUE(platform::put<ICollim::lDefaultValue>(visible, 300));
    // The reboot drives the servo to the standard position just set, so the target becomes 300.
    ASSERT_TRUE(platform::call<FamilyCommonRows<kCollimatorIds>::bReboot>(visible));
    EXPECT_EQ(Target("LENS"), 300);
    // Going through CKyrObject makes this a cross cast, which shows that the role can be reached
    // from a plain object pointer.
    auto* role = dynamic_cast<ICollimatorRole*>(static_cast<CKyrObject*>(Item("CollVIS")));
    ASSERT_NE(role, nullptr);
    EXPECT_EQ(role->_lValueDef(), 300);
    ASSERT_TRUE(role->SetDefaultPosition(450));
    EXPECT_EQ(Target("LENS"), 450);
    // A new family reads the standard position the table now holds.
    family->DeleteCollection();
    ASSERT_TRUE(Boot());
    // The collimator is looked up anew because visible and role still refer to the deleted
    // family's object.
    EXPECT_EQ(Item("CollVIS")->_lValueDef(), 450);
}

TEST_F(CollimatorTest, OnlyTheLineBelowTheDetectionBandContributesWithTheBandsMean) {
    ASSERT_TRUE(Boot());
    CCollim* visible = Item("CollVIS");
    // Channel 2 (f PH 80) detects 505 .. 530 behind a band pass: 488 lies below it and 543
    // does not; the band's mean of B is -3.0.
    setup->tracks = {Track({543, 488}, {{"ch2", "KP 685"}})};
    // SetUp gives this filter to ef1 only. Channel 2 searches ef2, so the filter must be added
    // there before the computation.
    ef2->Add("BP 505-530", 2, 505, 530);
    setup->tracks[0].detection[0].emissionFilter = "BP 505-530";
    // A[488] on the line 350 (-5.0) .. 499 (9.9): -5 + 138 x 14.9 / 149.
    const double a488 = -5.0 + (488 - 350) * 14.9 / 149.0;
    // The band's mean is scaled by 1600 / 6400 = 0.25 to -0.75, and A[488] is 8.8, so the result
    // is -9.55. The line at 543 is not below 505 and adds nothing.
    EXPECT_NEAR(visible->OptimalPosition(-1), -3.0 * 40.0 * 40.0 / (80.0 * 80.0) - a488, 1e-9);
    // The correction belongs to the first pinhole's z axis, and this track uses only channel 2.
    EXPECT_EQ(visible->GetPinholeCorrection(), 0.0);
}

TEST_F(CollimatorTest, TheFirstChannelGivesWhatItsPinholeCanTakeToTheZAxis) {
    ASSERT_TRUE(Boot());
    CCollim* visible = Item("CollVIS");
    // "None": the band (0, 0), so e = B[w]; the z axis spans -2 .. 2.
    setup->tracks = {Track({450}, {{"Ch1", "None"}})};
    // A rises by 0.1 per nanometre here, so A[450] = -5 + 10 = 5.0.
    const double a450 = -5.0 + 100 * 14.9 / 149.0;
    const double scale = 40.0 * 40.0 / (160.0 * 160.0);
    // Of e = 3.0 the z axis takes 2.0, its upper limit, and only the remaining 1.0 is scaled by
    // 0.0625 for the lens: 0.0625 - 5.0 = -4.9375.
    EXPECT_NEAR(visible->OptimalPosition(-1), 1.0 * scale - a450, 1e-9); // e 3.0 -> 1.0
    EXPECT_DOUBLE_EQ(visible->GetPinholeCorrection(), 2.0);
    setup->tracks = {Track({550}, {{"Ch1", "None"}})};
    const double a550 = 10.0 + 50 * 30.0 / 300.0;
    // The same split with the other sign: the axis takes -2.0 and -1.0 remains, so -0.0625 - 15.0
    // = -15.0625. The correction of the previous computation is replaced, not added to.
    EXPECT_NEAR(visible->OptimalPosition(-1), -1.0 * scale - a550, 1e-9); // e -3.0 -> -1.0
    EXPECT_DOUBLE_EQ(visible->GetPinholeCorrection(), -2.0);
}

TEST_F(CollimatorTest, LinesOnTheBandLimitsAndWithoutDataContributeNothing) {
    ASSERT_TRUE(Boot());
    CCollim* visible = Item("CollVIS");
    // These are the exact limits of the visible band, so a line must lie strictly between them to
    // count. The table has nonzero values at both wavelengths, which rules out missing data as the
    // reason for the 0.
    setup->tracks = {Track({386, 649}, {{"Ch1", "None"}})};
    EXPECT_EQ(visible->OptimalPosition(-1), 0.0);
    // Without a section for the objective in the beam the lens stays in its standard position.
    revolver->current = ObjectiveOptics{"Oil 63x", "OBJ-63", 63.0, 1.4, 1.518};
    // Optimising is switched on, so the standard position below results from the missing section
    // and not from optimising being off.
    visible->_bOptimize(true);
    ASSERT_TRUE(visible->_bGoToOptimalPos(false));
    EXPECT_TRUE(root.Reported("For objective Oil 63x no optimization data available: move "
                              "collimator in standard position"));
    EXPECT_EQ(Target("LENS"), 500);
}

TEST_F(CollimatorTest, MissingSystemAndFilterDataAreWarnedAbout) {
    ASSERT_TRUE(Boot());
    CCollim* visible = Item("CollVIS");
    setup->tracks = {Track({488}, {{"Ch1", "None"}})};
    information.channels = 0;
    EXPECT_EQ(visible->OptimalPosition(-1), 0.0);
    // The whole list is compared, so start-up itself must not have given a warning either.
    EXPECT_EQ(warnings,
              (std::vector<std::string>{"No valid DB entry for [Available Systems].Channels"}));
    // A valid count is restored first; otherwise the computation would run into the channel
    // warning again instead of reaching the filter name.
    information.channels = 4;
    ef1->Add("", 9);
    setup->tracks = {Track({488}, {{"Ch1", ""}})};
    EXPECT_EQ(visible->OptimalPosition(-1), 0.0);
    EXPECT_EQ(warnings.back(), "No valid filter name ");
}

TEST_F(CollimatorTest, AnOptimisationFileOutsideTheProgramFolderIsNotRead) {
    // The file has the same valid content as the regular one, so only its location can be the
    // reason for the refusal.
    ASSERT_TRUE(platform::writeFileAtomically(program.path() / "outside.txt", kData));
    std::filesystem::create_directories(program.path() / "inner");
    // Moving the program folder one level down puts outside.txt just above it, still within the
    // temporary folder. This has to happen before Boot, which reads the file.
    setenv("KYR_HOME", (program.path() / "inner").c_str(), 1);
    root.Sql(
        R"sql(UPDATE "Mavik Collimators" SET "FileName" = '..\outside.txt' WHERE "ID Available" = 'CollVIS';)sql");
    (void)Boot();
    // The file is marked unavailable and no record is kept, so nothing of its content was taken
    // over.
    EXPECT_TRUE(family->FamilyData()->unavailable);
    EXPECT_TRUE(family->FamilyData()->records.empty());
    EXPECT_TRUE(root.Reported("File '..\\outside.txt' lies outside the program folder"));
}

} // namespace
} // namespace mavik
