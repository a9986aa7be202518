// A macro in the shape the macro recorder writes replays its calls in order, against objects
// that log every call they get.
#include "memory_host.h"

#include <platform/macro/macro_project.h>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace platform::macro {
namespace {

// An object that answers any member: it logs "Object.Member kind args", fills out-parameters
// with 1 and hands out a new logged object for members that give objects.
class LoggedObject : public IDispatch {
public:
    LoggedObject(std::string name, std::vector<std::string>& log)
        : m_name(std::move(name)), m_log(log) {}

    Expected<DispId> GetIDsOfNames(std::string_view name) override {
        for (std::size_t i = 0; i < m_members.size(); ++i) {
            if (m_members[i] == name) {
                return static_cast<DispId>(i + 1);
            }
        }
        m_members.emplace_back(name);
        return static_cast<DispId>(m_members.size());
    }

    Status Invoke(DispId id, InvokeKind kind, std::span<Variant> args, Variant* result) override {
        const std::string& member = m_members.at(static_cast<std::size_t>(id - 1));
        std::string line = m_name + "." + member;
        line += kind == InvokeKind::PropertyPut ? " put"
                : kind == InvokeKind::Method    ? " call"
                                                : " get";
        for (Variant& arg : args) {
            line +=
                " " + (arg.deref().isObject() ? std::string("<object>") : *arg.deref().toString());
            if (arg.isByRef()) {
                arg.deref() = Variant(std::int16_t{1});
            }
        }
        m_log.push_back(line);
        if (result) {
            static const std::map<std::string, std::string> kGivesObject = {
                {"OstraRecording", "Recording"},
                {"TrackObjectByIndex", "Track"},
                {"StartAutoBC", "RecordingDoc"},
                {"Tools", "Tools"}};
            const auto it = kGivesObject.find(member);
            *result = it == kGivesObject.end()
                          ? Variant(true)
                          : Variant(ComPtr<IDispatch>(makeCom<LoggedObject>(it->second, m_log)));
        }
        return {};
    }

private:
    std::string m_name;
    std::vector<std::string>& m_log;
    std::vector<std::string> m_members;
};

TEST(RecordedMacro, ReplaysEveryRecordedLineInOrder) {
    testing::MemoryHost host;
    std::vector<std::string> log;
    host.globals["kyr7"] = makeCom<LoggedObject>("Kyr7", log);
    host.globals["options"] = makeCom<LoggedObject>("Options", log);
    host.classNames = {"OstraRecordingDoc", "OstraRecording",        "OstraTrack",
                       "OstraLaser",        "OstraDetectionChannel", "OstraIlluminationChannel",
                       "OstraDataChannel",  "OstraBeamSplitter",     "OstraTimers",
                       "OstraMarkers"};
    const char* source = "Sub Macro1()\r\n"
                         "\t'************* recorded ***************\r\n"
                         "\t'Descrption: replay\r\n"
                         "\t'**************************************\r\n"
                         "\tDim RecordingDoc as OstraRecordingDoc\r\n"
                         "\tDim Recording as OstraRecording\r\n"
                         "\tDim Track as OstraTrack\r\n"
                         "\tDim Laser as OstraLaser\r\n"
                         "\tDim DetectionChannel as OstraDetectionChannel\r\n"
                         "\tDim IlluminationChannel as OstraIlluminationChannel\r\n"
                         "\tDim DataChannel as OstraDataChannel\r\n"
                         "\tDim BeamSplitter as OstraBeamSplitter\r\n"
                         "\tDim Timers as OstraTimers\r\n"
                         "\tDim Markers as OstraMarkers\r\n"
                         "\tDim Success as Integer\r\n"
                         "\tSet Recording = Kyr7.OstraRecording\r\n"
                         "\t \r\n"
                         "\tRecording.SamplesPerLine = 512\r\n"
                         "\tRecording.ZoomX = 2.500000\r\n"
                         "\tSet Track = Recording.TrackObjectByIndex(0, Success)\r\n"
                         "\tTrack.Acquire = TRUE\r\n"
                         "\tTrack.Name = \"Track 1\"\r\n"
                         "\tSet RecordingDoc = Kyr7.StartAutoBC(1)\r\n"
                         "\tRecording.TrackRemove 2\r\n"
                         "\tTrack.CheckTrack FALSE\r\n"
                         "\tCall Track.CheckBeamSplitters( TRUE )\r\n"
                         "\tCall Kyr7.StopScan( )\r\n"
                         "\tOptions.BeepBeep = TRUE\r\n"
                         "\tKyr7.Tools.ResetRecordData\r\n"
                         "\tkyr7.Tools.WaitForScanEnd FALSE,20\r\n"
                         "\t \r\n"
                         "\tSet RecordingDoc = Nothing\r\n"
                         "\tSet Recording = Nothing\r\n"
                         "\tSet Track = Nothing\r\n"
                         "\t'************* End ********************\r\n"
                         "End Sub\r\n";
    MacroProject project(host);
    ASSERT_TRUE(project.addModule("NewMacros", source));
    auto r = project.run("Macro1");
    ASSERT_TRUE(r) << r.error().message;
    EXPECT_EQ(log, (std::vector<std::string>{
                       "Kyr7.OstraRecording get",
                       "Recording.SamplesPerLine put 512",
                       "Recording.ZoomX put 2.5",
                       "Recording.TrackObjectByIndex get 0 0",
                       "Track.Acquire put True",
                       "Track.Name put Track 1",
                       "Kyr7.StartAutoBC get 1",
                       "Recording.TrackRemove call 2",
                       "Track.CheckTrack call False",
                       "Track.CheckBeamSplitters call True",
                       "Kyr7.StopScan call",
                       "Options.BeepBeep put True",
                       "Kyr7.Tools get",
                       "Tools.ResetRecordData call",
                       "Kyr7.Tools get",
                       "Tools.WaitForScanEnd call False 20",
                   }));
}

} // namespace
} // namespace platform::macro
