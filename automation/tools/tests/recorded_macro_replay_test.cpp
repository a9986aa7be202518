// A macro recorded while a recording is set up through the object model, replayed after the
// recording was reset to the default, gives the same recording back: every property of the
// recording (long texts included), its tracks and their channels and beam splitters. The data
// server runs in this process, the hardware control program in its own on the offline instrument.
#include <automation/object-model/application/kyr7vba_server.h>
#include <automation/object-model/application/type_library_names.h>
#include <automation/object-model/common/tests/project_record_target.h>
#include <automation/object-model/data-server-objects/default_recording.h>
#include <automation/object-model/root/kyr.h>
#include <automation/object-model/root/tests/message_ui.h>
#include <automation/tools/console_run_host.h>

#include <hardware-control/testing/server_process_fixture.h>

#include <platform/automation/dispatch_client.h>
#include <platform/macro/macro_project.h>
#include <platform/sync/message_queue.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace kyr7vba {
namespace {

using platform::ComPtr;
using platform::IDispatch;
using platform::Variant;

// A failed read becomes text instead of stopping the dump, so an error at one property takes part
// in the comparison of two snapshots like a value does.
std::string Text(const platform::Expected<Variant>& value) {
    if (!value)
        return "error " + value.error().message;
    return value->toString().valueOr("?");
}

// The id is looked up by name on each call, and a failed lookup comes back in the same result type
// as a failed call, so callers have one result to check. The object must not be null, since it is
// used before any test.
platform::Expected<Variant> CallByName(const ComPtr<IDispatch>& object, const char* name,
                                       std::vector<Variant> args = {}) {
    const auto id = object->GetIDsOfNames(name);
    if (!id)
        return id.error();
    return platform::invokeDispatch(object.get(), *id, platform::kMethod, std::move(args));
}

// The assertions need a function returning void. A failed one marks the test as failed but leaves
// only Put; the calling test goes on with its next line.
void Put(const ComPtr<IDispatch>& object, const char* name, Variant value) {
    const auto id = object->GetIDsOfNames(name);
    ASSERT_TRUE(id.ok()) << name;
    ASSERT_TRUE(platform::putProperty(object, *id, std::move(value)).ok()) << name;
}

// The child at `index` by a member taking (Index, Success).
ComPtr<IDispatch> Child(const ComPtr<IDispatch>& parent, const char* member, std::int32_t index) {
    std::int16_t success = 0;
    Variant successSlot(success);
    // The member expects a by-reference slot for its second argument. The flag written there is
    // not read; failure shows as a null pointer, from a failed call or from a result that is not
    // an object.
    auto child = CallByName(parent, member, {Variant(index), Variant::byRef(successSlot)});
    return child ? child->toDispatch().valueOr(nullptr) : nullptr;
}

// Every property of the object that is read without arguments, as "Interface.Name=value".
void DumpProperties(const ComPtr<IDispatch>& object, const std::string& prefix,
                    std::vector<std::string>& lines) {
    ASSERT_NE(object, nullptr) << prefix;
    const platform::DispatchMap* map = object->GetTypeInfo();
    ASSERT_NE(map, nullptr);
    // The names come from the object's own type description, not from a list kept here, so a
    // property added to the interface is compared without a change to this test.
    for (const platform::DispatchEntry& entry : map->entries()) {
        const platform::MemberInfo& row = entry.info;
        // Left out are entries without a getter, getters that need arguments, and getters that
        // return an object, which has no text to compare. The child objects are reached through
        // Snapshot.
        if (!row.answers(platform::kPropertyGet) || row.paramCount != 0 ||
            row.result == platform::VarType::Dispatch)
            continue;
        lines.push_back(prefix + row.name + "=" + Text(platform::getProperty(object, row.id)));
    }
}

// The recording with its tracks and each track's channels and beam splitters.
std::vector<std::string> Snapshot(const ComPtr<IDispatch>& recording) {
    std::vector<std::string> lines;
    DumpProperties(recording, "Recording.", lines);
    const std::int32_t tracks = CallByName(recording, "TrackCount")->toI4().valueOr(0);
    for (std::int32_t t = 0; t < tracks; ++t) {
        const ComPtr<IDispatch> track = Child(recording, "TrackObjectByIndex", t);
        // The prefix makes each line name its place: the second detection channel of the first
        // track gives lines starting with "Track0.Detection1.".
        const std::string name = "Track" + std::to_string(t) + ".";
        DumpProperties(track, name, lines);
        // Each row pairs the member that counts one kind of child with the member that fetches one
        // by index. A further kind needs only a row here.
        const struct {
            const char* count;
            const char* item;
            const char* kind;
        } children[] = {{"DetectionChannelCount", "DetectionChannelObjectByIndex", "Detection"},
                        {"DataChannelCount", "DataChannelObjectByIndex", "Data"},
                        {"IlluminationChannelCount", "IlluminationObjectByIndex", "Illumination"},
                        {"BeamSplitterCount", "BeamSplitterObjectByIndex", "BeamSplitter"}};
        for (const auto& c : children) {
            const std::int32_t count = CallByName(track, c.count)->toI4().valueOr(0);
            for (std::int32_t i = 0; i < count; ++i)
                DumpProperties(Child(track, c.item, i), name + c.kind + std::to_string(i) + ".",
                               lines);
        }
    }
    return lines;
}

class RecordedMacroReplayTest : public mavik::test_support::ServerProcessFixture {
protected:
    // The servers start before the root is taken and logged in, and the names are added last
    // because they need the root. TearDown also runs when an assertion here fails.
    void SetUp() override {
        platform::uiQueue().attachToCurrentThread();
        ASSERT_TRUE(registerServer(MAVIK_PROGRAM));
        ASSERT_TRUE(m_dataServer.InitInstance(&m_dataServerHost));
        ASSERT_TRUE(m_server.InitInstance({&m_ui, nullptr, {}, nullptr, nullptr}));
        m_root = m_server.Root();
        ASSERT_TRUE(m_root->Login(-1));
        // Macros run by this host find the object model under this name, so it must be there
        // before the replay.
        ASSERT_TRUE(m_host.names().addObject("Kyr7", ComPtr<IDispatch>(m_root)).ok());
        ASSERT_TRUE(AddTypeLibraryNames(m_host.names()).ok());
    }
    void TearDown() override {
        // The root is released while its server still runs; then the servers stop in reverse order
        // of their start.
        m_root.reset();
        m_server.ExitInstance();
        m_dataServer.ExitInstance();
        ServerProcessFixture::TearDown();
    }
    // Fetched from the root at each call, so the test sees the recording the root gives after the
    // reset and after the replay, not a pointer kept from before.
    ComPtr<IDispatch> Recording() {
        return CallByName(ComPtr<IDispatch>(m_root), "OstraRecording")
            .valueOr(Variant())
            .toDispatch()
            .valueOr(nullptr);
    }

