// CFcsMeasureOperation: the data server's side of one correlation measurement. The hardware
// program measures into the shared buffers of a data set; this operation's thread polls its
// correlation controller every 150 ms, marks each measurement point as being measured and as
// finished, hands the finished curves (and, after the last repeat, their averages) to the
// evaluation, keeps the progress, the time left and the current point for the views, and stops
// the measurement on a stop request, an overload or an over-temperature of the detectors.
//
// A measurement point is (position p, kinetics step k, repeat r) with the point index
// i = (p * K + k) * R + r: repeats run fastest, then kinetics steps, then positions. The
// controller counts kinetics steps and repeats together in one counter h = k * R + r.
//
// Its start (user-interface thread) checks the parameters and the automatic save, finds or makes
// the document, adds the data set with its four buffer groups, which the hardware program fills,
// attaches the operation to the document and starts the hardware and the poll thread. A start
// that fails leaves nothing behind: no new document, no listed operation, no file (a reused
// document keeps the data set it was given).
//
// Threads: the poll thread writes progress, status text and current item (atomics or guarded);
// the views read them. What the thread uses (controller, points, evaluation, views) it holds by
// shared ownership, so it never outlives any of them (the thread never touches a widget: the
// view hook it calls posts).
#pragma once

#include <data-server/core/ostra_export.h>
#include <data-server/correlation/jobs/fcs_operation.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ostra {

class CFcsDocument;
class CFcsMeasureParameters;
class COstraSessionRoot;

// The controller calls of the poll thread, on a driver of the thread's own.
class IFcsMeasurePollController {
public:
    virtual ~IFcsMeasurePollController() = default;
    // On the poll thread before its first call: the thread's own connection to the hardware
    // program. False when it cannot be made.
    virtual bool Connect() { return true; }
    // On the poll thread after its last call.
    virtual void Disconnect() {}
    virtual bool IsMeasureRunning() = 0;
    // 5: detector overload; 6: detector over-temperature.
    virtual std::int32_t GetMeasureState() = 0;
    // The progress within the current point; `position` and `repeat` the controller's counters
    // (the repeat counter runs over kinetics steps and repeats together).
    virtual double GetMeasureProgress(std::int32_t& position, std::int32_t& repeat) = 0;
    virtual void ActualizeBuffers() = 0;
    virtual void StopMeasure() = 0;
    // Seconds.
    virtual double GetTimeLeft() = 0;
};

// Where the point states go: the data set of the document's container.
class IFcsMeasurePoints {
public:
    virtual ~IFcsMeasurePoints() = default;
    // state 1: being measured, 2: finished.
    virtual bool SetPointState(const FcsItem& point, std::int32_t state) = 0;
    // The point's measure date := now.
    virtual bool SetPointMeasureDate(const FcsItem& point) = 0;
};

// The evaluation that fits the finished curves.
class IFcsMeasureEvaluation {
public:
    virtual ~IFcsMeasureEvaluation() = default;
    virtual bool Enqueue(const FcsItem& item) = 0;
    // No more items: the evaluation finishes its queue and ends.
    virtual void SetInputComplete() = 0;
};

// The document's views: the active one takes the news of the operation (null: it has ended).
class IFcsMeasureViews {
public:
    virtual ~IFcsMeasureViews() = default;
    virtual void NotifyActiveView(CFcsOperation* operation) = 0;
    // The clients learn that the measurement ended (the root posts eRootScanStopped).
    virtual void PostScanStopped() = 0;
};

struct FcsMeasureDimensions {
    std::int32_t positions = 0;    // P
    std::int32_t kinetics = 0;     // K
    std::int32_t repeats = 0;      // R
    std::int32_t correlations = 0; // N
    std::int32_t dataSet = 0;      // b
};

// " | Time left hh:mm:ss" for at least one whole second left; else (also NaN, negative or
// beyond any count) the empty text.
OSTRA_EXPORT std::string FormatTimeLeft(double seconds);
// The progress fraction of the controller, NaN and negative as 0, at most 1.
OSTRA_EXPORT double ClampProgressFraction(double fraction);

class OSTRA_EXPORT CFcsMeasureOperation final : public CFcsQueuedOperation {
public:
    static constexpr std::int64_t kPollIntervalMs = 150;
    static constexpr std::int32_t kStateOverload = 5;
    static constexpr std::int32_t kStateOverTemperature = 6;
    // The thread's exit codes.
    static constexpr std::uint32_t kExitNormal = 1;
    static constexpr std::uint32_t kExitAborted = 0;

    struct Links {
        std::shared_ptr<IFcsMeasurePollController> controller;
        std::shared_ptr<IFcsMeasurePoints> points;
        std::shared_ptr<IFcsMeasureEvaluation> evaluation;
        std::shared_ptr<IFcsMeasureViews> views;
    };

    // How long a scan of a document to be reused is given to stop.
    static constexpr std::int64_t kStopScanTimeoutMs = 1000;
    static constexpr std::int32_t kAllPositions = -1;

    CFcsMeasureOperation();

