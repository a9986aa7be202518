// cToolTip ("Calivox.cToolTip"): a tooltip for windows of this process whose text the tool's
// window gives when the tip is due. Create makes a hidden tooltip widget (its window handle is
// hwnd); AddTool watches the tool widget's tooltip events and asks for the text as Windows asks
// a callback tool: WM_NOTIFY (78) through the message layer to the tool's window, lParam the
// handle of a ToolTipTextRequest (code TTN_NEEDTEXTA) that a subclassing client fills in. A
// non-empty answer shows beside the pointer. ToolTipText is only stored: a macro cannot answer
// the notification, so its tools show nothing.
//
// A second Create destroys the first tooltip widget, and the object's end destroys its own.
#pragma once

#include <support-library/interface/controls_rows.h>

#include <platform/automation/dispatch_map.h>

#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <string>

namespace calivox {

// The text record a tool's window receives with the notification (NMTTDISPINFO's part that
// matters here): the tooltip's window, the tool's, the code, and the text the client answers.
struct ToolTipTextRequest {
    std::int32_t hwndFrom = 0;
    std::int32_t idFrom = 0;
    std::int32_t code = TTN_NEEDTEXTA;
    std::string text;
};
// The request that a notification's lParam names, while the notification runs; null otherwise.
std::shared_ptr<ToolTipTextRequest> toolTipRequestOf(std::int32_t lParam);

class cToolTip : public platform::DispatchObject<cToolTip> {
public:
    cToolTip() = default;
    cToolTip(const cToolTip&) = delete;
    cToolTip& operator=(const cToolTip&) = delete;
    ~cToolTip() override;
    static const platform::DispatchMap& dispatchMap();

    std::int32_t hwnd() const;
    void Create();
    // A handle that names no widget of this process changes nothing.
    void AddTool(std::int32_t hwnd);
    const std::string& ToolTipText() const { return m_text; }
    void SetToolTipText(std::string text) { m_text = std::move(text); }

    // How many tools were added to the present tooltip widget (each AddTool counts).
    int toolCount() const { return m_tools; }
    QWidget* widget() const { return m_window.data(); }

private:
    QPointer<QWidget> m_window;
    QPointer<QObject> m_watcher; // the window's child that watches the tools
    std::string m_text;
    int m_tools = 0;
};

} // namespace calivox
