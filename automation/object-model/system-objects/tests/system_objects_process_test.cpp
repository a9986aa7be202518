// The Hardware, Info and Tools objects for real: the data server in this process, the hardware
// control program in a process of its own on the offline instrument. The facts come from the
// system link (read before any login, as the root reads them), the live members from the login.
#include <automation/object-model/system-objects/hardware_object.h>
#include <automation/object-model/system-objects/info_object.h>
#include <automation/object-model/system-objects/tools_object.h>

#include <automation/macro-host/kyr7vba_app.h>
#include <automation/object-model/common/server_ui.h>
#include <automation/object-model/connections/kyr_mavik.h>
#include <automation/object-model/connections/kyr_ostra.h>
#include <automation/object-model/data-server-objects/child_objects.h>
#include <automation/object-model/data-server-objects/default_recording.h>
#include <automation/object-model/data-server-objects/laser_line_names.h>
#include <automation/object-model/data-server-objects/ostra_detection_channel.h>
#include <automation/object-model/data-server-objects/ostra_track.h>
#include <automation/object-model/data-server-objects/record_check.h>
#include <automation/object-model/data-server-objects/scan_setup_names.h>
#include <automation/object-model/hardware-objects/mavik_objective_revolver.h>

#include <hardware-control/testing/server_process_fixture.h>

#include <data-server/module/data_server_app.h>
#include <data-server/module/tests/silent_data_server_host.h>

#include <platform/automation/dispatch_client.h>
#include <platform/base/answers.h>
#include <platform/base/clock.h>
#include <platform/sync/message_queue.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kyr7vba {
namespace {

using platform::ComPtr;
using platform::IDispatch;
using platform::Variant;

// Drives the macro objects against a data server in the test's process and a separate hardware
// control program, and compares their answers with what the same links report directly. SetUp
// reads the system facts over a short-lived link, logs in to the data server and attaches the
// hardware link to that login; TearDown undoes this in reverse. The objects reach it all through
// one shared root. The recording tests add a second root, which hands the scan set-up code the
// login's hardware tree and current recording. Message boxes are answered with OK at once, so no
// test waits for a user.
class NoUi : public IServerUi {
public:
    void ShowTimedWindow(const std::string&, std::int32_t, std::string_view) override {}
    void Beep(unsigned) override {}
    int MessageBox(const std::string&, const std::string&, unsigned, std::int32_t) override {
        return platform::IDOK;
    }
};

// The root's part: the facts of the system link, the login's hardware link and data server.
class ProcessRoot : public IRootServices {
public:
    CKyr7VbaApp* Application() const override { return app.get(); }
    IServerUi& Ui() const override { return ui; }
    const CKyrMavik& HardwareLink() const override { return link; }
    std::string DataServerVersion() const override { return dataServer.GetVersion(); }
    const CSystemFacts& SystemFacts() const override { return facts; }
    platform::Clock& WaitClock() const override { return platform::systemClock(); }
    CDialogEntries* DialogEntries() const override { return nullptr; }
    std::shared_ptr<IKyrRoot> ScanSetup() const override { return scanSetup; }

