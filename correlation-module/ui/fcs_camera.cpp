/*
 * Forwards calls to the camera control through its dispatch interface by DISPID, turns a failed
 * result into an exception, and passes the control's events to handlers in one sink. Attach owns
 * the binding and drops the old subscription with its sink. Handlers therefore do not survive
 * Attach and have to be connected again after it.
 */
#include <correlation-module/ui/fcs_camera.h>

#include <correlation-module/ui/fcs_camera_control.h>

#include <platform/automation/dispatch_client.h>
#include <platform/automation/dispatch_driver.h>

namespace fluctor {

namespace {

using platform::Variant;

Variant Invoke(const platform::ComPtr<platform::IDispatch>& camera, const platform::MemberInfo& row,
               std::vector<Variant> args = {},
               platform::InvokeKind kind = platform::InvokeKind::Method) {
    auto result = platform::invokeDispatch(camera.get(), row.id, kind, std::move(args));
    if (!result)
        platform::driver_detail::ThrowCallFailure(result.error(), "ICamera", row.name);
    return std::move(*result);
}

} // namespace

CCamera::~CCamera() {
    // The control may outlive the wrapper, so the subscription is ended here.
    Attach(nullptr);
}

void CCamera::Attach(platform::ComPtr<CFcsCameraControl> camera) {
    // The cookie is only valid for the camera that issued it, so this precedes the replacement of
    // m_camera.
    if (m_camera && m_cookie != 0)
        m_camera->Unadvise(m_cookie);
    m_cookie = 0;
    m_sink = nullptr;
    m_camera = std::move(camera);
}

platform::ComPtr<platform::IDispatch> CCamera::Face() const {
    return platform::ComPtr<platform::IDispatch>(m_camera.get());
}

void CCamera::GetPictureSize(std::int32_t& width, std::int32_t& height) const {
    width = height = 0;
    if (!m_camera)
        return;
    // The callee writes through references to these two variants, so they must live until the call
    // returns; a value that does not convert to a long reads as 0.
    Variant w{std::int32_t{0}};
    Variant h{std::int32_t{0}};
    Invoke(Face(), ICameraControl::GetPictureSize,
           platform::makeArgs(Variant::byRef(w), Variant::byRef(h)));
    width = w.toI4().valueOr(0);
    height = h.toI4().valueOr(0);
}

void CCamera::StartLive(std::int32_t mode) const {
    if (m_camera)
        Invoke(Face(), ICameraControl::StartLive, platform::makeArgs(mode));
}

void CCamera::StopLive() const {
    if (m_camera)
        Invoke(Face(), ICameraControl::StopLive);
}

void CCamera::WindowShown() const {
    if (m_camera)
        Invoke(Face(), ICameraControl::WindowShown);
}

std::string CCamera::ErrorDescription() const {
    if (!m_camera)
        return {};
    return Invoke(Face(), ICameraControl::ErrorDescription, {}, platform::InvokeKind::PropertyGet)
        .toString()
        .valueOr("");
}

bool CCamera::Connect(platform::DispId event, ControlEventHandler handler) {
    if (!m_camera || !handler ||
        (event != kEventResizeHost && event != kEventCloseHost && event != kEventError))
        return false;
    // The sink is advised once, at the first handler; advising it for each event would deliver
    // every event several times.
    if (!m_sink) {
        m_sink = platform::makeCom<CControlEventSink>();
        m_cookie = m_camera->Advise(platform::ComPtr<platform::IDispatch>(m_sink.get()));
    }
    m_sink->On(event, std::move(handler));
    return true;
}

} // namespace fluctor
