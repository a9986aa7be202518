// Pinholes on simulated servos: start-up and its reports, diameters through the size table,
// axes without servo, stored positions per filter combination, the adjustment check, Airy
// units and section thickness through the objective, filters and laser lines, and the role the
// controllers drive.
#include <hardware-control/devices/pinhole/pinhole.h>

#include <hardware-control/devices/servo/servo.h>

#include <hardware-control/core/boot_order.h>
#include <hardware-control/core/hardware_types.h>
#include <hardware-control/interface/pinhole_interface.h>
#include <hardware-control/testing/device_test_root.h>
#include <hardware-control/testing/family_conformance.h>
#include <hardware-control/testing/light_path_fakes.h>

#include <platform/automation/dispatch_client.h>
#include <platform/base/paths.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>

namespace mavik {
namespace {

using platform::ComPtr;
using platform::IDispatch;
using test_support::FakeFilterSet;
using test_support::FakeLaserLines;
using test_support::FakeRevolver;

// Simulated servos. "PH1": every axis and the table "0to10step0.5/20=7.5" over Minimum Size
// Short 1.0 and Minimum Size 2.0 (offset 1.0). "PH2": no z, no table. "Bare": no servo at all.
// "Bare" has lenses of its own. "FCS1": a pinhole of the correlation unit on channel 2 without z
// servo.
constexpr const char* kPinholeRows = R"sql(
DELETE FROM "Mavik Servos";
INSERT INTO "Mavik Servos" ("ID Available", "Kind", "Status", "Summary", "Control",
    "Control Subaddress", "Control Manual", "SubBus Delay", "Maximum Input", "Minimum Input",
    "Default Value", "Max Positioning Time", "ID Potential", "UpperLimit", "LowerLimit", "a0",
    "a1", "Loose", "Control FirmwareOffset") VALUES
  ('SIZE', 'Servo', 'Dummy', 'size', 'CANI', '1', 0, 0, 1000, 0, 100, 1000, 'ServoKyr', 1000.0, 0.0, 0.0, 1.0, 0, ''),
  ('XS', 'Servo', 'Dummy', 'x', 'CANI', '2', 0, 0, 4095, 0, 100, 1000, 'ServoKyr', 4095.0, 0.0, 0.0, 1.0, 0, ''),
  ('YS', 'Servo', 'Dummy', 'y', 'CANI', '3', 0, 0, 4095, 1, 100, 1000, 'ServoKyr', 4095.0, 0.0, 0.0, 1.0, 0, ''),
  ('ZS', 'Servo', 'Dummy', 'z', 'CANI', '4', 0, 0, 200, 0, 50, 1000, 'ServoKyr', 200.0, 0.0, 0.0, 1.0, 0, '');
DELETE FROM "Mavik Pinholes";
INSERT INTO "Mavik Pinholes" ("ID Available", "Kind", "Status", "Summary", "Control Size",
    "Control X", "Control Y", "Control Z", "Control HT", "Control NT1", "Control NT2",
    "Control EF", "Control Chan", "f PH", "f SC", "Minimum Size", "Minimum Size Short",
    "Size Table Description", "Next Optical Device") VALUES
  (' PH1 ', 'Pinhole', 'connected', 'table', 'SIZE', 'XS', 'YS', 'ZS', 'HT', 'NT1', 'NT2', 'EF1', 1, 160.0, 160.0, 2.0, 1.0, '0to10step0.5/20=7.5', 'Pmt1'),
  ('PH2', 'Veltan Pinhole', 'connected', 'plain', 'SIZE', 'XS', 'YS', '', 'HT', 'NT1', 'NT2', 'EF1', 2, 160.0, 160.0, 0.0, 0.0, '', 'Pmt2'),
  ('Bare', 'Pinhole', 'connected', 'no servos', '', '', '', '', '', '', '', '', 1, 150.0, 42.5, 0.0, 0.0, '', ''),
  ('FCS1', 'Pinhole', 'connected', 'correlation', 'SIZE', 'XS', 'YS', '', 'HT', 'NT1', 'NT2', '', 2, 160.0, 160.0, 0.0, 0.0, '', ''),
  ('   ', 'Pinhole', 'connected', 'no name', 'SIZE', 'XS', 'YS', '', '', '', '', '', 1, 0, 0, 0, 0, '', '');
)sql";

// Sets up everything a pinhole refers to, namely servos, filter sets, an objective revolver and
// laser lines, but not the pinholes. A test calls Boot itself and can change rows or system
// settings before that.
class PinholeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Both folders are temporary and are set before any object is created. Position files are
        // then looked for under "bin" of the first one.
        setenv("KYR_HOME", program.path().c_str(), 1);
        setenv("XDG_DATA_HOME", data.path().c_str(), 1);
        std::filesystem::create_directories(program.path() / "bin");
        root.Sql(kPinholeRows);
        servos = platform::makeCom<CServoOle>();
        root.AddCollection(CServoColl::kTable, servos);
        // The servos have to exist before the pinholes start, since the pinhole rows name them by
        // "ID Available".
        ASSERT_TRUE(servos->CreateObjects());
        // The number is the filter's position in its set. Positions become the digits of the
        // filter code, so the tests depend on these values.
        main->Add("HFT 488", 2);
        main->Add("HFT 543", 3);
        first->Add("Mirror", 1);
        first->Add("NFT 545", 4);
        second->Add("Plate", 1);
        // The last two numbers are the lower and upper edge in nm, from which the emission
        // wavelength is worked out.
        emission->Add("LP 505", 1, 505, 750);
        emission->Add("NF 488", 2, 480, 496);
        emission->Add("BP 505-530", 3, 505, 530);
        // The names are those in the "Control HT", "Control NT1", "Control NT2" and "Control EF"
        // columns of the rows.
        for (auto& [name, set] :
             {std::pair{"HT", main}, {"NT1", first}, {"NT2", second}, {"EF1", emission}})
            root.AddObject(TableOf(BootSlot::FilterSets), name, set.get());
        // Magnification 40, aperture 1.2 and index 1.33, the same optics as in the tests of the
        // bare formulas, so the same results can be expected.
        revolver->current = ObjectiveOptics{"Apo 40x", "OBJ-40", 40.0, 1.2, 1.33};
        root.AddObject(TableOf(BootSlot::ObjectiveRevolvers), "OBJREV", revolver.get());
        // The 633 line is off and must stay out of every mean.
        lasers->lines = {{488, 50.0, true}, {543, 50.0, true}, {633, 50.0, false}};
        root.AddObject(TableOf(BootSlot::LaserLines), TableOf(BootSlot::LaserLines), lasers.get());
    }
    void TearDown() override {
        // A test that never called Boot has no family. The pinholes go before the servos they
        // drive.
        if (family)
            family->DeleteCollection();
        servos->DeleteCollection();
        unsetenv("KYR_HOME");
        unsetenv("XDG_DATA_HOME");
    }

    // Run after a test has made its changes to the rows or the root. A failed ASSERT_TRUE in here
    // only leaves this function; the calling test runs on.
    void Boot() {
        family = platform::makeCom<CPinholeOle>();
        root.AddCollection(CPinholeColl::kTable, family);
        ASSERT_TRUE(family->CreateObjects());
    }
    CPinhole* Item(std::string_view name) {
        // Null when the object found is not a pinhole, so a test that expects one under an unusual
        // name checks the pointer first.
        return dynamic_cast<CPinhole*>(root.FindObject(CPinholeColl::kTable, name));
    }
    CServo* Servo(std::string_view name) {
        return dynamic_cast<CServo*>(root.FindObject(CServoColl::kTable, name));
    }
    // Reads the integer value the servo was sent to, not its position, which can be a fraction.
    std::int32_t Target(std::string_view servo) {
        std::int32_t value = 0;
        EXPECT_TRUE(Servo(servo)->ReadTargetValue(value));
        return value;
    }
    std::string PositionFile(const char* name) {
        auto text = platform::readWholeFile(program.path() / "bin" / (std::string(name) + ".pos"));
        // Keeps a file that can't be read apart from one that is empty.
        return text ? text.value() : std::string("<none>");
    }

    // Members are destroyed in reverse order, so the folders and the root outlive the collections
    // and fakes declared below them.
    test_support::TempFolder program, data;
    test_support::DeviceTestRoot root;
    // Initialized through the root, which therefore has to be declared above it.
    test_support::FakeDeviceLink& can = root.AddLink("CANI", hwtype::kCanBusMk1);
    ComPtr<CServoOle> servos;
    ComPtr<CPinholeOle> family;
    ComPtr<FakeFilterSet> main = platform::makeCom<FakeFilterSet>();
    ComPtr<FakeFilterSet> first = platform::makeCom<FakeFilterSet>();
    ComPtr<FakeFilterSet> second = platform::makeCom<FakeFilterSet>();
    ComPtr<FakeFilterSet> emission = platform::makeCom<FakeFilterSet>();
    ComPtr<FakeRevolver> revolver = platform::makeCom<FakeRevolver>();
    ComPtr<FakeLaserLines> lasers = platform::makeCom<FakeLaserLines>();
};

