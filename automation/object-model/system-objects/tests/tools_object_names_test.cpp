// The Tools object's names, computations and fast track switch through its member table: the
// members by number and name, names and colours as a caller gets them, the clock fields in the
// caller's variables, the illumination channel name from the hardware's laser lines and the
// question before the tracks are made alike.
#include <automation/object-model/system-objects/tests/tools_object_fixture.h>

#include <automation/interface/kyr7vba_event_numbers.h>

#include <automation/object-model/data-server-objects/tests/fake_recording.h>
#include <automation/object-model/data-server-objects/tests/scan_setup_root.h>

#include <platform/automation/dispatch_client.h>
#include <platform/base/answers.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kyr7vba {
namespace {

using platform::ComPtr;
using platform::DispId;
using platform::IDispatch;
using platform::Variant;
using test_support::FakeRecording;
using test_support::FakeRoot;
using test_support::FakeTrackSpec;

// Literal numbers instead of the row constants: a member renumbered in the interface table makes
// these tests fail rather than follow along.
constexpr DispId kFastTrackSwitch = 2;
constexpr DispId kConvertSeconds = 25;
constexpr DispId kColorFromWavelength = 37;
constexpr DispId kCalculateOptimalPinholes = 40;
constexpr DispId kCalcPinholeDiameterFromAiry = 53;
constexpr const char* kQuestion = "Several settings will be overwritten.\nContinue?";

// A scan set-up root whose fast track switch is the macro host's setting, as the server's is.
class HostSettingRoot : public test_support::TestRoot {
public:
    explicit HostSettingRoot(const CKyr7VbaApp& app) : m_app(app) {}
    // Read through the app at each call, so a value stored by the property under test is seen at
    // once, where a copy would go stale. The app must have its host settings here, as the pointer
    // is used without a test.
    std::int32_t GetFastTrackSwitch() const override {
        return m_app.HostSettings()->GetFastTrackSwitch();
    }

private:
    // Held by reference, so the app of the fixture's root has to outlive this object.
    const CKyr7VbaApp& m_app;
};

class ToolsNamesTest : public test_support::ToolsObjectFixture {
protected:
    // The body runs after the member initialisers, so scanSetup already points to its object when
    // the root double gets it.
    ToolsNamesTest() { root->scanSetup = scanSetup; }
    std::int32_t FastTrackSwitch() {
        // The fallback -1 stands for a result that is no number. The setting is expected as 0 or
        // 1, so a failed conversion cannot pass for either.
        return platform::getProperty(object, kFastTrackSwitch)->toI4().valueOr(-1);
    }

