// The evaluation against a fit object that records what it is handed: parameter order, model
// codes, bounds, units and modes, the record written back, the failures it records; the queue's
// wait for input, its end at a curve that cannot be fitted, and a stop that aborts a running fit;
// the automatic file and the automatic report.
#include <data-server/correlation/jobs/measure/fcs_evaluation_operation.h>

#include <data-server/core/safe_string.h>
#include <data-server/core/tests/fake_error_box_host.h>
#include <data-server/correlation/files/fcs_data_file.h>
#include <data-server/correlation/model/fcs_data_container.h>
#include <data-server/correlation/model/fcs_doc_template.h>
#include <data-server/correlation/model/fcs_document.h>
#include <data-server/correlation/model/fcs_measure_parameters.h>
#include <data-server/correlation/model/fcs_windowless_window_manager.h>
#include <data-server/interface/ole_fcs_measure_parameters_interface.h>
#include <data-server/session/session_root.h>

#include <platform/base/cformat.h>
#include <platform/sync/message_queue.h>
#include <platform/testing/wait_until.h>

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <mutex>
#include <string>
#include <vector>

namespace ostra {
namespace {

using platform::ComPtr;
using platform::HResult;
using platform::testing::WaitUntil;

// What the fit was told, in order, shared by the fit and its parameter objects.
struct FitLog {
    // The evaluation's thread writes the log while the test's thread reads it, hence the lock.
    std::mutex lock;
    std::vector<std::string> calls;
    void Add(std::string call) {
        std::lock_guard guard(lock);
        calls.push_back(std::move(call));
    }
    // Returns a copy made under the lock, so a test can search it while the evaluation goes on
    // writing.
    std::vector<std::string> Calls() {
        std::lock_guard guard(lock);
        return calls;
    }
};

// Turns each setter call into one line of text, such as "tauD1 lower 0.001", and answers success.
// The tests compare these lines literally.
class RecordingParameter final : public platform::FcsFitParameter {
public:
    RecordingParameter(std::shared_ptr<FitLog> log, std::string name)
        : m_log(std::move(log)), m_name(std::move(name)) {}
    HResult SetLowerBound(double v) override { return Log("lower", v); }
    HResult SetUpperBound(double v) override { return Log("upper", v); }
    HResult SetValue(double v) override { return Log("value", v); }
    // The mode passes through Log as a double; "%.9g" prints whole numbers without a decimal
    // point, so the line still reads "N mode 0".
    HResult SetMode(std::int32_t mode) override { return Log("mode", mode); }

private:
    HResult Log(const char* what, double v) {
        m_log->Add(m_name + " " + what + " " + platform::formatC("%.9g", v));
        return platform::S_OK;
    }
    std::shared_ptr<FitLog> m_log;
    std::string m_name;
};

// Stands in for the real fit: it logs what it is given, returns fixed results, and can be told to
// fail at a certain call or to block until it is aborted.
class RecordingFit final : public platform::FcsFitObject {
public:
    explicit RecordingFit(std::shared_ptr<FitLog> log) : m_log(std::move(log)) {
        // The order is the index scheme of the getters below: the four global parameters first,
        // then a fraction and a time for each component.
        static const char* names[] = {"N",     "S",  "T",     "tauT", "F1",
                                      "tauD1", "F2", "tauD2", "F3",   "tauD3"};
        for (std::size_t i = 0; i < m_p.size(); ++i)
            m_p[i] = platform::makeCom<RecordingParameter>(m_log, names[i]);
    }
    HResult SetModel(std::int32_t code) override {
        m_log->Add("model " + std::to_string(code));
        return platform::S_OK;
    }
    HResult GetGlobalParameters(ComPtr<platform::FcsFitParameter>* n,
                                ComPtr<platform::FcsFitParameter>* s,
                                ComPtr<platform::FcsFitParameter>* t,
                                ComPtr<platform::FcsFitParameter>* tt) override {
        *n = m_p[0];
        *s = m_p[1];
        *t = m_p[2];
        *tt = m_p[3];
        return platform::S_OK;
    }
    // Component c counts from 0: c = 2 gives the entries 8 and 9, which are F3 and tauD3.
    HResult GetComponentParameters(std::int32_t c, ComPtr<platform::FcsFitParameter>* f,
                                   ComPtr<platform::FcsFitParameter>* tau) override {
        *f = m_p[4 + 2 * c];
        *tau = m_p[5 + 2 * c];
        return platform::S_OK;
    }
    // The times are in milliseconds as from the real interface, so a test can see whether the
    // evaluation converts them: 0.002 here must arrive in the record as 2e-6 seconds.
    HResult GetGlobalResults(double* n, double* s, double* t, double* tt) override {
        *n = 3.5;
        *s = 4.5;
        *t = 0.25;
        *tt = 0.002; // ms
        return platform::S_OK;
    }
    // The results differ by component, so a swapped pair would show: c = 0 gives a time of 0.04
    // ms, c = 2 gives 0.12 ms.
    HResult GetComponentResults(std::int32_t c, double* f, double* tau) override {
        *f = 0.1 * (c + 1);
        *tau = 0.04 * (c + 1); // ms
        return platform::S_OK;
    }
    // The number of points and the first lag are enough to tell which samples were left out. It
    // reads x[0], so it relies on being called with at least one point.
    HResult SetData(const double* x, const double*, const double*, std::int32_t n) override {
        m_log->Add("data " + std::to_string(n) + " from " + platform::formatC("%.9g", x[0]));
        return platform::S_OK;
    }
    HResult Fit() override {
        // Counted before the fit can block, so a test that sees fits reach 1 knows that the fit
        // has begun. The first call is number 1, and therefore a failAt of 0 fails none.
        const int call = ++fits;
        m_log->Add("fit");
        if (blockUntilAbort) {
            std::unique_lock guard(m_wait);
            // The predicate is tested before sleeping, so an abort that came first is not missed.
            m_aborted.wait(guard, [&] { return abortCalled.load(); });
            return platform::E_ABORT;
        }
        return call == failAt ? platform::E_FAIL : platform::S_OK;
    }
    HResult Abort() override {
        {
            // The flag is set under the mutex: otherwise it could change between the waiter's test
            // and its sleep, and the notification would be lost.
            std::lock_guard guard(m_wait);
            abortCalled = true;
        }
        m_aborted.notify_all();
        return platform::S_OK;
    }
    // Left empty, it stands for a fit that fails without giving a reason.
    std::string ErrorDescription() const override { return description; }

