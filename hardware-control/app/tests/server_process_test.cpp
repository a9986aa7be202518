// mavik as a separate process: registration, activation through "Mavik.Document", boot, shared
// tree, events at a client's sink and the end of the server after the last release.
#include "client_event_sink.h"
#include "event_probe.h"

#include <hardware-control/interface/amplifier_interface.h>
#include <hardware-control/interface/device_interfaces.h>
#include <hardware-control/interface/dsp_interface.h>
#include <hardware-control/interface/hardware_interface.h>
#include <hardware-control/interface/integrator_interface.h>
#include <hardware-control/interface/mavik_interface.h>
#include <hardware-control/interface/system_info_interface.h>
#include <hardware-control/testing/child_processes.h>
#include <hardware-control/testing/dispatch_calls.h>
#include <hardware-control/testing/family_conformance.h>
#include <hardware-control/testing/server_process_fixture.h>

#include <platform/automation/class_registry.h>
#include <platform/automation/dispatch_client.h>
#include <platform/automation/dispatch_map.h>
#include <platform/automation/hresult.h>
#include <platform/base/clock.h>
#include <platform/registry/registry.h>
#include <platform/sync/message_queue.h>
#include <platform/testing/wait_until.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <fstream>
#include <iterator>
#include <set>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utility>

// POSIX leaves this declaration to the program. It is needed because posix_spawn takes the child's
// environment as an argument, and the child is to get that of the test process.
extern char** environ;

namespace mavik {
namespace {

using platform::ComPtr;
using platform::IDispatch;
using platform::Variant;

using platform::testing::kWaitDeadlineMs;

// Takes the strings by value because argv needs writable char pointers that stay valid until
// posix_spawn returns. The program must be given as a path, since posix_spawn, unlike
// posix_spawnp, does not search PATH. Errors come back as the return value and not through errno,
// hence the comparison with 0.
pid_t spawn(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (std::string& a : args) {
        argv.push_back(a.data());
    }
    // The argument list has no count; the child finds its end by this null pointer.
    argv.push_back(nullptr);
    pid_t pid = -1;
    EXPECT_EQ(::posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ), 0);
    return pid;
}

using test_support::childrenOfThisProcess;
using test_support::exitsWithin;

// Reads the unnamed default value of a key under LocalMachine, which is where a ProgID's CLSID key
// and LocalServer32 keep their data. A missing key or value reads as an empty string, so a
// comparison with the expected text fails the test instead of dereferencing an error.
std::string defaultValue(const std::string& key) {
    auto k = platform::RegistryKey::open(platform::Hive::LocalMachine, key, false);
    return k ? k->queryString("").valueOr("") : "";
}

using app_test::ClientSink;
using app_test::SinkCall;

// SetUp registers the program but starts no server; the first create does that. The server then
// runs as a child of the test process, which lets a test find its pid through
// childrenOfThisProcess and wait for its exit.
class MavikProcessTest : public test_support::ServerProcessFixture {
protected:
    void SetUp() override { ASSERT_TRUE(registerServer(MAVIK_EXECUTABLE)); }

    // Records the failure with the platform's message and returns null, so the caller's
    // ASSERT_TRUE ends the test before the pointer is used.
    static ComPtr<IDispatch> create(const char* progId) {
        auto object = platform::createObject(progId);
        EXPECT_TRUE(object.ok()) << (object ? "" : object.error().message);
        return object ? *object : nullptr;
    }