    // Uses root->app during construction, which works because root belongs to the base fixture and
    // bases are built before members.
    std::shared_ptr<HostSettingRoot> scanSetup = std::make_shared<HostSettingRoot>(*root->app);
};

TEST_F(ToolsNamesTest, MembersAnswerByTheirNumbersAndNamesWithTheirKindsAndTypes) {
    using V = platform::VarType;
    constexpr auto M = platform::kMethod;
    // The columns are number, name, kind, result type and argument count. ConvertSeconds counts 6:
    // the seconds and the five variables it fills. Names in odd case, such as MAKECHANNELNAME,
    // show that the lookup ignores case.
    const test_support::ToolsMemberRow rows[] = {
        {2, "fasttrackswitch", platform::kProperty, V::I2, 0},
        {5, "MakeFilterSetName", M, V::Bstr, 1},
        {6, "MakeMonitorFilterSetName", M, V::Bstr, 1},
        {7, "MakePmtName", M, V::Bstr, 1},
        {8, "MakePinholeName", M, V::Bstr, 1},
        {9, "MakeAmplifierName", M, V::Bstr, 1},
        {10, "MakeIntegratorName", M, V::Bstr, 1},
        {11, "MakeBeamSplitterName", M, V::Bstr, 1},
        {12, "MAKECHANNELNAME", M, V::Bstr, 1},
        {13, "MakeScanModeName", M, V::Bstr, 1},
        {14, "MakeSpecialScanModeName", M, V::Bstr, 1},
        {17, "MakeIlluminationChannelName", M, V::Bstr, 1},
        {25, "ConvertSeconds", M, V::Empty, 6},
        {37, "ColorFromWavelength", M, V::I4, 1},
        {40, "CalculateOptimalPinholes", M, V::Empty, 0},
        {53, "CalcPinholeDiameterFromAiry", M, V::R8, 3},
    };
    test_support::ExpectToolsMembers(*object, rows);
}

TEST_F(ToolsNamesTest, NamesAndColoursAsACallerGetsThem) {
    // Answers are compared as text, the colours too. A number without a name gives the empty text,
    // as 7 does for member 7, and two numbers may share a name, as 3 and 4 do for member 14. 488
    // gives 16711680, or 0xFF0000, and 633 gives 255, so blue lies in the high byte and red in the
    // low one.
    const struct {
        DispId id;
        std::int32_t number;
        const char* answer;
    } cases[] = {
        {5, 9, "EF9"},
        {6, 1, "EF6"},
        {6, 0, "EF5"},
        {7, 5, "PmtM"},
        {7, 7, ""},
        {8, 2, "PH2"},
        {9, 4, "Amplifier4"},
        {10, 6, "IntegratorD"},
        {11, 1, "HT"},
        {11, 4, "NT3"},
        {11, 0, ""},
        {12, 6, "ChD"},
        {13, 3, "Plane"},
        {13, 6, ""},
        {14, 0, "NoSpecialMode"},
        {14, 3, "ZScanner"},
        {14, 4, "ZScanner"},
        {37, 488, "16711680"},
        {37, 543, "65280"},
        {37, 633, "255"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Call(c.id, {Variant(c.number)}), c.answer) << c.id << " " << c.number;
    // 6553700 is 0x640064: 100 in the red and in the blue byte, 0 in the green one.
    EXPECT_EQ(Call(kColorFromWavelength, {Variant(std::int16_t{299})}), "6553700")
        << "a 16-bit argument is widened";
}

TEST_F(ToolsNamesTest, ConvertSecondsFillsTheCallersFiveVariables) {
    // Starting at -1 exposes a field that is never written, since the last one is expected to be
    // 0. The 16-bit type is the one the member writes through its references.
    std::vector<Variant> fields(5, Variant(std::int16_t{-1}));
    std::vector<Variant> args{Variant(3725.25)};
    // The loop variable is a reference because byRef must refer to the elements of fields
    // themselves; a copy would be gone before Invoke writes. For the same reason fields must not
    // grow from here on.
    for (Variant& field : fields)
        args.push_back(Variant::byRef(field));
    Variant result;
    ASSERT_TRUE(object->Invoke(kConvertSeconds, platform::InvokeKind::Method, args, &result).ok());
    std::vector<std::string> shown;
    for (const Variant& field : fields)
        shown.push_back(field.toString().valueOr("?"));
    // 3725.25 s less 1 h (3600 s) leaves 125.25, less 2 min leaves 5.25: that is 5 s and 250 ms,
    // with 0 for the last field.
    EXPECT_EQ(shown, (std::vector<std::string>{"1", "2", "5", "250", "0"}));
}

TEST_F(ToolsNamesTest, TheIlluminationChannelIsNamedAfterTheWavelengthOfItsLaserLine) {
    // IHardware's laser lines 13: lCount 1, bLineInfo 2 (index; out wavelength, ...).
    test_support::FakeHardware hardware;
    auto& lines = hardware.AddCollection({13, {}}, {});
    lines.values[1] = Variant(std::int32_t{2});
    lines.values[2] = Variant(std::int16_t{1});
    // One entry per argument of member 2: the index is an input and stays empty, the second is the
    // wavelength handed back.
    lines.outputs[2] = {Variant(), Variant(std::int32_t{458})};
    EXPECT_EQ(Call(17, {Variant(1)}), "") << "no hardware program";

    scanSetup->hardware = &hardware.Driver();
    EXPECT_EQ(Call(17, {Variant(1)}), "458");
    // Lines are numbered from 1, so with two lines both 0 and 3 lie outside.
    EXPECT_EQ(Call(17, {Variant(0)}), "");
    EXPECT_EQ(Call(17, {Variant(3)}), "") << "only two lines";
    // hardware is a local of this test while scanSetup lives on in the fixture, so the pointer is
    // cleared before its target goes.
    scanSetup->hardware = nullptr;
}

TEST_F(ToolsNamesTest, FastTrackSwitchAsksBeforeItMakesSeveralNormalTracksAlike) {
    using Spec = FakeTrackSpec;
    const auto log = std::make_shared<test_support::FakeServerObject::Log>();
    const std::vector<Spec> twoNormal{{}, {.order = 1}};
    const std::vector<Spec> oneOfEach{
        {}, {.ratio = true, .order = 1}, {.bleach = true, .order = 2}};
    // The field answer is what the message box returns if it appears. Cases that expect no box
    // carry IDNO, so an unwanted question would also keep the old setting and show up in after.
    const struct {
        const char* what;
        std::vector<Spec> tracks;
        std::int16_t before, value;
        int answer;
        bool asked;
        std::int32_t after;
        bool harmonised;
    } cases[] = {
        {"two normal tracks, No", twoNormal, 0, 1, platform::IDNO, true, 0, false},
        {"two normal tracks, Yes", twoNormal, 0, -1, platform::IDYES, true, 1, true},
        {"one normal, one ratio and one bleach track", oneOfEach, 0, 1, platform::IDNO, false, 1,
         true},
        {"switching off", twoNormal, 1, 0, platform::IDNO, false, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FakeRecording recording(log, c.tracks);
        scanSetup->recording = recording.Dispatch();
        // Set past the property, so that preparing a case asks no question and touches no track.
        root->app->HostSettings()->SetFastTrackSwitch(c.before);
        root->ui.boxes.clear();
        root->ui.answer = c.answer;
        // Emptied so that the last announcement examined below belongs to this case.
        scanSetup->Announced().clear();

        ASSERT_TRUE(platform::putProperty(object, kFastTrackSwitch, c.value).ok());

        EXPECT_EQ(root->ui.boxes,
                  c.asked ? std::vector<std::string>{kQuestion} : std::vector<std::string>{});
        EXPECT_EQ(FastTrackSwitch(), c.after);
        // The data change announcement serves as the sign that the tracks were made alike. The
        // empty test has to come first, because back() on an empty container is undefined.
        const bool dataChanged =
            !scanSetup->Announced().empty() &&
            scanSetup->Announced().back().EventNr == enumEvent::eEventDataChanged;
        EXPECT_EQ(dataChanged, c.harmonised);
    }
    // The fake recordings live for one turn of the loop, so the fixture's root must not keep the
    // last one.
    scanSetup->recording = nullptr;
}

TEST(ToolsNames, WithoutAScanSetUpTheMembersAnswerTheirZeroValues) {
    auto tools = platform::makeCom<Tools>();
    const ComPtr<IDispatch> object(tools);
    const auto root = std::make_shared<FakeRoot>();
    ASSERT_TRUE(tools->SetRoot(root));
    // No scan set-up root: nothing to name or to set.
    EXPECT_EQ(platform::callMethod(object, 17, 1)->toString().valueOr("?"), "");
    EXPECT_TRUE(platform::callMethod(object, kCalculateOptimalPinholes).ok());
    // Track and channel are null here, which gives 0.0; the fallback -1 keeps a result that is no
    // number apart from that.
    EXPECT_EQ(platform::callMethod(object, kCalcPinholeDiameterFromAiry, ComPtr<IDispatch>(),
                                   ComPtr<IDispatch>(), 1.0)
                  ->toR8()
                  .valueOr(-1),
              0.0);
    // Switching on with no recording to ask about stores the setting.
    ASSERT_TRUE(platform::putProperty(object, kFastTrackSwitch, 1).ok());
    EXPECT_EQ(platform::getProperty(object, kFastTrackSwitch)->toI4().valueOr(-1), 1);
}

} // namespace
} // namespace kyr7vba