    // Atomic because the tests read it while the evaluation's thread counts; they set it back to 0
    // between runs so that failAt counts anew.
    std::atomic<int> fits{0};
    int failAt = 0;
    std::string description;
    // A plain bool, like failAt, because the tests set both before they hand the evaluation any
    // work.
    bool blockUntilAbort = false;
    // Not reset anywhere, so after one abort a later blocking fit would return at once.
    std::atomic<bool> abortCalled{false};

private:
    std::shared_ptr<FitLog> m_log;
    std::array<ComPtr<platform::FcsFitParameter>, platform::kFcsParameterCount> m_p;
    std::mutex m_wait;
    std::condition_variable m_aborted;
};

// Gives the tests a real session, document and container in which only the fit object is replaced.
// Evaluations run on their own thread, and the fixture starts them, collects their exit code and
// releases them.
class FcsEvaluation : public ::testing::Test {
public:
    void SetUp() override {
        (void)platform::uiQueue().attachToCurrentThread();
        root = platform::makeCom<COstraSessionRoot>();
        ASSERT_TRUE(root->CreateTemplates(false));
        document = root->NewFcsDocument();
        ASSERT_NE(document, nullptr);
        container = document->GetDataContainer();
        // Five positions of one curve each: correlation indices 0 to 4.
        ASSERT_TRUE(container->AddDataSet(5, 1, 1, 1, 1));
        // Room for 32 points in each correlation curve, of which the curves below fill 8.
        ASSERT_TRUE(container->AllocateBuffers(0, 32, 4, 4, 4));
        // The first lag is 0 and does not count as a point. With a skip of 1 at the start the
        // sample at 1e-6 goes as well, so 6 of the 8 remain, beginning at 2e-6 seconds.
        std::vector<double> lags{0.0, 1e-6, 2e-6, 3e-6, 4e-6, 5e-6, 6e-6, 7e-6};
        std::vector<double> values(lags.size(), 1.5);
        // The position is the only index that changes, so p is also the index of the curve.
        for (std::int32_t p = 0; p < 5; ++p) {
            ASSERT_EQ(container->SetCorrelationArray(0, p, 0, 0, 0, lags.data(), values.data(),
                                                     static_cast<std::int32_t>(lags.size())),
                      8);
            Record(p, 1, false, 1);
        }
    }
    // The operations are ended while the session and the container they work on still exist; only
    // then is the session let go.
    void TearDown() override {
        document->FinishOperations();
        root.reset();
    }