    // The result tells three states apart: the version when a tree is booted, an empty string when
    // there is no system info, as after a shut-down with mode 0, and "?" when the object exists
    // but the call fails.
    static std::string systemName(const ComPtr<IDispatch>& doc) {
        auto root = platform::call<IMavik::pHardwareObjects>(doc).valueOr(nullptr);
        auto info = platform::call<IHardware::pSystemInfo>(root).valueOr(nullptr);
        return info ? platform::call<ISystemInfo::strSystemVersion>(info).valueOr("?") : "";
    }
};

TEST_F(MavikProcessTest, RegisterWritesTheLocalServerAndOnlyTheExactWordEndsAtOnce) {
    const std::string classId = defaultValue("Software\\Classes\\Mavik.Document\\CLSID");
    // The ProgID leads to the class id, and the class id to the program's path; the path is
    // compared in canonical form, with symbolic links resolved.
    EXPECT_EQ(classId, kMavikDocumentClassId);
    EXPECT_EQ(defaultValue("Software\\Classes\\CLSID\\" + classId + "\\LocalServer32"),
              std::filesystem::canonical(MAVIK_EXECUTABLE).string());

    // Any other spelling is not the switch: the program starts with its window and stays.
    const pid_t shell = spawn({MAVIK_EXECUTABLE, "/REGISTER", "-noninteractive"});
    // Success here means that the process is still running after 1.5 seconds, so a passing run
    // waits the full time. The waits with kWaitDeadlineMs elsewhere end as soon as their condition
    // holds.
    EXPECT_FALSE(exitsWithin(shell, 1500));
}

TEST_F(MavikProcessTest, ASecondProgramStartedByHandSaysTheServerRunsAndEnds) {
    // The document is held to the end of the test. Without it the first server would end after its
    // last release, and the second program would find none running.
    ComPtr<IDispatch> doc = create(kMavikDocumentProgId);
    ASSERT_TRUE(doc);
    int code = -1;
    const pid_t second = spawn({MAVIK_EXECUTABLE, "-noninteractive"});
    EXPECT_TRUE(exitsWithin(second, kWaitDeadlineMs, &code)) << "a second server stayed";
    // Finding a server already running counts as a normal end, not as an error.
    EXPECT_EQ(code, 0);
    // The first one still serves.
    EXPECT_EQ(platform::call<IMavik::bBootAll>(doc, 2).valueOr(-1), 1);
}

TEST_F(MavikProcessTest, SigtermShutsTheTreeDownAsFileExitDoes) {
    ComPtr<IDispatch> doc = create(kMavikDocumentProgId);
    ASSERT_TRUE(doc);
    // The pid has to be taken while the server runs; it is needed for the signal and for the wait.
    // The size check makes sure that the one child is the server.
    const std::set<pid_t> servers = childrenOfThisProcess();
    ASSERT_EQ(servers.size(), 1u);
    ASSERT_EQ(platform::call<IMavik::bBootAll>(doc, 2).valueOr(-1), 1);
    {
        // The inner block drops the references to the hardware, the collection and the processor
        // before the signal. The document stays held, so the exit below is the work of SIGTERM and
        // not of a last release.
        auto hardware = platform::call<IMavik::pHardwareObjects>(doc).valueOr(nullptr);
        auto dsps = platform::call<IHardware::pDsps>(hardware).valueOr(nullptr);
        ComPtr<IDispatch> dsp =
            platform::callByName(dsps, "pItem", Variant("Dsp1"))->toDispatch().valueOr(nullptr);
        ASSERT_TRUE(dsp);
        ASSERT_TRUE(platform::callMethod(dsp, IDsp::SetPhase.id, 90.0, -45.0));
    }

    ::kill(*servers.begin(), SIGTERM);
    int code = -1;
    ASSERT_TRUE(exitsWithin(*servers.begin(), kWaitDeadlineMs, &code)) << "SIGTERM did not stop it";
    // The signal's default action would end the process without the shut-down that saves the
    // values checked below, so a normal exit code is part of the test.
    EXPECT_EQ(code, 0);

    // The processor's phase corrections were saved as it went down (in radians).
    auto key = platform::RegistryKey::open(platform::Hive::CurrentUser,
                                           "Software\\Vebo Halmo Moru GmbH\\Mavik", false);
    ASSERT_TRUE(key.ok());
    // The angles were set in degrees: 90 x pi / 180 = 1.570796 and -45 x pi / 180 = -0.785398,
    // stored as text with six decimals. They are read after the server has gone, so they must have
    // been written out by then.
    EXPECT_EQ(key->queryString("CorrAngleX").valueOr(""), "1.570796");
    EXPECT_EQ(key->queryString("CorrAngleY").valueOr(""), "-0.785398");
    // The run closed its error log: a quiet run left no header behind.
    const auto log = m_sandbox.home() / "Error.log";
    // A missing log is accepted; one that exists must end with the closing line.
    if (std::filesystem::exists(log)) {
        std::ifstream file(log);
        // The parentheses around the first iterator keep the line from being parsed as a function
        // declaration; the empty braces are the end-of-stream iterator.
        const std::string text((std::istreambuf_iterator<char>(file)), {});
        EXPECT_TRUE(text.ends_with(" Errors\n\n")) << text;
    }
}

TEST_F(MavikProcessTest, AClientBootsOfflineReadsTheSystemAndReceivesEvents) {
    // Comes before the first create, so the activation of both the document and the probe finds
    // this registration in place.
    ASSERT_TRUE(registerServer(MAVIK_EVENT_PROBE));
    ComPtr<IDispatch> doc = create(kMavikDocumentProgId);
    ASSERT_TRUE(doc);
    auto sink = platform::makeCom<ClientSink>();
    // The sink must be set before the boot: the servo event awaited below is fired while the tree
    // boots.
    ASSERT_EQ(platform::call<IMavik::bOleSetEventHandler>(doc, ComPtr<IDispatch>(sink)).valueOr(-1),
              1);
    ASSERT_EQ(platform::call<IMavik::bBootAll>(doc, 2).valueOr(-1), 1);
    EXPECT_EQ(platform::call<IMavik::lBootMode>(doc).valueOr(-1), 2);
    EXPECT_EQ(systemName(doc), "KYR710");

    ComPtr<IDispatch> probe = create(app_test::kEventProbeProgId);
    ASSERT_TRUE(probe);
    // The four arguments come out at the sink as code, name, value and data, here 1, "Filterwheel
    // 1", 1 and 4.
    ASSERT_EQ(platform::call<app_test::IEventProbe::bFireEvent>(
                  probe, std::int32_t{1}, "Filterwheel 1", 1, Variant(std::int32_t{4}))
                  .valueOr(-1),
              1);
    // The boot's own device events (shutters, servos) arrive as well, in any order with it.
    auto find = [&](auto predicate) {
        return std::find_if(sink->calls.begin(), sink->calls.end(), predicate);
    };
    // Matches by name alone, so a wrong code, value or data shows up as its own failure below and
    // not as a timeout.
    auto probed = [](const SinkCall& c) { return c.name == "Filterwheel 1"; };
    // A servo's move to its default value: position, then value.
    auto servoMoved = [](const SinkCall& c) {
        return c.code == 3 && c.name == "PH1X" && c.value == 1 && c.data.toI4().valueOr(0) == 2048;
    };
    ASSERT_TRUE(platform::uiQueue().runUntil(
        [&] { return find(probed) != sink->calls.end() && find(servoMoved) != sink->calls.end(); },
        kWaitDeadlineMs));
    // Taken after the wait, when the probe's event is known to be in the list; before that find
    // could return the end iterator.
    const SinkCall& call = *find(probed);
    EXPECT_EQ(call.code, 1);
    EXPECT_EQ(call.value, 1);
    EXPECT_EQ(call.data.toI4().valueOr(0), 4);
}

// The documents are two objects over one tree, so the steps act through one and read through the
// other: a boot by the first shows in the second's boot mode, and the second's shut-down in the
// first's.
TEST_F(MavikProcessTest, ClientsShareTheTreeAndTheServerEndsAfterTheLastRelease) {
    ComPtr<IDispatch> first = create(kMavikDocumentProgId);
    ComPtr<IDispatch> second = create(kMavikDocumentProgId);
    ASSERT_TRUE(first && second);
    const std::set<pid_t> servers = childrenOfThisProcess();
    ASSERT_EQ(servers.size(), 1u) << "both documents come from one server";

    ASSERT_EQ(platform::call<IMavik::bBootAll>(first, 2).valueOr(-1), 1);
    EXPECT_EQ(platform::call<IMavik::lBootMode>(second).valueOr(-1), 2);
    EXPECT_EQ(systemName(second), "KYR710");

    // Mode 0 from the other client shuts the shared tree down and keeps the empty root.
    EXPECT_EQ(platform::call<IMavik::bBootAll>(second, 0).valueOr(-1), 1);
    EXPECT_EQ(platform::call<IMavik::lBootMode>(first).valueOr(-1), 0);
    EXPECT_TRUE(platform::call<IMavik::pHardwareObjects>(first).valueOr(nullptr));
    // The root is still there but has no system info, so systemName answers an empty string and
    // not "?".
    EXPECT_EQ(systemName(first), "");

    // With the registry path empty, mode 3 opens the offline database only.
    EXPECT_EQ(platform::call<IMavik::bBootAll>(first, 3).valueOr(-1), 1);
    EXPECT_EQ(platform::call<IMavik::lBootMode>(second).valueOr(-1), 3);
    EXPECT_EQ(systemName(second), "KYR710");

    // Both documents have to go before the wait; either one alone would keep the server alive. The
    // pid was noted above, while the server was still a running child.
    first.reset();
    second.reset();
    EXPECT_TRUE(exitsWithin(*servers.begin(), kWaitDeadlineMs))
        << "the server stayed after the last release";
}

// A client that releases its booted document and at once asks for a new one meets a server that
// is shutting its tree down and about to end: the new document must come from a server that
// stays (the same one, or a fresh one), never from the one on its way out.
TEST_F(MavikProcessTest, ADocumentCreatedRightAfterTheLastReleaseAnswersItsCalls) {
    // An ASSERT leaves its function with a plain return, so the lambda must return void. A failure
    // therefore ends the lambda and not the test, which goes on to its next step.
    auto bootsOffline = [](const ComPtr<IDispatch>& doc) {
        auto booted = platform::call<IMavik::bBootAll>(doc, 2);
        ASSERT_TRUE(booted.ok()) << booted.error().message;
        EXPECT_EQ(*booted, 1);
    };
    // The outcome depends on timing, so the sequence is repeated. Four rounds make 8 creates, and
    // 7 of them come directly after a last release: one inside each round and one at the start of
    // rounds 1 to 3.
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        ComPtr<IDispatch> doc = create(kMavikDocumentProgId);
        ASSERT_TRUE(doc);
        bootsOffline(doc);
        // The reset must stay a step of its own. Assigning the new document directly would create
        // it while the old one is still held, and the server would not begin to end.
        doc.reset(); // the last release: the server shuts its tree down
        doc = create(kMavikDocumentProgId);
        ASSERT_TRUE(doc);
        bootsOffline(doc);
        EXPECT_EQ(systemName(doc), "KYR710");
    } // released again: the next round starts as this one did
}

} // namespace
} // namespace mavik

