// The module's wrapper of the camera control on the Carrier Position and Camera dialogs: its
// methods called by DISPID (the picture's size, live start and stop, the notice that the
// camera window was shown elsewhere) and its events handed to the dialog's handlers through an
// event sink of the wrapper's own. A failing call throws platform::DispatchException naming
// "ICamera.<member>"; an unbound wrapper sends nothing and answers empty values.
// User-interface thread only.
#pragma once

#include <correlation-module/fcs_control_events.h>

#include <platform/automation/dispatch.h>

#include <cstdint>
#include <string>

namespace fluctor {

class CFcsCameraControl;

class CCamera {
public:
    enum : platform::DispId {
        kDispPictureSize = 1,
        kDispStartLive = 3,
        kDispStopLive = 4,
        kDispWindowShown = 5,
    };
    // 2 (long left, top, right, bottom): resize the host so that its client area reaches the
    // rectangle; 3: close the host with OK; 4: an error, see ErrorDescription.
    enum : platform::DispId { kEventResizeHost = 2, kEventCloseHost = 3, kEventError = 4 };
    // The mode the dialogs start the live picture in.
    static constexpr std::int32_t kLiveMode = 3;

    CCamera() = default;
    explicit CCamera(platform::ComPtr<CFcsCameraControl> camera) { Attach(std::move(camera)); }
    ~CCamera();
    CCamera(const CCamera&) = delete;
    CCamera& operator=(const CCamera&) = delete;

    // Leaves the previous camera's events.
    void Attach(platform::ComPtr<CFcsCameraControl> camera);
    bool IsBound() const { return static_cast<bool>(m_camera); }

    void GetPictureSize(std::int32_t& width, std::int32_t& height) const;
    void StartLive(std::int32_t mode = kLiveMode) const;
    void StopLive() const;
    void WindowShown() const;
    // The camera's description of its last error, for the message after event 4.
    std::string ErrorDescription() const;

    // Handles the camera's event `event` (replacing an earlier handler of it); false for an
    // event the camera does not fire, or without a camera.
    bool Connect(platform::DispId event, ControlEventHandler handler);

private:
    platform::ComPtr<platform::IDispatch> Face() const;

    platform::ComPtr<CFcsCameraControl> m_camera;
    platform::ComPtr<CControlEventSink> m_sink;
    std::uint32_t m_cookie = 0;
};

} // namespace fluctor
