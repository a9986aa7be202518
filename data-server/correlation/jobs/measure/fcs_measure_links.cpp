// The poll thread's links to the controller, the container, the views and the evaluation.
#include <data-server/correlation/jobs/measure/fcs_measure_links.h>

#include <data-server/correlation/model/fcs_data_container.h>
#include <data-server/hardware/fcs_controller_client.h>
#include <data-server/session/session_root.h>

#include <platform/automation/variant.h>
#include <platform/base/oledate.h>
#include <platform/sync/message_queue.h>

#include <utility>

namespace ostra {

namespace {

using FcsMeasureLinksC = IFcsController;
using platform::Variant;

} // namespace

// ---- the controller -------------------------------------------------------------------------

CFcsControllerPollLink::CFcsControllerPollLink(MavikDocumentFactory factory)
    : m_factory(std::move(factory)) {
    // An empty factory stands for the default one; the choice is made once here and holds for each
    // later Connect.
    if (!m_factory)
        m_factory = DefaultMavikDocumentFactory();
}

// An opened connection without a controller counts as a failure too. Nothing is released here on
// false: CFcsMeasureOperation::Run calls Disconnect after either outcome.
bool CFcsControllerPollLink::Connect() {
    return m_connection.Open(m_factory) && m_connection.controller;
}

void CFcsControllerPollLink::Disconnect() {
    m_connection.Release();
}

bool CFcsControllerPollLink::IsMeasureRunning() {
    // A failed call reads as "not running", which the poll loop takes as the end of the
    // measurement.
    return m_connection.controller.Call<FcsMeasureLinksC::IsMeasureRunning>().valueOr(0) != 0;
}

std::int32_t CFcsControllerPollLink::GetMeasureState() {
    return m_connection.controller.Call<FcsMeasureLinksC::GetMeasureState>().valueOr(0);
}

double CFcsControllerPollLink::GetMeasureProgress(std::int32_t& position, std::int32_t& repeat) {
    // Both counters start as 32-bit zeros, so a call that fails before writing them yields point
    // 0; the operation then stays at the last point it saw, since it never goes back.
    Variant p(std::int32_t{0});
    Variant h(std::int32_t{0});
    const double fraction =
        m_connection.controller
            .Call<FcsMeasureLinksC::GetMeasureProgress>(Variant::byRef(p), Variant::byRef(h))
            .valueOr(0.0);
    position = p.toI4().valueOr(0);
    repeat = h.toI4().valueOr(0);
    return fraction;
}

void CFcsControllerPollLink::ActualizeBuffers() {
    (void)m_connection.controller.Call<FcsMeasureLinksC::ActualizeBuffers>();
}

void CFcsControllerPollLink::StopMeasure() {
    (void)m_connection.controller.Call<FcsMeasureLinksC::StopMeasure>();
}

double CFcsControllerPollLink::GetTimeLeft() {
    return m_connection.controller.Call<FcsMeasureLinksC::GetTimeLeft>().valueOr(0.0);
}

// ---- the points of the data set -------------------------------------------------------------

CFcsContainerPoints::CFcsContainerPoints(CFcsDataContainer& container, Clock clock)
    : m_container(&container), m_clock(std::move(clock)) {
    // The raw pointer owns one count, raised here and lowered in the destructor; this is why the
    // class cannot be copied.
    m_container->AddRef();
    if (!m_clock)
        m_clock = [] { return platform::oleDateNowLocal(); };
}

CFcsContainerPoints::~CFcsContainerPoints() {
    m_container->Release();
}

// The operation passes only real points with a repeat and a correlation of 0 or more. Averages,
// with repeat -1, go to the evaluation and the views but not here.
bool CFcsContainerPoints::SetPointState(const FcsItem& point, std::int32_t state) {
    return m_container->SetCorrelationDataState(point.dataSet, point.position, point.kinetics,
                                                point.repeat, point.correlation, state);
}

bool CFcsContainerPoints::SetPointMeasureDate(const FcsItem& point) {
    // The clock is read on each call, so the correlations of one point can differ slightly in
    // their dates.
    return m_container->SetMeasureDateInSet(point.dataSet, point.position, point.kinetics,
                                            point.repeat, point.correlation, m_clock());
}

// ---- the views and the root -----------------------------------------------------------------

CFcsDocumentViewsLink::CFcsDocumentViewsLink(FcsViewNotifier notifier,
                                             platform::ComPtr<COstraSessionRoot> root)
    : m_notify(std::move(notifier)), m_root(std::move(root)) {}

// The posted lambda has an empty body: destroying it is what drops the reference. On the owner
// thread the member simply releases the root itself.
CFcsDocumentViewsLink::~CFcsDocumentViewsLink() {
    // The root lives on the user-interface thread: a worker's last reference goes there.
    if (m_root && !platform::uiQueue().isOwnerThread())
        platform::uiQueue().post([root = std::move(m_root)] {});
}

// A null operation is passed on as it is, since it tells the view that the operation has ended;
// only a missing notifier makes this do nothing.
void CFcsDocumentViewsLink::NotifyActiveView(CFcsOperation* operation) {
    if (m_notify)
        m_notify(operation);
}

void CFcsDocumentViewsLink::PostScanStopped() {
    if (m_root)
        (void)m_root->PostScanStopped();
}

} // namespace ostra