namespace mavik {
namespace {

// Late-bound by member name, as a macro or another program would call.
Variant byName(const ComPtr<IDispatch>& object, std::string_view name, Variant argument = {}) {
    auto result = argument.isEmpty() ? platform::callByName(object, name)
                                     : platform::callByName(object, name, argument);
    EXPECT_TRUE(result.ok()) << name << ": " << (result ? "" : result.error().message);
    return result ? *result : Variant();
}

TEST_F(MavikProcessTest, EveryDeviceFamilyOfTheOfflineInstrumentAnswersAnotherProcess) {
    ComPtr<IDispatch> doc = create(kMavikDocumentProgId);
    ASSERT_TRUE(doc);
    ASSERT_EQ(platform::call<IMavik::bBootAll>(doc, 2).valueOr(-1), 1);
    ComPtr<IDispatch> hardware = platform::call<IMavik::pHardwareObjects>(doc).valueOr(nullptr);
    ASSERT_TRUE(hardware);

    // The families are given as strings, so the calls take the same path by name as a client
    // without the interface headers. The trace names the family, since a failed ASSERT ends the
    // test and leaves the later ones unasked.
    for (const char* family :
         {"pInterfaces", "pStatus", "pTemperatureSensors", "pFirmwareParameters", "pServos",
          "pDsps", "pDACs", "pDIOs", "pPhotoDetectors", "pShutters", "pSwitches", "pIntegrators",
          "pAmplifiers", "pHighResFoc", "pFocus"}) {
        SCOPED_TRACE(family);
        ComPtr<IDispatch> collection = byName(hardware, family).toDispatch().valueOr(nullptr);
        ASSERT_TRUE(collection);
        const std::int32_t count = byName(collection, "lCount").toI4().valueOr(0);
        // A failed lCount reads as 0. Without this check the loop below would run no pass, and an
        // empty family would count as a success.
        ASSERT_GT(count, 0);
        for (std::int32_t index = 0; index < count; ++index) {
            // pItem takes an index from 0 to lCount - 1 here, while bExists below takes the name
            // that the item itself reported.
            ComPtr<IDispatch> item =
                byName(collection, "pItem", Variant(index)).toDispatch().valueOr(nullptr);
            ASSERT_TRUE(item) << "item " << index;
            const std::string name = byName(item, "strName").toString().valueOr("");
            EXPECT_FALSE(name.empty());
            EXPECT_EQ(byName(item, "strStatus").toString().valueOr(""), "connected") << name;
            // The item is also found by its name.
            EXPECT_EQ(byName(collection, "bExists", Variant(name)).toI4().valueOr(0), 1) << name;
        }
    }
}

} // namespace
} // namespace mavik

