// The start of a correlation measurement in a session without windows, on a recording
// correlation controller: every refusal with its message leaves no document, no listed
// operation and no file behind; which document a one-position start reuses, with its titles;
// and what the data set and the controller receive.
#include <data-server/correlation/jobs/measure/fcs_measure_links.h>
#include <data-server/correlation/jobs/measure/fcs_measure_operation.h>

#include "../../../model/tests/fake_fcs_control.h"

#include <data-server/core/tests/fake_error_box_host.h>
#include <data-server/correlation/model/fcs_data_container.h>
#include <data-server/correlation/model/fcs_doc_template.h>
#include <data-server/correlation/model/fcs_document.h>
#include <data-server/correlation/model/fcs_measure_parameters.h>
#include <data-server/correlation/model/fcs_windowless_window_manager.h>
#include <data-server/interface/ole_fcs_measure_parameters_interface.h>
#include <data-server/session/session_root.h>

#include <platform/base/answers.h>
#include <platform/sync/message_queue.h>
#include <platform/testing/wait_until.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace ostra {
namespace {

namespace fs = std::filesystem;
using I = IOleFcsMeasureParameters;
using platform::Variant;
using platform::testing::WaitUntil;

// A job of a document that runs until it is asked to stop.
class LoopingJob final : public CFcsQueuedOperation {
public:
    explicit LoopingJob(std::uint32_t statusText) { SetStatusTextId(statusText); }

private:
    std::uint32_t Run() override {
        while (!WaitForStopRequest(0))
            AdvanceProgress(1);
        return 0;
    }
};

// Public: the cases of a table arrange the fixture.
class FcsMeasureStart : public ::testing::Test {
public:
    void SetUp() override {
        (void)platform::uiQueue().attachToCurrentThread();
        root = platform::makeCom<COstraSessionRoot>();
        ASSERT_TRUE(root->CreateTemplates(false));
        std::string pattern = (fs::temp_directory_path() / "fcsstart-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder = pattern;

        control = std::make_unique<::ostra::testing::FakeControl>();
        parameters = platform::makeCom<CFcsMeasureParameters>();
        auto& answers = control->controller->answers;
        answers["IsMeasureRunning"] = Variant(std::int16_t{0});
        answers["GetCorrelationBufferSize"] = Variant(std::int32_t{64});
        ASSERT_TRUE(parameters->AttachController(control.get()));
        parameters->PutText(SettingIndex(I::MeasureTask), "Dye Series");
        parameters->PutInteger(SettingIndex(I::KineticsCount), 1);
        parameters->PutInteger(SettingIndex(I::MeasureRepeatCount), 3);
        parameters->PutEntryCount<CFcsCorrelationEntry>(2);
        for (std::int32_t c = 0; c < 2; ++c) {
            parameters->PutEntryInteger<CFcsCorrelationEntry>(c, 0, c + 1);
            parameters->PutEntryInteger<CFcsCorrelationEntry>(c, 1, 0);
        }
        CFcsSampleCarrier* carrier = parameters->GetSampleCarrierObject();
        ASSERT_NE(carrier, nullptr);
        carrier->PutRows(2);
        carrier->PutColumns(3);
        carrier->PutSampleInChamber(1, true);
        carrier->PutSampleInChamber(4, true);
    }
    // Also between the cases of a table.
    void TearDown() override {
        if (!root)
            return;
        // The poll threads end by themselves (the fake tree has no measurement to follow).
        for (CFcsDocument* document : Documents())
            document->FinishOperations();
        parameters->AttachController(nullptr);
        parameters.reset();
        root.reset();
        fs::remove_all(folder);
    }

    std::vector<CFcsDocument*> Documents() const {
        return root->GetFcsDocTemplate()->GetDocuments();
    }
    std::vector<fs::path> Files() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::recursive_directory_iterator(folder))
            found.push_back(entry.path());
        return found;
    }
    void AutoSaveInto(const fs::path& directory, const std::string& task = "Dye Series") {
        parameters->PutInteger(SettingIndex(I::AutoSave), 1);
        parameters->PutText(SettingIndex(I::AutoSaveDirectory), directory.string());
        parameters->PutText(SettingIndex(I::MeasureTask), task);
    }

    CFcsDocument* Start(std::int32_t position, CFcsDocument* current, CFcsMeasureParameters* with) {
        auto* operation = new CFcsMeasureOperation();
        CFcsDocument* document = operation->Start(*root, position, current, with);
        operation->Release();
        return document;
    }
    CFcsDocument* Start(std::int32_t position = CFcsMeasureOperation::kAllPositions,
                        CFcsDocument* current = nullptr) {
        return Start(position, current, parameters.get());
    }
    // The document's measurement and its evaluation have ended.
    static bool Idle(CFcsDocument& document) {
        return WaitUntil([&] {
            (void)document.GetCurrentOperation(true);
            return !document.HasOperations();
        });
    }
    static CFcsWindowlessWindowManager& Windows(CFcsDocument& document) {
        return static_cast<CFcsWindowlessWindowManager&>(document.GetWindowManager());
    }