TEST_F(PinholeTest, StartUpOpensTheApertureCentresTheAxesAndReportsMissingServos) {
    Boot();
    EXPECT_EQ(family->ReadNumOfObjects(), 4); // the row without a name makes none
    // The row's name is " PH1 "; the pinhole is found without the blanks.
    CPinhole* ph1 = Item("PH1");
    ASSERT_NE(ph1, nullptr);
    EXPECT_EQ(ph1->GetStatusText(), "connected");
    EXPECT_EQ(ph1->GetStatusCode(), 0);
    // The upper end of the size servo's input range, the widest opening.
    EXPECT_EQ(Target("SIZE"), 1000);
    // The middle of 0 .. 4095 is 2047.5, which comes out as 2048.
    EXPECT_EQ(Target("XS"), 2048);
    EXPECT_EQ(Target("YS"), 2048); // (4095 - 1) / 2 + 1
    // 50 is the default value in this servo's row; the middle of its range would be 100.
    EXPECT_EQ(Target("ZS"), 50);   // where it stood

    EXPECT_EQ(Item("Bare")->GetStatusText(), "inaccessible");
    for (const char* report :
         {"Servo for diameter not available", "Servo for x position not available",
          "Servo for y position not available", "Servo for z position not available",
          "inaccessible"})
        EXPECT_TRUE(root.Reported(report)) << report;
    // The two rows differ in "Kind", "Veltan Pinhole" against "Pinhole".
    EXPECT_EQ(Item("PH2")->GetPinholeType(), hwtype::kVeltanPinhole);
    EXPECT_EQ(ph1->GetPinholeType(), hwtype::kPinhole);
}