namespace mavik {
namespace {

TEST_F(MavikProcessTest, EveryMemberOfEveryFamilyAnswersOnTheCollectionAndAnItem) {
    ComPtr<IDispatch> doc = create(kMavikDocumentProgId);
    ASSERT_TRUE(doc);
    ASSERT_EQ(platform::call<IMavik::bBootAll>(doc, 2).valueOr(-1), 1);
    ComPtr<IDispatch> hardware = platform::call<IMavik::pHardwareObjects>(doc).valueOr(nullptr);
    ASSERT_TRUE(hardware);
    // The table drives the test, so a family added to it with a hardwareMember is covered without
    // a change here.
    for (const FamilyInterface* face : kFamilyInterfaces) {
        if (!face->hardwareMember)
            continue; // not reachable by clients
        SCOPED_TRACE(face->interfaceName);
        ComPtr<IDispatch> collection =
            byName(hardware, face->hardwareMember).toDispatch().valueOr(nullptr);
        ASSERT_TRUE(collection);
        ComPtr<IDispatch> item =
            byName(collection, "pItem", Variant(std::int32_t{0})).toDispatch().valueOr(nullptr);
        ASSERT_TRUE(item);
        // Read once from item 0 and passed to both runs below, so the collection is also exercised
        // with the name of an item that exists.
        const std::string name = byName(item, "strName").toString().valueOr("");
        {
            // The braces end this trace before the item's run, so a failure there is not labelled
            // as the collection's.
            SCOPED_TRACE("collection");
            test_support::CallEveryMember(collection, *face, name);
        }
        {
            SCOPED_TRACE("item " + name);
            test_support::CallEveryMember(item, *face, name);
        }
    }
}

TEST_F(MavikProcessTest, ItemsKeptAcrossAShutDownAndANewBootAnswerNotConnected) {
    ComPtr<IDispatch> doc = create(kMavikDocumentProgId);
    ASSERT_TRUE(doc);
    ASSERT_EQ(platform::call<IMavik::bBootAll>(doc, 2).valueOr(-1), 1);
    // Goes through the document's present root on each call, so after a new boot it returns an
    // item of the new tree and not one kept from the old.
    auto firstItem = [&](const char* family) {
        ComPtr<IDispatch> hardware = platform::call<IMavik::pHardwareObjects>(doc).valueOr(nullptr);
        ComPtr<IDispatch> collection = byName(hardware, family).toDispatch().valueOr(nullptr);
        return collection ? byName(collection, "pItem", Variant(std::int32_t{0}))
                                .toDispatch()
                                .valueOr(nullptr)
                          : nullptr;
    };
    ComPtr<IDispatch> amplifier = firstItem("pAmplifiers");
    ComPtr<IDispatch> integrator = firstItem("pIntegrators");
    ComPtr<IDispatch> dac = firstItem("pDACs");
    ComPtr<IDispatch> servo = firstItem("pServos"); // its worker thread went with the tree
    ComPtr<IDispatch> focus = firstItem("pFocus");  // so did the focus worker
    // The items must be real before the shut-down, or the refusals below would say nothing about
    // kept references.
    ASSERT_TRUE(amplifier && integrator && dac && servo && focus);

    ASSERT_EQ(platform::call<IMavik::bBootAll>(doc, 0).valueOr(-1), 1);
    // Two states are checked: with no tree at all, and with a new tree that has the same devices.
    // In the second, a kept item must not come alive again by attaching to its successor.
    for (bool rebooted : {false, true}) {
        SCOPED_TRACE(rebooted ? "after a new boot" : "after the shut-down");
        if (rebooted) {
            ASSERT_EQ(platform::call<IMavik::bBootAll>(doc, 2).valueOr(-1), 1);
        }
        // The puts that used to reach the freed signal processor, and a plain read.
        const platform::Status gain = platform::putProperty(amplifier, IAmplifier::dGain.id, 2.0);
        const platform::Status time =
            platform::putProperty(integrator, IIntegrator::dIntegrationTime.id, 10.0);
        const auto name = platform::callByName(dac, "strName");
        const platform::Status move = platform::putProperty(servo, IServo::dPosition.id, 3.0);
        const platform::Status focusMove = platform::putProperty(focus, IFocus::dPosition.id, 12.0);
        // The five calls are made before the results are looked at. The exact code matters: any
        // other error, such as a refused value, would not show that the item knows its tree has
        // gone.
        for (const platform::Status& status : {gain, time, name.status(), move, focusMove}) {
            ASSERT_FALSE(status.ok());
            EXPECT_EQ(status.code(), platform::CO_E_OBJNOTCONNECTED) << status.message();
        }
    }
    // The new tree's own amplifier works.
    ComPtr<IDispatch> fresh = firstItem("pAmplifiers");
    ASSERT_TRUE(fresh);
    // The same put with the same value as above now succeeds, so the refusals were due to the kept
    // item and not to the gain of 2.0.
    EXPECT_TRUE(platform::putProperty(fresh, IAmplifier::dGain.id, 2.0).ok());
    EXPECT_NEAR(platform::getProperty(fresh, IAmplifier::dGain.id)->toR8().valueOr(0.0), 2.0, 1e-9);
}

} // namespace
} // namespace mavik