    testing::RegisteredFakeHost app;
    std::unique_ptr<::ostra::testing::FakeControl> control;
    platform::ComPtr<CFcsMeasureParameters> parameters;
    platform::ComPtr<COstraSessionRoot> root;
    fs::path folder;
};

TEST_F(FcsMeasureStart, EachRefusalShowsItsMessageAndLeavesNothingBehind) {
    struct Case {
        const char* name;
        std::function<void(FcsMeasureStart&)> arrange;
        std::vector<int> answers; // to the questions asked, in order
        std::size_t boxes;        // shown, the questions among them
        std::string lastText;     // how the last box starts ("{}": the folder); empty: any
        bool withParameters = true;
        std::size_t hardwareStarts = 0;
    };
    const std::vector<Case> cases{
        {"no parameters", {}, {}, 1, "No measure parameter infomation.", false},
        {"kinetics 0",
         [](FcsMeasureStart& t) { t.parameters->PutInteger(SettingIndex(I::KineticsCount), 0); },
         {},
         1,
         "Invalid measure parameter infomation."},
        {"no correlation with a channel A",
         [](FcsMeasureStart& t) {
             for (std::int32_t c = 0; c < 2; ++c)
                 t.parameters->PutEntryInteger<CFcsCorrelationEntry>(c, 0, 0);
         },
         {},
         1,
         "Invalid measure parameter infomation."},
        {"a measurement running",
         [](FcsMeasureStart& t) {
             t.control->controller->answers["IsMeasureRunning"] = Variant(std::int16_t{1});
         },
         {},
         0,
         ""},
        {"no controller",
         [](FcsMeasureStart& t) { t.control->connected = false; },
         {},
         1,
         "No connection to hardware !"},
        {"auto-save file exists, answered No",
         [](FcsMeasureStart& t) {
             std::ofstream(t.folder / "Dye Series.fcs") << "kept";
             t.AutoSaveInto(t.folder);
         },
         {platform::IDNO},
         1,
         "Auto save\n{}/Dye Series.fcs already exists"},
        {"auto-save directory missing, answered No",
         [](FcsMeasureStart& t) { t.AutoSaveInto(t.folder / "missing"); },
         {platform::IDNO},
         2,
         "\"{}/missing/Dye Series.fcs\" is not a valid file name."},
        {"task ../x",
         [](FcsMeasureStart& t) { t.AutoSaveInto(t.folder, "../x"); },
         {},
         1,
         "\"../x\" is not a valid file name."},
        {"no position",
         [](FcsMeasureStart& t) { t.parameters->GetSampleCarrierObject()->ClearDistribution(); },
         {},
         1,
         "No sample positions specified!"},
        {"the hardware does not start",
         [](FcsMeasureStart& t) {
             t.control->controller->answers["StartMeasure"] = Variant(std::int16_t{0});
         },
         {},
         1,
         "Unable to start the measure",
         true,
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        if (c.arrange)
            c.arrange(*this);
        const std::vector<fs::path> before = Files();
        for (int answer : c.answers)
            app.host.answerNext(answer);
        const std::size_t shown = app.host.texts().size();
        EXPECT_EQ(Start(CFcsMeasureOperation::kAllPositions, nullptr,
                        c.withParameters ? parameters.get() : nullptr),
                  nullptr);
        const std::vector<std::string> texts = app.host.texts();
        ASSERT_EQ(texts.size(), shown + c.boxes);
        std::string last = c.lastText;
        if (const auto at = last.find("{}"); at != std::string::npos)
            last.replace(at, 2, folder.string());
        if (!last.empty()) {
            EXPECT_EQ(texts.back().rfind(last, 0), 0u) << texts.back();
        }
        EXPECT_TRUE(Documents().empty());
        EXPECT_EQ(root->GetFcsOperations().GetCount(), 0);
        EXPECT_EQ(Files(), before) << "no file left, none removed";
        EXPECT_EQ(control->controller->CountOf("StartMeasure"), c.hardwareStarts);
    }
}

TEST_F(FcsMeasureStart, AMissingAutoSaveDirectoryAnsweredYesIsMadeAndTheMeasurementStarts) {
    const fs::path directory = folder / "runs" / "today";
    AutoSaveInto(directory);
    app.host.answerNext(platform::IDYES);
    CFcsDocument* document = Start();
    ASSERT_NE(document, nullptr) << (app.host.texts().empty() ? "" : app.host.texts().back());
    EXPECT_TRUE(fs::is_directory(directory));
    EXPECT_TRUE(fs::is_empty(directory)) << "the test file is gone";
}

TEST_F(FcsMeasureStart, TheDataSetAndTheControllerGetTheMeasurementsShape) {
    CFcsDocument* document = Start();
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->GetTitle(), "Dye Series *");
    EXPECT_FALSE(document->IsSinglePosition());
    CFcsDataContainer* container = document->GetDataContainer();
    std::int32_t channels = 0, correlations = 0, repeats = 0, kinetics = 0, positions = 0;
    ASSERT_TRUE(
        container->GetDataSetDimensions(0, channels, correlations, repeats, kinetics, positions));
    EXPECT_EQ(std::vector<std::int32_t>({positions, kinetics, repeats, correlations, channels}),
              std::vector<std::int32_t>({2, 1, 3, 2, 2}))
        << "two wells with samples, two auto-correlations of two channels";
    // Each group's names go to the controller as time, values, usage.
    CSafeString usage, values, times;
    ASSERT_TRUE(container->GetCorrelationMappingNames(0, usage, values, times));
    const std::string expected = "SetCorrelationBuffer(2,2,3,64," + std::string(times.View()) +
                                 "," + std::string(values.View()) + "," +
                                 std::string(usage.View()) + ")";
    const auto& calls = control->controller->calls;
    EXPECT_NE(std::find(calls.begin(), calls.end(), expected), calls.end()) << expected;
    EXPECT_EQ(control->controller->CountOf("SetCountRateBuffer"), 1u);
    EXPECT_EQ(control->controller->CountOf("SetCountRateHistogramBuffer"), 1u);
    EXPECT_EQ(control->controller->CountOf("SetPulseDensityHistogramBuffer"), 1u);
    EXPECT_EQ(control->controller->CountOf("StartMeasure"), 1u);
    EXPECT_EQ(control->controller->CountOf("StartMeasureOnePosition"), 0u);
}