    // ---- the start (user-interface thread) ----
    // A measurement of every sample position (position -1) or of one (0 or more) with
    // `parameters` as they stand. A one-position start uses `document` when CanReuseDocument
    // allows it and it was made by a one-position start; otherwise it makes a new document of
    // the root with its correlation window. The document, or null after a reported failure (or
    // when the user declined a question).
    using CWorkerThread::Start; // the poll thread alone, once Prepare linked it
    CFcsDocument* Start(COstraSessionRoot& root, std::int32_t position, CFcsDocument* document,
                        CFcsMeasureParameters* parameters);
    CFcsDocument* StartAllPositions(COstraSessionRoot& root, CFcsMeasureParameters* parameters) {
        return Start(root, kAllPositions, nullptr, parameters);
    }
    CFcsDocument* StartOnePosition(COstraSessionRoot& root, std::int32_t position,
                                   CFcsDocument* document, CFcsMeasureParameters* parameters) {
        return Start(root, position, document, parameters);
    }
    // Parameters with a sample carrier (28896), kinetics steps, repeats and active correlations
    // (28898), no measurement running (silent) and a controller (28791).
    static bool Validate(CFcsMeasureParameters* parameters);
    // The automatic save of `parameters` can write its file (fcs_measure_auto_save.h).
    static bool CheckAutoSave(CFcsMeasureParameters* parameters);
    // `document` is one of the root's, idle once a scan of its own was stopped, and its frame is
    // open and not minimised.
    static bool CanReuseDocument(COstraSessionRoot& root, CFcsDocument* document);
    // A new data set of `document` for the measurement of `position` (-1: every position) with
    // the method's copy and the four buffer groups, whose names the controller gets. False
    // after a reported failure; a data set added so far stays.
    bool SetUpBuffers(CFcsDocument* document, CFcsMeasureParameters* parameters,
                      std::int32_t position);
    // The document that receives the measurement (set by Start).
    CFcsDocument* GetDocument() const { return m_document; }
    // The evaluation of this measurement's curves, until the poll thread lets it go.
    std::shared_ptr<IFcsMeasureEvaluation> GetEvaluation();

    // What the thread polls; set before Start. False (internal error 28900) when a link is
    // missing or a dimension is below 1.
    bool Prepare(Links links, const FcsMeasureDimensions& dimensions);
    void SetPollIntervalMs(std::int64_t milliseconds) { m_pollIntervalMs = milliseconds; }

    // One tick of the loop after the sleep: reads the controller's counters and records the
    // points finished and started since the last tick. False when memory ran out.
    bool Tick();
    // The point index seen last.
    std::int32_t LastPointIndex() const { return m_last; }
    // (p, h) clamped to the measurement's points: its point index.
    std::int32_t PointIndexOf(std::int32_t position, std::int32_t repeatCounter) const;

protected:
    ~CFcsMeasureOperation() override;
    std::uint32_t Run() override;

private:
    enum class LoopEnd { Normal, Aborted };

    bool prepareFirstPoint();
    LoopEnd loop();
    // The poll loop and its end; the exit code.
    std::uint32_t poll();
    // A finished item goes to the evaluation, a repeat's last point's average also to the views.
    bool finishItem(const FcsItem& item);
    // The items of points `first` .. `last` (inclusive) into m_points, every correlation of a
    // point after the other; false when memory runs out.
    bool collectPoints(std::int32_t first, std::int32_t last);
    // Points from `first` to `last` (inclusive) are finished.
    bool finishPoints(std::int32_t first, std::int32_t last);
    // Points `first` .. `last` - 1 are finished and `first` + 1 .. `last` started (handed to the
    // views).
    bool advancePoints(std::int32_t first, std::int32_t last);
    FcsItem pointAt(std::int32_t index, std::int32_t correlation) const;
    std::int32_t pointCount() const;
    void stopController();

    // Start's steps after the checks; each throws on failure.
    CFcsDocument* chooseDocument(COstraSessionRoot& root, std::int32_t position,
                                 CFcsDocument* document, CFcsMeasureParameters& parameters,
                                 CFcsDocument*& created);
    void linkToDocument(COstraSessionRoot& root, CFcsDocument& document,
                        CFcsMeasureParameters& parameters,
                        std::shared_ptr<IFcsMeasureEvaluation> evaluation);
    void startHardware(COstraSessionRoot& root, std::int32_t position,
                       CFcsMeasureParameters& parameters);
    void titleDocument(COstraSessionRoot& root, std::int32_t position, CFcsDocument& document,
                       CFcsMeasureParameters& parameters);

    Links m_links;
    FcsMeasureDimensions m_dims;
    CFcsDocument* m_document = nullptr; // user-interface thread only
    std::int32_t m_dataSet = -1;        // the data set SetUpBuffers added
    std::int64_t m_pollIntervalMs = kPollIntervalMs;
    std::int32_t m_last = 0; // poll thread only
    // Poll thread only: the items of one tick's finished points and the point it starts.
    std::vector<FcsItem> m_points;
};

} // namespace ostra
