// Tests of the About window's list on a fake system information: the lines as they stand, the
// correlation module's line and its failure, the program's version, the stands after the
// database version, and the signal processor's lines with their separators.
#include <user-interface/shell/about_list.h>

#include <user-interface/shell/tests/fake_kyr7.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kyr710 {
namespace {

using kyr7vba::IKyr7Info;
using test_support::FakeKyr7;
using V = platform::Variant;
using Lines = std::vector<std::string>;

// Compares the lines of the About window with literal texts, tabs included, while a fake server
// supplies the answers. The fixture loads default answers, keyed by member id, and hands the
// server's information object to the shell state; a test then changes an answer, makes a call fail
// or drops an object, and builds the list again through Shown. GoogleTest makes a new fixture for
// each test, so changes do not leak from one to the next. The signal processor's lines depend on
// text alone and are tested without the fixture.
class AboutListTest : public testing::Test {
protected:
    AboutListTest() {
        state.kyr7Info = server.info;
        state.standSubType = "Invented Upright";
        Info(IKyr7Info::VersionOstra, "4.1.7");
        Info(IKyr7Info::VersionMavik, "4.1.8");
        Info(IKyr7Info::VersionIs, "4.1.9");
        Info(IKyr7Info::SystemDbVersion, "22");
        Info(IKyr7Info::FirmwareVersion, "fw");
        // All three stands start as absent, so the database line ends after its dash unless a test
        // sets one.
        for (const platform::MemberInfo* stand :
             {&IKyr7Info::IsBrevanto, &IKyr7Info::IsTallorin, &IKyr7Info::IsQuintelo})
            server.info->values[stand->id] = V(false);
    }
    void Info(const platform::MemberInfo& member, const char* value) {
        server.info->values[member.id] = V(value);
    }
    // The list is built anew at each call, so a test sees changes made to the server or state
    // since the last one.
    Lines Shown() { return AboutListLines(state, {3, 2, 29}); }

    FakeKyr7 server;
    ShellState state;
};

TEST_F(AboutListTest, AScanningSystemListsEveryComponentAndUnitWithoutTheCorrelationModule) {
    // The fake answers "fw" for every unit, so this list proves labels and order but not which
    // unit was asked; the recorded calls below prove that.
    const Lines expected = {
        "Data Server      \t\t4.1.7", "Control Program  \t\t4.1.8",
        "Interface Server \t\t4.1.9", "User Interface   \t\t3.02.29   Invented Upright",
        "Control Database \t\t22 - ", "Microscope Stand \t\tfw",
        "Focus            \t\tfw",    "Laser Modul      \t\tfw",
        "Scan Unit        \t\tfw",    "Scanning Stage   \t\tfw",
        "XELB1-C44        \t\tfw",    "T-PMT            \t\tfw",
        "CAN SCSI         \t\tfw",    "DSP              \t\tfw",
    };
    EXPECT_EQ(Shown(), expected);
    // Each unit is asked by its name.
    std::vector<std::string> units;
    for (const auto& call : server.CallsTo(*server.info, IKyr7Info::FirmwareVersion.id))
        units.push_back(call.args.at(0).toString().valueOr(""));
    // Labels and unit names differ in places: the line "XELB1-C44" asks for "C44", and "T-PMT"
    // asks for "DL".
    EXPECT_EQ(units, (std::vector<std::string>{"Stand", "Focus", "LaserModul", "ScanUnit", "Stage",
                                               "C44", "DL", "CanScsi", "DSP"}));
}

TEST_F(AboutListTest, TheCorrelationModulesLineFollowsTheDataServerAndGoesWhenItFails) {
    server.info->values[IKyr7Info::IsFCS.id] = V(true);
    state.fcs = server.fcs;
    server.fcs->values[test_support::FakeByName::kFirst] = V("2.5.1");
    EXPECT_EQ(Shown().at(1), "FCS Server       \t\t2.5.1");
    // A failing version call must remove the whole line, not leave it blank, so "Control Program"
    // moves up to index 1.
    server.fcs->raising.insert(test_support::FakeByName::kFirst);
    EXPECT_EQ(Shown().at(1), "Control Program  \t\t4.1.8");
    // IsFCS still answers true here, so a missing module object has to be handled apart from the
    // system kind.
    state.fcs.reset();
    EXPECT_EQ(Shown().at(1), "Control Program  \t\t4.1.8") << "no module connected";
}

TEST_F(AboutListTest, TheUserInterfaceVersionPutsAZeroBeforeTheMinorNumber) {
    EXPECT_EQ(UserInterfaceVersion({3, 2, 29}, "Sub"), "3.02.29   Sub");
    // The zero is a fixed character, not padding to two digits: minor 2 gives "3.02" and minor 12
    // gives "3.012". Five characters cut the text before the next dot.
    EXPECT_EQ(UserInterfaceVersion({3, 12, 0}, "Sub").substr(0, 5), "3.012");
}

TEST_F(AboutListTest, AFixedStageNamesOnlyItselfAndOtherStandsFollowInTheirOrder) {
    struct Case {
        bool fs, brevanto, tallorin, quintelo;
        const char* line;
    };
    // In the first row every flag is set, yet only the fixed-stage name appears. The second shows
    // that two stands are joined in the order Brevanto, Quintelo.
    const Case cases[] = {
        {true, true, true, true, "Control Database \t\t22 -  Quintelo FS"},
        {false, true, false, true, "Control Database \t\t22 -  Brevanto 2 MOT Quintelo 2 MOT"},
        {false, false, true, false, "Control Database \t\t22 -  Tallorin 100 M"},
    };
    // The rows share one server, so each pass sets all four flags; a flag left out would carry
    // over from the row before.
    for (const Case& c : cases) {
        server.info->values[IKyr7Info::IsFS.id] = V(c.fs);
        server.info->values[IKyr7Info::IsBrevanto.id] = V(c.brevanto);
        server.info->values[IKyr7Info::IsTallorin.id] = V(c.tallorin);
        server.info->values[IKyr7Info::IsQuintelo.id] = V(c.quintelo);
        // Index 4 is the database line only because no correlation module is connected; its line
        // would push this one to 5.
        EXPECT_EQ(Shown().at(4), c.line);
    }
}

TEST(AboutDspLinesTest, CrLfSeparatesLinesAndACrAtTheEndAddsNone) {
    struct Case {
        const char* text;
        Lines lines;
    };
    // A CR ends a line and takes a directly following LF with it, while a lone LF stays inside the
    // line. Continuation lines get three tabs in place of the label, and an empty text gives no
    // line at all, not even the label.
    const Case cases[] = {
        {"A\r\nB", {"DSP              \t\tA", "\t\t\tB"}},
        {"A\nB", {"DSP              \t\tA\nB"}},
        {"A\r", {"DSP              \t\tA"}},
        {"A\r\n", {"DSP              \t\tA"}},
        {"A\rB", {"DSP              \t\tA", "\t\t\tB"}},
        {"", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DspVersionLines(c.text), c.lines) << c.text;
}

} // namespace
} // namespace kyr710