TEST_F(PinholeTest, AnEmptyTableIsReported) {
    root.Sql(R"sql(DELETE FROM "Mavik Pinholes";)sql");
    // Creating the family still has to succeed: an empty table is reported but is no failure.
    Boot();
    EXPECT_TRUE(root.Reported("Servo collection for pinholes is empty (DB query error ?)"));
    EXPECT_EQ(family->ReadNumOfObjects(), 0);
}

TEST_F(PinholeTest, DiametersGoThroughTheSizeTableOrTheServoPosition) {
    Boot();
    ComPtr<IDispatch> ph1(Item("PH1"));
    ASSERT_TRUE(platform::put<IPinhole::dDiameter>(ph1, 3.0));
    EXPECT_EQ(Target("SIZE"), 2); // 3.0 less the offset 1.0 is entry 2
    // Entry 2 is 1.0 + 2 * 0.5 = 2.0, and the offset 1.0 brings it back to the 3.0 that was
    // written.
    EXPECT_DOUBLE_EQ(Item("PH1")->ReadCurrentDiameter(), 3.0);
    // Entry 0 plus the offset, 1.0 + 1.0, which is also the row's "Minimum Size".
    EXPECT_DOUBLE_EQ(platform::call<IPinhole::dMinDiameter>(ph1).value(), 2.0);
    root.clearReports();
    // The largest entry is 7.5, or 8.5 with the offset, so 100.0 is out of reach. The write has to
    // fail, say so and leave the servo at 2.
    EXPECT_FALSE(Item("PH1")->WriteDiameter(100.0));
    EXPECT_TRUE(root.Reported("Diameter not possible!"));
    EXPECT_EQ(Target("SIZE"), 2);

    // PH2 has no table, so the diameter is the servo's position. The target is the whole number
    // 30, while reading back still gives 30.4.
    ASSERT_TRUE(Item("PH2")->WriteDiameter(30.4));
    EXPECT_EQ(Target("SIZE"), 30);
    double diameter = 0.0;
    EXPECT_TRUE(Item("PH2")->ReadDiameter(diameter));
    EXPECT_DOUBLE_EQ(diameter, 30.4);
}