    std::shared_ptr<CKyr7VbaApp> app = CKyr7VbaApp::Create();
    // Null until a test sets it. The scan set-up root used here refers back to this root by plain
    // reference, so the two do not keep each other alive.
    std::shared_ptr<IKyrRoot> scanSetup;
    // Mutable because the const Ui() hands out a non-const reference; ScanSetupRoot relies on this
    // as well, as it holds this root as const.
    mutable NoUi ui;
    CKyrMavik link;
    CKyrOstra dataServer;
    CSystemFacts facts;
};

class SystemObjectsProcessTest : public mavik::test_support::ServerProcessFixture {
protected:
    void SetUp() override {
        // The order matters from here on: the hardware program is registered before a link asks
        // for it, and the data server instance is up before the client connects and logs in.
        platform::uiQueue().attachToCurrentThread();
        ASSERT_TRUE(registerServer(MAVIK_PROGRAM));
        ASSERT_TRUE(m_dataServer.InitInstance(&m_dataServerHost));
        {
            // The link lives in this block alone: the facts are kept in the root and the link is
            // gone before the login starts.
            CKyrMavik systemLink;
            ASSERT_TRUE(systemLink.ConnectSystem());
            m_root->facts = ReadSystemFacts(systemLink.m_system);
        }
        (void)m_root->dataServer.Connect({m_root->app, &m_root->ui, {}});
        // Login answers 0 on failure, and the hardware link below is attached through the
        // logged-in server.
        ASSERT_NE(m_root->dataServer.Login(-1), 0);
        // Needs both earlier steps: the server interface of the login and the isKYR fact read over
        // the system link.
        ASSERT_TRUE(m_root->link.Attach(&m_root->dataServer.Ostra(), m_root->facts.isKYR));
    }
    void TearDown() override {
        // The hardware link came from the login, so it goes before the logout. GoogleTest runs
        // TearDown even when an assertion ended SetUp early, hence the question whether there is a
        // login to end.
        m_root->link.Release();
        if (m_root->dataServer.IsLoggedIn())
            (void)m_root->dataServer.Logout();
        m_root->dataServer.Disconnect();
        m_root.reset(); // nothing of this client stays with the programs
        m_dataServer.ExitInstance();
        ServerProcessFixture::TearDown();
    }

    // Makes the object, binds it to the shared root and hands it out as a plain IDispatch, so the
    // tests call its members by number, as automation clients do. A refused root is reported but
    // does not stop the test.
    template <class T>
    ComPtr<IDispatch> Object() {
        auto object = platform::makeCom<T>();
        EXPECT_TRUE(object->SetRoot(m_root));
        return ComPtr<IDispatch>(object);
    }
    // A failed call turns into text that starts with "error: ", so a comparison fails and shows
    // the reason in its output; a value with no text form reads "?".
    static std::string Text(const platform::Expected<Variant>& v) {
        return v ? v->toString().valueOr("?") : "error: " + v.error().message;
    }

