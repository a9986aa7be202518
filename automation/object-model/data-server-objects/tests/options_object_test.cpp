// The Options object as a client sees it: every member at its number, forwarded to the data
// server's options member the numbers map to, truth values widened both ways, an unbound object
// answering empty values, the settings a macro recording keeps, and several objects over the
// session's one real options object.
#include "scan_setup_root.h"

#include <automation/object-model/common/tests/fake_server_object.h>
#include <automation/object-model/data-server-objects/options_object.h>

#include <data-server/core/profile.h>
#include <data-server/core/tests/temp_folder.h>
#include <data-server/options/ole_options.h>
#include <data-server/options/options_store.h>

#include <platform/automation/dispatch_client.h>
#include <platform/registry/registry.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace kyr7vba {
namespace {

using platform::ComPtr;
using platform::DispId;
using platform::IDispatch;
using platform::InvokeKind;
using platform::Variant;
using test_support::FakeServerObject;
using test_support::TestRoot;

// Decides how the first test exercises a member. Flag, Text and Long are properties that are put
// and read; a Method is called for its effect; a Question is called and answers a truth value.
enum class Kind { Flag, Text, Long, Method, Question };

// `dispid` is the number a client uses; the number expected at the server is worked out from it by
// ServerDispId.
struct Member {
    DispId dispid;
    const char* name;
    Kind kind;
};

// Every member of IKyr7Options with its number and kind.
const Member kMembers[] = {
    {1, "SavePromptOnCloseWindow", Kind::Flag},
    {2, "ShowChannelsToolbar", Kind::Flag},
    {3, "ShowZoomToolbar", Kind::Flag},
    {4, "ShowSliceToolbar", Kind::Flag},
    {5, "ShowOverlayToolbar", Kind::Flag},
    {6, "StatusDisplayInImageWindow", Kind::Flag},
    {7, "StatusDisplayZoom", Kind::Flag},
    {8, "StatusDisplayVoxelSize", Kind::Flag},
    {9, "StatusDisplayScanField", Kind::Flag},
    {10, "StatusDisplayPinhole", Kind::Flag},
    {11, "StatusDisplayObjective", Kind::Flag},
    {12, "StatusDisplayLasers", Kind::Flag},
    {13, "StatusDisplayScanSpeed", Kind::Flag},
    {14, "StatusDisplayDetectorGain", Kind::Flag},
    {15, "StatusDisplayAmplifierGain", Kind::Flag},
    {16, "StatusDisplayAmplifierOffset", Kind::Flag},
    {17, "StatusDisplayScanMode", Kind::Flag},
    {18, "StatusDisplayBeamSplitters", Kind::Flag},
    {19, "StatusDisplayFilters", Kind::Flag},
    {20, "StatusDisplayProcessingSummary", Kind::Flag},
    {21, "StatusDisplayPosition", Kind::Flag},
    {22, "PrintStatusDisplay", Kind::Flag},
    {23, "StatusPrintZoom", Kind::Flag},
    {24, "StatusPrintVoxelSize", Kind::Flag},
    {25, "StatusPrintScanField", Kind::Flag},
    {26, "StatusPrintPinhole", Kind::Flag},
    {27, "StatusPrintObjective", Kind::Flag},
    {28, "StatusPrintLasers", Kind::Flag},
    {29, "StatusPrintScanSpeed", Kind::Flag},
    {30, "StatusPrintDetectorGain", Kind::Flag},
    {31, "StatusPrintAmplifierGain", Kind::Flag},
    {32, "StatusPrintAmplifierOffset", Kind::Flag},
    {33, "StatusPrintScanMode", Kind::Flag},
    {34, "StatusPrintBeamSplitters", Kind::Flag},
    {35, "StatusPrintFilters", Kind::Flag},
    {36, "StatusPrintProcessingSummary", Kind::Flag},
    {37, "StatusPrintPosition", Kind::Flag},
    {38, "StatusBarImageSize", Kind::Flag},
    {39, "StatusBarNumberChannels", Kind::Flag},
    {40, "StatusBarReconstructed", Kind::Flag},
    {41, "StatusBarBitsPerPixel", Kind::Flag},
    {42, "StatusBarPixelIntensity", Kind::Flag},
    {43, "StatusBarZoom", Kind::Flag},
    {44, "StatusBarPalette", Kind::Flag},
    {45, "DatabaseListAutoArrange", Kind::Flag},
    {46, "DatabaseListName", Kind::Flag},
    {47, "DatabaseListDescription", Kind::Flag},
    {48, "DatabaseListNotes", Kind::Flag},
    {49, "DatabaseListDate", Kind::Flag},
    {50, "DatabaseListType", Kind::Flag},
    {51, "DatabaseListFormat", Kind::Flag},
    {52, "DatabaseListStackSize", Kind::Flag},
    {53, "DatabaseListStackSizeMycrons", Kind::Flag},
    {54, "DatabaseListPosition", Kind::Flag},
    {55, "DatabaseListPixelDistance", Kind::Flag},
    {56, "DatabaseListObjective", Kind::Flag},
    {57, "DatabaseListBeamSplitters", Kind::Flag},
    {58, "DatabaseListLaserLines", Kind::Flag},
    {59, "DatabaseListFilters", Kind::Flag},
    {60, "DatabaseListPinhole", Kind::Flag},
    {61, "DatabaseListProcessingSummary", Kind::Flag},
    {62, "DatabaseListProcessedSize", Kind::Flag},
    {63, "DatabaseListImagePathname", Kind::Flag},
    {64, "DatabaseGalleryName", Kind::Flag},
    {65, "DatabaseGalleryDate", Kind::Flag},
    {66, "DatabaseGalleryType", Kind::Flag},
    {67, "DatabaseGalleryFormat", Kind::Flag},
    {68, "DatabaseGalleryStackSize", Kind::Flag},
    {69, "DatabaseGalleryProcessedSize", Kind::Flag},
    {70, "DatabaseSeparatPath", Kind::Flag},
    {71, "DatabaseReusePath", Kind::Flag},
    {72, "ImportSeparatPath", Kind::Flag},
    {73, "ImportReusePath", Kind::Flag},
    {74, "ExportSeparatPath", Kind::Flag},
    {75, "ExportReusePath", Kind::Flag},
    {76, "DatabaseStartPath", Kind::Text},
    {77, "ImportStartPath", Kind::Text},
    {78, "ExportStartPath", Kind::Text},
    {79, "AutosaveCount", Kind::Long},
    {80, "UseAutosaveName", Kind::Flag},
    {81, "AutoSaveBaseName", Kind::Text},
    {82, "AutoSaveDatabaseName", Kind::Text},
    {83, "WarnOverwriteImageInDatabase", Kind::Flag},
    {84, "ScanInformationObjective", Kind::Flag},
    {85, "ScanInformationPixelDepth", Kind::Flag},
    {86, "ScanInformationStackSize", Kind::Flag},
    {87, "ScanInformationScaling", Kind::Flag},
    {88, "ScanInformationScanTime", Kind::Flag},
    {89, "ScanInformationLaser", Kind::Flag},
    {90, "ScanInformationWavelength", Kind::Flag},
    {91, "ScanInformationPosition", Kind::Flag},
    {92, "BeepBeep", Kind::Flag},
    {93, "ShutdownLaserOffOnExit", Kind::Flag},
    {94, "StartupDontShowLogo", Kind::Flag},
    {95, "StartupConfiguration", Kind::Text},
    {96, "ReuseEnabled", Kind::Flag},
    {97, "CropEnabled", Kind::Flag},
    {98, "ConfigLoadObjective", Kind::Flag},
    {99, "ConfigLoadFrameSize", Kind::Flag},
    {100, "ConfigLoadSpeed", Kind::Flag},
    {101, "ConfigLoadDataDepth", Kind::Flag},
    {102, "ConfigLoadScanDirection", Kind::Flag},
    {103, "ConfigLoadAverage", Kind::Flag},
    {104, "ConfigLoadPinholeDiameter", Kind::Flag},
    {105, "ConfigLoadDetectorGainAndOffset", Kind::Flag},
    {106, "ConfigLoadZoom", Kind::Flag},
    {107, "ConfigLoadRotationAndOffset", Kind::Flag},
    {108, "TimeIntervalInsteadOfCycleDelay", Kind::Flag},
    {109, "Apply", Kind::Method},
    {110, "IsSaveModelSubdirectory", Kind::Question},
    {111, "SetSaveModelSubdirectory", Kind::Method},
    {112, "IsSaveModelSameDirectory", Kind::Question},
    {113, "SetSaveModelSameDirectory", Kind::Method},
    {114, "IsSaveModelCreateSubdirectory", Kind::Question},
    {115, "SetSaveModelCreateSubdirectory", Kind::Method},
    {116, "IsDatabaseStartViewForm", Kind::Question},
    {117, "SetDatabaseStartViewForm", Kind::Method},
    {118, "IsDatabaseStartViewList", Kind::Question},
    {119, "SetDatabaseStartViewList", Kind::Method},
    {120, "IsDatabaseStartViewGallery", Kind::Question},
    {121, "SetDatabaseStartViewGallery", Kind::Method},
    {122, "IsInitalRecordsetFirst", Kind::Question},
    {123, "SetInitalRecordsetFirst", Kind::Method},
    {124, "IsInitalRecordsetMiddle", Kind::Question},
    {125, "SetInitalRecordsetMiddle", Kind::Method},
    {126, "IsInitalRecordsetsetLast", Kind::Question},
    {127, "SetInitalRecordsetLast", Kind::Method},
};

// The data server numbers its options members alike up to 97; from there its Apply and method
// trios (98-116) come before the configuration-loading switches (119-129).
DispId ServerDispId(DispId member) {
    // Moves 98 to 119 and 108 to 129.
    if (member >= 98 && member <= 108)
        return member + 21;
    // Moves 109 to 98 and 127 to 116. The two moved ranges don't meet, so no two members share a
    // server number.
    if (member >= 109)
        return member - 11;
    return member;
}

// The recorded lines that set an option, without the frame the recorder puts around a macro.
std::vector<std::string> OptionLines(const std::vector<std::string>& lines) {
    // Keeps lines by the word "Options", in their order and with their leading tab, which is why
    // the expected lines below start with one.
    std::vector<std::string> kept;
    for (const std::string& line : lines)
        if (line.find("Options") != std::string::npos)
            kept.push_back(line);
    return kept;
}

// The least a root must offer an Options object: a macro recorder, borrowed from TestRoot, and the
// server's options object. `server` is empty until a test sets it, which gives the unbound case.
class OptionsRoot : public IOptionsRoot {
public:
    CMacro* GetMacro() override { return recorder.GetMacro(); }
    ComPtr<IDispatch> GetOptionsObject() override { return server; }