TEST_F(PinholeTest, AxesWithoutServoAnswerTheLargestLong) {
    Boot();
    ComPtr<IDispatch> bare(Item("Bare"));
    constexpr std::int32_t kLargest = std::numeric_limits<std::int32_t>::max();
    EXPECT_EQ(platform::call<IPinhole::lXPosition>(bare).value(), kLargest);
    EXPECT_EQ(platform::call<IPinhole::lMaxValue>(bare).value(), kLargest);
    // Diameters answer 0.0 for a missing servo, unlike the axes, which answer the largest long.
    EXPECT_EQ(platform::call<IPinhole::dMaxDiameter>(bare).value(), 0.0);
    EXPECT_EQ(Item("Bare")->ReadXServoPosition(), static_cast<double>(kLargest));
    EXPECT_FALSE(Item("Bare")->WriteXValue(5));
    // The answer is given per axis: PH2 has servos for x and y and lacks only z.
    EXPECT_EQ(platform::call<IPinhole::lZPosition>(ComPtr<IDispatch>(Item("PH2"))).value(),
              kLargest);
}

TEST_F(PinholeTest, StoredPositionsAreKeptPerFilterCombinationAndMovedTo) {
    Boot();
    CPinhole* ph1 = Item("PH1");
    main->position = 2;
    first->position = 1;
    second->position = 1;
    // The main set gives the ones, NT1 the tens and NT2 the hundreds: 2 + 10 * 1 + 100 * 1 = 112.
    EXPECT_EQ(ph1->CurrentFilterCode(), 112);
    ASSERT_TRUE(ph1->WriteXValue(100) && ph1->WriteYValue(200) && ph1->WriteZValue(30));
    ASSERT_TRUE(ph1->StoreCurrentPosition());
    ASSERT_TRUE(ph1->WriteXValue(101));
    // The second store under 112 replaces the first line, so 101 and not 100 is in the file below.
    ASSERT_TRUE(ph1->StoreCurrentPosition());
    main->position = 3;
    ASSERT_TRUE(ph1->WriteXValue(300));
    // The main set at 3 makes the code 113, which gets a line of its own after that of 112.
    ASSERT_TRUE(ph1->StoreCurrentPosition());
    EXPECT_EQ(PositionFile("PH1"), "112 101 200 30\n113 300 200 30\n");

    main->position = 2;
    // Moves every axis away first, so that the targets checked next can only come from the stored
    // line.
    ASSERT_TRUE(ph1->WriteXValue(7) && ph1->WriteYValue(7) && ph1->WriteZValue(7));
    ASSERT_TRUE(ph1->MoveToStoredPosition());
    EXPECT_EQ(Target("XS"), 101);
    EXPECT_EQ(Target("YS"), 200);
    EXPECT_EQ(Target("ZS"), 30);
    first->position = 4; // 142: no line
    // A code without a line makes the move fail.
    EXPECT_FALSE(ph1->MoveToStoredPosition());
}

TEST_F(PinholeTest, AdjustmentIsFoundForCodesOfEveryLength) {
    Boot();
    // The pinhole never moves to these values. The answers below depend on whether a line with the
    // code exists, not on where the servos stand.
    ASSERT_TRUE(platform::writeFileAtomically(program.path() / "bin" / "PH1.pos",
                                              "112 1 1 1\n12 100 200 300\n"));
    CPinhole* ph1 = Item("PH1");
    // HFT 488 is 2 and Mirror 1: code 12, which the stored line names by two digits.
    EXPECT_TRUE(ph1->IsPinholeAdjusted("HT", "HFT 488", "NT1", "Mirror", "EF1", "LP 505", "", ""));
    // HFT 543 at 3 and Mirror at 1 give 13, which has no line.
    EXPECT_FALSE(ph1->IsPinholeAdjusted("HT", "HFT 543", "NT1", "Mirror", "", "", "", ""));
    // A filter name that the set does not know can't give a code.
    EXPECT_FALSE(ph1->IsPinholeAdjusted("HT", "no such filter", "", "", "", "", "", ""));
    // The emission filter has no digit in the code.
    EXPECT_FALSE(ph1->IsPinholeAdjusted("EF1", "LP 505", "", "", "", "", "", "")); // code 0
    // Plate at 1 in NT2 adds 100 to the 12, and the file has a line for 112 as well.
    EXPECT_TRUE(ph1->IsPinholeAdjusted("HT", "HFT 488", "NT1", "Mirror", "NT2", "Plate", "", ""));
}

