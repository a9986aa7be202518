// The camera control of the Carrier Position and Camera dialogs. The instrument's camera
// control is not part of this system; this stand-in serves the members and fires the events
// those dialogs rely on, over a widget that shows a simulated live picture of a sample: the
// picture's size, live start (mode 3) and stop, the notice that its window was shown elsewhere,
// and the events that ask the host to resize, to close with OK (a double click or Return on the
// picture) or to show the camera's error.
//
// The widget belongs to whoever holds it, as the table control's: once a dialog took it (gave
// it a parent), the dialog's end destroys it and the members then fail with E_FAIL.
// User-interface thread only.
#pragma once

#include <platform/automation/dispatch_map.h>
#include <platform/automation/event_sink.h>

#include <QPointer>
#include <QWidget>

#include <array>
#include <cstdint>
#include <memory>
#include <string>

class QTimer;

namespace fluctor {

struct ICameraControl {
    using V = platform::VarType;
    static constexpr platform::MemberInfo GetPictureSize{
        1,
        "GetPictureSize",
        platform::kMethod,
        V::Empty,
        {platform::outParam("plWidth", V::I4), platform::outParam("plHeight", V::I4)}};
    static constexpr platform::MemberInfo StartLive{
        3, "StartLive", platform::kMethod, V::Empty, {platform::param("lMode", V::I4)}};
    static constexpr platform::MemberInfo StopLive{4, "StopLive", platform::kMethod, V::Empty};
    static constexpr platform::MemberInfo WindowShown{5, "WindowShown", platform::kMethod,
                                                      V::Empty};
    // The description of the camera's last error, for the host's message after event 4.
    static constexpr platform::MemberInfo ErrorDescription{6, "ErrorDescription",
                                                           platform::kPropertyGet, V::Bstr};
    static constexpr std::array<const platform::MemberInfo*, 5> kRows{
        &GetPictureSize, &StartLive, &StopLive, &WindowShown, &ErrorDescription};
};

struct ICameraControlEvents {
    using V = platform::VarType;
    // The host is to resize so that its client area reaches this rectangle (its client pixels).
    static constexpr platform::MemberInfo ResizeHost{
        2,
        "ResizeHost",
        platform::kMethod,
        V::Empty,
        {platform::param("lLeft", V::I4), platform::param("lTop", V::I4),
         platform::param("lRight", V::I4), platform::param("lBottom", V::I4)}};
    static constexpr platform::MemberInfo CloseHost{3, "CloseHost", platform::kMethod, V::Empty};
    static constexpr platform::MemberInfo Error{4, "Error", platform::kMethod, V::Empty};
    static constexpr std::array<const platform::MemberInfo*, 3> kRows{&ResizeHost, &CloseHost,
                                                                      &Error};
};

// The live picture: a field of fluorescent specks that drift while the camera runs.
class CFcsCameraWidget : public QWidget {
    Q_OBJECT
public:
    static constexpr int kPictureWidth = 320;
    static constexpr int kPictureHeight = 240;
    static constexpr int kLiveMode = 3;

    explicit CFcsCameraWidget(QWidget* parent = nullptr);
    bool IsLive() const { return m_live; }
    // Frames shown since the last start.
    int Frame() const { return m_frame; }
    void SetLive(bool live);
    QSize sizeHint() const override { return {kPictureWidth, kPictureHeight}; }

signals:
    void closeRequested();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QTimer* m_timer;
    bool m_live = false;
    int m_frame = 0;
};

class CFcsCameraControl : public platform::DispatchObject<CFcsCameraControl> {
public:
    CFcsCameraControl();
    ~CFcsCameraControl() override;
    static const platform::DispatchMap& dispatchMap();

    // Null once the widget's dialog destroyed it.
    CFcsCameraWidget* Widget() const { return m_widget.data(); }
    // The connection point of the events: sinks are called in the order they connected.
    std::uint32_t Advise(platform::ComPtr<platform::IDispatch> sink) {
        return m_sinks.advise(std::move(sink));
    }
    bool Unadvise(std::uint32_t cookie) { return m_sinks.unadvise(cookie); }

private:
    CFcsCameraWidget& View();
    void StartLive(std::int32_t mode);
    void WindowShown();
    void Fire(const platform::MemberInfo& row, std::vector<platform::Variant> args = {});
    void FireError(std::string description);

    QPointer<CFcsCameraWidget> m_widget;
    std::unique_ptr<QObject> m_connections; // the context of the widget's signal connections
    platform::EventSinkList m_sinks;
    std::string m_error;
};

} // namespace fluctor