#include <hardware-control/interface/grab_buffer_layout.h>
#include <hardware-control/interface/scan_controller_interface.h>
#include <hardware-control/interface/scan_setup_records.h>

#include <platform/automation/safe_array.h>
#include <platform/mapping/named_mapping.h>

namespace mavik {
namespace {

// The code under which the client's sink records the end of a scan; scanEnds counts these.
constexpr std::int32_t kEventScanEnd = 8;
// The expected pixels depend on this size: a step of 8 per sample over 512 samples spans 4096
// values, the range of 12 bits.
constexpr std::int32_t kPlaneSide = 512;

template <class R>
Variant recordVariant(const R& record) {
    // The record travels as an array of the bytes that writeRecord produces, so client and server
    // need not share a structure layout.
    const std::vector<std::byte> bytes = wire::writeRecord(record);
    return Variant(platform::SafeArray::fromBytes(
        {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}));
}

// The data server's side of a scan: the set-up records, the image memory of two channels and
// the scan-end events at its sink.
class ScanClient {
public:
    explicit ScanClient(ComPtr<IDispatch> controller) : m_controller(std::move(controller)) {}

    // A scan needs these records first, then bindBuffers, then StartScan, which answers 0 if
    // either is left out. Meant for a controller without tracks: a second call would get track 1
    // and stop at the assertion below.
    void sendRecords() {
        wire::ScanRecordingRecord recording;
        recording.SamplesPerLine = kPlaneSide;
        recording.LinesPerPlane = kPlaneSide;
        recording.PlanesPerVolume = 1;
        recording.StacksPerRecord = 1;
        recording.ScanMode = 3;
        recording.ZoomX = 1.0;
        recording.ZoomY = 1.0;
        recording.ZoomZ = 1.0;
        call<IScanController::RecordingSet>(recordVariant(recording));
        const auto track = call<IScanController::TrackAdd>().toI4().valueOr(-1);
        ASSERT_EQ(track, 0);
        wire::ScanTrackRecord t;
        t.Name = "Track1";
        t.Acquire = 1;
        t.MultiplexOrder = 1;
        t.SamplingMode = 1;
        t.SamplingNumber = 1;
        t.SampleObservationTime = 2e-6;
        call<IScanController::TrackSet>(track, recordVariant(t));
        for (std::int32_t c = 0; c < 2; ++c) {
            const std::string name = c == 0 ? "Ch1" : "Ch2";
            // The index that each Add answers is handed to the matching Set, so the records land
            // in the entries just made.
            const auto d = call<IScanController::DetectionChannelAdd>(track).toI4().valueOr(-1);
            wire::ScanDetectionChannelRecord detection;
            detection.Name = name;
            detection.Acquire = 1;
            call<IScanController::DetectionChannelSet>(track, d, recordVariant(detection));
            const auto k = call<IScanController::DataChannelAdd>(track).toI4().valueOr(-1);
            wire::ScanDataChannelRecord data;
            data.Name = name;
            // Ties the channel to its image memory: Ch1 goes to buffer 0 and Ch2 to buffer 1, the
            // same index that bindBuffers gives to SetGrabBuffer and pixel uses to read.
            data.MMFIndex = c;
            data.BitsPerSample = 12;
            data.Acquire = 1;
            call<IScanController::DataChannelSet>(track, k, recordVariant(data));
        }
    }
    // Image memory of exactly the recording's geometry, two bytes per pixel.
    void bindBuffers() {
        // One buffer holds 2 x 512 x 512 x 1 x 1 = 524288 bytes.
        const wire::GrabBufferGeometry g{2, kPlaneSide, kPlaneSide, 1, 1};
        for (std::int32_t c = 0; c < 2; ++c) {
            const std::string name = "/Temp/~KYRSCAN" + std::to_string(c) + ".tmp";
            auto created = platform::NamedMapping::create(name, g.bufferBytes());
            ASSERT_TRUE(created.ok());
            // Kept in channel order, so the position in m_buffers equals the index sent to the
            // server. The server gets the name of the mapping, not its contents.
            m_buffers.push_back(std::move(*created));
            ASSERT_EQ(call<IScanController::SetGrabBuffer>(2, kPlaneSide, kPlaneSide, 1, 1, c, name,
                                                           std::int16_t{0})
                          .toI4()
                          .valueOr(0),
                      1);
        }
    }
    std::uint16_t pixel(std::int32_t channel, std::int32_t line, std::int32_t sample) {
        std::array<std::byte, 2> bytes{};
        const auto offset = (static_cast<std::uint64_t>(line) * kPlaneSide + sample) * 2;
        EXPECT_TRUE(m_buffers[static_cast<std::size_t>(channel)]->read(offset, bytes).ok());
        // The low byte comes first: F8 and 0F make 0x0FF8 = 4088. The shift binds tighter than the
        // OR, so it applies to the second byte alone.
        return static_cast<std::uint16_t>(std::to_integer<int>(bytes[0]) |
                                          std::to_integer<int>(bytes[1]) << 8);
    }
    // The total comes back as two 32-bit halves by reference. A failed call gives -1, which cannot
    // satisfy the lower bounds the tests compare it with.
    std::int64_t bytesGrabbed() {
        Variant low(std::int32_t{0});
        Variant high(std::int32_t{0});
        auto result =
            platform::callMethod(m_controller, IScanController::GetTotalNumberBytesGrabbed.id,
                                 Variant::byRef(low), Variant::byRef(high));
        if (!result.ok())
            return -1;
        // The low half goes through an unsigned type first. Widened as signed, a low half of
        // 0x80000000 would fill the upper 32 bits with ones and spoil the high half; this way it
        // gives 2147483648 when the high half is 0.
        return static_cast<std::int64_t>(static_cast<std::uint32_t>(low.toI4().valueOr(0))) |
               static_cast<std::int64_t>(high.toI4().valueOr(0)) << 32;
    }
    template <const platform::MemberInfo& M, class... A>
    Variant call(A&&... args) {
        return test_support::CallMember<M>(m_controller, std::forward<A>(args)...);
    }

private:
    ComPtr<IDispatch> m_controller;
    // Owned for the life of the client, because pixel reads the image memory after the scan has
    // ended.
    std::vector<std::unique_ptr<platform::NamedMapping>> m_buffers;
};

TEST_F(MavikProcessTest, AnotherProcessScansAnOfflinePlaneIntoItsImageMemory) {
    ComPtr<IDispatch> doc = create(kMavikDocumentProgId);
    ASSERT_TRUE(doc);
    auto sink = platform::makeCom<ClientSink>();
    ASSERT_EQ(platform::call<IMavik::bOleSetEventHandler>(doc, ComPtr<IDispatch>(sink)).valueOr(-1),
              1);
    ASSERT_EQ(platform::call<IMavik::bBootAll>(doc, 2).valueOr(-1), 1);
    ComPtr<IDispatch> hardware = platform::call<IMavik::pHardwareObjects>(doc).valueOr(nullptr);
    ComPtr<IDispatch> controller =
        byName(hardware, "pScanController").toDispatch().valueOr(nullptr);
    ASSERT_TRUE(controller);
    ScanClient client(controller);
    client.sendRecords();
    client.bindBuffers();
    // The grab counts as running until the event has been handed to the clients.
    auto idle = [&] {
        // The scan-end event alone is not enough for a new start, as IsScanning may still answer
        // nonzero when it arrives. The test therefore waits for both.
        return platform::uiQueue().runUntil(
            [&] { return client.call<IScanController::IsScanning>().toI4().valueOr(-1) == 0; },
            kWaitDeadlineMs);
    };
    // The count runs on through the whole test and is not reset, so the four scans wait for 1, 2,
    // 3 and 4 in turn.
    auto scanEnds = [&] {
        return std::count_if(sink->calls.begin(), sink->calls.end(),
                             [](const SinkCall& c) { return c.code == kEventScanEnd; });
    };

    ASSERT_EQ(client.call<IScanController::StartScan>(3, std::int16_t{0}, std::int16_t{0})
                  .toI4()
                  .valueOr(0),
              1);
    ASSERT_TRUE(platform::uiQueue().runUntil([&] { return scanEnds() == 1; }, kWaitDeadlineMs));
    // The horizontal sawtooth (8 per sample at 512 samples) and the vertical ramp.
    for (std::int32_t line : {0, 1, 255, 511}) {
        for (std::int32_t sample : {0, 1, 100, 511})
            EXPECT_EQ(client.pixel(0, line, sample), (sample * 8) & 0xFFF) << line << "/" << sample;
        EXPECT_EQ(client.pixel(1, line, 7), line * 8) << line;
    }
    // A lower bound of 524288 bytes, the size of one channel's plane.
    EXPECT_GE(client.bytesGrabbed(), std::int64_t{kPlaneSide} * kPlaneSide * 2);

    // A second scan works; its sawtooth has drifted by 8 samples.
    ASSERT_TRUE(idle());
    ASSERT_EQ(client.call<IScanController::StartScan>(3, std::int16_t{0}, std::int16_t{0})
                  .toI4()
                  .valueOr(0),
              1);
    ASSERT_TRUE(platform::uiQueue().runUntil([&] { return scanEnds() == 2; }, kWaitDeadlineMs));
    // Sample 0 now has the value that sample 8 had in the first scan, 8 x 8 = 64. This also shows
    // that the buffer was written again and does not hold the old plane.
    EXPECT_EQ(client.pixel(0, 0, 0), 64);

    // A stop in mid-plane still ends with the scan-end event.
    ASSERT_TRUE(idle());
    ASSERT_EQ(client.call<IScanController::StartScan>(3, std::int16_t{0}, std::int16_t{0})
                  .toI4()
                  .valueOr(0),
              1);
    // Sent directly after the start. The test asks for the event and for idleness, not for the
    // pixels, as the plane may be incomplete.
    client.call<IScanController::Halt>();
    ASSERT_TRUE(platform::uiQueue().runUntil([&] { return scanEnds() == 3; }, kWaitDeadlineMs));
    ASSERT_TRUE(idle());

    // A continuous scan runs plane after plane until it is stopped.
    ASSERT_EQ(client.call<IScanController::StartScan>(3, std::int16_t{1}, std::int16_t{0})
                  .toI4()
                  .valueOr(0),
              1);
    // Counts both channels: 512 x 512 x 2 bytes x 2 channels = 1048576, so the wait below is for
    // more than 2097152 bytes.
    const std::int64_t plane = std::int64_t{kPlaneSide} * kPlaneSide * 2 * 2;
    ASSERT_TRUE(platform::uiQueue().runUntil([&] { return client.bytesGrabbed() > 2 * plane; },
                                             kWaitDeadlineMs));
    // Still the three events of the earlier scans: completed planes of a continuous scan do not
    // send one, and the fourth comes after Halt.
    EXPECT_EQ(scanEnds(), 3);
    client.call<IScanController::Halt>();
    ASSERT_TRUE(platform::uiQueue().runUntil([&] { return scanEnds() == 4; }, kWaitDeadlineMs));
}

TEST_F(MavikProcessTest, StartScanWithoutRecordsOrBuffersIsRefusedWithoutAMessage) {
    ComPtr<IDispatch> doc = create(kMavikDocumentProgId);
    ASSERT_TRUE(doc);
    ASSERT_EQ(platform::call<IMavik::bBootAll>(doc, 2).valueOr(-1), 1);
    ComPtr<IDispatch> hardware = platform::call<IMavik::pHardwareObjects>(doc).valueOr(nullptr);
    ComPtr<IDispatch> controller =
        byName(hardware, "pScanController").toDispatch().valueOr(nullptr);
    ASSERT_TRUE(controller);
    ScanClient client(controller);
    // A call that fails would read as -1, so the 0 is an answer of the server and shows that it
    // refused the scan itself.
    EXPECT_EQ(client.call<IScanController::StartScan>(3, std::int16_t{0}, std::int16_t{0})
                  .toI4()
                  .valueOr(-1),
              0);
    client.sendRecords();
    EXPECT_EQ(client.call<IScanController::StartScan>(3, std::int16_t{0}, std::int16_t{0})
                  .toI4()
                  .valueOr(-1),
              0)
        << "records without image memory";
    // The refused starts must not leave the controller counting as busy.
    EXPECT_EQ(client.call<IScanController::IsScanning>().toI4().valueOr(-1), 0);
}

TEST_F(MavikProcessTest, AControllerKeptAcrossAShutDownDuringAScanAnswersNotConnected) {
    ComPtr<IDispatch> doc = create(kMavikDocumentProgId);
    ASSERT_TRUE(doc);
    ASSERT_EQ(platform::call<IMavik::bBootAll>(doc, 2).valueOr(-1), 1);
    // Fetches the controller from the document's present root, so it serves both for the one to
    // keep and for the one of the new tree.
    auto controllerOf = [&] {
        ComPtr<IDispatch> hardware = platform::call<IMavik::pHardwareObjects>(doc).valueOr(nullptr);
        return byName(hardware, "pScanController").toDispatch().valueOr(nullptr);
    };
    ComPtr<IDispatch> kept = controllerOf();
    ASSERT_TRUE(kept);
    ScanClient client(kept);
    client.sendRecords();
    client.bindBuffers();
    // The scan is continuous so that it is still running when the tree is shut down; a single
    // plane could have ended by itself before that.
    ASSERT_EQ(client.call<IScanController::StartScan>(3, std::int16_t{1}, std::int16_t{0})
                  .toI4()
                  .valueOr(0),
              1);

    // The tree goes away under the running scan; the kept controller is not reached again.
    ASSERT_EQ(platform::call<IMavik::bBootAll>(doc, 0).valueOr(-1), 1);
    // Called directly and not through the client, because the error code is needed and not just a
    // converted value.
    auto answer = platform::callByName(kept, "IsScanning");
    ASSERT_FALSE(answer.ok());
    EXPECT_EQ(answer.error().code, platform::CO_E_OBJNOTCONNECTED);

    ASSERT_EQ(platform::call<IMavik::bBootAll>(doc, 2).valueOr(-1), 1);
    ComPtr<IDispatch> fresh = controllerOf();
    ASSERT_TRUE(fresh);
    // The new tree's controller starts idle; the scan that was cut off is not carried over.
    EXPECT_EQ(platform::callByName(fresh, "IsScanning")->toI4().valueOr(-1), 0);
}

} // namespace
} // namespace mavik