TEST_F(PinholeTest, CorrelationPinholesKeepNoStoredPositions) {
    Boot();
    CPinhole* fcs = Item("FCS1");
    EXPECT_TRUE(root.Reported("Servo for z position not available")); // on channel 2 too
    // Counts as adjusted even for a filter that does not exist, so the names are not what decides
    // here.
    EXPECT_TRUE(fcs->IsPinholeAdjusted("HT", "nothing", "", "", "", "", "", ""));
    // Succeeds although there is no file for this pinhole.
    EXPECT_TRUE(fcs->MoveToStoredPosition());
    // Registers NT2 with a null object. The store then has to fail and leave no file behind.
    root.AddObject(TableOf(BootSlot::FilterSets), "NT2", nullptr);
    EXPECT_FALSE(fcs->StoreCurrentPosition());
    EXPECT_EQ(PositionFile("FCS1"), "<none>");
}

TEST_F(PinholeTest, ANameThatWouldLeaveTheFolderStoresNothing) {
    // Renamed before Boot, because the pinholes take their names from the rows when they are
    // created.
    root.Sql(
        R"sql(UPDATE "Mavik Pinholes" SET "ID Available" = '../PH9' WHERE "ID Available" = 'Bare';)sql");
    Boot();
    CPinhole* outside = Item("../PH9");
    // The pinhole itself is created under this name; only storing its position is refused.
    ASSERT_NE(outside, nullptr);
    EXPECT_FALSE(outside->StoreCurrentPosition());
    EXPECT_TRUE(root.Reported("Can't open pinhole file"));
    // Joined to the "bin" folder, the name would lead to this path one level up.
    EXPECT_FALSE(std::filesystem::exists(program.path() / "PH9.pos"));
    EXPECT_FALSE(std::filesystem::exists(data.path() / "kyr710" / "PH9.pos"));
}

TEST_F(PinholeTest, AiryUnitsAndSectionThicknessUseTheCurrentObjectiveAndLight) {
    Boot();
    ComPtr<IDispatch> ph2(Item("PH2"));
    EXPECT_NEAR(platform::call<IPinhole::dAiryUnits>(ph2, 500, 50.0).value(), 2.459, 0.0005);

    // Without a wavelength: the emission filter's; LP takes its lower edge + 20.
    emission->position = 1;
    // 505 + 20 = 525 nm is 0.525 µm, and 50 µm over magnification 40 is 1.25 µm in the specimen.
    EXPECT_NEAR(Item("PH2")->AiryUnits(0, 50.0), 1.25 * 1.2 / (1.22 * 0.525), 1e-9);
    emission->position = 3;
    // The middle of 505 .. 530 is 517.5 and comes out as 517, while the mean of laser lines below
    // rounds its half up.
    EXPECT_EQ(Item("PH2")->EmissionWavelength(), 517);
    // A notch filter: the mean of the lines that light the specimen (488 and 543).
    emission->position = 2;
    // (488 + 543) / 2 = 515.5 gives 516; the 633 line is off and does not count.
    EXPECT_EQ(Item("PH2")->EmissionWavelength(), 516);
    lasers->lines[1].laserOn = false;
    EXPECT_EQ(Item("PH2")->EmissionWavelength(), 488);

    // A diameter of 0 is the current one.
    ASSERT_TRUE(Item("PH2")->WriteDiameter(50.0));
    // The write just above makes 50.0 the current diameter, so both calls must agree exactly.
    EXPECT_DOUBLE_EQ(Item("PH2")->AiryUnits(500, 0.0), Item("PH2")->AiryUnits(500, 50.0));

    // An excitation of 0 takes the emission wavelength, here 520 for both.
    EXPECT_DOUBLE_EQ(platform::call<IPinhole::dZResolution>(ph2, 0, 520, 50.0).value(),
                     Item("PH2")->ZResolution(520, 520, 50.0));
    EXPECT_GT(Item("PH2")->ZResolution(488, 520, 50.0), 0.0);

    // Without an objective both calculations answer 0, each with a report text of its own.
    revolver->current.reset();
    EXPECT_EQ(Item("PH2")->AiryUnits(500, 50.0), 0.0);
    EXPECT_TRUE(root.Reported("No pointer to objective data : Can't calculate airy units"));
    EXPECT_EQ(Item("PH2")->ZResolution(500, 500, 50.0), 0.0);
    EXPECT_TRUE(root.Reported("No Objective Pointer : Can't calculate ZResolution"));
}