    TestRoot recorder;
    ComPtr<IDispatch> server;
};

// m_server is made for each test but isn't given to the root here. A test that wants a bound
// object sets m_root->server before it calls MakeOptions.
class OptionsObject : public ::testing::Test {
protected:
    // A new Options object of the root, as the root hands it out.
    ComPtr<IDispatch> MakeOptions(const std::shared_ptr<IOptionsRoot>& root) {
        auto object = platform::makeCom<Options>();
        // EXPECT and not ASSERT, since a fatal check can't be used in a function that returns a
        // value.
        EXPECT_TRUE(object->Attach(root));
        return ComPtr<IDispatch>(object);
    }

    std::shared_ptr<FakeServerObject::Log> m_log = std::make_shared<FakeServerObject::Log>();
    ComPtr<FakeServerObject> m_server = platform::makeCom<FakeServerObject>(m_log, "OleOptions");
    std::shared_ptr<OptionsRoot> m_root = std::make_shared<OptionsRoot>();
};

TEST_F(OptionsObject, EveryMemberReachesTheServerMemberItsNumberMapsTo) {
    // The map is checked before the loop that calls through it, so a fault in the table itself is
    // reported with its own message.
    ASSERT_TRUE(Options::dispatchMap().validate().ok())
        << Options::dispatchMap().validate().message();
    m_root->server = ComPtr<IDispatch>(m_server);
    const ComPtr<IDispatch> options = MakeOptions(m_root);
    for (const Member& member : kMembers) {
        SCOPED_TRACE(member.name);
        // The name must lead to the number in the table; -1 stands for a name that isn't found.
        EXPECT_EQ(options->GetIDsOfNames(member.name).valueOr(-1), member.dispid);
        const DispId server = ServerDispId(member.dispid);
        // Cleared for each member, so the sizes and last entries checked below belong to this
        // member alone.
        m_log->clear();
        switch (member.kind) {
        case Kind::Flag:
            // A macro's True is -1; any non-zero value is on and reaches the server as -1.
            ASSERT_TRUE(platform::putProperty(options, member.dispid, Variant(2)).ok());
            ASSERT_EQ(m_log->size(), 1u);
            EXPECT_EQ(m_log->back().kind, InvokeKind::PropertyPut);
            EXPECT_EQ(m_log->back().id, server);
            // The put went in as a wider integer, so the type is checked as well as the value.
            EXPECT_EQ(m_log->back().args.back().type(), platform::VarType::I2);
            EXPECT_EQ(m_log->back().args.back().toI2().valueOr(0), -1);
            // The server's 1 widens to a true VARIANT_BOOL, its 0 to false.
            m_server->values[server] = Variant(std::int16_t{1});
            // The fallback differs from the expected value here and in the checks like it: 0 where
            // -1 is due, 9 where 0 is due. A failed conversion can't pass for the right answer.
            EXPECT_EQ(platform::getProperty(options, member.dispid)->toI2().valueOr(0), -1);
            m_server->values[server] = Variant(std::int16_t{0});
            EXPECT_EQ(platform::getProperty(options, member.dispid)->toI2().valueOr(9), 0);
            break;
        case Kind::Text:
            // Put and read must meet at the same server member: the text put here is what the read
            // gives back, with no value set on the fake by hand.
            ASSERT_TRUE(platform::putProperty(options, member.dispid, Variant("C:/Images")).ok());
            EXPECT_EQ(m_log->back().id, server);
            EXPECT_EQ(platform::getProperty(options, member.dispid)->toString().valueOr(""),
                      "C:/Images");
            break;
        case Kind::Long:
            ASSERT_TRUE(platform::putProperty(options, member.dispid, Variant(7)).ok());
            EXPECT_EQ(m_log->back().id, server);
            // The fallback 0 differs from the 7 that was put, so a lost value fails the check.
            EXPECT_EQ(platform::getProperty(options, member.dispid)->toI4().valueOr(0), 7);
            break;
        case Kind::Method:
            ASSERT_TRUE(platform::callMethod(options, member.dispid).ok());
            // One call to the object has to cause exactly one call at the server.
            ASSERT_EQ(m_log->size(), 1u);
            EXPECT_EQ(m_log->back().id, server);
            // Rules out that the method is passed on as a property put; the exact kind of call is
            // left open.
            EXPECT_NE(m_log->back().kind, InvokeKind::PropertyPut);
            break;
        case Kind::Question:
            // The answer is placed on the server member first, so a true result shows that the
            // question was read from the mapped number.
            m_server->values[server] = Variant(std::int16_t{-1});
            EXPECT_EQ(platform::callMethod(options, member.dispid)->toI2().valueOr(0), -1);
            EXPECT_EQ(m_log->back().id, server);
            break;
        }
    }
    // InterfaceName isn't in the table above, so it is checked apart, by name.
    EXPECT_EQ(platform::callByName(options, "InterfaceName")->toString().valueOr(""), "Options");
}

TEST_F(OptionsObject, UnboundObjectAnswersEmptyValuesAndCallsNothing) {
    // The root has no data-server connection: the object is handed out all the same.
    auto object = platform::makeCom<Options>();
    // m_root->server was left empty. Attach still succeeds, and IsBound is what tells this object
    // from one with a server behind it.
    EXPECT_TRUE(object->Attach(m_root));
    EXPECT_FALSE(object->IsBound());
    const ComPtr<IDispatch> options(object);

    // One member of each answering kind is read. The fallbacks 9 and "x" differ from the expected
    // answers, so a value of the wrong type would fail.
    EXPECT_EQ(platform::callByName(options, "BeepBeep")->toI2().valueOr(9), 0);
    EXPECT_EQ(platform::callByName(options, "AutosaveCount")->toI4().valueOr(9), 0);
    EXPECT_EQ(platform::callByName(options, "StartupConfiguration")->toString().valueOr("x"), "");
    EXPECT_EQ(platform::callByName(options, "IsSaveModelSameDirectory")->toI2().valueOr(9), 0);
    // Methods without a server succeed and do nothing, so a macro that calls them runs on.
    EXPECT_TRUE(platform::callByName(options, "Apply").ok());
    EXPECT_TRUE(platform::callByName(options, "SetSaveModelSameDirectory").ok());

    // A setting is still recorded.
    m_root->recorder.StartRecording();
    // Member 92 is BeepBeep. The put reports success although there is no server to take the
    // value.
    EXPECT_TRUE(platform::putProperty(options, 92, Variant(true)).ok());
    EXPECT_TRUE(m_root->recorder.Recorded("Kyr7.Options.BeepBeep = TRUE"));
}

TEST_F(OptionsObject, AttachRefusesANullRoot) {
    auto object = platform::makeCom<Options>();
    // A missing root is refused, whereas a root that merely lacks a server is accepted, as the
    // test before shows.
    EXPECT_FALSE(object->Attach(nullptr));
    EXPECT_FALSE(object->IsBound());
}

TEST_F(OptionsObject, SettingsAreRecordedOnTheRootsOptionsMember) {
    // `lines` is the whole of what the put may record about options; an empty list means the put
    // succeeds but leaves no line.
    struct Case {
        const char* member;
        Variant value;
        std::vector<std::string> lines;
    };
    // A flag is recorded as TRUE for any non-zero value, so 5 gives the same line as true; a
    // number is written as it is and a text in quotes. ReuseEnabled and CropEnabled are flags like
    // the others in the table but leave no line.
    const Case cases[] = {
        {"BeepBeep", Variant(true), {"\tKyr7.Options.BeepBeep = TRUE"}},
        {"BeepBeep", Variant(5), {"\tKyr7.Options.BeepBeep = TRUE"}},
        {"StatusBarZoom", Variant(false), {"\tKyr7.Options.StatusBarZoom = FALSE"}},
        {"AutosaveCount", Variant(5), {"\tKyr7.Options.AutosaveCount = 5"}},
        {"StartupConfiguration",
         Variant("Cells"),
         {"\tKyr7.Options.StartupConfiguration = \"Cells\""}},
        {"ReuseEnabled", Variant(true), {}},
        {"CropEnabled", Variant(true), {}},
    };
    m_root->server = ComPtr<IDispatch>(m_server);
    const ComPtr<IDispatch> options = MakeOptions(m_root);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.member);
        // Starting anew for each case keeps the lines of one case out of the next.
        m_root->recorder.StartRecording();
        // An unknown name becomes -1, and the put below then stops the test.
        const DispId id = options->GetIDsOfNames(c.member).valueOr(-1);
        ASSERT_TRUE(platform::putProperty(options, id, c.value).ok());
        EXPECT_EQ(OptionLines(m_root->recorder.EndRecorded()), c.lines);
    }

    // Methods and questions leave no line, whether they act, choose a setting or just ask.
    m_root->recorder.StartRecording();
    for (const char* method : {"Apply", "SetSaveModelSameDirectory", "IsDatabaseStartViewList"})
        ASSERT_TRUE(platform::callByName(options, method).ok());
    EXPECT_TRUE(OptionLines(m_root->recorder.EndRecorded()).empty());

    // Puts of one property in a row leave one line with the last value.
    m_root->recorder.StartRecording();
    // Member 79 is AutosaveCount. Three puts, 3, 4 and 9, must shrink to the one line with 9.
    for (const std::int32_t count : {3, 4, 9})
        ASSERT_TRUE(platform::putProperty(options, 79, Variant(count)).ok());
    EXPECT_EQ(OptionLines(m_root->recorder.EndRecorded()),
              std::vector<std::string>{"\tKyr7.Options.AutosaveCount = 9"});
}

