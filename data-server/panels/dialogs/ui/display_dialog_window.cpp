// The display dialogs' common window.
#include <data-server/panels/dialogs/ui/display_dialog_window.h>

#include <data-server/core/error_report.h>

#include <platform/ui/control_id.h>

#include <QCloseEvent>
#include <QGuiApplication>
#include <QListWidget>
#include <QScreen>

namespace ostra {

namespace {
// "Unable to initialize the dialog box."
constexpr ErrorCodeWord kUnableToInitialiseDisplayDialog = 0x1200701F;
} // namespace

// Right and bottom lie one past the last pixel, unlike QRect::right(): a screen 1920 wide at 0
// gives right 1920. Without a screen for the owner the primary one is taken, and without that 1024
// x 768.
DialogRect ScreenRectOf(const QWidget& owner) {
    const QScreen* screen = owner.window()->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const QRect r = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
    return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

CDisplayDialogWindow::CDisplayDialogWindow(int templateId, CDisplayDialog& state, QWidget* owner)
    : CExtendedDialog(templateId, owner), m_state(state) {
    // A tool window stays above its parent, here the owner frame.
    setWindowFlag(Qt::Tool);
    // The state keeps a pointer to this window until the destructor clears it, so the state must
    // outlive the window.
    m_state.AttachWindow(this);
}

QListWidget* CDisplayDialogWindow::ListControl(unsigned id) const {
    return qobject_cast<QListWidget*>(
        platform::findControl(const_cast<CDisplayDialogWindow*>(this), int(id)));
}

bool CDisplayDialogWindow::ConnectListChoice(unsigned id, std::function<void(int row)> choose) {
    QListWidget* list = ListControl(id);
    if (!list)
        return false;
    connect(list, &QListWidget::itemSelectionChanged, this,
            [this, list, choose = std::move(choose)] {
                // Clearing the selection also raises this signal; an empty selection is no choice.
                // With several rows selected the first of the list is handed on.
                const QList<QListWidgetItem*> chosen = list->selectedItems();
                if (!Refreshing() && !chosen.isEmpty())
                    choose(list->row(chosen.front()));
            });
    return true;
}

CDisplayDialogWindow::~CDisplayDialogWindow() {
    m_state.AttachWindow(nullptr);
}

bool CDisplayDialogWindow::CreateWindow() {
    if (CreateModeless())
        return true;
    ReportError(kUnableToInitialiseDisplayDialog);
    return false;
}

void CDisplayDialogWindow::ShowDialogWindow(bool show) {
    if (show) {
        this->show();
        activateWindow();
    } else {
        hide();
    }
}

void CDisplayDialogWindow::RaiseDialogWindow() {
    raise();
    activateWindow();
}

void CDisplayDialogWindow::PlaceBesideOwner(std::int32_t topOffset) {
    const QWidget* frame = owner() ? owner()->window() : nullptr;
    if (!frame)
        return;
    // Both rectangles include the window frames, which matches move(): it too places the outer
    // frame. Without an owner the window stays where it is.
    const QRect o = frame->frameGeometry();
    const QRect d = frameGeometry();
    const DialogRect placed =
        PlaceDialogBesideOwner({d.left(), d.top(), d.left() + d.width(), d.top() + d.height()},
                               {o.left(), o.top(), o.left() + o.width(), o.top() + o.height()},
                               ScreenRectOf(*frame), topOffset);
    move(placed.left, placed.top);
    update();
}

bool CDisplayDialogWindow::routeCommand(unsigned id, int notification, QWidget* control) {
    // The base class handles the command first; the derived window then looks for changed values,
    // whether or not the command was handled. During a refresh this is skipped, or values the
    // window writes would come back as edits.
    const bool handled = CExtendedDialog::routeCommand(id, notification, control);
    if (!Refreshing())
        OnBoundValuesEdited();
    return handled;
}

void CDisplayDialogWindow::onBoundScroll(QWidget* control, bool vertical) {
    CExtendedDialog::onBoundScroll(control, vertical);
    if (!Refreshing())
        OnBoundValuesEdited();
}

bool CDisplayDialogWindow::OnCommand(unsigned id, int notification, QWidget* control) {
    // Cancel ends here and does not reach the base class.
    if (id == kIdCancel) {
        OnCloseRequested();
        return true;
    }
    return CExtendedDialog::OnCommand(id, notification, control);
}

void CDisplayDialogWindow::showEvent(QShowEvent* event) {
    // The base class comes first, so the listener is told after the window's own handling; no
    // listener need be set.
    CExtendedDialog::showEvent(event);
    if (m_changed)
        m_changed();
}

void CDisplayDialogWindow::hideEvent(QHideEvent* event) {
    CExtendedDialog::hideEvent(event);
    if (m_changed)
        m_changed();
}

void CDisplayDialogWindow::closeEvent(QCloseEvent* event) {
    // The system menu's close hides through the show rule; the window stays.
    OnCloseRequested();
    event->ignore();
    if (isVisible())
        hide();
}

void CDisplayDialogWindow::changeEvent(QEvent* event) {
    CExtendedDialog::changeEvent(event);
    // This event comes both when activation is gained and when it is lost; just the gain is
    // posted.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && m_post)
        m_post(kDisplayDialogActivated);
}

} // namespace ostra
