// A macro in the shape the macro recorder writes replays its calls in order, against objects
// that log every call they get.
#include "logged_object.h"
#include "memory_host.h"

#include <platform/macro/macro_project.h>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace platform::macro {
namespace {

using testing::LoggedObject;

// Both objects write to one log, and the whole log is compared at the end, so a missing, extra or
// misplaced call fails the test, even when the two neighbouring calls went to different objects.
TEST(RecordedMacro, ReplaysEveryRecordedLineInOrder) {
    testing::MemoryHost host;
    std::vector<std::string> log;
    // The key is lower case while the macro writes both Kyr7 and kyr7, so the replay also needs
    // names to be found whatever their case. The log shows the name given to the constructor,
    // which is why both spellings appear there as "Kyr7".
    host.globals["kyr7"] = makeCom<LoggedObject>("Kyr7", log);
    host.globals["options"] = makeCom<LoggedObject>("Options", log);
    host.classNames = testing::kRecordedTypeNames;
    // The text mixes the call forms a recording contains: arguments with and without parentheses,
    // Call with padded or empty parentheses, and lines that hold only a tab and a space. Comments,
    // Dim lines and the closing Set ... = Nothing lines must run without adding anything to the
    // log.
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
    // Values are logged as the object receives them, not as the source spells them: 2.500000
    // arrives as 2.5 and TRUE as True. Success is an Integer that nothing has assigned, so
    // TrackObjectByIndex(0, Success) logs "0 0". A member whose result is used, such as
    // StartAutoBC(1) after Set, is logged as a get, while one that stands as a statement is a
    // call. Kyr7.Tools.ResetRecordData gives two entries, the get of Tools and then the call on
    // what it returned.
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