    // The record of curve gi: components, triplet, every type `type`, skips 1 and 0.
    void Record(std::int32_t gi, std::int32_t components, bool triplet, std::int32_t type) {
        // Only the fit record is written here. A single evaluation puts its results in the design
        // record, so the tests can tell input from output.
        CFcsDataContainer& c = *container;
        c.SetFitNumberComponents(gi, 0, components);
        c.SetUseTriplet(gi, 0, triplet ? 1 : 0);
        // The values differ from one another, so one handed to the wrong parameter would be
        // noticed. Times are held in seconds: 3e-5 here is handed to the fit as 0.03 ms.
        c.SetFitNumberParticles(gi, 0, 2.0);
        c.SetFitStructureParam(gi, 0, 5.0);
        c.SetFitFraction1(gi, 0, 0.6);
        c.SetFitDiffusionTime1(gi, 0, 3e-5);
        c.SetFitFraction2(gi, 0, 0.3);
        c.SetFitDiffusionTime2(gi, 0, 4e-4);
        c.SetFitFraction3(gi, 0, 0.1);
        c.SetFitDiffusionTime3(gi, 0, 5e-3);
        c.SetFitTripletFraction(gi, 0, 0.2);
        c.SetFitTripletLifetime(gi, 0, 2e-6);
        // The ten type setters share one signature, so a list of member pointers gives them the
        // same type in one loop.
        for (auto set :
             {&C::SetFitNumberParticlesType, &C::SetFitStructureParamType, &C::SetFitFraction1Type,
              &C::SetFitDiffusionTime1Type, &C::SetFitFraction2Type, &C::SetFitDiffusionTime2Type,
              &C::SetFitFraction3Type, &C::SetFitDiffusionTime3Type, &C::SetFitTripletFractionType,
              &C::SetFitTripletLifetimeType})
            (c.*set)(gi, 0, type);
        c.SetSkipStart(gi, 0, 1);
        c.SetSkipEnd(gi, 0, 0);
        // Back to not fitted, so a state found later in this record comes from the run under test.
        c.SetFitState(gi, 0, 0);
    }
    using C = CFcsDataContainer;

    // A started evaluation over the recording fit.
    CFcsEvaluationOperation* Evaluation(bool single, std::int32_t gi = 0) {
        // The test owns this reference and gives it back in Finish.
        auto* evaluation = new CFcsEvaluationOperation();
        // Set before the start, so that the new thread finds it. Every evaluation of a test gets
        // the same fit object, and its counters therefore add up over several runs.
        evaluation->SetFitObjectFactory([this] { return ComPtr<platform::FcsFitObject>(fit); });
        EXPECT_TRUE(evaluation->Start(*root, *document, single, gi, 0));
        return evaluation;
    }
    // Single evaluations record in the design state, the queue in the fit state; the flag picks
    // which of the two to read.
    std::string StateText(std::int32_t gi, bool design = true) {
        CSafeString text;
        (void)(design ? container->GetDesignFitStateString(gi, 0, text)
                      : container->GetFitStateString(gi, 0, text));
        return std::string(text.View());
    }
    // Waits for the evaluation to end by itself, then uses Stop to fetch the thread's exit code: 1
    // for success, 0 for a failure or a stop. It also gives up the test's reference, so the
    // pointer must not be used afterwards.
    static std::uint32_t Finish(CFcsEvaluationOperation* evaluation) {
        EXPECT_TRUE(WaitUntil([&] { return evaluation->IsFinished(); }));
        const std::uint32_t code = evaluation->Stop(platform::testing::kWaitDeadlineMs);
        evaluation->Release();
        return code;
    }