TEST_F(OptionsObject, ServerErrorReachesTheCaller) {
    // Member 92 lies below 98, so it has the same number at the server, and the fake's failing
    // member is the one the read reaches.
    m_server->raising.insert(92);
    m_root->server = ComPtr<IDispatch>(m_server);
    const ComPtr<IDispatch> options = MakeOptions(m_root);
    // A bound object passes the failure on; it doesn't fall back to the default that an unbound
    // object answers.
    EXPECT_FALSE(platform::getProperty(options, 92).ok());
}

// Against the session's real options object, which every Options object reaches.
class OptionsOverSessionObject : public OptionsObject {
protected:
    // Applying options does nothing here, so these tests see just what the options object itself
    // keeps.
    class NoSession : public ostra::IOptionsSession {
    public:
        void ApplyOptions() override {}
    };

    void SetUp() override {
        // Built from the bottom up: the profile store, the options store, the server object made
        // from that store and the session, and last the root that hands it out.
        ostra::SetProfileStore(m_registry);
        m_store = std::make_unique<ostra::COptionsStore>();
        m_object = platform::makeCom<ostra::COleOptions>(*m_store, m_session);
        m_root->server = ComPtr<IDispatch>(m_object);
    }
    void TearDown() override {
        // The root still holds a reference to the object at this point, so it is detached from the
        // store before the store is destroyed. The profile store was set through a free function
        // and would outlast the fixture, so it is cleared last.
        m_object->Detach();
        m_store.reset();
        ostra::SetProfileStore(nullptr);
    }

