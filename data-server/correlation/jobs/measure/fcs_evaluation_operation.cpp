// The evaluation of a document's correlation curves: the queue of a measurement or one curve,
// each fitted through the correlation engine's fit object.
#include <data-server/correlation/jobs/measure/fcs_evaluation_operation.h>

#include <data-server/core/error_code.h>
#include <data-server/core/error_report.h>
#include <data-server/core/ostra_exception.h>
#include <data-server/core/string_table.h>
#include <data-server/correlation/files/fcs_data_file.h>
#include <data-server/correlation/jobs/measure/fcs_measure_auto_save.h>
#include <data-server/correlation/model/fcs_data_container.h>
#include <data-server/correlation/model/fcs_data_set.h>
#include <data-server/correlation/model/fcs_document.h>
#include <data-server/correlation/model/fcs_measure_parameters.h>
#include <data-server/interface/ole_fcs_measure_parameters_interface.h>
#include <data-server/session/session_root.h>

#include <platform/correlator/fcs_fit_engine.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <new>
#include <thread>
#include <vector>

namespace ostra {

namespace {

using platform::ComPtr;
using platform::FcsFitParameter;
using FcsEvaluationOperationC = CFcsDataContainer;

// Threshold in seconds for the leading lags of a curve. FitCurve compares with it before it
// converts the lags to ms.
constexpr double kTiny = 1e-20;
// Seconds to milliseconds. FitCurve multiplies start values and lags by it, and multiplies results
// by 0.001 on the way back.
constexpr double kMs = 1000.0;

// One parameter handed to the fit: where it lies in the fit's order and in the record, its
// bounds and whether it is a time (seconds in the record, ms for the fit).
struct FitRow {
    // Indexes both the parameter and the result array in FitCurve, and is what the model is asked
    // about to learn whether it uses the row.
    std::size_t index; // platform::FcsFitParameterIndex
    // Bounds in the unit of the fit, handed over without conversion. For a time row they are ms:
    // 0.001 to 10000 means 1e-6 s to 10 s in the record.
    double lower, upper;
    bool time;
    // The accessors come in pairs, one for the FitParameters and one for the DesignFitParameters.
    // FitCurve picks one of each pair by the record kind and calls it with (gi, repeat).
    double (FcsEvaluationOperationC::*value)(std::int32_t, std::int32_t);
    double (FcsEvaluationOperationC::*designValue)(std::int32_t, std::int32_t);
    std::int32_t (FcsEvaluationOperationC::*type)(std::int32_t, std::int32_t);
    std::int32_t (FcsEvaluationOperationC::*designType)(std::int32_t, std::int32_t);
    bool (FcsEvaluationOperationC::*set)(std::int32_t, std::int32_t, double);
    bool (FcsEvaluationOperationC::*designSet)(std::int32_t, std::int32_t, double);
};

// Pastes `name` into the six accessor names, so a new row compiles only if the container has the
// whole set: value, type and setter, each in both kinds.
#define FCS_FIT_ROW(index, lower, upper, time, name)                                               \
    FitRow {                                                                                       \
        platform::index, lower, upper, time, &FcsEvaluationOperationC::GetFit##name,               \
            &FcsEvaluationOperationC::GetDesignFit##name,                                          \
            &FcsEvaluationOperationC::GetFit##name##Type,                                          \
            &FcsEvaluationOperationC::GetDesignFit##name##Type,                                    \
            &FcsEvaluationOperationC::SetFit##name, &FcsEvaluationOperationC::SetDesignFit##name   \
    }
// In the order the fit component takes them.
const std::array<FitRow, 10> kFitRows{
    FCS_FIT_ROW(kFcsParticles, 0.001, 2000.0, false, NumberParticles),
    FCS_FIT_ROW(kFcsStructure, 0.1, 1000.0, false, StructureParam),
    FCS_FIT_ROW(kFcsFraction1, 0.0, 1.0, false, Fraction1),
    FCS_FIT_ROW(kFcsDiffusionTime1, 0.001, 10000.0, true, DiffusionTime1),
    FCS_FIT_ROW(kFcsFraction2, 0.0, 1.0, false, Fraction2),
    FCS_FIT_ROW(kFcsDiffusionTime2, 0.001, 10000.0, true, DiffusionTime2),
    FCS_FIT_ROW(kFcsFraction3, 0.0, 1.0, false, Fraction3),
    FCS_FIT_ROW(kFcsDiffusionTime3, 0.001, 10000.0, true, DiffusionTime3),
    FCS_FIT_ROW(kFcsTripletFraction, 0.0, 1.0, false, TripletFraction),
    FCS_FIT_ROW(kFcsTripletTime, 0.000001, 0.1, true, TripletLifetime),
};
#undef FCS_FIT_ROW

// Type 1 (free) -> mode 0, 0 (fixed) -> mode 1, anything else -> mode 2.
std::int32_t ModeOfType(std::int32_t type) {
    // Type 0 becomes mode 1, the mode FitCurve counts when it looks for a curve whose parameters
    // are all fixed.
    return type == 1 ? 0 : type == 0 ? 1 : 2;
}

// A failed call gives a null pointer instead of an exception; connect() turns that into the report
// about the missing fit module.
platform::ComPtr<platform::FcsFitObject> EngineFitObject() {
    platform::FcsFitEngine engine;
    platform::ComPtr<platform::FcsFitObject> fit;
    return engine.GetFitObject(&fit) >= 0 ? fit : nullptr;
}

// Used inside the try block of FitCurve, whose handler reports the error and makes the curve fail.
[[noreturn]] void FitSetupFailed() {
    throw CInternalError(StringId::kFcsFitSetupFailed);
}

} // namespace

// The factory is only stored here and first called by connect() on the worker thread, so a
// replacement has to be set before Start.
CFcsEvaluationOperation::CFcsEvaluationOperation() : m_factory(EngineFitObject) {
    SetStatusTextId(kStatusCalculatingFit);
}

// The container is null when Start was never called or refused its arguments; otherwise this gives
// back the reference taken there.
CFcsEvaluationOperation::~CFcsEvaluationOperation() {
    disconnect();
    if (m_container)
        m_container->Release();
}

// Everything the worker reads without the lock (mode, indices, document, container, notifier) is
// written before CWorkerThread::Start. Setting one of these members after the thread runs would be
// a data race.
bool CFcsEvaluationOperation::Start(COstraSessionRoot& root, CFcsDocument& document, bool single,
                                    std::int32_t gi, std::int32_t repeat) {
    m_single = single;
    m_gi = gi;
    m_repeat = repeat;
    CFcsDataContainer* container = document.GetDataContainer();
    bool started = false;
    if (!root.IsFcsDocument(&document) || !container) {
        (void)ReportInternalError(StringId::kFcsInvalidFitParameter);
    } else {
        // Only the pointer is kept, while the container below is counted: the worker may still
        // read and write curves after the document has let go of its own reference.
        m_document = &document;
        container->AddRef();
        m_container = container;
        // Fetched here on the caller's thread; the worker later calls the stored notifier and does
        // not go through the window manager itself.
        m_notify = document.GetWindowManager().ActiveViewNotifier();
        SetStatusTextId(kStatusCalculatingFit);
        if (document.AttachOperation(this)) {
            started = CWorkerThread::Start();
            if (!started)
                (void)ReportSystemResourceError(ErrorCode::kSystemText |
                                                StringId::kFcsCannotStartFit);
        }
    }
    // An operation that did not start may already be in the document's list. Marked finished, it
    // is dropped by the next purge instead of keeping the document busy or waiting. The container
    // reference stays until the destructor.
    if (!started) {
        (void)RequestStop();
        SetFinished(true);
        m_document = nullptr;
    }
    return started;
}

// The reference is added first and the deleter gives it back, so the count balances even if
// creating the shared_ptr throws: the standard has the deleter called in that case. The last copy
// let go may be the one that destroys the operation.
std::shared_ptr<IFcsMeasureEvaluation> CFcsEvaluationOperation::AsMeasureEvaluation() {
    AddRef();
    return std::shared_ptr<IFcsMeasureEvaluation>(this, [](IFcsMeasureEvaluation* held) {
        static_cast<CFcsEvaluationOperation*>(held)->Release();
    });
}

// Nothing wakes the worker here. It waits on the stop event between looks at the queue, so a new
// item can lie for up to kWaitForItemsMs before it is taken.
bool CFcsEvaluationOperation::Enqueue(const FcsItem& item) {
    std::lock_guard guard(Lock());
    return m_input.Push(item);
}

// To be called after the last Enqueue. Once the worker finds the queue empty with this flag set it
// ends, and an item pushed later stays unfitted.
void CFcsEvaluationOperation::SetInputComplete() {
    std::lock_guard guard(Lock());
    m_inputComplete = true;
}

// The lock keeps disconnect() from dropping the fit object during Abort. FitCurve does not hold
// the lock while it fits, so this call gets through to a running fit instead of waiting for its
// end.
bool CFcsEvaluationOperation::RequestStop() {
    {
        std::lock_guard guard(Lock());
        if (m_fit)
            (void)m_fit->Abort();
        m_stop.store(true);
    }
    return CFcsQueuedOperation::RequestStop();
}

// Polls the event without waiting and remembers a stop in m_stop, so later calls answer from the
// flag alone.
bool CFcsEvaluationOperation::stopped() {
    if (m_stop.load())
        return true;
    // A stop through the event alone (a closing document) counts the same.
    if (WaitForStopRequest(0)) {
        m_stop.store(true);
        return true;
    }
    return false;
}

// The factory runs outside the lock, so a slow creation of the fit object does not hold up Enqueue
// or RequestStop; only the assignment is guarded.
bool CFcsEvaluationOperation::connect() {
    ComPtr<platform::FcsFitObject> fit = m_factory ? m_factory() : nullptr;
    if (!fit)
        return ReportSystemResourceError(StringId::kFcsNoFitModule);
    std::lock_guard guard(Lock());
    m_fit = std::move(fit);
    return true;
}

// Drops the member's reference only. A FitCurve in progress has its own copy, so its object lives
// on. Calling this twice, from Run and from the destructor, does no harm.
void CFcsEvaluationOperation::disconnect() {
    std::lock_guard guard(Lock());
    m_fit.reset();
}

// No exception leaves the thread function: whatever the evaluation throws is reported here and
// counts as a failed run. The exit code is 1 for success and 0 otherwise.
std::uint32_t CFcsEvaluationOperation::Run() {
    bool success = false;
    try {
        if (!m_container) {
            (void)ReportInternalError(StringId::kFcsInvalidFitParameter);
        } else if (connect()) {
            success = m_single ? fitSingleCurve() : evaluate();
        }
    } catch (...) {
        (void)ReportCaughtException();
        success = false;
    }
    // A failed run reads as stopped from here on, whatever the reason for the failure was.
    if (!success)
        m_stop.store(true);
    SetFinished(true);
    disconnect();
    return success ? 1 : 0;
}

// The views are notified after a failed fit too, because FitCurve may have recorded a new state
// text that they have to show.
bool CFcsEvaluationOperation::fitSingleCurve() {
    const bool fitted = FitCurve(FcsFitRecordKind::Design, m_gi, m_repeat);
    if (m_document)
        m_document->NotifyFitResultsChanged();
    return fitted;
}

// The path comes from data set 0, while the switch and the content flags come from `dataSet`. So
// saves after data sets 0, 1 and 2 all go to the one file named by the directory and task of data
// set 0, each replacing the one before.
bool CFcsEvaluationOperation::autoSave(std::int32_t dataSet) {
    CFcsDataSet* first = m_container->GetDataSet(0);
    CFcsDataSet* set = m_container->GetDataSet(dataSet);
    CFcsMeasureParameters* method = set ? set->GetMeasureParameters() : nullptr;
    CFcsMeasureParameters* naming = first ? first->GetMeasureParameters() : nullptr;
    if (!method || !naming)
        return ReportInternalError(StringId::kFcsAutoSaveInvalidParameter);
    using P = IOleFcsMeasureParameters;
    // This false is not an error and nothing is reported, but evaluateQueue treats it like a
    // failed save: no further save is tried in this run and the document keeps its modified flag.
    if (method->GetInteger(SettingIndex(P::AutoSave)) == 0)
        return false;
    const std::string path = AutoSaveFilePath(naming->GetText(SettingIndex(P::AutoSaveDirectory)),
                                              naming->GetText(SettingIndex(P::MeasureTask)));
    // An empty path means that no file name could be formed, so the task name is put into the
    // message for the user.
    if (path.empty()) {
        const std::string task = naming->GetText(SettingIndex(P::MeasureTask));
        return ReportUserInputError(StringId::kFcsInvalidTaskName, task.c_str());
    }
    const auto flag = [&](const platform::MemberInfo& row) {
        return method->GetInteger(SettingIndex(row)) != 0;
    };
    const FcsSaveFlags flags{flag(P::AutoSaveCountRate), flag(P::AutoSavePulseDensityHistogram),
                             flag(P::AutoSaveCountRateHistogram),
                             flag(P::AutoSaveCorrelationCurve)};
    SetStatusTextId(kStatusAutoSave);
    const bool saved = WriteFcsFile(*m_container, path, true, flags, nullptr);
    // Restored whether or not the file was written, because the worker goes on to the next curve
    // either way.
    SetStatusTextId(kStatusCalculatingFit);
    return saved;
}

// Keeps "could not be determined" (nullopt, reported) apart from "does not print" (0). It also
// checks m_document, which is why the callers use that pointer without a test of their own once
// they have a mode.
std::optional<std::int32_t> CFcsEvaluationOperation::autoPrintMode(std::int32_t dataSet) {
    CFcsDataSet* set = m_container->GetDataSet(dataSet);
    CFcsMeasureParameters* method = set ? set->GetMeasureParameters() : nullptr;
    if (!m_document || !method) {
        (void)ReportInternalError(StringId::kFcsAutoPrintInvalidParameter);
        return std::nullopt;
    }
    return method->GetInteger(SettingIndex(IOleFcsMeasureParameters::AutoPrintMode));
}

bool CFcsEvaluationOperation::autoPrintBegin(std::int32_t dataSet) {
    // A method that does not print opens no report: without a report view every measurement
    // would otherwise end its printing with a failure it never asked for.
    const std::optional<std::int32_t> mode = autoPrintMode(dataSet);
    if (!mode)
        return false;
    // Not printing counts as success, so printFailed stays false and no message appears.
    if (*mode == 0)
        return true;
    return m_document->BeginReport() || ReportUserInputError(StringId::kFcsAutoPrintFailed);
}

// Mode 0 returns before the status text changes, so the print status does not flicker up for
// methods that do not print.
bool CFcsEvaluationOperation::autoPrintCurve(std::int32_t dataSet, std::int32_t gi,
                                             std::int32_t repeat) {
    const std::optional<std::int32_t> mode = autoPrintMode(dataSet);
    if (!mode)
        return false;
    if (*mode == 0)
        return true;
    SetStatusTextId(kStatusAutoPrint);
    const bool added = m_document->AddReportItem(gi, repeat, *mode);
    SetStatusTextId(kStatusCalculatingFit);
    return added || ReportUserInputError(StringId::kFcsAutoPrintFailed);
}

// Called with the last data set taken from the queue, so that one's print mode decides how the
// report is finished.
bool CFcsEvaluationOperation::autoPrintEnd(std::int32_t dataSet) {
    const std::optional<std::int32_t> mode = autoPrintMode(dataSet);
    if (!mode)
        return false;
    if (*mode == 0)
        return true;
    return m_document->EndReport(*mode) || ReportUserInputError(StringId::kFcsAutoPrintFailed);
}

// `state` is filled in by reference, so what the loop had begun is known here even when it returns
// false. The closing steps therefore run after a failed curve as well; only an exception from the
// loop skips them and goes straight to Run.
bool CFcsEvaluationOperation::evaluate() {
    QueueState state;
    const bool success = evaluateQueue(state);
    // A curve that could not be fitted still gets the report finished with the curves added so
    // far. A stop leaves the report unfinished.
    if (state.printing && !state.printFailed && !stopped())
        state.printFailed = !autoPrintEnd(state.lastDataSet);
    // Also after a stop or a curve that could not be fitted: the file holds every point.
    if (state.saving && !state.saveFailed && state.lastDataSet >= 0)
        state.saveFailed = !autoSave(state.lastDataSet);
    // The document counts as unmodified only if every queued curve was fitted and the last save
    // worked; a stopped or broken-off run leaves the flag as it is.
    if (success && state.saving && !state.saveFailed && m_document)
        m_document->SetModifiedFlag(false);
    return success;
}

// Returns true only when the queue is empty and no more input will come. A stop or a failed fit
// gives false, and indices the container does not know throw.
bool CFcsEvaluationOperation::evaluateQueue(QueueState& state) {
    while (!stopped()) {
        FcsItem item;
        bool have = false;
        bool complete = false;
        {
            // Item and flag are read under one lock. Read separately, a last item pushed between
            // the two reads could be missed and the loop would end with it still queued.
            std::lock_guard guard(Lock());
            have = m_input.Pop(item);
            complete = m_inputComplete;
        }
        if (!have) {
            if (complete)
                return true;
            (void)WaitForStopRequest(kWaitForItemsMs);
            continue;
        }
        std::int32_t gi = -1;
        std::int32_t channels = 0, correlations = 0, repeats = 0, kinetics = 0, positions = 0;
        // The item names its curve by data set, position, kinetics and correlation, while the fit,
        // the report and the record use the combined index `gi`. The dimensions are needed for the
        // number of correlations, which tells when a point is complete.
        if (!m_container->GetGlobalIndex(gi, item.dataSet, item.position, item.kinetics,
                                         item.correlation) ||
            !m_container->GetDataSetDimensions(item.dataSet, channels, correlations, repeats,
                                               kinetics, positions))
            throw CInternalError(StringId::kFcsInvalidFitParameter);
        // Set before the fit, so that evaluate() can still save and finish the report for this
        // data set if this very curve fails.
        state.lastDataSet = item.dataSet;
        if (!FitCurve(FcsFitRecordKind::Fit, gi, item.repeat))
            return false;
        if (stopped())
            return false;
        // Saves once per point, after its last correlation: with 3 correlations, the items 0 and 1
        // are only fitted and item 2 triggers the save. Items with a negative repeat do not
        // trigger it. As `saving` is set only here, a run that completed no point gets no closing
        // save either.
        if (item.correlation == correlations - 1 && item.repeat >= 0 && !state.saveFailed) {
            state.saving = true;
            state.saveFailed = !autoSave(item.dataSet);
        }
        // Set even if the begin fails, so the report is attempted once per run and a failure is
        // reported once, not for each curve.
        if (!state.printing) {
            state.printing = true;
            state.printFailed = !autoPrintBegin(item.dataSet);
        }
        if (!state.printFailed)
            state.printFailed = !autoPrintCurve(item.dataSet, gi, item.repeat);
        // Passed on only after the fit, so a view that takes the item finds the results already in
        // the record. The push comes before the notification for the same reason: the view must
        // find something to take.
        if (!Items().Push(item))
            throw CLowOnMemoryError();
        if (m_notify)
            m_notify(this);
        (void)WaitForStopRequest(kPauseAfterFitMs);
    }
    return false;
}

// Runs the blocking Fit on the calling thread with a second thread beside it that watches the stop
// event.
platform::HResult CFcsEvaluationOperation::runFit(platform::FcsFitObject& fit) {
    // A stop through the event alone (StopAndExit of a closing document) aborts the fit too.
    std::atomic<bool> done{false};
    // The watcher refers to locals of this function and to `fit`, so it has to be joined before
    // the function returns.
    std::thread watcher([&] {
        while (!done.load()) {
            // Waits in slices of 20 ms, so a stop ends the wait at once, while the end of the fit
            // is noticed after 20 ms at most. That is also the longest delay the join adds to a
            // curve.
            if (WaitForStopRequest(kWatchStopMs)) {
                (void)fit.Abort();
                return;
            }
        }
    });
    const platform::HResult result = fit.Fit();
    done.store(true);
    watcher.join();
    return result;
}

// Reads the model and start values from the record, sets up the fit object, prepares the samples,
// runs the fit and writes the results back. `kind` selects which of the two parameter records is
// used throughout, for reading, state and results alike.
bool CFcsEvaluationOperation::FitCurve(FcsFitRecordKind kind, std::int32_t gi,
                                       std::int32_t repeat) {
    ComPtr<platform::FcsFitObject> fit;
    {
        // A counted copy is taken and the lock released at once. Holding it during the fit would
        // block RequestStop, and with it the Abort meant to end that fit.
        std::lock_guard guard(Lock());
        fit = m_fit;
    }
    if (!m_container || !fit)
        return ReportInternalError(StringId::kFcsInvalidFitParameter);
    CFcsDataContainer& c = *m_container;
    const bool design = kind == FcsFitRecordKind::Design;
    try {
        const FcsFitRecordModel record = ReadFitRecord(c, kind, gi, repeat);
        const platform::FcsFitModel& model = record.model;
        // Slots of parameters the model does not use stay null.
        std::array<ComPtr<FcsFitParameter>, platform::kFcsParameterCount> p;
        if (fit->SetModel(model.Code()) < 0 ||
            fit->GetGlobalParameters(&p[platform::kFcsParticles], &p[platform::kFcsStructure],
                                     &p[platform::kFcsTripletFraction],
                                     &p[platform::kFcsTripletTime]) < 0)
            FitSetupFailed();
        // Fractions and diffusion times alternate in the index order, hence the step of 2:
        // component 0 fills the slots of Fraction1 and DiffusionTime1, component 2 those of
        // Fraction3 and DiffusionTime3, four places further on.
        for (std::int32_t j = 0; j < model.components; ++j)
            if (fit->GetComponentParameters(j, &p[platform::kFcsFraction1 + 2 * j],
                                            &p[platform::kFcsDiffusionTime1 + 2 * j]) < 0)
                FitSetupFailed();
        bool allFixed = true;
        for (const FitRow& row : kFitRows) {
            if (!model.Uses(row.index))
                continue;
            // A null slot here means the model uses a parameter the fit object did not deliver.
            FcsFitParameter* parameter = p[row.index].get();
            if (!parameter)
                FitSetupFailed();
            const double value = (c.*(design ? row.designValue : row.value))(gi, repeat);
            const std::int32_t mode =
                ModeOfType((c.*(design ? row.designType : row.type))(gi, repeat));
            allFixed = allFixed && mode == 1;
            // Bounds and value reach the fit in the same unit. A diffusion time of 0.00005 s in
            // the record is set as 0.05, between the bounds 0.001 and 10000.
            if (parameter->SetLowerBound(row.lower) < 0 ||
                parameter->SetUpperBound(row.upper) < 0 ||
                parameter->SetValue(row.time ? value * kMs : value) < 0 ||
                parameter->SetMode(mode) < 0)
                FitSetupFailed();
        }
        // With nothing left to vary the curve counts as fitted. This returns before the samples
        // are read, so the recorded state and the parameters stay as they were, and in queue mode
        // the run goes on.
        if (allFixed)
            return true;

        // Writes only the state text, into the record of the chosen kind; a missing resource text
        // gives an empty string. The numeric state is set separately.
        const auto setState = [&](std::uint32_t text) {
            const char* words = FindResourceText(text);
            (void)(design ? c.SetDesignFitStateString(gi, repeat, words ? words : "")
                          : c.SetFitStateString(gi, repeat, words ? words : ""));
        };
        std::vector<double> values, lags;
        (void)c.GetCurve(FcsCurveKind::Correlation, gi, repeat, 0, values, lags);
        // Samples from shared memory that are not numbers are no data for the fit.
        std::vector<double> x, y;
        // A point is kept only if both its lag and its value are finite, so x and y stay paired.
        // The skip counts below apply to the points that remain.
        for (std::size_t i = 0; i < lags.size(); ++i)
            if (std::isfinite(lags[i]) && std::isfinite(values[i])) {
                x.push_back(lags[i]);
                y.push_back(values[i]);
            }
        // Drops the points before the first positive lag: lags 0, 2e-7 and 4e-7 s leave the last
        // two, later 0.0002 and 0.0004 ms. If no lag is above the threshold, nothing is dropped.
        const auto first = std::find_if(x.begin(), x.end(), [](double t) { return t > kTiny; });
        if (first != x.end()) {
            const auto leading = first - x.begin();
            x.erase(x.begin(), first);
            y.erase(y.begin(), y.begin() + leading);
        }
        for (double& t : x)
            t *= kMs;
        const auto n = static_cast<std::int64_t>(x.size());
        // At least one point must remain between the skipped ends. With n = 100, skips of 60 and
        // 40 are refused, while 60 and 39 leave one point. The sum is formed in 64 bits so that
        // two large skip counts cannot overflow.
        if (std::int64_t{record.skipStart} + record.skipEnd >= n) {
            setState(StringId::kFcsNotEnoughDataForFit);
            return false;
        }
        const auto fitted = static_cast<std::int32_t>(n - record.skipStart - record.skipEnd);
        // The pointers lead into x and y past the skipped start. Both vectors live until FitCurve
        // returns, so the pointers stay valid during the fit and must not be followed by a change
        // to either vector.
        if (fit->SetData(x.data() + record.skipStart, y.data() + record.skipStart,
                         y.data() + record.skipStart, fitted) < 0)
            FitSetupFailed();
        if (runFit(*fit) < 0) {
            // The fit object's own description is preferred; the general text is used only when it
            // gives none. The numeric state 2 marks the failure, as 1 marks success below.
            const std::string why = fit->ErrorDescription();
            if (why.empty())
                setState(StringId::kFcsFitFailed);
            else
                (void)(design ? c.SetDesignFitStateString(gi, repeat, why.c_str())
                              : c.SetFitStateString(gi, repeat, why.c_str()));
            (void)(design ? c.SetDesignFitState(gi, repeat, 2) : c.SetFitState(gi, repeat, 2));
            return false;
        }
        setState(StringId::kFcsSuccessfulFit);
        (void)(design ? c.SetDesignFitState(gi, repeat, 1) : c.SetFitState(gi, repeat, 1));
        if (stopped())
            return false;
        // Results are first collected here and written to the record only after every read has
        // succeeded, so a failed read leaves the record's parameters unchanged.
        std::array<double, platform::kFcsParameterCount> result{};
        if (fit->GetGlobalResults(
                &result[platform::kFcsParticles], &result[platform::kFcsStructure],
                &result[platform::kFcsTripletFraction], &result[platform::kFcsTripletTime]) < 0)
            throw CInternalError(StringId::kFcsFitReadbackFailed);
        for (std::int32_t j = 0; j < model.components; ++j)
            if (fit->GetComponentResults(j, &result[platform::kFcsFraction1 + 2 * j],
                                         &result[platform::kFcsDiffusionTime1 + 2 * j]) < 0)
                throw CInternalError(StringId::kFcsFitReadbackFailed);
        for (const FitRow& row : kFitRows) {
            if (!model.Uses(row.index))
                continue;
            // Back to the record's unit: a fitted time of 0.05 ms is stored as 0.00005 s.
            const double value = row.time ? result[row.index] * 0.001 : result[row.index];
            (void)(c.*(design ? row.designSet : row.set))(gi, repeat, value);
        }
        return true;
    } catch (...) {
        // An error in one curve becomes a plain false instead of an exception. In queue mode this
        // ends the loop in the ordinary way, so evaluate() still does its closing save.
        return ReportCaughtException();
    }
}

} // namespace ostra
