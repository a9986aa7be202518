// The tooltip widget and its tools' text requests.
#include <support-library/controls/ui/tool_tip.h>

#include <support-library/interface/windows_rows.h>
#include <support-library/windows/handle_table.h>
#include <support-library/windows/ui/subclass.h>
#include <support-library/windows/ui/window_handles.h>

#include <QEvent>
#include <QHelpEvent>
#include <QToolTip>

namespace calivox {

namespace {

// The tooltip widget's child: watches its tools and asks their windows for the text.
class ToolWatcher : public QObject {
public:
    ToolWatcher(QWidget* tooltip, std::int32_t tooltipHwnd)
        : QObject(tooltip), m_tooltipHwnd(tooltipHwnd) {}

protected:
    // Only ToolTip events for widgets are handled. The two tests justify the casts to QWidget and
    // QHelpEvent below, and everything else returns false and goes on to the widget.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::ToolTip || !watched->isWidgetType())
            return false;
        auto* tool = static_cast<QWidget*>(watched);
        const std::int32_t toolHwnd = windowHandle(tool);
        auto request = std::make_shared<ToolTipTextRequest>();
        request->hwndFrom = m_tooltipHwnd;
        request->idFrom = toolHwnd;
        // The handle lives just for the SendMessage call. Because the catch swallows a client's
        // exception, free is reached on that path too, and nothing is thrown into Qt's event
        // delivery.
        const std::int32_t record = handleTable().add(HandleKind::Record, request);
        try {
            (void)mSubclass::SendMessage(toolHwnd, message::WM_NOTIFY, toolHwnd, record);
        } catch (...) {
            request->text.clear(); // a failing client shows nothing
        }
        (void)handleTable().free(record);
        const auto* help = static_cast<QHelpEvent*>(event);
        // The local shared_ptr still owns the request after its handle is freed, so the client's
        // answer can be read here.
        if (request->text.empty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), QString::fromStdString(request->text), tool);
        // True stops the event, so the tool's own toolTip() text does not replace the answer.
        return true;
    }

private:
    std::int32_t m_tooltipHwnd;
};

} // namespace

// Must be called while the notification runs, since eventFilter frees the handle as soon as
// SendMessage returns.
std::shared_ptr<ToolTipTextRequest> toolTipRequestOf(std::int32_t lParam) {
    return handleTable().find<ToolTipTextRequest>(lParam, HandleKind::Record);
}

cToolTip::~cToolTip() {
    // The watcher goes with the widget as its child, and Qt then drops its filter from the tools.
    delete m_window.data();
}

std::int32_t cToolTip::hwnd() const {
    // The QPointer turns null whoever destroys the widget, and hwnd then gives 0 as it does before
    // Create.
    return m_window ? windowHandle(m_window.data()) : 0;
}

void cToolTip::Create() {
    // This also ends the watch on the tools added so far, so they need a new AddTool and the count
    // restarts at 0.
    delete m_window.data(); // the tooltip of an earlier Create
    auto* window = new QWidget(nullptr, Qt::ToolTip);
    window->setObjectName(QStringLiteral("CalivoxToolTip"));
    m_window = window;
    m_tools = 0;
    m_watcher = new ToolWatcher(window, windowHandle(window));
}

void cToolTip::AddTool(std::int32_t hwnd) {
    QWidget* tool = widgetOf(hwnd);
    // Tools added before Create are ignored, not remembered.
    if (!m_window || tool == nullptr)
        return;                         // as a request to window 0
    tool->removeEventFilter(m_watcher); // one watch per tool, however often it is added
    tool->installEventFilter(m_watcher);
    ++m_tools;
}

const platform::DispatchMap& cToolTip::dispatchMap() {
    using T = cToolTip;
    using R = IcToolTip;
    using platform::bind;
    using platform::bindProperty;
    static const platform::DispatchMap map(
        R::kName, R::kRows,
        {bindProperty<R::hwnd>([](T& t) { return t.hwnd(); }, nullptr),
         bind<R::AddTool>([](T& t, std::int32_t hwnd) { t.AddTool(hwnd); }),
         bindProperty<R::ToolTipText>(
             [](T& t) { return t.ToolTipText(); },
             [](T& t, const std::string& text) { t.SetToolTipText(text); }),
         bind<R::Create>([](T& t) { t.Create(); })});
    return map;
}

} // namespace calivox
