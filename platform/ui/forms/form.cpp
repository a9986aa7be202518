// Load, show, hide and unload of a form, its twips geometry and its key events.
#include <platform/ui/forms/form.h>

#include <platform/base/answers.h>
#include <platform/ui/twips.h>
#include <platform/ui/vb_input.h>

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QPalette>
#include <QPushButton>

namespace platform {
namespace {

// The character a key types, as KeyPress reports it: printable characters and the control
// characters of Backspace, Enter and Escape; 0 for keys that type nothing (Tab moves the focus).
int keyAsciiOf(const QKeyEvent& event) {
    const QString text = event.text();
    if (text.size() != 1)
        return 0;
    const int code = text.at(0).unicode();
    if (code == 8 || code == 13 || code == 27)
        return code;
    return code >= 32 && code != 127 ? code : 0;
}

} // namespace

Form::Form(QWidget* owner) : QDialog(owner) {
    setAttribute(Qt::WA_DeleteOnClose, false);
    setSizeGripEnabled(false);
    // Disabled controls show their text in the system's grey text colour, which stays readable
    // on the grey backgrounds forms use.
    QPalette palette = this->palette();
    const QColor grayText(0x80, 0x80, 0x80);
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, grayText);
    setPalette(palette);
}

Form::~Form() {
    if (m_pointer != MousePointer::Default)
        unsetCursor();
}

void Form::load() {
    if (m_loaded || m_loading)
        return;
    m_loading = true;
    try {
        onLoad();
    } catch (...) {
        m_loading = false;
        throw;
    }
    m_loading = false;
    m_loaded = true;
}

bool Form::unload(UnloadMode mode) {
    if (!m_loaded || m_unloading)
        return !m_loaded;
    m_unloading = true;
    bool cancel = false;
    onUnload(cancel, mode);
    m_unloading = false;
    if (cancel)
        return false;
    m_loaded = false;
    setKeyPreview(false);
    hide();
    emit unloaded();
    return true;
}

void Form::showForm() {
    load();
    if (!m_loaded)
        return;
    show();
    raise();
    activateWindow();
}

int Form::showModal() {
    load();
    if (!m_loaded)
        return IDCANCEL;
    m_modal = ModalHandle::create();
    const ModalHandle run = m_modal;
    return runModal(*this, run);
}

void Form::endModal(int answer) {
    if (m_modal.isEmpty())
        m_modal = ModalHandle::create();
    m_modal.end(answer);
}

QRect Form::twipsGeometry() const {
    return QRect(pixelsToTwips(x()), pixelsToTwips(y()), pixelsToTwips(width()),
                 pixelsToTwips(height()));
}

void Form::setTwipsGeometry(int left, int top, int width, int height) {
    moveTwips(left, top);
    setTwipsSize(width, height);
}

void Form::moveTwips(int left, int top) {
    move(twipsToPixels(left), twipsToPixels(top));
}

void Form::setTwipsSize(int width, int height) {
    const QSize size(std::max(0, twipsToPixels(width)), std::max(0, twipsToPixels(height)));
    if (m_resizable) {
        resize(size);
        return;
    }
    setFixedSize(size);
}

void Form::setResizable(bool resizable) {
    if (resizable == m_resizable)
        return;
    m_resizable = resizable;
    if (resizable) {
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        return;
    }
    setFixedSize(size());
}

Form::WindowState Form::formWindowState() const {
    const Qt::WindowStates state = windowState();
    if (state & Qt::WindowMinimized)
        return WindowState::Minimized;
    if (state & Qt::WindowMaximized)
        return WindowState::Maximized;
    return WindowState::Normal;
}

void Form::setFormWindowState(WindowState state) {
    Qt::WindowStates flags = windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized);
    if (state == WindowState::Minimized)
        flags |= Qt::WindowMinimized;
    else if (state == WindowState::Maximized)
        flags |= Qt::WindowMaximized;
    setWindowState(flags);
}

void Form::setKeyPreview(bool preview) {
    if (preview == m_keyPreview)
        return;
    m_keyPreview = preview;
    if (preview)
        qApp->installEventFilter(this);
    else
        qApp->removeEventFilter(this);
}

void Form::setMousePointer(MousePointer pointer) {
    m_pointer = pointer;
    if (pointer == MousePointer::Hourglass)
        setCursor(Qt::WaitCursor);
    else if (pointer == MousePointer::Arrow)
        setCursor(Qt::ArrowCursor);
    else
        unsetCursor();
}

void Form::closeEvent(QCloseEvent* event) {
    // Newer Qt versions end a dialog through close(): a modal show ended from code is no close
    // box.
    if (m_ending || !m_loaded) {
        event->accept();
        return;
    }
    if (unload(UnloadMode::CloseBox))
        event->accept();
    else
        event->ignore();
}

void Form::showEvent(QShowEvent* event) {
    // Only a button made the default answers Enter; the others do not become it by focus.
    for (QPushButton* button : findChildren<QPushButton*>())
        if (!button->isDefault())
            button->setAutoDefault(false);
    QDialog::showEvent(event);
}

void Form::done(int answer) {
    m_ending = true;
    QDialog::done(answer);
    m_ending = false;
}

void Form::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() != QEvent::ActivationChange || !m_loaded)
        return;
    if (isActiveWindow())
        onActivate();
    else
        onDeactivate();
}

void Form::focusOutEvent(QFocusEvent* event) {
    QDialog::focusOutEvent(event);
    if (m_loaded)
        onLostFocus();
}

bool Form::ownsFocus() const {
    const QWidget* focus = QApplication::focusWidget();
    return focus == nullptr || focus == this;
}

bool Form::keyDown(const QKeyEvent& event) {
    const int shift = vbShift(event.modifiers());
    if (int code = vbKeyCode(event.key()); code != 0) {
        onKeyDown(code, shift);
        if (code == 0)
            return false;
    }
    if (int ascii = keyAsciiOf(event); ascii != 0) {
        onKeyPress(ascii);
        if (ascii == 0)
            return false;
    }
    return true;
}

bool Form::keyUp(const QKeyEvent& event) {
    int code = vbKeyCode(event.key());
    if (code == 0)
        return true;
    onKeyUp(code, vbShift(event.modifiers()));
    return code != 0;
}

void Form::keyPressEvent(QKeyEvent* event) {
    // The form's own handlers hear keys here only while the form itself has the focus; keys of
    // its controls they hear through key preview. Escape does not close a form.
    if (ownsFocus() && !keyDown(*event)) {
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        event->ignore();
        return;
    }
    QDialog::keyPressEvent(event);
}

void Form::keyReleaseEvent(QKeyEvent* event) {
    if (ownsFocus() && !keyUp(*event)) {
        event->accept();
        return;
    }
    QDialog::keyReleaseEvent(event);
}

bool Form::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (!m_keyPreview || (type != QEvent::KeyPress && type != QEvent::KeyRelease))
        return QDialog::eventFilter(watched, event);
    // A key goes to the focus widget first and then up through its parents: the form previews
    // it once, where it starts.
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget == nullptr || widget == this || widget->window() != this ||
        widget != QApplication::focusWidget())
        return false;
    const auto& key = *static_cast<QKeyEvent*>(event);
    const bool goesOn = type == QEvent::KeyPress ? keyDown(key) : keyUp(key);
    return !goesOn;
}

} // namespace platform
