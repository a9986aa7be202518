// Overlay text dialog: its description, placement, live notifications and the font dialog.
#include <data-server/panels/controls/ui/overlay_text_dialog.h>

#include <data-server/panels/controls/text_dialog_placement.h>
#include <data-server/panels/controls/ui/command_delivery.h>
#include <data-server/panels/controls/ui/overlay_font.h>
#include <data-server/panels/controls/ui/qt_geometry.h>
#include <data-server/ui/extended_dialog_bar.h>

#include <platform/ui/control_id.h>
#include <platform/ui/dialog_template.h>
#include <platform/ui/modal.h>

#include <QFontDialog>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QScreen>
#include <QSignalBlocker>

#include <mutex>

namespace ostra {
namespace {

// Runs a text dialog that reports to another window while it is still open. Typing reaches
// OnCommand through the edit field's signal; there the field is copied into m_text before the
// notification goes out, so an owner that answers by reading Text() gets the new text. The font
// button takes the same route with m_font. The template is registered on first use, and
// initialisation fills the field before it places the dialog.
void RegisterTemplate() {
    using namespace platform;
    const std::uint32_t visible = WS_CHILD | WS_VISIBLE;
    const std::uint32_t tab = visible | WS_TABSTOP;
    DialogTemplate t;
    t.cx = 233;
    t.cy = 129;
    t.title = "Text";
    // ES_WANTRETURN lets Enter start a new line in the edit field instead of pressing the default
    // OK button.
    t.items = {
        {kStaticClass, "", 9540, 6, 5, 179, 119, WS_CHILD, 0, {}},
        {kEditClass,
         "",
         int(kOverlayTextEdit),
         12,
         11,
         165,
         106,
         tab | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN,
         0,
         {}},
        {kButtonClass, "&OK", 1, 192, 4, 35, 33, tab | BS_DEFPUSHBUTTON, 0, {}},
        {kButtonClass, "&Cancel", 2, 192, 51, 35, 33, tab, 0, {}},
        {kButtonClass, "&Font ...", int(kOverlayTextFontButton), 192, 90, 35, 33, tab, 0, {}},
    };
    registerDialogTemplate(kOverlayTextTemplate, t);
}

// Called while the constructor initialises its base, so the template is registered before
// CExtendedDialog receives its id; call_once keeps later dialogs from registering it again.
int RegisteredTemplate() {
    static std::once_flag once;
    std::call_once(once, RegisterTemplate);
    return kOverlayTextTemplate;
}

} // namespace

// The owner is held only in a guarded pointer, which turns null if that widget is deleted before
// the dialog.
COverlayTextDialog::COverlayTextDialog(QWidget* owner)
    : CExtendedDialog(RegisteredTemplate(), nullptr), m_notified(owner) {
    setWindowFlag(Qt::WindowStaysOnTopHint);
}

// When the edit field cannot be found, only m_text changes; OnInitDialog passes the stored text
// through here again to fill the field.
void COverlayTextDialog::SetText(const std::string& text) {
    m_text = text;
    if (QWidget* edit = platform::findControl(this, int(kOverlayTextEdit))) {
        // Without the blocker, filling the field would emit textChanged and the owner would be
        // notified of an edit nobody typed.
        const QSignalBlocker quiet(edit);
        SetItemText(kOverlayTextEdit, text.c_str());
    }
}

QWidget* COverlayTextDialog::ReferenceWindow() const {
    if (!m_notified)
        return nullptr;
    QWidget* served = m_notified;
    // A bar with a command target stands for that target's window; a bar without one, like any
    // other owner, stands for its own top-level window.
    if (auto* bar = dynamic_cast<CExtendedDialogBar*>(m_notified.data()))
        if (QWidget* target = bar->controlManager().commandTarget())
            served = target;
    return served->window();
}

bool COverlayTextDialog::OnInitDialog() {
    if (!CExtendedDialog::OnInitDialog())
        return false;
    SetText(m_text);
    if (auto* edit =
            qobject_cast<QPlainTextEdit*>(platform::findControl(this, int(kOverlayTextEdit))))
        connect(edit, &QPlainTextEdit::textChanged, this,
                [this, edit] { routeCommand(kOverlayTextEdit, kEditChanged, edit); });
    // With no reference window or no screen the dialog stays where it is, and initialisation still
    // succeeds.
    QWidget* reference = ReferenceWindow();
    if (!reference)
        return true;
    QScreen* screen = reference->screen() ? reference->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return true;
    // The frame's size includes the title bar and borders, and move() places the frame too, so
    // size and position refer to the same rectangle.
    const QRect frame = frameGeometry();
    const ControlRect place =
        PlaceTextDialog(ToControlRect(reference->frameGeometry()), {frame.width(), frame.height()},
                        ToControlRect(screen->geometry()));
    move(place.left, place.top);
    return true;
}

void COverlayTextDialog::Notify(int notification) {
    PostCommandTo(m_notified, unsigned(kOverlayTextTemplate), notification, this);
}

bool COverlayTextDialog::OnCommand(unsigned id, int notification, QWidget* control) {
    if (id == kOverlayTextEdit && notification == kEditChanged) {
        // A field that cannot be read counts as empty text.
        m_text = GetItemText(kOverlayTextEdit).value_or("");
        Notify(kEditChanged);
        return true;
    }
    if (id == kOverlayTextFontButton) {
        OnFontButton();
        return true;
    }
    return CExtendedDialog::OnCommand(id, notification, control);
}

void COverlayTextDialog::OnFontButton() {
    QFontDialog dialog(FontOfLogFont(m_font), this);
    dialog.setOption(QFontDialog::DontUseNativeDialog);
    dialog.setWindowTitle("Font");
    const int answer = platform::runModalWithOthersDisabled(dialog);
    // On any other answer m_font keeps its old record, but the owner is still notified below.
    if (answer == int(kIdOk))
        m_font = LogFontOfFont(dialog.selectedFont());
    Notify(0);
}

} // namespace ostra
