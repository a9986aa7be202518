// A widget's scroll bars as cScrollBars drives them.
#include <support-library/controls/ui/qt_scroll_bars.h>

#include <support-library/interface/windows_rows.h>
#include <support-library/windows/ui/subclass.h>
#include <support-library/windows/ui/window_handles.h>

#include <platform/sync/report.h>

#include <QAbstractScrollArea>
#include <QEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>
#include <array>
#include <exception>
#include <string>

namespace calivox {

namespace {

// The looks of eSBStyle: regular is the style's own; the middle and the flat one are sheets.
const char* styleSheetOf(std::int32_t style) {
    switch (style) {
    case essEncarta:
        return "QScrollBar { background: #e8e8e8; border: 1px solid #a0a0a0; }"
               "QScrollBar::handle { background: #c0c0c0; border: 1px solid #808080; }";
    case esssFlat:
        return "QScrollBar { background: #f0f0f0; border: none; }"
               "QScrollBar::handle { background: #b0b0b0; border: none; }";
    default:
        return "";
    }
}

class WidgetBars;

// The bars of the window asked for last, kept at hand, as every member of cScrollBars asks for
// its one window several times: a handle names its widget for the widget's life, and the bars
// leave this place as they end with the widget.
struct LastBars {
    std::int32_t hwnd = 0;
    WidgetBars* bars = nullptr;
};
thread_local LastBars t_lastBars;

// The two bars of one widget with their SCROLLINFO values, a child of the widget so that it
// ends with it; for a widget that is no scroll area it places its own bars along the edges.
class WidgetBars : public QObject {
public:
    explicit WidgetBars(QWidget* widget) : QObject(widget), m_widget(widget) {
        setObjectName(kName);
        auto* area = qobject_cast<QAbstractScrollArea*>(widget);
        for (std::size_t i = 0; i < 2; ++i) {
            const auto orientation = i == 0 ? Qt::Horizontal : Qt::Vertical;
            QScrollBar* bar = nullptr;
            if (area != nullptr) {
                bar = i == 0 ? area->horizontalScrollBar() : area->verticalScrollBar();
            } else {
                bar = new QScrollBar(orientation, widget);
                bar->hide();
                m_own = true;
            }
            m_bars[i] = bar;
            bar->installEventFilter(this);
            connect(bar, &QScrollBar::actionTriggered, this,
                    [this, i](int action) { onAction(i, action); });
            apply(i);
        }
        if (m_own)
            widget->installEventFilter(this);
        place();
    }
    ~WidgetBars() override {
        if (t_lastBars.bars == this)
            t_lastBars = {};
    }
    WidgetBars(const WidgetBars&) = delete;
    WidgetBars& operator=(const WidgetBars&) = delete;

    static constexpr const char* kName = "calivox-scroll-bars";
    static WidgetBars* of(QWidget* widget, bool make) {
        if (auto* found = widget->findChild<WidgetBars*>(kName, Qt::FindDirectChildrenOnly))
            return found;
        return make ? new WidgetBars(widget) : nullptr;
    }

    QScrollBar* bar(std::size_t i) const { return m_bars[i]; }
    ScrollInfo& info(std::size_t i) { return m_info[i]; }
    std::int32_t trackPos(std::size_t i) const { return m_track[i]; }

    // The Qt bar shows the SCROLLINFO values.
    void apply(std::size_t i) {
        QScrollBar* bar = m_bars[i];
        const ScrollInfo& info = m_info[i];
        // Only what changed: each of these may lay out and repaint the bar.
        const int top = highestPosition(info);
        if (bar->minimum() != info.min || bar->maximum() != top)
            bar->setRange(info.min, top);
        if (bar->pageStep() != static_cast<int>(info.page))
            bar->setPageStep(static_cast<int>(info.page));
        if (bar->value() != info.pos || bar->sliderPosition() != info.pos)
            bar->setValue(info.pos);
    }
    void show(std::size_t i, bool shown) {
        if (auto* area = qobject_cast<QAbstractScrollArea*>(m_widget.data())) {
            const auto policy = shown ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff;
            if (i == 0)
                area->setHorizontalScrollBarPolicy(policy);
            else
                area->setVerticalScrollBarPolicy(policy);
            return;
        }
        m_bars[i]->setVisible(shown);
        place();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_widget && event->type() == QEvent::Resize) {
            place();
            return false;
        }
        for (std::size_t i = 0; i < 2; ++i) {
            if (watched == m_bars[i] && event->type() == QEvent::MouseButtonRelease) {
                // A drag ends at its position, every press with the end of the scroll. A handler
                // may end the widget, and these bars with it: the release then goes nowhere.
                const QPointer<WidgetBars> alive(this);
                if (m_bars[i]->isSliderDown()) {
                    m_track[i] = m_bars[i]->sliderPosition();
                    send(i, SB_THUMBPOSITION);
                }
                if (alive)
                    send(i, SB_ENDSCROLL);
                return !alive;
            }
        }
        return false;
    }

private:
    // Along the right and bottom edges, each leaving the other's corner free.
    void place() {
        if (!m_own || !m_widget)
            return;
        const int extent = m_widget->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        const bool h = m_bars[0]->isVisibleTo(m_widget);
        const bool v = m_bars[1]->isVisibleTo(m_widget);
        const int w = m_widget->width();
        const int ht = m_widget->height();
        m_bars[0]->setGeometry(0, ht - extent, w - (v ? extent : 0), extent);
        m_bars[1]->setGeometry(w - extent, 0, extent, ht - (h ? extent : 0));
    }

