// CFcsEvaluationOperation: fits the correlation curves of a document with the diffusion model on
// a worker thread of its own. In queue mode a measurement hands it one item per finished curve
// (and per average) and at its end says that no more will come; each curve is fitted against its
// FitParameters and the views are told. In single-curve mode it fits one curve against its
// DesignFitParameters, which the fit parameters view edits, and posts 1456 to the views.
//
// The fit itself is the correlation engine's fit object (platform/correlator): the operation
// hands it the parameters in the order N, S, F1, tauD1, F2, tauD2, F3, tauD3, T, tauT with their
// bounds, start values and modes, times in ms (the record holds seconds), and writes the results
// back. A curve that cannot be fitted records its state and ends the queue; the later curves stay
// unfitted. In queue mode the measurement is saved automatically when its method asks for it:
// after each measurement point and once more after the loop, also after a stop, so that the file
// holds every point and its fit results; and a method with a print mode has every fitted curve
// put into the document's automatic report, which is finished when the queue ends unstopped.
//
// Threads: Enqueue and SetInputComplete come from the measurement's poll thread, RequestStop from
// the user-interface thread or the worker; the lock guards the input queue, the input-complete
// flag and the fit object (Abort reaches a running Fit). A stop through the stop event alone
// (StopAndExit of a closing document) ends the loop at its next check as RequestStop does, and a
// watcher beside a running fit aborts it.
#pragma once

#include <data-server/correlation/jobs/fcs_item_queue.h>
#include <data-server/correlation/jobs/fcs_operation.h>
#include <data-server/correlation/jobs/measure/fcs_measure_operation.h>
#include <data-server/correlation/model/fcs_fit_record.h>
#include <data-server/correlation/model/fcs_window_manager.h>

#include <platform/automation/unknown.h>
#include <platform/correlator/fcs_fit_object.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace ostra {

class CFcsDataContainer;
class CFcsDocument;
class COstraSessionRoot;

class CFcsEvaluationOperation final : public CFcsQueuedOperation, public IFcsMeasureEvaluation {
public:
    static constexpr std::int64_t kWaitForItemsMs = 500;
    static constexpr std::int64_t kPauseAfterFitMs = 100;
    // How often a running fit looks for a stop through the event.
    static constexpr std::int64_t kWatchStopMs = 20;
    static constexpr std::uint32_t kCommandFitResultsChanged = 1456;
    // Where the fit object comes from (the correlation engine by default; tests give fakes).
    using FitObjectFactory = std::function<platform::ComPtr<platform::FcsFitObject>()>;

    CFcsEvaluationOperation();

    // Queue mode (single false) or one curve (gi, repeat) of `document`, which `root` must know.
    // Status 664, attached to the document, its thread started. False after a report (28914
    // when the thread cannot start), the operation finished.
    bool Start(COstraSessionRoot& root, CFcsDocument& document, bool single, std::int32_t gi,
               std::int32_t repeat);
    void SetFitObjectFactory(FitObjectFactory factory) { m_factory = std::move(factory); }

    // ---- IFcsMeasureEvaluation ----
    bool Enqueue(const FcsItem& item) override;
    void SetInputComplete() override;

    // Aborts a running fit, then stops as every operation does.
    bool RequestStop() override;

    // Fits curve (gi, repeat) against its record; false for a curve that could not be fitted
    // (its state recorded) or after a reported error.
    bool FitCurve(FcsFitRecordKind kind, std::int32_t gi, std::int32_t repeat);

    // The measurement's link to this evaluation: holds a reference until it is let go.
    std::shared_ptr<IFcsMeasureEvaluation> AsMeasureEvaluation();

protected:
    ~CFcsEvaluationOperation() override;
    std::uint32_t Run() override;

private:
    bool evaluate();
    // The automatic file of the measurement written afresh with every point saved so far
    // (written beside it and renamed over it, so it is always complete); false when the method
    // does not save automatically or the file cannot be written (reported).
    bool autoSave(std::int32_t dataSet);
    // The automatic report of the measurement through the document's report view: begun with
    // the first curve, one entry per fitted curve, finished after the loop. Each does nothing
    // and succeeds when the data set's method does not print (AutoPrintMode 0); a report step
    // that fails is reported (32881) and gives false, and no further step is made.
    bool autoPrintBegin(std::int32_t dataSet);
    bool autoPrintCurve(std::int32_t dataSet, std::int32_t gi, std::int32_t repeat);
    bool autoPrintEnd(std::int32_t dataSet);
    // The method's AutoPrintMode of `dataSet`; nullopt after a report (32880).
    std::optional<std::int32_t> autoPrintMode(std::int32_t dataSet);

    struct QueueState {
        bool saveFailed = false;
        bool saving = false;
        bool printFailed = false;
        bool printing = false; // the report was begun
        std::int32_t lastDataSet = -1;
    };
    bool evaluateQueue(QueueState& state);
    // Fit, aborted when the stop event is set meanwhile.
    platform::HResult runFit(platform::FcsFitObject& fit);
    bool fitSingleCurve();
    bool connect();
    void disconnect();
    bool stopped();

    CFcsDocument* m_document = nullptr; // not counted: the document finishes us before it goes
    CFcsDataContainer* m_container = nullptr; // one reference of ours while started
    FcsViewNotifier m_notify;
    bool m_single = false;
    std::int32_t m_gi = 0;
    std::int32_t m_repeat = 0;
    FitObjectFactory m_factory;
    platform::ComPtr<platform::FcsFitObject> m_fit; // guarded by Lock()
    std::atomic<bool> m_stop{false};
    CFcsItemQueue m_input;        // guarded by Lock()
    bool m_inputComplete = false; // guarded by Lock()
};

} // namespace ostra
