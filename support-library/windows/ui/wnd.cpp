// The window wrapper over this process's widgets.
#include <support-library/windows/ui/wnd.h>

#include <support-library/core/arguments.h>
#include <support-library/windows/ui/rect_sides.h>
#include <support-library/windows/ui/window_handles.h>

#include <platform/base/vb.h>

#include <QApplication>
#include <QFontMetrics>
#include <QScreen>
#include <QThread>
#include <QVariant>
#include <QWidget>

#include <sys/syscall.h>
#include <unistd.h>

namespace calivox {

namespace {

// Answers a macro's calls on a window by looking up the widget behind the stored handle at each
// call and reading or changing it through Qt. Reads and writes of position and size go through
// frameOf and placeFrame, which work in screen pixels for windows and child widgets alike. Style
// words are put together from the widget's real state and from bits stored in its dynamic
// properties, so two wrappers on the same handle see the same values. The dispatch map at the end
// ties the macro names to these methods, and a few members exist only there.
constexpr int kMaxCaption = 254; // a buffer of 255 with its zero
constexpr const char* kStyleProperty = "_calivox_style";
constexpr const char* kExtStyleProperty = "_calivox_exstyle";
// These bits are masked out of the stored word and worked out from the widget at each read, so a
// change made directly through Qt is seen and a stale stored bit cannot contradict it.
constexpr std::int32_t kFollowedStyles = WS_CHILD | WS_VISIBLE | WS_DISABLED | WS_CLIPCHILDREN;

// A control's text where it has one (a label's, a button's, a text box's), else its title.
QString textOf(const QWidget& widget) {
    if (!widget.isWindow()) {
        const QVariant text = widget.property("text");
        if (text.isValid())
            return text.toString();
    }
    return widget.windowTitle();
}

// A window's rectangle includes the border and title bar drawn around it; a child has none, so its
// own size at its global position is used.
QRect frameOf(const QWidget& widget) {
    if (widget.isWindow())
        return widget.frameGeometry();
    return {widget.mapToGlobal(QPoint(0, 0)), widget.size()};
}

// Places the widget so that its frame lies at `frame` (screen pixels).
void placeFrame(QWidget& widget, const QRect& frame) {
    const QRect now = frameOf(widget);
    // Qt sizes a widget without its border, while callers give the outer frame. With a frame of
    // 310 x 230 around a widget of 300 x 200 the border is 10 x 30, so a wanted frame width of 500
    // asks for a client width of 490. For a child the border is 0 x 0. The lower bound of 0 covers
    // a frame smaller than its border.
    const QSize border = now.size() - widget.size();
    const QSize client(std::max(0, frame.width() - border.width()),
                       std::max(0, frame.height() - border.height()));
    if (widget.isWindow()) {
        // For a window, move() takes the position of the outer frame, so the border needs no
        // correction here.
        widget.move(frame.topLeft());
    } else {
        // A child's position counts from its parent's client area, so the screen point is mapped
        // into the parent first.
        const QPoint inParent = widget.parentWidget() != nullptr
                                    ? widget.parentWidget()->mapFromGlobal(frame.topLeft())
                                    : frame.topLeft();
        widget.move(inParent);
    }
    // A window of fixed size takes the new size too, as a moved window of a fixed border does.
    if (widget.minimumSize() == widget.maximumSize())
        widget.setFixedSize(client);
    else
        widget.resize(client);
}

// An inch has 1440 twips: 96 dpi gives 15, 120 dpi gives 12. The result is at least 1 because
// ClientToScreenXY divides by it. Without a screen 96 dpi is assumed.
int twipsPerPixel(bool vertical) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dpi = screen == nullptr ? 96.0
                       : vertical        ? screen->logicalDotsPerInchY()
                                         : screen->logicalDotsPerInchX();
    return std::max(1, static_cast<int>(platform::vb::bankersRound(1440.0 / dpi)));
}

} // namespace

// The pointer is not to be kept between calls: the widget may be destroyed in the meantime, and
// only a fresh lookup then gives null.
QWidget* cWnd::widget() const {
    return widgetOf(m_hwnd);
}

bool cWnd::IsValid() const {
    return widget() != nullptr;
}

std::string cWnd::Caption() const {
    const QWidget* w = widget();
    // The limit counts QString's UTF-16 units before the conversion to UTF-8, so a caption with
    // non-ASCII letters can be longer than 254 bytes.
    return w != nullptr ? textOf(*w).left(kMaxCaption).toStdString() : std::string();
}