    void onAction(std::size_t i, int action) {
        QScrollBar* bar = m_bars[i];
        m_track[i] = bar->sliderPosition();
        bar->setSliderPosition(bar->value()); // the class moves it, not the bar
        // Nothing of this object is touched after the message: its handler may end the widget.
        switch (static_cast<QAbstractSlider::SliderAction>(action)) {
        case QAbstractSlider::SliderSingleStepSub:
            send(i, SB_LINEUP);
            break;
        case QAbstractSlider::SliderSingleStepAdd:
            send(i, SB_LINEDOWN);
            break;
        case QAbstractSlider::SliderPageStepSub:
            send(i, SB_PAGEUP);
            break;
        case QAbstractSlider::SliderPageStepAdd:
            send(i, SB_PAGEDOWN);
            break;
        case QAbstractSlider::SliderMove:
            send(i, SB_THUMBTRACK);
            break;
        case QAbstractSlider::SliderToMinimum:
            send(i, SB_TOP);
            break;
        case QAbstractSlider::SliderToMaximum:
            send(i, SB_BOTTOM);
            break;
        case QAbstractSlider::SliderNoAction:
            break;
        }
    }

    // A slot of Qt's event dispatch: nothing may leave it.
    void send(std::size_t i, std::int32_t code) {
        if (!m_widget)
            return;
        const std::int32_t msg = i == 0 ? message::WM_HSCROLL : message::WM_VSCROLL;
        const std::int32_t wParam =
            code |
            (code == SB_THUMBTRACK || code == SB_THUMBPOSITION ? (m_track[i] & 0xFFFF) << 16 : 0);
        try {
            (void)mSubclass::SendMessage(m_widget.data(), msg, wParam, 0);
        } catch (const std::exception& e) {
            platform::reportProblem(std::string("Calivox: a scroll bar's client failed: ") +
                                    e.what());
        } catch (...) {
            platform::reportProblem("Calivox: a scroll bar's client failed");
        }
    }

    QPointer<QWidget> m_widget;
    std::array<QScrollBar*, 2> m_bars{};
    std::array<ScrollInfo, 2> m_info{};
    std::array<std::int32_t, 2> m_track{0, 0};
    bool m_own = false;
};

// The bars of a window not asked for last, made when missing.
[[gnu::noinline]] WidgetBars* lookUpBars(std::int32_t hwnd) {
    QWidget* widget = widgetOf(hwnd);
    WidgetBars* bars = widget != nullptr ? WidgetBars::of(widget, true) : nullptr;
    t_lastBars = {hwnd, bars};
    return bars;
}

// The bars of the window, made when missing.
WidgetBars* barsOf(std::int32_t hwnd) {
    if (hwnd != 0 && hwnd == t_lastBars.hwnd && t_lastBars.bars != nullptr)
        return t_lastBars.bars;
    return lookUpBars(hwnd);
}

std::size_t slot(std::int32_t bar) {
    return bar == 0 ? 0 : 1;
}

} // namespace

void QtScrollBars::attach(const platform::ComPtr<platform::IUnknown>& client, std::int32_t hwnd,
                          std::int32_t msg) {
    mSubclass::AttachMessage(client, hwnd, msg);
}

void QtScrollBars::detach(const platform::IUnknown* client, std::int32_t hwnd, std::int32_t msg) {
    mSubclass::DetachMessage(client, hwnd, msg);
}

void QtScrollBars::initializeFlat(std::int32_t hwnd) {
    (void)barsOf(hwnd);
}

void QtScrollBars::uninitializeFlat(std::int32_t hwnd) {
    if (WidgetBars* bars = barsOf(hwnd))
        for (std::size_t i = 0; i < 2; ++i)
            bars->bar(i)->setStyleSheet(QString());
}

void QtScrollBars::setStyleProperty(std::int32_t hwnd, std::int32_t property, std::int32_t style) {
    if (WidgetBars* bars = barsOf(hwnd))
        bars->bar(property == WSB_PROP_HSTYLE ? 0 : 1)
            ->setStyleSheet(QString::fromLatin1(styleSheetOf(style)));
}

void QtScrollBars::showBar(std::int32_t hwnd, std::int32_t bar, bool show) {
    if (WidgetBars* bars = barsOf(hwnd)) {
        // SB_BOTH (3) shows or hides both.
        if (bar == 3 || bar == 0)
            bars->show(0, show);
        if (bar != 0)
            bars->show(1, show);
    }
}

void QtScrollBars::enableBar(std::int32_t hwnd, std::int32_t bar, std::int32_t flags) {
    if (WidgetBars* bars = barsOf(hwnd))
        bars->bar(slot(bar))->setEnabled(flags != ESB_DISABLE_BOTH);
}

ScrollInfo QtScrollBars::readInfo(std::int32_t hwnd, std::int32_t bar, std::uint32_t mask) {
    WidgetBars* bars = barsOf(hwnd);
    if (bars == nullptr)
        return ScrollInfo{mask};
    ScrollInfo info = bars->info(slot(bar));
    info.mask = mask;
    info.trackPos = bars->trackPos(slot(bar));
    return info;
}

ScrollInfo QtScrollBars::writeInfo(std::int32_t hwnd, std::int32_t bar, const ScrollInfo& given) {
    WidgetBars* bars = barsOf(hwnd);
    if (bars == nullptr)
        return ScrollInfo{given.mask};
    ScrollInfo& kept = bars->info(slot(bar));
    writeScrollFields(kept, given);
    bars->apply(slot(bar));
    return kept;
}

QScrollBar* QtScrollBars::barOf(std::int32_t hwnd, std::int32_t bar) {
    WidgetBars* bars = barsOf(hwnd);
    return bars != nullptr ? bars->bar(slot(bar)) : nullptr;
}

void useQtScrollBars() {
    static QtScrollBars service;
    setDefaultScrollBarService(&service);
}

} // namespace calivox