    testing::RegisteredFakeHost app;
    // Declared before the fit, whose initializer passes it on; members are initialized in the
    // order of their declaration.
    std::shared_ptr<FitLog> log = std::make_shared<FitLog>();
    ComPtr<RecordingFit> fit = platform::makeCom<RecordingFit>(log);
    platform::ComPtr<COstraSessionRoot> root;
    CFcsDocument* document = nullptr;
    CFcsDataContainer* container = nullptr;
};

// The model code is twice the number of components, less one, plus one for the triplet: 3
// components with triplet give 2 * 3 - 1 + 1 = 6. The triplet pair comes last in the order,
// whatever the number of components.
TEST_F(FcsEvaluation, HandsTheParametersInOrderWithBoundsUnitsAndModes) {
    struct Case {
        std::int32_t components;
        bool triplet;
        std::int32_t code;
        std::vector<std::string> names;
    };
    const std::vector<Case> cases{
        {1, false, 1, {"N", "S", "F1", "tauD1"}},
        {1, true, 2, {"N", "S", "F1", "tauD1", "T", "tauT"}},
        {2, false, 3, {"N", "S", "F1", "tauD1", "F2", "tauD2"}},
        {2, true, 4, {"N", "S", "F1", "tauD1", "F2", "tauD2", "T", "tauT"}},
        {3, false, 5, {"N", "S", "F1", "tauD1", "F2", "tauD2", "F3", "tauD3"}},
        {3, true, 6, {"N", "S", "F1", "tauD1", "F2", "tauD2", "F3", "tauD3", "T", "tauT"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        Record(0, c.components, c.triplet, 1);
        // Cleared without the lock, which is fine only because no evaluation is running at this
        // point.
        log->calls.clear();
        EXPECT_EQ(Finish(Evaluation(true)), 1u);
        const std::vector<std::string> calls = log->Calls();
        ASSERT_FALSE(calls.empty());
        EXPECT_EQ(calls.front(), "model " + std::to_string(c.code));
        std::vector<std::string> names;
        // Type 1 is handed over as mode 0, once per parameter, so these lines give the parameter
        // names in the order of their hand-over.
        for (const std::string& call : calls)
            if (call.ends_with(" mode 0"))
                names.push_back(call.substr(0, call.find(' ')));
        EXPECT_EQ(names, c.names) << "the order N, S, F1, tauD1 ... T, tauT";
        EXPECT_EQ(calls.back(), "fit");
        EXPECT_EQ(container->GetDesignFitState(0, 0), 1);
        EXPECT_EQ(StateText(0), "Successful fit");
    }
    // The last case's bounds and values: times in ms, the rest as held.
    const std::vector<std::string> calls = log->Calls();
    // The last case uses all ten parameters. The diffusion time of 5e-3 seconds appears as "tauD3
    // value 5", the triplet lifetime of 2e-6 as 0.002, while particle numbers and fractions keep
    // their figures.
    for (const char* expected :
         {"N lower 0.001", "N upper 2000", "N value 2", "S lower 0.1", "S upper 1000", "F1 lower 0",
          "F1 upper 1", "tauD1 lower 0.001", "tauD1 upper 10000", "tauD1 value 0.03",
          "tauD3 value 5", "T lower 0", "T upper 1", "tauT lower 1e-06", "tauT upper 0.1",
          "tauT value 0.002", "data 6 from 0.002"})
        EXPECT_NE(std::find(calls.begin(), calls.end(), expected), calls.end()) << expected;
    // The results come back in seconds.
    EXPECT_DOUBLE_EQ(container->GetDesignFitDiffusionTime1(0, 0), 0.04 * 0.001);
    EXPECT_DOUBLE_EQ(container->GetDesignFitDiffusionTime3(0, 0), 0.12 * 0.001);
    EXPECT_DOUBLE_EQ(container->GetDesignFitTripletLifetime(0, 0), 0.002 * 0.001);
    // Not a time, so it passes unscaled and can be compared exactly.
    EXPECT_EQ(container->GetDesignFitNumberParticles(0, 0), 3.5);
    EXPECT_EQ(container->GetFitNumberParticles(0, 0), 2.0) << "the fit record stays";
}

// Type 1 becomes mode 0 and type 0 becomes mode 1, so the two are crossed; 2 stays 2, and the
// unknown type 7 is treated like 2.
TEST_F(FcsEvaluation, TypesBecomeModesAndAllFixedFitsNothing) {
    const struct {
        std::int32_t type;
        const char* mode;
    } types[] = {{1, "N mode 0"}, {0, "N mode 1"}, {2, "N mode 2"}, {7, "N mode 2"}};
    // The fixed case comes right after one that left the design state at 1. Record does not touch
    // that state, so the 0 expected for it must come from the run itself.
    for (const auto& t : types) {
        SCOPED_TRACE(t.type);
        Record(0, 1, false, t.type);
        log->calls.clear();
        fit->fits = 0;
        EXPECT_EQ(Finish(Evaluation(true)), 1u);
        const std::vector<std::string> calls = log->Calls();
        EXPECT_NE(std::find(calls.begin(), calls.end(), t.mode), calls.end());
        // With nothing left to vary the fit is not called, yet the run counts as a success and the
        // state stays at not fitted.
        EXPECT_EQ(fit->fits.load(), t.type == 0 ? 0 : 1) << "all fixed: no fit";
        EXPECT_EQ(container->GetDesignFitState(0, 0), t.type == 0 ? 0 : 1);
    }
}

// Too few points leave the state at 0 because no fit took place; a fit that failed sets 2. The
// text is the fit's own description if it has one, else a general one. The exit code is 0 in the
// three cases.
TEST_F(FcsEvaluation, CurvesThatCannotBeFittedSayWhy) {
    struct Case {
        const char* name;
        std::int32_t skipStart;
        int failAt;
        const char* description;
        std::int32_t state;
        const char* text;
    };
    // A skip of 7 covers everything: of the 8 samples the one at lag 0 does not count, and 7 less
    // 7 leaves nothing.
    const Case cases[] = {
        {"skips cover every point", 7, 0, "", 0, "Not enough data for fit"},
        {"the fit fails and says why", 1, 1, "no convergence", 2, "no convergence"},
        {"the fit fails silently", 1, 1, "", 2, "Fit failed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Record(0, 1, false, 1);
        // Has to follow Record, which sets the skip back to 1.
        container->SetSkipStart(0, 0, c.skipStart);
        fit->fits = 0;
        fit->failAt = c.failAt;
        fit->description = c.description;
        EXPECT_EQ(Finish(Evaluation(true)), 0u);
        EXPECT_EQ(container->GetDesignFitState(0, 0), c.state);
        EXPECT_EQ(StateText(0), c.text);
    }
    // The failures are recorded with the curve; no message box appears.
    EXPECT_TRUE(app.host.texts().empty()) << "quietly";
}

// Three of the eight samples drop out: one for its lag and two for their values. The five that
// remain start at 1e-6 seconds, which the log shows as 0.001 ms.
TEST_F(FcsEvaluation, SamplesThatAreNoNumbersAreLeftOut) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    std::vector<double> lags{1e-6, 2e-6, 3e-6, nan, 5e-6, 6e-6, 7e-6, 8e-6};
    std::vector<double> values{1.5, nan, 1.4, 1.3, inf, 1.2, 1.1, 1.0};
    ASSERT_EQ(container->SetCorrelationArray(0, 0, 0, 0, 0, lags.data(), values.data(), 8), 8);
    // No skip, so that the count changes only through the samples that are not numbers.
    container->SetSkipStart(0, 0, 0);
    log->calls.clear();
    EXPECT_EQ(Finish(Evaluation(true)), 1u);
    const std::vector<std::string> calls = log->Calls();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "data 5 from 0.001"), calls.end());
}

TEST_F(FcsEvaluation, TheQueueWaitsForInputAndEndsAtACurveThatCannotBeFitted) {
    // Nothing queued: it waits until the input is complete, then succeeds.
    CFcsEvaluationOperation* idle = Evaluation(false);
    // Seen running and not finished with an empty queue: it waits for input rather than taking the
    // empty queue as its end.
    ASSERT_TRUE(WaitUntil([&] { return idle->IsRunning(); }));
    EXPECT_FALSE(idle->IsFinished());
    idle->SetInputComplete();
    EXPECT_EQ(Finish(idle), 1u);
    EXPECT_EQ(fit->fits.load(), 0);

    // The third of five cannot be fitted: it records its state and the queue ends there.
    fit->failAt = 3;
    CFcsEvaluationOperation* queue = Evaluation(false);
    // The fields of an item are position, kinetics step, repeat, correlation and data set; only
    // the position changes here.
    for (std::int32_t p = 0; p < 5; ++p)
        EXPECT_TRUE(queue->Enqueue({p, 0, 0, 0, 0}));
    queue->SetInputComplete();
    EXPECT_EQ(Finish(queue), 0u);
    EXPECT_EQ(fit->fits.load(), 3);
    const std::vector<std::int32_t> states{
        container->GetFitState(0, 0), container->GetFitState(1, 0), container->GetFitState(2, 0),
        container->GetFitState(3, 0), container->GetFitState(4, 0)};
    // 1 is fitted, 2 failed, 0 not reached. In queue mode the states are found in the fit record,
    // not in the design record.
    EXPECT_EQ(states, (std::vector<std::int32_t>{1, 1, 2, 0, 0}));
}

// The fit blocks until it is aborted, so the run can end only if the stop reaches the fit itself.
TEST_F(FcsEvaluation, AStopAbortsARunningFitAtOnce) {
    fit->blockUntilAbort = true;
    CFcsEvaluationOperation* evaluation = Evaluation(false);
    ASSERT_TRUE(evaluation->Enqueue({0, 0, 0, 0, 0}));
    // Waits until the fit has begun; a stop before that would test the waiting queue instead.
    ASSERT_TRUE(WaitUntil([&] { return fit->fits.load() == 1; }));
    EXPECT_TRUE(evaluation->RequestStop());
    // Read without waiting: the abort has to happen inside RequestStop, on the caller's thread.
    EXPECT_TRUE(fit->abortCalled.load()) << "the stop itself aborts the fit";
    EXPECT_EQ(Finish(evaluation), 0u);
}

TEST_F(FcsEvaluation, AStopThroughTheEventAloneEndsTheWaitAndARunningFit) {
    CFcsEvaluationOperation* waiting = Evaluation(false);
    ASSERT_TRUE(WaitUntil([&] { return waiting->IsRunning(); }));
    // A closing document stops its operations by the event, without the override.
    waiting->CWorkerThread::RequestStop();
    EXPECT_TRUE(WaitUntil([&] { return waiting->IsFinished(); }));
    EXPECT_EQ(Finish(waiting), 0u);

    fit->blockUntilAbort = true;
    CFcsEvaluationOperation* fitting = Evaluation(false);
    ASSERT_TRUE(fitting->Enqueue({0, 0, 0, 0, 0}));
    ASSERT_TRUE(WaitUntil([&] { return fit->fits.load() == 1; }));
    fitting->CWorkerThread::RequestStop();
    // This time the abort is waited for: it does not come from the caller but follows the event,
    // while the fit is still blocking.
    EXPECT_TRUE(WaitUntil([&] { return fit->abortCalled.load(); }));
    EXPECT_EQ(Finish(fitting), 0u);
}

// A measurement of 2 positions x 2 kinetics steps x 3 repeats whose method saves automatically,
// its points finished repeat-innermost as the measurement finishes them.
class FcsAutomaticSave : public FcsEvaluation {
public:
    void SetUp() override {
        // The base goes first because it makes the container. It also adds data set 0, so the
        // measurement added below is data set 1.
        FcsEvaluation::SetUp();
        // mkdtemp replaces the X characters in place, so it needs the writable buffer of the
        // string, which then holds the folder's real name.
        std::string pattern = (std::filesystem::temp_directory_path() / "autofcs-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        method->PutInteger(SettingIndex(IOleFcsMeasureParameters::AutoSave), 1);
        method->PutText(SettingIndex(IOleFcsMeasureParameters::AutoSaveDirectory), folder.string());
        method->PutText(SettingIndex(IOleFcsMeasureParameters::MeasureTask), "Auto Series");
        ASSERT_TRUE(container->SetMeasureParameters(0, method.get()));
        ASSERT_TRUE(container->AddDataSet(2, 2, 3, 1, 1));
        ASSERT_TRUE(container->SetMeasureParameters(1, method.get()));
        ASSERT_TRUE(container->AllocateBuffers(1, 32, 4, 4, 4));
        std::vector<double> lags{1e-6, 2e-6, 3e-6, 4e-6, 5e-6, 6e-6, 7e-6, 8e-6};
        for (std::int32_t p = 0; p < 2; ++p)
            for (std::int32_t k = 0; k < 2; ++k)
                for (std::int32_t r = 0; r < 3; ++r) {
                    // Each curve gets its own level: p + 2k + 4r runs from 0 to 11 without
                    // repeats, so the last one, with p = 1, k = 1 and r = 2, lies at 1.0 + 0.1 *
                    // 11 = 2.1.
                    std::vector<double> values(lags.size(), 1.0 + 0.1 * (p + 2 * k + 4 * r));
                    ASSERT_EQ(container->SetCorrelationArray(1, p, k, r, 0, lags.data(),
                                                             values.data(), 8),
                              8);
                    // The loops put the repeat innermost, so points[0] to points[2] are the three
                    // repeats of the first position's first step.
                    points.push_back({p, k, r, 0, 1});
                }
    }
    void TearDown() override {
        // The base ends the operations first, so that none can still save into the folder while it
        // is removed.
        FcsEvaluation::TearDown();
        std::filesystem::remove_all(folder);
    }
    // The file reads back and holds what a normal save of the document writes, byte for byte.
    void ExpectTheFileIsTheDocument() {
        // The file's name is the method's measure task with the extension added, in the method's
        // folder.
        const std::string path = (folder / "Auto Series.fcs").string();
        std::ifstream in(path, std::ios::binary);
        const std::string written((std::istreambuf_iterator<char>(in)), {});
        ASSERT_FALSE(written.empty());
        // The expected bytes are made from the container as it is now, fit results included, so a
        // file written before the last result would differ.
        EXPECT_EQ(written, FormatFcsFile(*container, path, true, FcsSaveFlags{}, nullptr));
        auto* reread = new CFcsDataContainer;
        EXPECT_TRUE(ReadFcsFile(*reread, path, nullptr));
        // Both data sets are expected, the fixture's first one too: the automatic save writes the
        // whole document and not only the measured set.
        EXPECT_EQ(reread->GetNumberDataSets(), 2);
        reread->Release();
    }

    std::filesystem::path folder;
    platform::ComPtr<CFcsMeasureParameters> method = platform::makeCom<CFcsMeasureParameters>();
    std::vector<FcsItem> points;
};

TEST_F(FcsAutomaticSave, AfterTheLastPointTheFileIsTheDocument) {
    CFcsEvaluationOperation* evaluation = Evaluation(false);
    for (const FcsItem& point : points) {
        ASSERT_TRUE(evaluation->Enqueue(point));
        // After the last repeat the average of the step is queued as well, as an item with repeat
        // -1. It must not disturb the file.
        if (point.repeat == 2) {
            ASSERT_TRUE(evaluation->Enqueue({point.position, point.kinetics, -1, 0, 1}));
        }
    }
    evaluation->SetInputComplete();
    EXPECT_EQ(Finish(evaluation), 1u);
    ExpectTheFileIsTheDocument();
    // The automatic save counts as a save of the document, so no unsaved change remains.
    EXPECT_FALSE(document->IsModified()) << "saved";
}

// The queue holds the average alone, so anything in the folder would have come from it.
TEST_F(FcsAutomaticSave, AnAverageIsFittedButNeverSaved) {
    CFcsEvaluationOperation* evaluation = Evaluation(false);
    ASSERT_TRUE(evaluation->Enqueue({0, 0, -1, 0, 1}));
    evaluation->SetInputComplete();
    EXPECT_EQ(Finish(evaluation), 1u);
    EXPECT_TRUE(std::filesystem::is_empty(folder));
}

// Five of the twelve points are fitted before the stop. The exit code tells of the stop, but the
// file has to match the document as it then stands.
TEST_F(FcsAutomaticSave, AfterAStopAtPointFiveTheFileIsTheDocument) {
    CFcsEvaluationOperation* evaluation = Evaluation(false);
    for (std::size_t i = 0; i < 5; ++i)
        ASSERT_TRUE(evaluation->Enqueue(points[i]));
    // Counts outside the lambda, because Pop removes what it returns and the finished items may
    // arrive over several polls. The stop must come after the fifth, or fewer results would exist.
    int finished = 0;
    ASSERT_TRUE(WaitUntil([&] {
        FcsItem done;
        while (evaluation->Items().Pop(done))
            ++finished;
        return finished == 5;
    }));
    EXPECT_TRUE(evaluation->RequestStop());
    EXPECT_EQ(Finish(evaluation), 0u);
    ExpectTheFileIsTheDocument();
}

// The document's views stand in by the windowless manager; its report calls are recorded and
// answer as the test says.
class ReportRecordingWindows final : public IFcsWindowManager {
public:
    // Shared with the test, because the window manager itself is made by the session and is out of
    // the test's reach.
    struct Log {
        std::mutex lock;
        std::vector<std::string> calls;
        int failAt = 0; // the call, counted from 1, that answers false
        bool Answer(std::string call) {
            std::lock_guard guard(lock);
            calls.push_back(std::move(call));
            // The call is added before the comparison, so the first one is number 1 and a failAt
            // of 0 lets every call succeed.
            return static_cast<int>(calls.size()) != failAt;
        }
        std::vector<std::string> Calls() {
            std::lock_guard guard(lock);
            return calls;
        }
    };
    ReportRecordingWindows(CFcsDocument& document, std::shared_ptr<Log> log)
        : m_inner(document), m_log(std::move(log)) {}

