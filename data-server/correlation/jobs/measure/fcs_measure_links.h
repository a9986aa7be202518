// What the poll thread of a correlation measurement is linked to in the program: the correlation
// controller over the thread's own connection to the hardware program, the point states of the
// data set in the document's container, and the document's views and session root.
//
// Each link holds what it uses by counted reference (the container, the root) or through a
// notifier that does nothing once its views are gone, so the thread may outlive a closed window.
#pragma once

#include <data-server/correlation/jobs/measure/fcs_measure_operation.h>
#include <data-server/correlation/model/fcs_window_manager.h>
#include <data-server/correlation/model/fcs_worker_connection.h>

#include <platform/automation/unknown.h>

#include <functional>

namespace ostra {

class CFcsDataContainer;
class COstraSessionRoot;

// The controller's calls on a connection that the poll thread opens for itself (the remote
// layer gives each thread its own client). A call that fails answers as an idle controller
// would: not running, state 0, no progress, no time left.
class CFcsControllerPollLink final : public IFcsMeasurePollController {
public:
    explicit CFcsControllerPollLink(MavikDocumentFactory factory);

    bool Connect() override;
    void Disconnect() override;
    bool IsMeasureRunning() override;
    std::int32_t GetMeasureState() override;
    double GetMeasureProgress(std::int32_t& position, std::int32_t& repeat) override;
    void ActualizeBuffers() override;
    void StopMeasure() override;
    double GetTimeLeft() override;

private:
    MavikDocumentFactory m_factory;
    CFcsWorkerConnection m_connection; // poll thread only
};

// The point states and measure dates of the data set, in the document's container, which the
// link keeps alive by a reference of its own.
class CFcsContainerPoints final : public IFcsMeasurePoints {
public:
    using Clock = std::function<double()>; // the local time as an OLE date

    explicit CFcsContainerPoints(CFcsDataContainer& container, Clock clock = {});
    ~CFcsContainerPoints() override;
    CFcsContainerPoints(const CFcsContainerPoints&) = delete;
    CFcsContainerPoints& operator=(const CFcsContainerPoints&) = delete;

    bool SetPointState(const FcsItem& point, std::int32_t state) override;
    bool SetPointMeasureDate(const FcsItem& point) override;

private:
    CFcsDataContainer* m_container; // one reference of the link's own
    Clock m_clock;
};

// The document's active view through its window manager's notifier, and the root's notice to
// its clients that the measurement ended.
class CFcsDocumentViewsLink final : public IFcsMeasureViews {
public:
    CFcsDocumentViewsLink(FcsViewNotifier notifier, platform::ComPtr<COstraSessionRoot> root);
    ~CFcsDocumentViewsLink() override;

    void NotifyActiveView(CFcsOperation* operation) override;
    void PostScanStopped() override;

private:
    FcsViewNotifier m_notify;
    platform::ComPtr<COstraSessionRoot> m_root;
};

} // namespace ostra