    // Declared before m_registry, whose path is taken from it. Members are destroyed in reverse
    // order, so the folder also outlives this fixture's hold on the registry.
    ostra::testing::TempFolder m_folder;
    std::shared_ptr<platform::RegistryStore> m_registry =
        std::make_shared<platform::RegistryStore>(m_folder.path() / "registry");
    std::unique_ptr<ostra::COptionsStore> m_store;
    // m_object is built with this session, so the session is declared first and destroyed after
    // it.
    NoSession m_session;
    ComPtr<ostra::COleOptions> m_object;
};

TEST_F(OptionsOverSessionObject, APutThroughOneObjectReadsBackThroughAnother) {
    // Two separate objects over one server object: what the second reads can't come from a value
    // held in the first.
    const ComPtr<IDispatch> first = MakeOptions(m_root);
    const ComPtr<IDispatch> second = MakeOptions(m_root);
    // Both values are tried, so a read that gave the same answer each time would fail in one of
    // the rounds.
    for (const bool on : {true, false}) {
        ASSERT_TRUE(platform::putProperty(first, 92, Variant(on)).ok());
        EXPECT_EQ(platform::getProperty(second, 92)->toI2().valueOr(9), on ? -1 : 0);
    }
    ASSERT_TRUE(platform::putProperty(first, 95, Variant("Cells")).ok());
    // Text goes the same way as the flag; member 95 is StartupConfiguration.
    EXPECT_EQ(platform::getProperty(second, 95)->toString().valueOr(""), "Cells");
}

TEST_F(OptionsOverSessionObject, ASetMethodMakesOnlyItsOwnIsMethodTrue) {
    const ComPtr<IDispatch> options = MakeOptions(m_root);
    // Each row pairs the question, at index 0, with the method that should make it true, at index
    // 1.
    const char* const trio[][2] = {{"IsDatabaseStartViewForm", "SetDatabaseStartViewForm"},
                                   {"IsDatabaseStartViewList", "SetDatabaseStartViewList"},
                                   {"IsDatabaseStartViewGallery", "SetDatabaseStartViewGallery"}};
    // Each setting is chosen in turn, so from the second round on the check also shows that the
    // choice before was switched off.
    for (const auto& chosen : trio) {
        ASSERT_TRUE(platform::callByName(options, chosen[1]).ok());
        // Both loops go over the same array by reference, because the expected answer compares
        // addresses: the row that was chosen must answer -1 and the other two 0. With copies the
        // addresses would differ and no row would count as chosen.
        for (const auto& other : trio)
            EXPECT_EQ(platform::callByName(options, other[0])->toI2().valueOr(9),
                      &other == &chosen ? -1 : 0)
                << chosen[1] << " then " << other[0];
    }
}

} // namespace
} // namespace kyr7vba
