// The client form's automation objects.
#include <support-library/tools/ui/client_form_object.h>

#include <support-library/core/arguments.h>
#include <support-library/core/errors.h>
#include <support-library/interface/calivox_errors.h>
#include <support-library/tools/ui/client_form.h>
#include <support-library/windows/ui/device_context.h>
#include <support-library/windows/ui/picture.h>
#include <support-library/windows/ui/rect_sides.h>
#include <support-library/windows/ui/window_handles.h>

#include <platform/base/strings.h>
#include <platform/sync/report.h>
#include <platform/ui/font_object.h>
#include <platform/ui/forms/controls.h>
#include <platform/ui/forms/picture_box.h>
#include <platform/ui/forms/shapes.h>
#include <platform/ui/twips.h>

#include <cmath>
#include <vector>

namespace calivox {

namespace {

constexpr int kNoSuchMember = 438;

using platform::bindProperty;
using platform::ComPtr;
using platform::IDispatch;

// The form's controls in the order of Controls(0), Controls(1), ...
std::vector<QWidget*> controlsOf(ClientForm& form) {
    return {form.picture(), form.label(), form.text(), form.line()};
}

double fontSizeOf(const QWidget& widget) {
    return widget.font().pointSizeF();
}

void setFontSize(QWidget& widget, double size) {
    if (!std::isfinite(size) || size <= 0.0 || size > 2048.0)
        raiseRunTimeError(380); // invalid property value
    QFont font = widget.font();
    font.setPointSizeF(size);
    widget.setFont(font);
}

ComPtr<IDispatch> fontObjectOf(const QWidget& widget) {
    return platform::makeCom<platform::FontObject>(widget.font());
}

void setFontObject(QWidget& widget, const ComPtr<IDispatch>& object) {
    const auto font = platform::fontOfObject(object);
    if (!font)
        raiseRunTimeError(380);
    widget.setFont(*font);
}

// Controls(i): by position from 0 or by name.
ComPtr<IDispatch> controlOf(ClientForm& form, const platform::Variant& index) {
    const std::vector<QWidget*> controls = controlsOf(form);
    QWidget* found = nullptr;
    if (isKeyArgument(index)) {
        const std::string name = toText(index);
        for (QWidget* control : controls)
            if (platform::equalsNoCase(control->objectName().toStdString(), name))
                found = control;
    } else if (const std::int32_t i = toLong(index);
               i >= 0 && static_cast<std::size_t>(i) < controls.size()) {
        found = controls[static_cast<std::size_t>(i)];
    }
    if (found == nullptr)
        raiseRunTimeError(runtime_error::kSubscript);
    return platform::makeCom<ClientControlObject>(&form, found);
}

platform::Line* lineOf(ClientControlObject& c) {
    if (&c.control() != c.form().line())
        raiseRunTimeError(kNoSuchMember);
    return c.form().line();
}

} // namespace

ClientFormObject::ClientFormObject(ClientForm* form) : m_form(form) {
    if (form == nullptr)
        return;
    form->setResizeHandler([this] {
        // Inside the form's event dispatch: a handler's failure is reported, never raised.
        if (const platform::Status raised = raiseEvent(IClientFormEvents::Resize); !raised)
            platform::reportProblem("calivox-client: a Resize handler failed: " + raised.message());
    });
}

ClientFormObject::~ClientFormObject() {
    if (m_form)
        m_form->setResizeHandler(nullptr);
}

ClientForm& ClientFormObject::form() const {
    if (!m_form)
        raiseRunTimeError(runtime_error::kObjectNotSet);
    return *m_form;
}

ClientForm& ClientControlsObject::form() const {
    if (!m_form)
        raiseRunTimeError(runtime_error::kObjectNotSet);
    return *m_form;
}

ClientForm& ClientControlObject::form() const {
    if (!m_form || !m_control)
        raiseRunTimeError(runtime_error::kObjectNotSet);
    return *m_form;
}

QWidget& ClientControlObject::control() const {
    (void)form();
    return *m_control;
}

const platform::DispatchMap& ClientFormObject::dispatchMap() {
    using F = ClientFormObject;
    using R = IClientForm;
    auto side = [](int which) {
        return std::pair{[which](F& f) { return sideOf(f.form().twipsGeometry(), which); },
                         [which](F& f, std::int32_t value) {
                             const QRect g = withSide(f.form().twipsGeometry(), which, value);
                             f.form().setTwipsGeometry(g.x(), g.y(), g.width(), g.height());
                         }};
    };
    static const platform::DispatchMap map = [&] {
        const auto [leftGet, leftPut] = side(0);
        const auto [topGet, topPut] = side(1);
        const auto [widthGet, widthPut] = side(2);
        const auto [heightGet, heightPut] = side(3);
        return platform::DispatchMap(
            R::kName, R::kRows,
            {bindProperty<R::hWnd>([](F& f) { return windowHandle(&f.form()); }, nullptr),
             bindProperty<R::Caption>([](F& f) { return f.form().caption().toStdString(); },
                                      [](F& f, const std::string& text) {
                                          f.form().setCaption(QString::fromStdString(text));
                                      }),
             bindProperty<R::Left>(leftGet, leftPut), bindProperty<R::Top>(topGet, topPut),
             bindProperty<R::Width>(widthGet, widthPut),
             bindProperty<R::Height>(heightGet, heightPut),
             bindProperty<R::WindowState>(
                 [](F& f) { return static_cast<std::int16_t>(f.form().formWindowState()); },
                 [](F& f, std::int16_t state) {
                     if (state < 0 || state > 2)
                         raiseRunTimeError(380);
                     f.form().setFormWindowState(static_cast<platform::Form::WindowState>(state));
                 }),
             bindProperty<R::AutoRedraw>([](F& f) { return f.form().autoRedraw(); },
                                         [](F& f, bool on) { f.form().setAutoRedraw(on); }),
             bindProperty<R::FontSize>([](F& f) { return fontSizeOf(f.form()); },
                                       [](F& f, double size) { setFontSize(f.form(), size); }),
             bindProperty<R::Font>(
                 [](F& f) { return fontObjectOf(f.form()); },
                 [](F& f, ComPtr<IDispatch> font) { setFontObject(f.form(), font); }),
             bindProperty<R::Controls>(
                 [](F& f, const platform::Variant& index) {
                     if (index.isMissing())
                         return ComPtr<IDispatch>(
                             platform::makeCom<ClientControlsObject>(&f.form()));
                     return controlOf(f.form(), index);
                 },
                 nullptr)});
    }();
    return map;
}

const platform::DispatchMap& ClientControlsObject::dispatchMap() {
    using C = ClientControlsObject;
    using R = IClientControls;
    static const platform::DispatchMap map(
        R::kName, R::kRows,
        {bindProperty<R::Item>(
             [](C& c, const platform::Variant& index) { return controlOf(c.form(), index); },
             nullptr),
         bindProperty<R::Count>(
             [](C& c) { return static_cast<std::int32_t>(controlsOf(c.form()).size()); },
             nullptr)});
    return map;
}

const platform::DispatchMap& ClientControlObject::dispatchMap() {
    using C = ClientControlObject;
    using R = IClientControl;
    auto side = [](int which) {
        return std::pair{
            [which](C& c) { return sideOf(platform::twipsGeometry(c.control()), which); },
            [which](C& c, std::int32_t value) {
                const QRect g = withSide(platform::twipsGeometry(c.control()), which, value);
                platform::placeTwips(c.control(), g.x(), g.y(), g.width(), g.height());
            }};
    };
    auto point = [](std::size_t which) {
        return std::pair{[which](C& c) {
                             (void)lineOf(c);
                             return static_cast<std::int32_t>(c.form().linePoints()[which]);
                         },
                         [which](C& c, std::int32_t twips) {
                             (void)lineOf(c);
                             c.form().setLinePoint(which, twips);
                         }};
    };
    static const platform::DispatchMap map = [&] {
        const auto [leftGet, leftPut] = side(0);
        const auto [topGet, topPut] = side(1);
        const auto [widthGet, widthPut] = side(2);
        const auto [heightGet, heightPut] = side(3);
        const auto [x1Get, x1Put] = point(0);
        const auto [y1Get, y1Put] = point(1);
        const auto [x2Get, x2Put] = point(2);
        const auto [y2Get, y2Put] = point(3);
        auto pictureBox = [](C& c) {
            auto* box = dynamic_cast<platform::PictureBox*>(&c.control());
            if (box == nullptr)
                raiseRunTimeError(kNoSuchMember);
            return box;
        };
        return platform::DispatchMap(
            R::kName, R::kRows,
            {bindProperty<R::Name>([](C& c) { return c.control().objectName().toStdString(); },
                                   nullptr),
             bindProperty<R::Left>(leftGet, leftPut), bindProperty<R::Top>(topGet, topPut),
             bindProperty<R::Width>(widthGet, widthPut),
             bindProperty<R::Height>(heightGet, heightPut),
             bindProperty<R::FontSize>([](C& c) { return fontSizeOf(c.control()); },
                                       [](C& c, double size) { setFontSize(c.control(), size); }),
             bindProperty<R::hWnd>([](C& c) { return windowHandle(&c.control()); }, nullptr),
             bindProperty<R::hDC>([pictureBox](C& c) { return pictureBoxContext(pictureBox(c)); },
                                  nullptr),
             bindProperty<R::Picture>(
                 [pictureBox](C& c) -> ComPtr<IDispatch> {
                     return pictureOfPixmap(QPixmap::fromImage(pictureBox(c)->image()));
                 },
                 [pictureBox](C& c, const ComPtr<IDispatch>& picture) {
                     platform::PictureBox* box = pictureBox(c);
                     if (!picture) {
                         box->setPicture(QPixmap());
                         return;
                     }
                     const auto pixmap = pixmapOfPicture(picture);
                     if (!pixmap)
                         raiseRunTimeError(481); // invalid picture
                     box->setPicture(*pixmap);
                 }),
             bindProperty<R::x1>(x1Get, x1Put), bindProperty<R::y1>(y1Get, y1Put),
             bindProperty<R::x2>(x2Get, x2Put), bindProperty<R::y2>(y2Get, y2Put)});
    }();
    return map;
}

} // namespace calivox