TEST_F(PinholeTest, ClientsReadTheLensesOfThePinholesOwnRow) {
    Boot();
    ComPtr<IDispatch> bare(Item("Bare"));
    // Bare's lenses, 150.0 and 42.5, differ from the 160.0 of the other named rows, so a value
    // taken from another pinhole would show.
    EXPECT_EQ(platform::call<IPinhole::dfPinholeLens>(bare).value(), 150.0);
    EXPECT_EQ(platform::call<IPinhole::dfScanLens>(bare).value(), 42.5);
    EXPECT_EQ(platform::call<IPinhole::dfScanLens>(ComPtr<IDispatch>(Item("PH2"))).value(), 160.0);
}

TEST_F(PinholeTest, OnAVeltanSystemEveryPinholeIsPH1) {
    // Set before Boot, so the pinholes start up with it.
    root.information.veltan = true;
    Boot();
    ComPtr<IDispatch> ph2(Item("PH2"));
    // The root still finds the object as PH2; only the name it gives to clients is PH1.
    EXPECT_EQ(platform::call<IPinhole::strName>(ph2).value(), "PH1");
    main->position = 3;
    // Moving only the main set to 3 gives 333 here. On the ordinary system, main 3 with the other
    // two sets at 1 gave 113.
    EXPECT_EQ(Item("PH2")->CurrentFilterCode(), 333);
    ASSERT_TRUE(Item("PH2")->StoreCurrentPosition());
    // The file is named after PH1 too. Only the code is compared, since the axis values don't
    // matter here.
    EXPECT_EQ(PositionFile("PH1").substr(0, 4), "333 ");
    EXPECT_TRUE(Item("PH2")->IsPinholeAdjusted("", "", "", "", "", "", "", ""));
}

TEST_F(PinholeTest, TheControllersDriveAPinholeThroughItsRole) {
    Boot();
    // Goes up to the base class first and then across to the role, so the role has to be found
    // from a plain object pointer. The dynamic_cast gives null if the class does not serve it.
    auto* role = dynamic_cast<IPinholeRole*>(static_cast<CKyrObject*>(Item("PH1")));
    ASSERT_NE(role, nullptr);
    EXPECT_TRUE(role->WriteDiameter(3.0));
    // The same conversion as for clients: 3.0 less the offset 1.0 is entry 2.
    EXPECT_EQ(Target("SIZE"), 2);
    EXPECT_TRUE(role->WriteXValue(11));
    EXPECT_EQ(Target("XS"), 11);
    EXPECT_FALSE(role->IsBusy()); // simulated servos
    EXPECT_EQ(role->GetLastErrorCode(), 0);
}

TEST_F(PinholeTest, TheCollectionObjectServesIPinholeAndReportsTheMisuse) {
    Boot();
    test_support::CallEveryMember(ComPtr<IDispatch>(Item("PH1")), kPinholeInterface, "PH1");
    // Drops whatever the calls on PH1 reported, so the report expected next can only come from the
    // collection.
    root.clearReports();
    ComPtr<IDispatch> pinholes(family.get());
    // The collection answers the same interface as a pinhole, but for a value that belongs to one
    // pinhole it gives 0 and a report.
    EXPECT_EQ(platform::call<IPinhole::lMaxValue>(pinholes).value(), 0);
    EXPECT_TRUE(
        root.Reported("Base class should not be called!!->CPinholeColl::Function not overloaded"));
    // Reboot of the family is a fresh start of every pinhole, which now moves to its stored
    // position.
    ASSERT_TRUE(platform::writeFileAtomically(program.path() / "bin" / "PH1.pos", "111 5 6 7\n"));
    EXPECT_EQ(platform::call<FamilyCommonRows<kPinholeIds>::bRebootAll>(pinholes).value(), 1);
    // The first start found no file and left z at 50, so 7 shows that the file was read again on
    // the reboot.
    EXPECT_EQ(Target("ZS"), 7);
}

} // namespace
} // namespace mavik