namespace mavik {
namespace {

// The stage's indexed properties and its outputs by reference, from another process, and what
// a hostile index gets.
TEST_F(MavikProcessTest, StageIndexedPropertiesAndOutputsCrossTheProcessBoundary) {
    ComPtr<IDispatch> doc = create(kMavikDocumentProgId);
    ASSERT_TRUE(doc);
    ASSERT_EQ(platform::call<IMavik::bBootAll>(doc, 2).valueOr(-1), 1);
    ComPtr<IDispatch> hardware = platform::call<IMavik::pHardwareObjects>(doc).valueOr(nullptr);
    ComPtr<IDispatch> stages = platform::call<IHardware::pStage>(hardware).valueOr(nullptr);
    ASSERT_TRUE(stages);
    ComPtr<IDispatch> stage =
        byName(stages, "pItem", Variant(std::int32_t{0})).toDispatch().valueOr(nullptr);
    ASSERT_TRUE(stage);

    EXPECT_EQ(platform::call<IStage::dUpperLimit>(stage, 0).valueOr(0.0), 50000.0);
    EXPECT_EQ(platform::call<IStage::dLowerLimit>(stage, 1).valueOr(0.0), -50000.0);
    // Written at index 1 and read back at both: index 1 has the new limit and index 0 keeps 50000,
    // so the index crosses the process boundary with the put. 1234.5 has an exact binary form,
    // which allows the plain comparison.
    ASSERT_TRUE(platform::put<IStage::dUpperLimit>(stage, 1, 1234.5).ok());
    EXPECT_EQ(platform::call<IStage::dUpperLimit>(stage, 1).valueOr(0.0), 1234.5);
    EXPECT_EQ(platform::call<IStage::dUpperLimit>(stage, 0).valueOr(0.0), 50000.0);
    // An automation boolean is -1 for true, yet the property reads back as 1. The fallback of -5
    // matches neither expected answer, so a failed read cannot pass.
    for (std::int16_t manual : {std::int16_t{-1}, std::int16_t{0}}) {
        ASSERT_TRUE(platform::put<IStage::bSwitchOnManual>(stage, 0, manual).ok());
        EXPECT_EQ(platform::call<IStage::bSwitchOnManual>(stage, 0).valueOr(-5), manual ? 1 : 0);
    }

    ASSERT_TRUE(platform::call<IStage::MoveToPosition>(stage, 100.0, 200.0).ok());
    // Both start empty and are passed by reference, so the values found in them afterwards were
    // put there by the call. The position is read directly after the move, without a wait.
    Variant x;
    Variant y;
    ASSERT_TRUE(
        platform::call<IStage::ReadPosition>(stage, Variant::byRef(x), Variant::byRef(y)).ok());
    EXPECT_EQ(x.toR8().valueOr(0.0), 100.0);
    EXPECT_EQ(y.toR8().valueOr(0.0), 200.0);
    Variant lx;
    Variant ly;
    // The two outputs have to be supplied, but the test checks the answer alone.
    EXPECT_EQ(platform::call<IStage::bFindLowerLimit>(stage, Variant::byRef(lx), Variant::byRef(ly))
                  .valueOr(0),
              1);

    // An index of the wrong type or none at all is refused; the server goes on serving.
    EXPECT_FALSE(platform::getProperty(stage, IStage::dUpperLimit.id, Variant("x")).ok());
    EXPECT_FALSE(platform::getProperty(stage, IStage::dUpperLimit.id).ok());
    // This put carries a value but no index.
    EXPECT_FALSE(platform::putProperty(stage, IStage::bSwitchOnManual.id, 1.0).ok());
    // The limit set earlier is unchanged, so the refused calls neither stopped the server nor
    // altered the stored value.
    EXPECT_EQ(platform::call<IStage::dUpperLimit>(stage, 1).valueOr(0.0), 1234.5);
}

} // namespace
} // namespace mavik