    bool OpenWindow(CFcsDocument& d, std::int32_t kind, bool hosted, bool visible) override {
        return m_inner.OpenWindow(d, kind, hosted, visible);
    }
    bool CreateViews(CFcsDocument& d, void* frame, bool flag) override {
        return m_inner.CreateViews(d, frame, flag);
    }
    void ShowNewData() override { m_inner.ShowNewData(); }
    void RefreshCurrentView() override { m_inner.RefreshCurrentView(); }
    std::int32_t GetCurrentViewKind() const override { return m_inner.GetCurrentViewKind(); }
    std::int64_t GetStackingRank() const override { return m_inner.GetStackingRank(); }
    bool SetDisplayedDiagrams(bool a, bool b, bool c, bool d) override {
        return m_inner.SetDisplayedDiagrams(a, b, c, d);
    }
    // The three report calls are answered from the log and do not reach the inner manager; the
    // other members pass through to it.
    bool BeginReport() override { return m_log->Answer("begin"); }
    // Logged as index, repeat and mode: the second curve's first repeat, printed with mode 2,
    // reads "add 1 0 2".
    bool AddReportItem(std::int32_t index, std::int32_t repeat, std::int32_t mode) override {
        return m_log->Answer("add " + std::to_string(index) + " " + std::to_string(repeat) + " " +
                             std::to_string(mode));
    }
    bool EndReport(std::int32_t mode) override {
        return m_log->Answer("end " + std::to_string(mode));
    }
    bool PostCommandToViews(std::uint32_t command) override {
        return m_inner.PostCommandToViews(command);
    }
    bool PostCommandToFirstView(std::uint32_t command) override {
        return m_inner.PostCommandToFirstView(command);
    }
    void CloseFrames() override { m_inner.CloseFrames(); }
    bool HasUsableFrame() const override { return m_inner.HasUsableFrame(); }

private:
    CFcsWindowlessWindowManager m_inner;
    std::shared_ptr<Log> m_log;
};

// Three positions of one curve each whose method prints with mode 2.
class FcsAutomaticPrint : public FcsEvaluation {
public:
    void SetUp() override {
        // The services must be in place before the base's SetUp, which makes the session and the
        // document that ask for a window manager.
        SessionServices services = DefaultSessionServices();
        // The lambda keeps its own shared pointer to the log, so the log lives as long as the
        // services do.
        services.makeFcsWindows = [log = report](CFcsDocument& d) {
            return std::make_unique<ReportRecordingWindows>(d, log);
        };
        COstraSessionRoot::SetServices(std::move(services));
        FcsEvaluation::SetUp();
        method->PutInteger(SettingIndex(IOleFcsMeasureParameters::AutoPrintMode), 2);
        ASSERT_TRUE(container->SetMeasureParameters(0, method.get()));
    }
    void TearDown() override {
        FcsEvaluation::TearDown();
        // The services are shared by all sessions, so the default ones are put back, after the
        // base has let its session go, for the tests that follow.
        COstraSessionRoot::SetServices(DefaultSessionServices());
    }
    // Queues the given number of curves, one per position, and returns the exit code once the
    // queue has run to its end.
    std::uint32_t RunQueue(std::int32_t curves) {
        CFcsEvaluationOperation* evaluation = Evaluation(false);
        for (std::int32_t p = 0; p < curves; ++p)
            EXPECT_TRUE(evaluation->Enqueue({p, 0, 0, 0, 0}));
        evaluation->SetInputComplete();
        return Finish(evaluation);
    }
    // The boxes shown so far, those a worker posted to this thread included.
    std::vector<std::string> Boxes() {
        // A box raised on the evaluation's thread waits in this thread's queue; without processing
        // it the list would miss it.
        app.host.queue.processPending();
        return app.host.texts();
    }