TEST_F(FcsMeasureStart, AOnePositionStartReusesOnlyAnIdleOpenOnePositionDocument) {
    CFcsDocument* first = Start(4);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetTitle(), "Method Development1 *");
    EXPECT_TRUE(first->IsSinglePosition());
    EXPECT_EQ(control->controller->CountOf("StartMeasureOnePosition(4)"), 1u);
    ASSERT_TRUE(Idle(*first));

    CFcsDocument* again = Start(1, first);
    EXPECT_EQ(again, first) << "reused";
    EXPECT_EQ(first->GetDataContainer()->GetNumberDataSets(), 2) << "with another data set";
    EXPECT_EQ(first->GetTitle(), "Method Development2 *");
    ASSERT_TRUE(Idle(*first));

    // A scan of the document's own is stopped first; the document is then reused.
    auto* scan = new LoopingJob(CFcsOperation::kStatusScanning);
    ASSERT_TRUE(first->AttachOperation(scan));
    ASSERT_TRUE(scan->Start());
    scan->Release();
    EXPECT_EQ(Start(0, first), first);
    ASSERT_TRUE(Idle(*first));

    struct Case {
        const char* name;
        std::function<void(CFcsDocument&)> arrange;
    };
    const std::vector<Case> refused{
        {"minimised", [](CFcsDocument& d) { Windows(d).SetMinimised(true); }},
        {"its frame closed", [](CFcsDocument& d) { d.GetWindowManager().CloseFrames(); }},
        {"made by an all-positions start", [](CFcsDocument& d) { d.SetSinglePosition(false); }},
        {"busy",
         [](CFcsDocument& d) {
             auto* job = new LoopingJob(CFcsOperation::kStatusCalculatingFit);
             ASSERT_TRUE(d.AttachOperation(job));
             ASSERT_TRUE(job->Start());
             job->Release();
         }},
    };
    std::int32_t number = 4;
    for (const Case& c : refused) {
        SCOPED_TRACE(c.name);
        const std::size_t documents = Documents().size();
        CFcsDocument* current = Start(0);
        ASSERT_NE(current, nullptr);
        ASSERT_TRUE(Idle(*current));
        c.arrange(*current);
        CFcsDocument* next = Start(0, current);
        ASSERT_NE(next, nullptr);
        EXPECT_NE(next, current);
        EXPECT_EQ(Documents().size(), documents + 2);
        EXPECT_EQ(current->GetDataContainer()->GetNumberDataSets(), 1);
        // The counter goes on with every one-position start, reused or not.
        EXPECT_EQ(next->GetTitle(), "Method Development" + std::to_string(number + 1) + " *");
        number += 2;
        ASSERT_TRUE(Idle(*next));
    }

    // An all-positions start never reuses: a new document titled with the task.
    CFcsDocument* all = Start(CFcsMeasureOperation::kAllPositions, first);
    ASSERT_NE(all, nullptr);
    EXPECT_NE(all, first);
    EXPECT_EQ(all->GetTitle(), "Dye Series *");
}

TEST_F(FcsMeasureStart, APositionTheCarrierDoesNotOfferIsRefused) {
    for (std::int32_t position : {-2, 6, 1000000}) {
        SCOPED_TRACE(position);
        EXPECT_EQ(Start(position), nullptr);
        EXPECT_EQ(app.host.texts().back(), "No sample positions specified!");
        EXPECT_TRUE(Documents().empty());
    }
    EXPECT_EQ(control->controller->CountOf("StartMeasureOnePosition"), 0u);
}

} // namespace
} // namespace ostra
