// The macro recorder: the text of recorded macros (opening and closing lines, collapsed runs,
// every record operation), its states, and a recorded macro replayed by the macro language.
#include <automation/object-model/common/macro.h>
#include <automation/object-model/common/tests/project_record_target.h>

#include <platform/base/answers.h>
#include <platform/macro/macro_project.h>
#include <platform/macro/tests/logged_object.h>
#include <platform/macro/tests/memory_host.h>

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace kyr7vba {
namespace {

class BoxUi : public IServerUi {
public:
    void ShowTimedWindow(const std::string&, std::int32_t, std::string_view) override {}
    void Beep(unsigned) override {}
    int MessageBox(const std::string& text, const std::string&, unsigned type,
                   std::int32_t) override {
        boxes.push_back(text);
        types.push_back(type);
        return platform::IDOK;
    }
    std::vector<std::string> boxes;
    std::vector<unsigned> types;
};

// A project document that keeps the lines of each macro it was given.
class LineDocument : public IMacroRecordTarget {
public:
    struct Macro {
        std::string module;
        std::string name;
        std::vector<std::string> lines;
        enum class End { Open, Finished, Abandoned } end = End::Open;
        bool editNow = false;
    };
    std::vector<Macro> macros;
    std::set<std::string> existing;
    std::function<bool()> onBegin = [] { return true; };

    void DefaultNames(std::string& module, std::string& macro) const override {
        if (module.empty())
            module = "NewMacros";
        if (macro.empty())
            macro = "Macro" + std::to_string(macros.size() + 1);
    }
    bool MacroExists(std::string_view macro) const override {
        return existing.contains(std::string(macro));
    }
    bool BeginMacro(std::string_view module, std::string_view macro) override {
        if (!onBegin())
            return false;
        macros.push_back({std::string(module), std::string(macro), {}});
        return true;
    }
    void AppendLine(std::string_view line) override { open().lines.emplace_back(line); }
    void FinishMacro(bool editNow) override {
        Macro& macro = open();
        macro.end = Macro::End::Finished;
        macro.editNow = editNow;
    }
    void AbandonMacro() override { open().end = Macro::End::Abandoned; }

    // The reported lines of a macro: those between the spacer after the declarations and the
    // spacer before the closing lines.
    std::vector<std::string> Body(std::size_t index = 0) const {
        const auto& lines = macros.at(index).lines;
        std::vector<std::string> body;
        bool inBody = false;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (lines[i] == "\t ") {
                if (inBody)
                    return body;
                inBody = true;
                continue;
            }
            if (inBody)
                body.push_back(lines[i].substr(1));
        }
        ADD_FAILURE() << "no closing spacer line";
        return body;
    }

private:
    Macro& open() {
        EXPECT_FALSE(macros.empty());
        EXPECT_EQ(macros.back().end, Macro::End::Open);
        return macros.back();
    }
};

class MacroRecorder : public ::testing::Test {
protected:
    BoxUi ui;
    LineDocument document;
    CMacro recorder{ui};
};

TEST_F(MacroRecorder, WritesTheWholeMacroWithDescriptionDeclarationsAndClosingLines) {
    ASSERT_TRUE(recorder.StartRecord(&document, "", "", "two tracks"));
    EXPECT_TRUE(recorder.IsRecording());
    recorder.RecordPropertyLong("Recording", "SamplesPerLine", 512);
    recorder.RecordGetObjectByIndex("Track", "Recording", "TrackObjectByIndex", 0);
    ASSERT_TRUE(recorder.EndRecord(1));
    EXPECT_FALSE(recorder.IsRecording());

    ASSERT_EQ(document.macros.size(), 1u);
    const auto& macro = document.macros[0];
    EXPECT_EQ(macro.module, "NewMacros");
    EXPECT_EQ(macro.name, "Macro1");
    EXPECT_EQ(macro.end, LineDocument::Macro::End::Finished);
    EXPECT_TRUE(macro.editNow);
    EXPECT_EQ(macro.lines, (std::vector<std::string>{
                               "\t'************* recorded ***************",
                               "\t'Descrption: two tracks",
                               "\t'**************************************",
                               "\tDim RecordingDoc as OstraRecordingDoc",
                               "\tDim Recording as OstraRecording",
                               "\tDim Track as OstraTrack",
                               "\tDim Laser as OstraLaser",
                               "\tDim DetectionChannel as OstraDetectionChannel",
                               "\tDim IlluminationChannel as OstraIlluminationChannel",
                               "\tDim DataChannel as OstraDataChannel",
                               "\tDim BeamSplitter as OstraBeamSplitter",
                               "\tDim Timers as OstraTimers",
                               "\tDim Markers as OstraMarkers",
                               "\tDim Success as Integer",
                               "\tSet Recording = Kyr7.OstraRecording",
                               "\t ",
                               "\tRecording.SamplesPerLine = 512",
                               "\tSet Track = Recording.TrackObjectByIndex(0, Success)",
                               "\t ",
                               "\tSet RecordingDoc = Nothing",
                               "\tSet Recording = Nothing",
                               "\tSet Track = Nothing",
                               "\tSet Laser = Nothing",
                               "\tSet DetectionChannel = Nothing",
                               "\tSet IlluminationChannel = Nothing",
                               "\tSet DataChannel = Nothing",
                               "\tSet BeamSplitter = Nothing",
                               "\tSet Timers = Nothing",
                               "\tSet Markers = Nothing",
                               "\t'************* End ********************",
                           }));
}

TEST_F(MacroRecorder, TheDescriptionBecomesCommentLinesBeforeTheDeclarations) {
    const struct {
        const char* description;
        std::vector<std::string> lines;
    } cases[] = {
        {"", {}},
        {"one", {"\t'Descrption: one", "\t'**************************************"}},
        {"two\r\nMsgBox 1\nthree",
         {"\t'Descrption: two", "\t'            MsgBox 1", "\t'            three",
          "\t'**************************************"}},
    };
    for (const auto& c : cases) {
        LineDocument target;
        ASSERT_TRUE(recorder.StartRecord(&target, "Module1", "Focus", c.description));
        recorder.EndRecord(0);
        const auto& lines = target.macros.at(0).lines;
        EXPECT_EQ(target.macros[0].module, "Module1");
        EXPECT_EQ(target.macros[0].name, "Focus");
        ASSERT_GT(lines.size(), c.lines.size() + 1);
        EXPECT_EQ(lines[0], "\t'************* recorded ***************");
        EXPECT_EQ(std::vector<std::string>(lines.begin() + 1, lines.begin() + 1 + c.lines.size()),
                  c.lines);
        EXPECT_EQ(lines[c.lines.size() + 1], "\tDim RecordingDoc as OstraRecordingDoc");
    }
}

TEST_F(MacroRecorder, RunsOfTheSameKeyCollapseToTheirLastLine) {
    using Report = std::function<void(CMacro&)>;
    const struct {
        const char* what;
        std::vector<Report> reports;
        std::vector<std::string> body;
    } cases[] = {
        {"one property set twice",
         {[](CMacro& m) { m.RecordPropertyLong("Recording", "SamplesPerLine", 256); },
          [](CMacro& m) { m.RecordPropertyLong("Recording", "SamplesPerLine", 512); }},
         {"Recording.SamplesPerLine = 512"}},
        {"A, B and A again",
         {[](CMacro& m) { m.RecordPropertyDouble("Recording", "ZoomX", 1); },
          [](CMacro& m) { m.RecordPropertyDouble("Recording", "ZoomY", 2); },
          [](CMacro& m) { m.RecordPropertyDouble("Recording", "ZoomX", 3); }},
         {"Recording.ZoomX = 1.000000", "Recording.ZoomY = 2.000000",
          "Recording.ZoomX = 3.000000"}},
        {"the same method twice, then a call of it",
         {[](CMacro& m) { m.RecordMethodLong("Recording", "TrackRemove", 1); },
          [](CMacro& m) { m.RecordMethodLong("Recording", "TrackRemove", 2); },
          [](CMacro& m) { m.RecordCallBool("Recording", "TrackRemove", 1); }},
         {"Recording.TrackRemove 2", "Call Recording.TrackRemove( TRUE )"}},
        {"one variable assigned twice",
         {[](CMacro& m) {
              m.RecordGetObjectByIndex("Track", "Recording", "TrackObjectByIndex", 0);
          },
          [](CMacro& m) {
              m.RecordGetObjectByName("Track", "Recording", "TrackObjectByName", "Track 2");
          }},
         {"Set Track = Recording.TrackObjectByName(\"Track 2\", Success)"}},
        {"keys differing in letter case",
         {[](CMacro& m) { m.RecordPropertyBool("Track", "Acquire", 1); },
          [](CMacro& m) { m.RecordPropertyBool("track", "Acquire", 0); }},
         {"Track.Acquire = TRUE", "track.Acquire = FALSE"}},
        {"free lines never collapse",
         {[](CMacro& m) { m.QueueLine("", "Kyr7.Tools.WaitForScanEnd FALSE,20"); },
          [](CMacro& m) { m.QueueLine("", "Kyr7.Tools.WaitForScanEnd FALSE,20"); }},
         {"Kyr7.Tools.WaitForScanEnd FALSE,20", "Kyr7.Tools.WaitForScanEnd FALSE,20"}},
    };
    for (const auto& c : cases) {
        LineDocument target;
        ASSERT_TRUE(recorder.StartRecord(&target, "", "", ""));
        for (const Report& report : c.reports)
            report(recorder);
        recorder.EndRecord(0);
        EXPECT_EQ(target.Body(), c.body) << c.what;
    }
}

TEST_F(MacroRecorder, EachRecordOperationWritesItsLine) {
    using Report = std::function<bool(CMacro&)>;
    const struct {
        Report report;
        const char* line;
    } rows[] = {
        {[](CMacro& m) { return m.RecordPropertyLong("Recording", "SamplesPerLine", 512); },
         "Recording.SamplesPerLine = 512"},
        {[](CMacro& m) { return m.RecordPropertyBool("Track", "Acquire", 1); },
         "Track.Acquire = TRUE"},
        {[](CMacro& m) { return m.RecordPropertyBool("Track", "Acquire", -7); },
         "Track.Acquire = TRUE"},
        {[](CMacro& m) { return m.RecordPropertyDouble("Recording", "ZoomX", 2.5); },
         "Recording.ZoomX = 2.500000"},
        {[](CMacro& m) { return m.RecordPropertyDouble("Recording", "ZoomX", 0.5); },
         "Recording.ZoomX = 0.500000"},
        {[](CMacro& m) { return m.RecordPropertyDouble("Recording", "TimeSeries", 4.48e-6); },
         "Recording.TimeSeries = 4.48E-06"},
        {[](CMacro& m) { return m.RecordPropertyString("Track", "Name", "A \"B\"\n"); },
         "Track.Name = \"A \"\"B\"\"\" & Chr(10)"},
        {[](CMacro& m) { return m.RecordProperty("Options", "BeepBeep", "TRUE"); },
         "Options.BeepBeep = TRUE"},
        {[](CMacro& m) {
             return m.RecordGetObjectByIndex("Track", "Recording", "TrackObjectByIndex", 0);
         },
         "Set Track = Recording.TrackObjectByIndex(0, Success)"},
        {[](CMacro& m) {
             return m.RecordGetObjectByIndexOnly("RecordingDoc", "Kyr7", "StartAutoBC", 1);
         },
         "Set RecordingDoc = Kyr7.StartAutoBC(1)"},
        {[](CMacro& m) {
             return m.RecordGetObjectByName("Laser", "Recording", "LaserObjectByName", "Ar\"1");
         },
         "Set Laser = Recording.LaserObjectByName(\"Ar\"\"1\", Success)"},
        {[](CMacro& m) {
             return m.RecordGetObjectByName("Laser", "Recording", "LaserObjectByName", nullptr);
         },
         "Set Laser = Recording.LaserObjectByName()"},
        {[](CMacro& m) {
             return m.RecordGetObjectByQuotedText("RecordingDoc", "Kyr7", "ImportRecording",
                                                  "c:\\a \"b\".tif");
         },
         "Set RecordingDoc = Kyr7.ImportRecording(\"c:\\a \"\"b\"\".tif\")"},
        {[](CMacro& m) {
             return m.RecordGetObjectByText("RecordingDoc", "Kyr7", "OpenRecording", "\"db\", 3");
         },
         "Set RecordingDoc = Kyr7.OpenRecording(\"db\", 3)"},
        {[](CMacro& m) {
             return m.RecordGetObjectByText("RecordingDoc", "Kyr7", "ScanFrameAndSelect", nullptr);
         },
         "Set RecordingDoc = Kyr7.ScanFrameAndSelect()"},
        {[](CMacro& m) { return m.RecordMethodLong("Recording", "TrackRemove", 2); },
         "Recording.TrackRemove 2"},
        {[](CMacro& m) { return m.RecordMethodBool("Track", "CheckTrack", 0); },
         "Track.CheckTrack FALSE"},
        {[](CMacro& m) { return m.RecordMethodDouble("Recording", "Zoom", 1.25); },
         "Recording.Zoom 1.250000"},
        {[](CMacro& m) { return m.RecordMethodString("Track", "Rename", "x\"y"); },
         "Track.Rename \"x\"\"y\""},
        {[](CMacro& m) { return m.RecordMethodString("Track", "Rename", nullptr); },
         "Track.Rename"},
        {[](CMacro& m) { return m.RecordMethod("Recording", "Reset", nullptr); },
         "Recording.Reset"},
        {[](CMacro& m) { return m.RecordCallBool("Track", "CheckBeamSplitters", 1); },
         "Call Track.CheckBeamSplitters( TRUE )"},
        {[](CMacro& m) { return m.RecordCall("Kyr7", "StopScan", nullptr); },
         "Call Kyr7.StopScan( )"},
        {[](CMacro& m) { return m.RecordCall("Kyr7", "Wait", "3, 4"); }, "Call Kyr7.Wait( 3, 4 )"},
    };
    for (const auto& row : rows) {
        LineDocument target;
        ASSERT_TRUE(recorder.StartRecord(&target, "", "", ""));
        EXPECT_TRUE(row.report(recorder)) << row.line;
        recorder.EndRecord(0);
        EXPECT_EQ(target.Body(), std::vector<std::string>{row.line});
    }
}

TEST_F(MacroRecorder, ReportsWhileIdleAnswerFalseAndReachNoDocument) {
    EXPECT_FALSE(recorder.RecordPropertyLong("Recording", "SamplesPerLine", 512));
    EXPECT_FALSE(recorder.RecordCall("Kyr7", "StopScan", nullptr));
    EXPECT_TRUE(recorder.EndRecord(0));
    EXPECT_TRUE(recorder.CancelRecord());
    // A report made before the start is not pending in the recording.
    ASSERT_TRUE(recorder.StartRecord(&document, "", "", ""));
    recorder.EndRecord(0);
    EXPECT_TRUE(document.Body().empty());
}

TEST_F(MacroRecorder, AStartWhileRecordingEndsTheFirstMacroAndBeginsTheSecondEmpty) {
    ASSERT_TRUE(recorder.StartRecord(&document, "", "", ""));
    recorder.RecordPropertyLong("Recording", "SamplesPerLine", 256);
    ASSERT_TRUE(recorder.StartRecord(&document, "", "", ""));
    recorder.RecordPropertyLong("Recording", "SamplesPerLine", 512);
    recorder.EndRecord(1);

    ASSERT_EQ(document.macros.size(), 2u);
    EXPECT_EQ(document.macros[0].name, "Macro1");
    EXPECT_EQ(document.macros[0].end, LineDocument::Macro::End::Finished);
    EXPECT_FALSE(document.macros[0].editNow);
    EXPECT_EQ(document.Body(0), std::vector<std::string>{"Recording.SamplesPerLine = 256"});
    EXPECT_EQ(document.macros[1].name, "Macro2");
    EXPECT_TRUE(document.macros[1].editNow);
    EXPECT_EQ(document.Body(1), std::vector<std::string>{"Recording.SamplesPerLine = 512"});
}

TEST_F(MacroRecorder, AnExistingMacroNameIsRefusedWithAMessageAndRecordsNothing) {
    document.existing = {"Focus"};
    EXPECT_FALSE(recorder.StartRecord(&document, "", "Focus", ""));
    ASSERT_EQ(ui.boxes, std::vector<std::string>{"Macro allready exist!\nRecording stopped."});
    EXPECT_EQ(ui.types[0] & 0xF0u, 0u) << "no icon";
    EXPECT_NE(ui.types[0] & 0x40000u, 0u) << "topmost";
    EXPECT_NE(ui.types[0] & 0x10000u, 0u) << "foreground";
    EXPECT_FALSE(recorder.IsRecording());
    EXPECT_FALSE(recorder.RecordPropertyLong("Recording", "SamplesPerLine", 512));
    EXPECT_TRUE(recorder.EndRecord(1));
    EXPECT_TRUE(recorder.CancelRecord());
    EXPECT_TRUE(document.macros.empty());
}

TEST_F(MacroRecorder, AMacroThatCannotBeBegunLeavesTheRecorderIdle) {
    for (const auto& begin : std::vector<std::function<bool()>>{
             [] { return false; }, []() -> bool { throw std::runtime_error("no module"); }}) {
        document.onBegin = begin;
        EXPECT_FALSE(recorder.StartRecord(&document, "", "", ""));
        EXPECT_FALSE(recorder.IsRecording());
        EXPECT_FALSE(recorder.RecordPropertyLong("Recording", "SamplesPerLine", 512));
        EXPECT_TRUE(recorder.CancelRecord());
    }
    EXPECT_TRUE(document.macros.empty());
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_FALSE(recorder.StartRecord(nullptr, "", "", ""));
}

TEST_F(MacroRecorder, CancelRemovesTheMacroWithoutWritingThePendingLine) {
    ASSERT_TRUE(recorder.StartRecord(&document, "", "", ""));
    recorder.RecordPropertyLong("Recording", "SamplesPerLine", 256);
    recorder.RecordPropertyLong("Recording", "LinesPerFrame", 256);
    const std::size_t written = document.macros[0].lines.size();
    EXPECT_TRUE(recorder.CancelRecord());
    EXPECT_FALSE(recorder.IsRecording());
    EXPECT_EQ(document.macros[0].end, LineDocument::Macro::End::Abandoned);
    EXPECT_EQ(document.macros[0].lines.size(), written);
    EXPECT_EQ(document.macros[0].lines.back(), "\tRecording.SamplesPerLine = 256");
    EXPECT_TRUE(recorder.EndRecord(0));
}

using test_support::ProjectDocument;

TEST_F(MacroRecorder, ARecordedMacroRunsAndRepeatsTheRecordedValuesExactly) {
    platform::macro::testing::MemoryHost host;
    std::vector<std::string> log;
    host.globals["kyr7"] = platform::makeCom<platform::macro::testing::LoggedObject>("Kyr7", log);
    host.classNames = platform::macro::testing::kRecordedTypeNames;
    platform::macro::MacroProject project(host);
    ProjectDocument target(project);

    const std::string name = "say \"hi\"\r\nMsgBox \"x\"";
    ASSERT_TRUE(recorder.StartRecord(&target, "", "", "replay\nMsgBox \"description\""));
    recorder.RecordPropertyLong("Recording", "SamplesPerLine", 256);
    recorder.RecordPropertyLong("Recording", "SamplesPerLine", 512);
    recorder.RecordPropertyDouble("Recording", "ZoomX", 4.48e-6);
    recorder.RecordGetObjectByIndex("Track", "Recording", "TrackObjectByIndex", 0);
    recorder.RecordPropertyString("Track", "Name", name);
    recorder.RecordMethodBool("Track", "CheckTrack", 0);
    recorder.RecordCallBool("Track", "CheckBeamSplitters", 1);
    recorder.EndRecord(0);

    ASSERT_EQ(project.macroNames(), std::vector<std::string>{"Macro1"});
    auto run = project.run("Macro1");
    ASSERT_TRUE(run) << run.error().message;
    EXPECT_TRUE(host.messages.empty()) << "a recorded string ran as code";
    EXPECT_EQ(log, (std::vector<std::string>{
                       "Kyr7.OstraRecording get",
                       "Recording.SamplesPerLine put 512",
                       "Recording.ZoomX put " + *platform::Variant(4.48e-6).toString(),
                       "Recording.TrackObjectByIndex get 0 0",
                       "Track.Name put " + name,
                       "Track.CheckTrack call False",
                       "Track.CheckBeamSplitters call True",
                   }));
}

} // namespace
} // namespace kyr7vba