    ostra::testing::SilentDataServerHost m_dataServerHost;
    ostra::CDataServerApp m_dataServer;
    std::shared_ptr<ProcessRoot> m_root = std::make_shared<ProcessRoot>();
};

TEST_F(SystemObjectsProcessTest, InfoAnswersTheModelInstrumentsFactsAndPhotomultipliers) {
    const ComPtr<IDispatch> info = Object<Info>();
    const CSystemFacts& facts = m_root->facts;
    EXPECT_FALSE(facts.mavikVersion.empty());
    EXPECT_EQ(Text(platform::callMethod(info, 2)), facts.mavikVersion);
    EXPECT_EQ(Text(platform::callMethod(info, 12)), facts.configuration);
    // The expected text is made from a true Variant, so the test does not depend on how a boolean
    // is spelled.
    EXPECT_EQ(Text(platform::callMethod(info, 15)), Text(Variant(true))) << "a scanning unit";
    EXPECT_EQ(Text(platform::callMethod(info, 5)), facts.standType);
    EXPECT_FALSE(Text(platform::callMethod(info, 3)).empty()) << "the data server's version";

    Variant normal, monitor, transmission;
    std::vector<Variant> args;
    // The order of the references is the order of the member's parameters: normal, monitor,
    // transmission.
    for (Variant* out : {&normal, &monitor, &transmission})
        args.push_back(Variant::byRef(*out));
    Variant result;
    ASSERT_TRUE(info->Invoke(1, platform::InvokeKind::Method, args, &result).ok());
    const CMavikPmts& pmts = m_root->link.m_pmts;
    ASSERT_GT(pmts.GetCount(), 0);
    // A value that cannot be read as a number becomes -1 and matches neither 1 nor 0.
    EXPECT_EQ(monitor.toI4().valueOr(-1), pmts.Exists(MakePmtName(kMonitorChannel)) ? 1 : 0);
    EXPECT_EQ(transmission.toI4().valueOr(-1),
              pmts.Exists(MakePmtName(kTransmissionChannel)) ? 1 : 0);
    // The three counts must add up to the whole list, so a photomultiplier that is neither monitor
    // nor transmission counts as normal and none is counted twice.
    EXPECT_EQ(normal.toI4().valueOr(0) + monitor.toI4().valueOr(0) + transmission.toI4().valueOr(0),
              pmts.GetCount());

    // Both start at -1, outside the accepted range of 0 to 4, so a state the call never wrote
    // fails the lower bound.
    Variant state(std::int32_t{-1}), kind(std::int32_t{-1});
    std::vector<Variant> stateArgs;
    stateArgs.push_back(Variant::byRef(state));
    stateArgs.push_back(Variant::byRef(kind));
    ASSERT_TRUE(info->Invoke(21, platform::InvokeKind::Method, stateArgs, &result).ok());
    EXPECT_GE(state.toI4().valueOr(-1), 0);
    // The fallback is 99 here because -1 would pass an upper bound.
    EXPECT_LE(state.toI4().valueOr(99), 4);
    // Member 9 answers as its result the same state that member 21 writes through its first
    // argument.
    EXPECT_EQ(Text(platform::callMethod(info, 9)), Text(Variant(state.toI4().valueOr(-1))));
    EXPECT_TRUE(platform::callMethod(info, 24).ok());
}

TEST_F(SystemObjectsProcessTest, HardwareHandsOutObjectsOnTheBootedTree) {
    const ComPtr<IDispatch> hardware = Object<Hardware>();
    const auto lasers = platform::callMethod(hardware, 9);
    ASSERT_TRUE(lasers.ok());
    const ComPtr<IDispatch> laserObject = lasers->toDispatch().valueOr(nullptr);
    ASSERT_TRUE(laserObject);
    // The count asked through the macro object must equal the one read straight from the link, so
    // both look at the same hardware tree.
    EXPECT_EQ(Text(platform::callMethod(laserObject, 3)),
              std::to_string(m_root->link.m_lasers.GetCount()));
    const ComPtr<IDispatch> pmts =
        platform::callMethod(hardware, 10)->toDispatch().valueOr(nullptr);
    ASSERT_TRUE(pmts);
    EXPECT_EQ(Text(platform::callMethod(pmts, 5)), std::to_string(m_root->link.m_pmts.GetCount()));
}

TEST_F(SystemObjectsProcessTest, ToolsWaitsForNoScanOnTheIdleInstrument) {
    const ComPtr<IDispatch> tools = Object<Tools>();
    EXPECT_EQ(Text(platform::callMethod(tools, 39, std::int16_t{1}, std::int32_t{20})), "1");
}

// The scan set-up objects' root over the login's hardware tree and the data server's current
// recording.
class ScanSetupRoot : public IKyrRoot {
public:
    // Keeps a reference and no ownership, so this object must not be used after the process root
    // is gone.
    explicit ScanSetupRoot(const ProcessRoot& root) : m_root(root) {}
    CMacro* GetMacro() override { return nullptr; }
    CEventInferface* GetEvents() override { return nullptr; }
    IServerUi& GetUi() override { return m_root.ui; }
    std::int32_t GetFastTrackSwitch() const override { return 0; }
    std::int32_t GetTrackDataForAll() const override { return 0; }
    bool IsScanOrBleachRunning() const override { return false; }
    bool IsVeltan() const override { return false; }
    const CDispatchDriver<HardwareFace>* GetHardware() const override {
        // Points into the root's link, so the pointer is good only as long as that link exists.
        return &m_root.link.Hardware();
    }
    ComPtr<IDispatch> GetRecording() const override {
        // Asks the data server on every call, so a caller gets the recording that is current then,
        // not one remembered from before a reset.
        return m_root.dataServer.GetRecordingDispatch();
    }

private:
    const ProcessRoot& m_root;
};

TEST_F(SystemObjectsProcessTest, TheDefaultRecordingOfTheOfflineInstrumentPassesTheRecordCheck) {
    auto scanSetup = std::make_shared<ScanSetupRoot>(*m_root);
    // Puts the current recording to its defaults; the values expected below hold only after this,
    // and the helper is attached after it for the same reason.
    ASSERT_TRUE(ResetRecordData(scanSetup));
    COstraRecording recording;
    ASSERT_TRUE(recording.Attach(scanSetup, scanSetup->GetRecording()));
    using S = ostra::IOleRecording;
    EXPECT_EQ(recording.Get<S::Name>(), "Default");
    EXPECT_EQ(recording.Get<S::SamplesPerLine>(), 512);
    EXPECT_EQ(recording.Get<S::LinesPerPlane>(), 512);
    EXPECT_EQ(recording.Get<S::StartScanTriggerIn>(), "None");

    // Walks a child collection by index and collects what nameOf answers for each item, so the
    // result keeps the collection's order.
    const auto names = [](const ChildCollection& children, auto nameOf) {
        std::vector<std::string> found;
        for (std::int32_t index = 0; index < CountOf(children); ++index)
            found.push_back(nameOf(ItemAt(children, index)));
        return found;
    };
    std::vector<std::string> hardwareLasers;
    CMavikLasers& lasers = m_root->link.m_lasers;
    // Read from the hardware tree in index order; the recording has to list the same lasers in the
    // same order.
    for (std::int32_t index = 0; index < lasers.GetCount(); ++index)
        hardwareLasers.push_back(
            lasers.ItemAt<mavik::FamilyCommonRows<mavik::kLaserIds>::strName>(index));
    // Without this, two empty lists would compare equal and prove nothing.
    ASSERT_FALSE(hardwareLasers.empty());
    EXPECT_EQ(names(recording.Children(RecordingChildKind::Laser),
                    [](ComPtr<IDispatch> item) {
                        return CDispatchDriver<OleLaserFace>(std::move(item))
                            .Call<ostra::IOleLaser::IdAvailableLaser>();
                    }),
              hardwareLasers);
    EXPECT_EQ(CountOf(recording.Children(RecordingChildKind::Marker)), 7);
    EXPECT_EQ(CountOf(recording.Children(RecordingChildKind::Timer)), 6);
    EXPECT_EQ(names(recording.Tracks(),
                    [](ComPtr<IDispatch> item) {
                        return TrackDriver(std::move(item)).Call<ostra::IOleTrack::Name>();
                    }),
              (std::vector<std::string>{"Track", "Bleach1", "Ratio1"}));
    EXPECT_DOUBLE_EQ(recording.TrackWithOrder(0).Call<ostra::IOleTrack::SampleObservationTime>(),
                     1.76e-06);
    // The instrument's revolver names its objective in the beam.
    EXPECT_FALSE(CurrentObjectiveName(m_root->link.m_objectives).empty());
    EXPECT_FALSE(recording.Get<S::AvailableObjective>().empty());

    // True means that the check accepts the recording. The count after it shows that the three
    // tracks are still there.
    EXPECT_TRUE(CheckRecordData(scanSetup));
    EXPECT_EQ(CountOf(recording.Tracks()), 3);
}

TEST_F(SystemObjectsProcessTest, ToolsNamesTheLaserLinesAndFindsPinholesOnTheInstrumentsOptics) {
    auto scanSetup = std::make_shared<ScanSetupRoot>(*m_root);
    // Tools gets at the scan set-up through the root, so this is set before its members are
    // called.
    m_root->scanSetup = scanSetup;
    ASSERT_TRUE(ResetRecordData(scanSetup));
    const ComPtr<IDispatch> tools = Object<Tools>();

    const std::vector<std::int32_t> lines = LaserLineWavelengths(*scanSetup);
    ASSERT_FALSE(lines.empty());
    // The macro counts laser lines from 1, the vector from 0: number 1 is lines[0].
    EXPECT_EQ(Text(platform::callMethod(tools, 17, std::int32_t{1})), std::to_string(lines[0]));
    // With three lines this would be 4, the first number past the end; it answers an empty text
    // and no error.
    const auto past = static_cast<std::int32_t>(lines.size() + 1);
    EXPECT_EQ(Text(platform::callMethod(tools, 17, past)), "");

    // The first track's first active detection channel, as a macro holds them.
    COstraRecording recording;
    ASSERT_TRUE(recording.Attach(scanSetup, scanSetup->GetRecording()));
    const TrackDriver track = recording.TrackWithOrder(0);
    auto trackObject = platform::makeCom<OstraTrack>();
    ASSERT_TRUE(trackObject->Attach(scanSetup, track.GetDispatch()));
    ComPtr<OstraDetectionChannel> channelObject;
    // Stops at the first channel whose Acquire is not 0; channels that are switched off are passed
    // over.
    for (const auto& item : ItemsOf<OleDetectionChannelFace>(DetectionChannelsOf(track)).items) {
        if (item.Call<ostra::IOleDetectionChannel::Acquire>() == 0)
            continue;
        channelObject = platform::makeCom<OstraDetectionChannel>();
        ASSERT_TRUE(channelObject->Attach(scanSetup, item.GetDispatch()));
        break;
    }
    ASSERT_TRUE(channelObject) << "the default track acquires a channel";
    // Refers into channelObject, which has to stay alive while the helper is used.
    const COstraDetectionChannel& channel = channelObject->GetHelper();

    // Targets halfway between what the smallest and the largest pinhole give.
    ASSERT_GT(channel.AiryUnits(track, 10.0), 0.0);
    // The target below is the mean of both ends, so it lies strictly between them only if the ends
    // differ.
    ASSERT_LT(channel.AiryUnits(track, 10.0), channel.AiryUnits(track, 1000.0));
    const double airy = (channel.AiryUnits(track, 10.0) + channel.AiryUnits(track, 1000.0)) / 2;
    const double found = platform::callMethod(tools, 53, ComPtr<IDispatch>(trackObject),
                                              ComPtr<IDispatch>(channelObject), airy)
                             ->toR8()
                             .valueOr(0.0);
    // Turns the pinhole found back into Airy units and compares that with the target, so no
    // diameter has to be known in advance. A failed conversion would give 0.0 and miss the lower
    // bound of 10 below.
    EXPECT_NEAR(channel.AiryUnits(track, found), airy, 0.01) << "at " << found;
    EXPECT_GT(found, 10.0);

    const double section =
        (channel.ZResolution(track, 10.0) + channel.ZResolution(track, 1000.0)) / 2;
    ASSERT_GT(section, 0.0);
    // Half the wanted section thickness goes in as plane spacing, so member 40 has to choose the
    // pinhole whose Z resolution is twice the spacing: a spacing of 1.5 would ask for a section of
    // 3.
    recording.Item().Put<ostra::IOleRecording::PlaneSpacing>(section / 2);
    ASSERT_TRUE(platform::callMethod(tools, 40).ok());
    // Member 40 is called without arguments, and its effect is read from the channel, where it
    // leaves the new diameter.
    const double diameter = channel.Get<ostra::IOleDetectionChannel::PinholeDiameter>();
    EXPECT_GT(diameter, 10.0);
    EXPECT_LT(diameter, 1000.0);
    // Checked by way back as above: the resolution at the chosen diameter must meet the target
    // within 0.1.
    EXPECT_NEAR(channel.ZResolution(track, diameter), section, 0.1) << "at " << diameter;
    // Gives up the scan set-up root before TearDown takes apart the links it reads from.
    m_root->scanSetup.reset();
}

} // namespace
} // namespace kyr7vba