void cWnd::SetCaption(const std::string& text) {
    QWidget* w = widget();
    if (w == nullptr)
        return;
    const QString value = QString::fromStdString(text);
    // The same choice as in textOf, so that Caption reads back from the place written here. The
    // limit of 254 applies to reading only; the full text is stored.
    if (!w->isWindow() && w->property("text").isValid())
        w->setProperty("text", value);
    else
        w->setWindowTitle(value);
}

std::string cWnd::Classname() const {
    const QWidget* w = widget();
    return w != nullptr ? std::string(w->metaObject()->className()) : std::string();
}

std::int16_t cWnd::State() const {
    const QWidget* w = widget();
    if (w == nullptr)
        return 0;
    // Minimised is asked first, because a maximised window that is then minimised keeps its
    // maximised state as well and must read 1.
    if (w->isMinimized())
        return 1;
    return w->isMaximized() ? 2 : 0;
}

// Any value, 1 and 2 included, has the same effect: a minimised window is restored, and a normal
// or maximised one is left alone.
void cWnd::SetState(std::int16_t /*state: not used*/) {
    if (QWidget* w = widget(); w != nullptr && w->isMinimized())
        w->showNormal();
}

std::int32_t cWnd::Frame(int side) const {
    const QWidget* w = widget();
    if (w == nullptr)
        return 0;
    return sideOf(frameOf(*w), side);
}

void cWnd::SetFrame(int side, std::int32_t value) {
    QWidget* w = widget();
    if (w == nullptr)
        return;
    placeFrame(*w, withSide(frameOf(*w), side, value));
}

void cWnd::Move(std::int32_t l, std::optional<std::int32_t> t, std::optional<std::int32_t> w,
                std::optional<std::int32_t> h) {
    QWidget* target = widget();
    if (target == nullptr)
        return;
    const QRect frame = frameOf(*target);
    // Omitted values come from the frame read just before, so Move(120) on a frame at (50, 60) of
    // 300 x 200 places it at (120, 60) with its size unchanged.
    placeFrame(*target, QRect(l, t.value_or(frame.y()), w.value_or(frame.width()),
                              h.value_or(frame.height())));
}

void cWnd::Pos(std::int32_t x, std::int32_t y, std::int32_t cx, std::int32_t cy) {
    QWidget* target = widget();
    if (target == nullptr)
        return;
    const QRect frame = frameOf(*target);
    // A cx of 0 keeps both width and height. With any other cx, cy is taken as given, even when it
    // is 0.
    placeFrame(*target, cx != 0 ? QRect(x, y, cx, cy) : QRect(QPoint(x, y), frame.size()));
}

std::int32_t cWnd::GetStyle() const {
    const QWidget* w = widget();
    if (w == nullptr)
        return 0;
    // A widget without the property gives an invalid QVariant, which reads as 0, so it starts with
    // no kept bits.
    std::int32_t style = w->property(kStyleProperty).toInt() & ~kFollowedStyles;
    if (!w->isWindow())
        style |= WS_CHILD;
    if (w->isVisible())
        style |= WS_VISIBLE;
    if (!w->isEnabled())
        style |= WS_DISABLED;
    // The Qt attribute has the opposite sense: unclipped painting means that the style bit is off.
    // A widget on which nobody set the attribute reads with the bit on.
    if (!w->testAttribute(Qt::WA_PaintUnclipped))
        style |= WS_CLIPCHILDREN;
    return style;
}

void cWnd::SetStyle(bool on, std::int32_t bits) {
    QWidget* w = widget();
    if (w == nullptr)
        return;
    // The change is made on the full current style, so the followed bits that the caller did not
    // name are written back with the values just read.
    const std::int32_t style = on ? GetStyle() | bits : GetStyle() & ~bits;
    w->setProperty(kStyleProperty, style & ~kFollowedStyles);
    // Visibility is touched only when it differs. A child of a hidden parent reads as not visible,
    // and an unconditional setVisible(false) would mark it hidden in its own right, so it would
    // stay away when the parent is shown.
    if (((style & WS_VISIBLE) != 0) != w->isVisible())
        w->setVisible((style & WS_VISIBLE) != 0);
    w->setEnabled((style & WS_DISABLED) == 0);
    w->setAttribute(Qt::WA_PaintUnclipped, (style & WS_CLIPCHILDREN) == 0);
    // WS_CHILD follows where the widget is: a style bit does not move it into a parent.
}

