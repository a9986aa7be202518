// The extended dialog: creation from descriptions, modal and modeless runs, command routing
// and the panelled background.
#include <data-server/ui/extended_dialog.h>

#include <data-server/ui/progress_bar.h>
#include <data-server/ui/window_overlay.h>

#include <platform/ui/control_id.h>
#include <platform/ui/gdi_drawing.h>
#include <platform/ui/modal.h>
#include <platform/ui/top_level_windows.h>
#include <platform/ui/ui_resources.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QTabBar>
#include <QVariant>

#include <utility>

namespace ostra {
namespace {

// Builds a dialog's controls once from a description, runs it modal or modeless, and sends user
// actions down one routing path. ensureCreated makes the items, connects them and calls
// OnInitDialog. Button clicks, tab changes and Escape then enter at routeCommand and reach
// OnCmdMsg, which deals with closing, Apply, tab pages and bound edits before OnCommand gets its
// turn. Bindings and tab pages are handled by m_manager, to which many methods simply forward with
// this dialog as the host. Painting draws a pattern around marker panels when the dialog has them.
QPointer<QWidget> g_activeWindow;

} // namespace

// The guarded pointer turns null by itself when the window is destroyed, so callers must be ready
// for null.
QWidget* activeDataServerWindow() {
    return g_activeWindow;
}

CExtendedDialog::CExtendedDialog(int templateId, QWidget* owner) : QDialog(owner), m_owner(owner) {
    m_manager.setHostWindow(owner);
    m_manager.SetTemplateId(templateId);
    // The dialog filters its own events because a disabled widget discards mouse presses in its
    // normal handlers, while a filter still sees them; eventFilter relies on this.
    installEventFilter(this);
}

CExtendedDialog::CExtendedDialog() : CExtendedDialog(0, nullptr) {}

CExtendedDialog::~CExtendedDialog() {
    removeEventFilter(this);
    if (g_activeWindow == this)
        g_activeWindow = nullptr;
    m_manager.releaseOnDestroy();
}

// Later calls return the outcome of the first one and never build the controls again. A call made
// from inside OnInitDialog gets false, because m_initialised is set only at the end.
bool CExtendedDialog::ensureCreated() {
    if (m_created)
        return m_initialised;
    m_created = true;
    std::optional<platform::DialogTemplate> description;
    // A composed template takes precedence over the plain one with the same id. With id 0 and
    // nothing composed, no items are made and the derived class supplies its own controls.
    if (const platform::DialogTemplate* composed = m_manager.composedTemplate())
        description = *composed;
    else if (m_manager.templateId() != 0)
        description = platform::LoadDialogTemplateCopy(m_manager.templateId());
    if (m_manager.templateId() != 0 && !description)
        return false;
    if (description)
        platform::createDialogItems(*this, *description);
    // The first pass lets template controls route commands while OnInitDialog runs; the second
    // picks up controls that OnInitDialog added. The routed property keeps a control from being
    // connected twice.
    connectControls();
    OnInitDialog();
    connectControls();
    m_initialised = true;
    return true;
}

void CExtendedDialog::connectControls() {
    const auto children = findChildren<QWidget*>();
    for (QWidget* child : children) {
        // The id is captured when the connection is made, so changing a control's id afterwards
        // does not change what it routes. A control with id 0 stays unmarked and can be connected
        // by a later call once it has an id.
        const unsigned id = unsigned(platform::controlId(child));
        if (id == 0 || child->property(kCommandRoutedProperty).toBool())
            continue;
        if (auto* button = qobject_cast<QAbstractButton*>(child)) {
            child->setProperty(kCommandRoutedProperty, true);
            connect(button, &QAbstractButton::clicked, this,
                    [this, id, button] { routeCommand(id, BN_CLICKED, button); });
        } else if (auto* tabs = qobject_cast<QTabBar*>(child)) {
            child->setProperty(kCommandRoutedProperty, true);
            // currentChanged also fires when code switches the tab, so such a switch takes the
            // same route as a user's click.
            connect(tabs, &QTabBar::currentChanged, this,
                    [this, id, tabs] { routeCommand(id, kTabSelectionChanged, tabs); });
        }
    }
}

// A dialog that is not visible has no run to end, so the result is stored for DoModal. This lets
// OnInitDialog call off a run before anything appears.
void CExtendedDialog::EndDialog(int result) {
    if (isVisible()) {
        done(result);
        return;
    }
    m_pendingEnd = result;
}

int CExtendedDialog::DoModal() {
    if (!ensureCreated())
        return -1;
    m_isModeless = false;
    // The exchange empties the stored result, so it ends this run only and the next DoModal call
    // shows the dialog normally.
    if (m_pendingEnd)
        return *std::exchange(m_pendingEnd, std::nullopt);
    return platform::runModalWithOthersDisabled(*this);
}

bool CExtendedDialog::CreateModeless() {
    const bool fromComposed = m_manager.composedTemplate() != nullptr;
    // The flag is set before ensureCreated because OnInitDialog reads it to decide on the window
    // icon. A dialog with a composed template keeps its previous flag.
    if (!fromComposed)
        m_isModeless = true;
    setModal(false);
    setWindowModality(Qt::NonModal);
    return ensureCreated();
}

bool CExtendedDialog::OnInitDialog() {
    m_manager.AttachTabPages(this);
    if (m_isModeless) {
        const QImage icon = platform::loadIconResource(kDataServerIconId);
        if (!icon.isNull())
            setWindowIcon(QIcon(QPixmap::fromImage(icon)));
    }
    platform::CenterWindowOnScreenArea(this, m_owner);
    return true;
}

void CExtendedDialog::OnBoundVScroll(QWidget* control) {
    m_manager.OnScroll(this, control);
}

void CExtendedDialog::OnBoundHScroll(QWidget* control) {
    m_manager.OnScroll(this, control);
}

bool CExtendedDialog::DrawButton(unsigned buttonId, int bitmapId, const QImage* bitmap, int iconId,
                                 bool pressed) {
    return m_manager.DrawOwnerDrawButton(this, buttonId, bitmapId, bitmap, iconId, pressed);
}

void CExtendedDialog::OnTabPageChanged(unsigned tabControlId) {
    m_manager.ShowSelectedTabPage(this, tabControlId);
}

// The result of the run is the command id itself. An override that needs the controls' final
// values must read them before calling this, since done() ends the dialog.
bool CExtendedDialog::OnCommand(unsigned id, int notification, QWidget*) {
    if (notification != BN_CLICKED)
        return false;
    if (id == kIdOk || id == kIdCancel) {
        done(int(id));
        return true;
    }
    return false;
}

// The order of the checks decides who sees a command: once a step returns true, OnCommand is not
// called. Derived dialogs therefore react to tab changes in OnTabPageChanged, not in OnCommand.
bool CExtendedDialog::OnCmdMsg(unsigned id, int notification, QWidget* control) {
    if (id == kIdClose) {
        // Reporting is switched off first because close() delivers the close event at once, and
        // closeEvent passes SC_CLOSE on to the bindings.
        m_manager.setReportInvalidInput(false);
        close();
        return true;
    }
    // The bindings are read only for a click on Apply. If the read fails, the command stops here
    // and OnCommand never sees it; if it succeeds, routing goes on to the steps below.
    if (id == kIdApply && notification == BN_CLICKED && !m_manager.ReadAllBindings(this))
        return true;
    if (notification == kTabSelectionChanged) {
        m_manager.FocusTabControl(this, id);
        OnTabPageChanged(id);
        return true;
    }
    if (m_manager.OnBoundEditCommand(this, id, notification))
        return true;
    return OnCommand(id, notification, control);
}

bool CExtendedDialog::routeCommand(unsigned id, int notification, QWidget* control) {
    return OnCmdMsg(id, notification, control);
}

// Goes through the two virtual methods so that a derived dialog can override one direction alone;
// by default both end in the same OnScroll call.
void CExtendedDialog::onBoundScroll(QWidget* control, bool vertical) {
    if (vertical)
        OnBoundVScroll(control);
    else
        OnBoundHScroll(control);
}

bool CExtendedDialog::onStepKeyMessage(unsigned editId, int code) {
    return m_manager.OnStepKey(this, editId, code);
}

// A menu key with a character is offered to the tab pages first. If no page takes it, or for any
// other command, the bindings are told.
void CExtendedDialog::OnSysCommand(int command, char32_t character) {
    if (command == SC_KEYMENU && character != 0 && m_manager.HandleTabPageMnemonic(this, character))
        return;
    m_manager.OnSysCommandForBindings(this, command);
}

int CExtendedDialog::OnMenuChar(char32_t character) {
    if (character == 0)
        return 0;
    return m_manager.HandleTabPageMnemonic(this, character) ? 0x10000 : 0;
}

bool CExtendedDialog::BindLongControl(std::int32_t* variable, unsigned editId, unsigned sliderId,
                                      unsigned spinId, double resolution, double displayFactor,
                                      double minimum, double maximum, double smallStep,
                                      double largeStep) {
    return m_manager.BindLong(this, variable, editId, sliderId, spinId, resolution, displayFactor,
                              minimum, maximum, smallStep, largeStep);
}

bool CExtendedDialog::BindDoubleControl(double* variable, unsigned editId, unsigned sliderId,
                                        unsigned spinId, double resolution, double displayFactor,
                                        double minimum, double maximum, double smallStep,
                                        double largeStep) {
    return m_manager.BindDouble(this, variable, editId, sliderId, spinId, resolution, displayFactor,
                                minimum, maximum, smallStep, largeStep);
}

bool CExtendedDialog::RefreshBinding(unsigned controlId) {
    return m_manager.RefreshBinding(this, controlId);
}

bool CExtendedDialog::SetBindingRange(unsigned controlId, double minimum, double maximum) {
    return m_manager.SetBindingRange(this, controlId, minimum, maximum);
}

bool CExtendedDialog::GetBindingRange(unsigned controlId, double& minimum, double& maximum) const {
    return m_manager.GetBindingRange(controlId, minimum, maximum);
}

bool CExtendedDialog::AddTemplatePanel(unsigned tabControlId, int panelId) {
    return m_manager.AddTemplatePanel(tabControlId, panelId);
}

bool CExtendedDialog::AddTabPageControl(unsigned tabControlId, unsigned controlId, bool flag) {
    // Both calls are made before the results are combined, so the enabled mark is still attempted
    // when the visible one fails.
    const bool visible = m_manager.SetTabPageControlVisible(tabControlId, controlId, flag);
    const bool enabled = m_manager.SetTabPageControlEnabled(tabControlId, controlId, flag);
    return visible && enabled;
}

bool CExtendedDialog::SetTabPageControlVisible(unsigned tabControlId, unsigned controlId,
                                               bool flag) {
    return m_manager.SetTabPageControlVisible(tabControlId, controlId, flag);
}

bool CExtendedDialog::SetTabPageControlEnabled(unsigned tabControlId, unsigned controlId,
                                               bool flag) {
    return m_manager.SetTabPageControlEnabled(tabControlId, controlId, flag);
}

int CExtendedDialog::GetTabPageOfControl(unsigned tabControlId, unsigned controlId) const {
    return m_manager.GetTabPageOfControl(tabControlId, controlId);
}

void CExtendedDialog::keyPressEvent(QKeyEvent* event) {
    if ((event->modifiers() & Qt::AltModifier) && !event->text().isEmpty()) {
        // value(0) yields 0 for an empty conversion, which OnMenuChar rejects. A character that no
        // tab page takes falls through to the normal key handling.
        if (OnMenuChar(event->text().toUcs4().value(0)) != 0) {
            event->accept();
            return;
        }
    }
    if (event->key() == Qt::Key_Escape) {
        // Escape is routed like a click on Cancel instead of being left to QDialog, which would
        // reject directly and bypass OnCommand overrides. The control argument is null here, so
        // overrides must not assume a widget.
        routeCommand(kIdCancel, BN_CLICKED, nullptr);
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void CExtendedDialog::closeEvent(QCloseEvent* event) {
    // The bindings hear of the close before QDialog handles the event.
    OnSysCommand(SC_CLOSE);
    QDialog::closeEvent(event);
}

void CExtendedDialog::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange) {
        if (isActiveWindow())
            g_activeWindow = this;
        else if (g_activeWindow == this)
            g_activeWindow = nullptr;
    }
    QDialog::changeEvent(event);
}

bool CExtendedDialog::eventFilter(QObject* watched, QEvent* event) {
    // A click on this dialog while a modal run elsewhere disabled it brings that run's window
    // (or the owner) to the front, so the person sees what waits for an answer.
    if (watched == this && !isEnabled()) {
        const auto type = event->type();
        if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) {
            QWidget* front = QApplication::activeModalWidget();
            // Without a modal widget the owner is used; m_owner is a guarded pointer, so an owner
            // already destroyed reads as null and nothing is raised.
            if (!front)
                front = m_owner;
            if (front && front != this) {
                front->raise();
                front->activateWindow();
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Returns false, with nothing drawn, when the first marker panel or the bitmap is absent, and
// paintEvent then uses the standard background. Panels must be listed from top to bottom, because
// each one moves the start of the remaining free area below itself.
bool CExtendedDialog::paintPanelBackground(QPainter& painter) {
    if (!platform::findControl(this, int(kBackgroundPanelIds[0])))
        return false;
    const QImage pattern = platform::loadBitmapResource(kDialogBackgroundBitmap);
    if (pattern.isNull())
        return false;
    const QBrush patternBrush(pattern);
    const QColor face = platform::GetSysColor(platform::SysColor::BtnFace);
    QRect free = rect();
    // The right and bottom edges are exclusive, and strips without width or height are skipped, as
    // happens when a panel touches the dialog's border.
    const auto fillPattern = [&](int l, int t, int r, int b) {
        if (r > l && b > t)
            painter.fillRect(QRect(l, t, r - l, b - t), patternBrush);
    };
    for (unsigned id : kBackgroundPanelIds) {
        QWidget* panel = platform::findControl(this, int(id));
        // A missing id ends the series, so later ids are not looked at; a panel with an empty
        // rectangle is merely passed over.
        if (!panel)
            break;
        QRect r = m_manager.GetItemRect(this, id);
        if (r.isEmpty())
            continue;
        const int fr = free.x() + free.width(), fb = free.y() + free.height();
        const int rr = r.x() + r.width(), rb = r.y() + r.height();
        // Fills left of, above and right of the panel. In a 400 by 300 dialog with a panel at (10,
        // 10) sized 380 by 100, the strips are x 0 to 10 and 390 to 400 for y 0 to 110, and x 10
        // to 390 for y 0 to 10. The free area then starts at y 110.
        fillPattern(free.x(), free.y(), r.x(), rb);
        fillPattern(r.x(), free.y(), rr, r.y());
        fillPattern(rr, free.y(), fr, rb);
        platform::DrawEdge(painter, r, platform::Edge::Sunken);
        free.setTop(rb);
        // QRect's bottom is inclusive, hence fb - 1.
        free.setBottom(fb - 1);
        r.adjust(2, 2, -2, -2);
        QString caption;
        if (auto* label = qobject_cast<QLabel*>(panel))
            caption = label->text();
        if (!caption.isEmpty()) {
            const QFont font = platform::CreateStandardFont("Arial Bold", 10);
            const std::string text = caption.toStdString();
            const QSize extent = platform::MeasureTextExtent(font, text.c_str());
            const QRect bar(r.x() + 1, r.y() + 1, r.width() - 2, extent.height());
            platform::DrawTextInRect(painter, this, text.c_str(), bar, &font, platform::DT_LEFT,
                                     QColor(Qt::white), QColor(0x80, 0x80, 0x80), platform::OPAQUE);
            platform::Draw3dRect(painter, bar.adjusted(-1, -1, 1, 1), false);
            // The face colour starts just under the caption's frame. With r.y() at 12 and text 16
            // high, the bar covers y 13 to 28, the frame reaches 29, and the new top is 30.
            r.setTop(bar.y() + bar.height() + 1);
        }
        platform::FillRectColor(painter, r, face);
    }
    // Whatever remains below the last panel gets the pattern.
    fillPattern(free.x(), free.y(), free.x() + free.width(), free.y() + free.height());
    return true;
}

bool CExtendedDialog::DrawProgressBar(unsigned controlId, const QColor& colour, double fraction) {
    if (!platform::findControl(this, int(controlId)))
        return false;
    const QRect place = m_manager.GetItemRect(this, controlId);
    // A new QImage has undefined pixels, so PaintProgressBar has to cover the whole rectangle. The
    // inner scope ends the painter before the image is moved to the overlay.
    QImage bar(place.size(), QImage::Format_RGB32);
    {
        QPainter painter(&bar);
        PaintProgressBar(painter, QRect(QPoint(0, 0), place.size()), colour, fraction);
    }
    CWindowOverlay::of(this)->setPicture(place, std::move(bar));
    return true;
}

void CExtendedDialog::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    if (paintPanelBackground(painter))
        return;
    // The painter must end before the base class paints, because a widget can have only one active
    // painter at a time.
    painter.end();
    QDialog::paintEvent(event);
}

} // namespace ostra