    std::shared_ptr<ReportRecordingWindows::Log> report =
        std::make_shared<ReportRecordingWindows::Log>();
    platform::ComPtr<CFcsMeasureParameters> method = platform::makeCom<CFcsMeasureParameters>();
};

// One begin and one end enclose the three curves, which are added in the order they were queued.
TEST_F(FcsAutomaticPrint, EveryFittedCurveGoesIntoOneReportThatIsFinishedAtTheEnd) {
    EXPECT_EQ(RunQueue(3), 1u);
    EXPECT_EQ(report->Calls(),
              (std::vector<std::string>{"begin", "add 0 0 2", "add 1 0 2", "add 2 0 2", "end 2"}));
    EXPECT_TRUE(Boxes().empty());
}

// With mode 0 not even the begin call is made, while the fits succeed as usual.
TEST_F(FcsAutomaticPrint, AMethodThatDoesNotPrintOpensNoReport) {
    method->PutInteger(SettingIndex(IOleFcsMeasureParameters::AutoPrintMode), 0);
    ASSERT_TRUE(container->SetMeasureParameters(0, method.get()));
    EXPECT_EQ(RunQueue(3), 1u);
    EXPECT_TRUE(report->Calls().empty());
    EXPECT_TRUE(Boxes().empty());
}

// Once a step fails, no further report call follows, not even the end, and a single box is shown.
// The three fits still run and the exit code stays 1.
TEST_F(FcsAutomaticPrint, AFailedReportStepIsToldOnceAndEndsThePrintingButNotTheFits) {
    const struct {
        const char* name;
        // Counted over the whole run: 1 is the begin, 2 to 4 are the curves, 5 is the end. A 3
        // therefore hits the second curve.
        int failAt;
        std::vector<std::string> calls;
    } cases[] = {
        {"the report cannot begin", 1, {"begin"}},
        {"the second curve cannot be added", 3, {"begin", "add 0 0 2", "add 1 0 2"}},
        {"the report cannot be finished",
         5,
         {"begin", "add 0 0 2", "add 1 0 2", "add 2 0 2", "end 2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The log must be emptied before each run because its length is the call number that
        // failAt is compared with.
        report->calls.clear();
        report->failAt = c.failAt;
        fit->fits = 0;
        // The host keeps the boxes of earlier cases, so only those added after this count belong
        // to the present one.
        const std::size_t before = Boxes().size();
        EXPECT_EQ(RunQueue(3), 1u) << "printing does not decide the evaluation";
        EXPECT_EQ(fit->fits.load(), 3);
        EXPECT_EQ(report->Calls(), c.calls);
        const std::vector<std::string> boxes = Boxes();
        EXPECT_EQ(std::vector<std::string>(boxes.begin() + before, boxes.end()),
                  (std::vector<std::string>{"Auto print failed."}));
    }
}

TEST_F(FcsAutomaticPrint, AStoppedEvaluationLeavesTheReportUnfinished) {
    CFcsEvaluationOperation* evaluation = Evaluation(false);
    ASSERT_TRUE(evaluation->Enqueue({0, 0, 0, 0, 0}));
    // Two calls mean that the report was begun and the first curve added; stopping from here
    // leaves only the end call open.
    ASSERT_TRUE(WaitUntil([&] { return report->Calls().size() == 2; }));
    EXPECT_TRUE(evaluation->RequestStop());
    EXPECT_EQ(Finish(evaluation), 0u);
    // No "end 2" follows: a stopped evaluation does not finish its report.
    EXPECT_EQ(report->Calls(), (std::vector<std::string>{"begin", "add 0 0 2"}));
}

} // namespace
} // namespace ostra