    // Declared before the data server that receives its address, so it is destroyed after it. The
    // same holds for m_ui and m_server.
    ConsoleDataServerHost m_dataServerHost{stderr};
    ostra::CDataServerApp m_dataServer;
    test_support::MessageUi m_ui;
    CKyr7VbaServer m_server;
    ComPtr<CKyr> m_root;
    ConsoleRunHost m_host{stdout, stderr};
};

TEST_F(RecordedMacroReplayTest, AReplayedSetUpGivesTheSameRecording) {
    platform::macro::MacroProject project(m_host, "Replay");
    test_support::ProjectDocument target(project);
    CMacro& recorder = *m_root->Links()->GetMacro();
    ASSERT_TRUE(recorder.StartRecord(&target, "", "", "a set-up"));

    // What a user sets up: frame, zoom, a time-series stack, a second track, averaging and a
    // second channel of 8 bits on the first track; notes of 200 lines and a name of 10,000
    // characters, which the recorder writes as long joined texts.
    const ComPtr<IDispatch> recording = Recording();
    ASSERT_NE(recording, nullptr);
    // Quotes, tabs and line ends cannot all stand as they are inside a macro's string literal, so
    // these notes exercise the recorder's escaping as well as its handling of length.
    std::string notes;
    for (int line = 1; line <= 200; ++line)
        notes += "Line " + std::to_string(line) + " of the notes, \"quoted\"\tand tabbed\r\n";
    Put(recording, "Notes", Variant(notes));
    Put(recording, "Name", Variant(std::string(10000, 'n')));
    Put(recording, "SamplesPerLine", Variant(256));
    Put(recording, "LinesPerFrame", Variant(128));
    Put(recording, "ZoomX", Variant(2.5));
    Put(recording, "ScanMode", Variant("Stack"));
    Put(recording, "FramesPerStack", Variant(7));
    Put(recording, "FrameSpacing", Variant(1.5));
    Put(recording, "TimeSeries", Variant(true));
    Put(recording, "StacksPerRecord", Variant(3));
    ASSERT_TRUE(CallByName(recording, "TrackAddNew", {Variant("Second")}).ok());
    const ComPtr<IDispatch> track = Child(recording, "TrackObjectByIndex", 0);
    ASSERT_NE(track, nullptr);
    Put(track, "SamplingNumber", Variant(4));
    Put(track, "TimeBetweenStacks", Variant(12.5));
    ASSERT_TRUE(CallByName(track, "SwitchDetectionChannel",
                           {Variant(2), Variant(true), Variant(65280), Variant(8)})
                    .ok());
    // Recording ends before the snapshot, because the snapshot reads through the same object model
    // and its calls are no part of the set-up.
    ASSERT_TRUE(recorder.EndRecord(0));
    const std::vector<std::string> setUp = Snapshot(recording);

    ASSERT_TRUE(ResetRecordData(m_root->Links()));
    // Without this check a reset that did nothing would let the last comparison pass even if the
    // macro changed nothing.
    ASSERT_NE(Snapshot(Recording()), setUp) << "the reset changed the recording";

    const auto macros = project.macroNames();
    ASSERT_EQ(macros.size(), 1u);
    const std::string source = project.moduleSource("NewMacros").value_or("");
    // In the macro source a quote inside a literal is doubled, and the tab ends the literal and is
    // joined on as Chr(9).
    EXPECT_NE(source.find("Recording.Notes = \"Line 1 of the notes, \"\"quoted\"\"\" & Chr(9)"),
              std::string::npos);
    EXPECT_NE(source.find("Recording.Name = \"" + std::string(10000, 'n') + "\""),
              std::string::npos);
    auto run = project.run(macros.front());
    ASSERT_TRUE(run) << run.error().message << "\n"
                     << project.moduleSource("NewMacros").value_or("");
    // The vectors must match line by line and in order, so a missing track or channel fails as
    // surely as a changed value.
    EXPECT_EQ(Snapshot(Recording()), setUp) << project.moduleSource("NewMacros").value_or("");
}

} // namespace
} // namespace kyr7vba