std::int32_t cWnd::GetExtStyle() const {
    const QWidget* w = widget();
    if (w == nullptr)
        return 0;
    std::int32_t style = w->property(kExtStyleProperty).toInt() & ~WS_EX_TOPMOST;
    if (w->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
        style |= WS_EX_TOPMOST;
    return style;
}

void cWnd::SetExtStyle(bool on, std::int32_t bits) {
    QWidget* w = widget();
    if (w == nullptr)
        return;
    const std::int32_t style = on ? GetExtStyle() | bits : GetExtStyle() & ~bits;
    w->setProperty(kExtStyleProperty, style & ~WS_EX_TOPMOST);
    const bool topmost = (style & WS_EX_TOPMOST) != 0;
    // Only a real change on a top-level window reaches setWindowFlag, since each such call hides
    // the window. On a child the topmost bit has no effect and reads back as off.
    if (w->isWindow() && topmost != w->windowFlags().testFlag(Qt::WindowStaysOnTopHint)) {
        // Has to be read before the flag changes, because afterwards the window is hidden either
        // way.
        const bool shown = w->isVisible();
        w->setWindowFlag(Qt::WindowStaysOnTopHint, topmost);
        if (shown)
            w->show(); // a change of flags hides the window
    }
}

void cWnd::ClientToScreenXY(std::int32_t& x, std::int32_t& y) const {
    const QWidget* w = widget();
    if (w == nullptr)
        return;
    // Integer division cuts toward zero: 1510 twips at 15 a pixel give 100, and -20 give -1. Each
    // axis uses its own resolution. Without a widget x and y keep the caller's values.
    const QPoint screen = w->mapToGlobal(QPoint(x / twipsPerPixel(false), y / twipsPerPixel(true)));
    x = screen.x();
    y = screen.y();
}

double cWnd::TextExtent(const std::string& text, double* height) const {
    const QWidget* w = widget();
    if (w == nullptr)
        return 0.0;
    const QFontMetrics metrics(w->font());
    // The height belongs to the font, so it is filled in for an empty text too, whose width is 0.
    // Without a widget the caller's height is left untouched.
    if (height != nullptr)
        *height = metrics.height();
    return text.empty() ? 0.0 : metrics.horizontalAdvance(QString::fromStdString(text));
}

const platform::DispatchMap& cWnd::dispatchMap() {
    using W = cWnd;
    using R = IcWnd;
    using platform::bind;
    using platform::bindProperty;
    using platform::Variant;
    // An argument the macro left out becomes nullopt, which Move reads as "keep the present
    // value"; an explicit 0 stays a 0.
    auto optional = [](const Variant& value) -> std::optional<std::int32_t> {
        if (value.isMissing())
            return std::nullopt;
        return toLong(value);
    };
    // Makes the getter and setter for one side of the frame. The side number is captured by value,
    // because the lambdas live on in the map after this call has returned.
    auto side = [](int which) {
        return std::pair{[which](W& w) { return w.Frame(which); },
                         [which](W& w, std::int32_t value) { w.SetFrame(which, value); }};
    };
    // Built on the first call and then shared by all cWnd objects, so the lambdas take the object
    // as an argument and hold no state of one window.
    static const platform::DispatchMap map = [&] {
        const auto [leftGet, leftPut] = side(0);
        const auto [topGet, topPut] = side(1);
        const auto [widthGet, widthPut] = side(2);
        const auto [heightGet, heightPut] = side(3);
        return platform::DispatchMap(
            R::kName, R::kRows,
            {bindProperty<R::hwnd>([](W& w) { return w.hwnd(); },
                                   [](W& w, std::int32_t hwnd) { w.SetHwnd(hwnd); }),
             bind<R::Parent>([](W& w, std::int32_t parent) {
                 QWidget* target = w.widget();
                 if (target == nullptr)
                     return false;
                 // The answer tells whether there was a parent before the change. Asking for the
                 // parent's handle gives it one if it had none yet.
                 const bool had =
                     target->parentWidget() != nullptr && windowHandle(target->parentWidget()) > 0;
                 // A handle that names no widget, 0 included, gives null here, and the target then
                 // becomes a top-level window.
                 QWidget* newParent = widgetOf(parent);
                 // A widget cannot be put inside itself or inside one of its own descendants, as
                 // that would close the parent chain into a loop.
                 if (newParent == target ||
                     (newParent != nullptr && target->isAncestorOf(newParent)))
                     return false;
                 // setParent hides the widget, so its visibility is noted first and restored
                 // afterwards. Clearing the window type bits lets it become an embedded child of
                 // the new parent.
                 const bool shown = target->isVisible();
                 target->setParent(newParent, target->windowFlags() & ~Qt::WindowType_Mask);
                 if (shown)
                     target->show();
                 return had;
             }),
             bindProperty<R::Caption>([](W& w) { return w.Caption(); },
                                      [](W& w, const std::string& text) { w.SetCaption(text); }),
             bind<R::Classname>([](W& w) { return w.Classname(); }),
             bind<R::Activate>([](W& w) {
                 if (QWidget* target = w.widget()) {
                     // The handle may be a child's; raising and activating apply to the top-level
                     // window that contains it.
                     target->window()->raise();
                     target->window()->activateWindow();
                 }
             }),
             bindProperty<R::State>([](W& w) { return w.State(); },
                                    [](W& w, std::int16_t state) { w.SetState(state); }),
             bind<R::IsValid>([](W& w) { return w.IsValid(); }),
             bindProperty<R::Left>(leftGet, leftPut),
             bindProperty<R::Top>(topGet, topPut),
             bindProperty<R::Width>(widthGet, widthPut),
             bindProperty<R::Height>(heightGet, heightPut),
             bindProperty<R::OnTop>(nullptr,
                                    [](W& w, bool on) { w.SetExtStyle(on, WS_EX_TOPMOST); }),
             bindProperty<R::Visible>(nullptr,
                                      [](W& w, bool on) {
                                          if (QWidget* target = w.widget())
                                              target->setVisible(on);
                                      }),
             bind<R::Redraw>([](W& w, bool allow) {
                 if (QWidget* target = w.widget()) {
                     target->setUpdatesEnabled(allow);
                     // Painting is done at once when updates are allowed again, without waiting
                     // for the event loop.
                     if (allow)
                         target->repaint();
                 }
             }),
             bind<R::Pos>([](W& w, std::int32_t x, std::int32_t y, std::int32_t cx,
                             std::int32_t cy) { w.Pos(x, y, cx, cy); }),
             bind<R::Move>([optional](W& w, std::int32_t l, const Variant& t, const Variant& width,
                                      const Variant& h) {
                 w.Move(l, optional(t), optional(width), optional(h));
             }),
             bind<R::ResizeTo>([](W& w, std::int32_t other) {
                 cWnd model;
                 model.SetHwnd(other);
                 // Without this check a dead handle would read as 0 for all four sides and send
                 // the window to the corner at (0, 0).
                 if (model.IsValid())
                     w.Pos(model.Frame(0), model.Frame(1), model.Frame(2), model.Frame(3));
             }),
             bind<R::Flash>([](W& w, bool on) {
                 if (QWidget* target = w.widget(); target != nullptr && on)
                     QApplication::alert(target->window());
             }),
             bind<R::Instance>([](W&) { return std::int32_t{0}; }),
             bind<R::ProcID>([](W& w) {
                 return w.IsValid() ? static_cast<std::int32_t>(::getpid()) : std::int32_t{0};
             }),
             bind<R::ThreadID>([](W& w) {
                 const QWidget* target = w.widget();
                 // The system call names the calling thread, which is the widget's thread only
                 // when the two are the same; from another thread the answer is 0.
                 return target != nullptr && target->thread() == QThread::currentThread()
                            ? static_cast<std::int32_t>(::syscall(SYS_gettid))
                            : std::int32_t{0};
             }),
             bind<R::Owner>([](W& w) {
                 const QWidget* target = w.widget();
                 // Only a top-level window has an owner in this sense; for a child widget the
                 // parent is a container, and the answer is an empty text.
                 const QWidget* owner =
                     target != nullptr && target->isWindow() ? target->parentWidget() : nullptr;
                 return owner != nullptr ? textOf(*owner->window()).left(kMaxCaption).toStdString()
                                         : std::string();
             }),
             bind<R::IsLocal>([](W& w) { return w.IsValid(); }),
             bind<R::SetStyle>([](W& w, bool on, std::int32_t bits) { w.SetStyle(on, bits); }),
             bind<R::GetStyle>([](W& w) { return w.GetStyle(); }),
             bind<R::SetExtStyle>(
                 [](W& w, bool on, std::int32_t bits) { w.SetExtStyle(on, bits); }),
             bind<R::GetExtStyle>([](W& w) { return w.GetExtStyle(); }),
             bind<R::ClipControls>([](W& w, bool clip) { w.SetStyle(clip, WS_CLIPCHILDREN); }),
             bind<R::ClientToScreenXY>(
                 [](W& w, std::int32_t& x, std::int32_t& y) { w.ClientToScreenXY(x, y); }),
             bind<R::TextExtent>([](W& w, const std::string& text, Variant& dy) {
                 double height = 0.0;
                 const double width = w.TextExtent(text, &height);
                 // The macro's variable is written only when it was passed and the window exists,
                 // so a dead handle does not overwrite it with 0.
                 if (w.IsValid() && !dy.isMissing())
                     dy = Variant(height);
                 return width;
             }),
             bindProperty<R::BackColor>([](W&) { return std::int32_t{0}; },
                                        [](W&, std::int32_t) {}),
             bindProperty<R::ForeColor>([](W&) { return std::int32_t{0}; },
                                        [](W&, std::int32_t) {})});
    }();
    return map;
}

} // namespace calivox
