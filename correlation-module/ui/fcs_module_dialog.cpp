/*
 * Carries a module dialog from opening to closing as a window of the host program. DoModal and
 * CreateModeless refuse to start without a data server, then hand the dialog to the main window;
 * the first showEvent takes the caption as the profile section, restores the position and runs
 * InitDialog. Closing by done, closeEvent or the destructor ends in WindowGone, which saves the
 * position once and resets the state of the open window. The remaining methods serve derived
 * dialogs: they find controls by numeric id, fill combo boxes from the method database, and read
 * and write the profile.
 */
#include <correlation-module/ui/fcs_module_dialog.h>

#include <correlation-module/fcs_data_server.h>
#include <correlation-module/fcs_dialog_rules.h>
#include <correlation-module/fluctor_app.h>
#include <correlation-module/ui/fcs_module_look.h>

#include <platform/automation/variant.h>
#include <platform/ui/message_box.h>
#include <platform/ui/modal.h>
#include <platform/ui/pack_controls.h>
#include <platform/ui/top_level_windows.h>

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QPainter>
#include <QScreen>
#include <QWindow>

namespace fluctor {

namespace {

constexpr const char* kFcsModuleDialogControlIdProperty = "fcsControlId";
// Written by changeEvent and WindowGone. As a QPointer it turns null by itself when the dialog is
// destroyed.
QPointer<CFcsModuleDialog> g_activeDialog;

using Database = ostra::IOleFcsMethodDatabase;

// QRect::right() and bottom() name the last pixel inside, while ScreenRect holds the edge one past
// it, hence the + 1. A QRect at (10, 20) of 100 x 50 has right() 109 and bottom() 69 and becomes
// {10, 20, 110, 70}.
ScreenRect ToScreen(const QRect& r) {
    return {r.left(), r.top(), r.right() + 1, r.bottom() + 1};
}

// The desktop the dialog is pushed onto: the available area of the screen it lies on.
ScreenRect DesktopOf(const QWidget& widget) {
    const QScreen* screen = widget.screen() ? widget.screen() : QGuiApplication::primaryScreen();
    // With no screen at all a square of 65536 pixels stands in, so the placement arithmetic still
    // gets a non-empty desktop.
    return screen ? ToScreen(screen->availableGeometry()) : ScreenRect{0, 0, 1 << 16, 1 << 16};
}

} // namespace

CFcsModuleDialog::CFcsModuleDialog(int templateId, std::shared_ptr<CFluctorProfile> profile,
                                   QWidget* parent)
    : QDialog(parent), m_templateId(templateId), m_profile(std::move(profile)) {
    setWindowIcon(FcsModuleIcon());
}

// WindowGone does nothing if done or closeEvent already ran it, so the position is not written
// twice. The server is called through a plain pointer here: it must outlive the dialog, or be
// detached before with AttachDataServer(nullptr).
CFcsModuleDialog::~CFcsModuleDialog() {
    WindowGone();
    if (m_server)
        m_server->UnregisterDialog(this);
}

void CFcsModuleDialog::AttachDataServer(CFcsDataServer* server) {
    // Attaching the same server again must not register the dialog a second time. A different
    // server replaces the old one after unregistering from it, and null just detaches.
    if (m_server == server)
        return;
    if (m_server)
        m_server->UnregisterDialog(this);
    m_server = server;
    if (m_server)
        m_server->RegisterDialog(this);
}

QWidget* CFcsModuleDialog::FindUserInterfaceWindow() {
    // The user interface's main window is the process's one main window; module dialogs and
    // boxes are never main windows.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (qobject_cast<QMainWindow*>(widget) && !widget->isHidden())
            return widget;
    return nullptr;
}

CFcsModuleDialog* CFcsModuleDialog::ActiveModuleDialog() {
    return g_activeDialog.data();
}

int CFcsModuleDialog::DoModal() {
    if (!m_server)
        return -1;
    // Set before the window shows, because showEvent reads it to drop the transient parent and
    // done reads it to skip TakeValues.
    m_modal = true;
    // A window of the normal type, which window managers give a task-bar button of its own.
    const Qt::WindowFlags flags = (windowFlags() & ~Qt::WindowType_Mask) | Qt::Window;
    // setParent without flags would reset the window type, so the flags go along in both branches.
    // With no main window the dialog keeps the parent it was constructed with.
    if (QWidget* owner = FindUserInterfaceWindow(); owner && owner != parentWidget())
        setParent(owner, flags);
    else
        setWindowFlags(flags);
    // Held weakly, since the window that was active may be destroyed while the modal loop runs.
    QPointer<QWidget> previous = QApplication::activeWindow();
    int result = -1;
    {
        // The inner block ends the disabling before the previous window is activated below; a
        // window that is still disabled could not take the focus back. The -1 for a failed start
        // differs from both QDialog::Rejected (0) and QDialog::Accepted (1).
        platform::TopLevelWindowsDisabled blocked(this);
        if (!blocked.ok())
            return -1;
        result = platform::runModal(*this);
    }
    if (previous)
        previous->activateWindow();
    return result;
}

bool CFcsModuleDialog::CreateModeless() {
    if (!m_server)
        return false;
    m_modal = false;
    // setParent hides a widget, so it has to come before show(). By the time show() returns,
    // showEvent has placed the dialog and run InitDialog.
    if (QWidget* owner = FindUserInterfaceWindow(); owner && owner != parentWidget())
        setParent(owner, windowFlags() | Qt::Dialog);
    show();
    return true;
}

void CFcsModuleDialog::showEvent(QShowEvent* event) {
    // True for the first show event of each opening, as WindowGone clears the flag. Later show
    // events, such as after a restore from minimised, skip this, so a caption changed by
    // SetCaptionSuffix meanwhile does not switch the profile section.
    if (!m_windowOpen) {
        // The section is the caption the window was created with.
        m_section = windowTitle().toStdString();
        m_windowOpen = true;
        m_background = FcsDialogBackground(palette());
    }
    // A modal dialog is no transient of its owner, so that it keeps its own task-bar button;
    // the modal run keeps it above the windows it blocks.
    if (m_modal && windowHandle())
        windowHandle()->setTransientParent(nullptr);
    QDialog::showEvent(event);
    // Placing happens once per opening; otherwise a later show event would throw the window back
    // from where the user has moved it.
    if (!m_placed) {
        m_placed = true;
        RestorePlacement();
    }
    // Comes last, so that HasWindow() is already true and the section is known when OnInitDialog
    // runs from here. Reopening the same object places it again but does not initialise it again.
    InitDialog();
}

void CFcsModuleDialog::RestorePlacement() {
    if (m_section.empty())
        return;
    const auto read = [this](const char* key) -> std::optional<std::string> {
        if (!m_profile)
            return std::nullopt;
        auto value = m_profile->ReadString(m_section, key);
        return value ? std::optional<std::string>(*value) : std::nullopt;
    };
    const auto x = read(kWindowCenterX);
    const auto y = read(kWindowCenterY);
    // The views point into x and y, which therefore have to stay named locals until
    // RestoredPlacement has returned.
    const auto view = [](const std::optional<std::string>& s) {
        return s ? std::optional<std::string_view>(*s) : std::nullopt;
    };
    const ScreenRect frame = ToScreen(frameGeometry());
    const ScreenRect placed = RestoredPlacement(frame, DesktopOf(*this), view(x), view(y));
    // move() sets the corner of the window frame, which is why the rectangle is taken from
    // frameGeometry() and not from geometry().
    if (placed.left != frame.left || placed.top != frame.top)
        move(placed.left, placed.top);
}

// Stores the centre of the frame, not its corner, under the section taken at opening.
// RestorePlacement reads the same two keys.
void CFcsModuleDialog::SavePlacement() {
    if (m_section.empty() || !m_profile)
        return;
    long x = 0, y = 0;
    PlacementCenter(ToScreen(frameGeometry()), x, y);
    WriteProfileLong(m_section, kWindowCenterX, x);
    WriteProfileLong(m_section, kWindowCenterY, y);
}

void CFcsModuleDialog::WindowGone() {
    if (!m_windowOpen)
        return;
    // The position is read first, while the window still has its geometry. Clearing m_windowOpen
    // afterwards makes a second call return at once, which matters because one closing can pass
    // through here several times.
    SavePlacement();
    m_windowOpen = false;
    m_placed = false;
    m_background = QBrush();
    if (g_activeDialog == this)
        g_activeDialog = nullptr;
}

void CFcsModuleDialog::done(int result) {
    // The values are taken while the controls are still shown and before the base class reports
    // the result. A modal OK does not call TakeValues.
    if (!m_modal && result == QDialog::Accepted)
        TakeValues();
    WindowGone();
    QDialog::done(result);
}

void CFcsModuleDialog::closeEvent(QCloseEvent* event) {
    // For a visible dialog QDialog::closeEvent calls reject(), which reaches done and so
    // WindowGone. The call below then covers a close accepted without that path, and a close that
    // was ignored leaves the window state alone.
    QDialog::closeEvent(event);
    if (event->isAccepted())
        WindowGone();
}

void CFcsModuleDialog::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange) {
        if (isActiveWindow())
            g_activeDialog = this;
        else if (g_activeDialog == this)
            g_activeDialog = nullptr;
    }
    QDialog::changeEvent(event);
}

void CFcsModuleDialog::paintEvent(QPaintEvent* event) {
    // The dialog's own background only: controls keep their own colours.
    if (m_background.style() != Qt::NoBrush) {
        QPainter painter(this);
        painter.fillRect(rect(), m_background);
    }
    QDialog::paintEvent(event);
}

long CFcsModuleDialog::ReadProfileLong(const std::string& section, const std::string& key,
                                       long fallback, long min, long max) const {
    if (!m_profile)
        return fallback;
    auto value = m_profile->ReadString(section, key);
    // A missing key arrives as nullopt, and the view into value is used up before value goes out
    // of scope.
    return ProfileLongOr(value ? std::optional<std::string_view>(*value) : std::nullopt, fallback,
                         min, max);
}

double CFcsModuleDialog::ReadProfileDouble(const std::string& section, const std::string& key,
                                           double fallback, double min, double max) const {
    if (!m_profile)
        return fallback;
    auto value = m_profile->ReadString(section, key);
    return ProfileDoubleOr(value ? std::optional<std::string_view>(*value) : std::nullopt, fallback,
                           min, max);
}

bool CFcsModuleDialog::WriteProfileLong(const std::string& section, const std::string& key,
                                        long value) const {
    return m_profile && m_profile->WriteString(section, key, FormatProfileLong(value)).ok();
}

bool CFcsModuleDialog::WriteProfileDouble(const std::string& section, const std::string& key,
                                          double value, int precision) const {
    const std::string text = FormatProfileDouble(value, precision);
    // An empty text from FormatProfileDouble counts as a failure, so the stored value stays as it
    // was.
    return m_profile && !text.empty() && m_profile->WriteString(section, key, text).ok();
}

void CFcsModuleDialog::ShowMessage(std::string_view text) {
    platform::messageBox(text, windowTitle().toStdString(),
                         platform::MB_OK | platform::MB_ICONEXCLAMATION, this);
}

bool CFcsModuleDialog::AskYesNo(std::string_view question) {
    // Whatever the box returns other than IDYES counts as no.
    return platform::messageBox(question, windowTitle().toStdString(),
                                platform::MB_YESNO | platform::MB_ICONQUESTION,
                                this) == platform::IDYES;
}

void CFcsModuleDialog::ShowInputError(QWidget* control, const QString& message) {
    // Focus and selection come before the box, so the control is ready for retyping once it
    // closes. A combo box that is not editable has no line edit and just gets the focus; a null
    // control leaves the message alone.
    if (control) {
        control->setFocus(Qt::OtherFocusReason);
        if (auto* edit = qobject_cast<QLineEdit*>(control))
            edit->selectAll();
        else if (auto* combo = qobject_cast<QComboBox*>(control); combo && combo->lineEdit())
            combo->lineEdit()->selectAll();
    }
    if (!message.isEmpty())
        platform::messageBox(message.toStdString(), windowTitle().toStdString(), platform::MB_OK,
                             this);
}

void CFcsModuleDialog::SetControlId(QWidget* control, int id) {
    control->setProperty(kFcsModuleDialogControlIdProperty, id);
}

platform::PackButton* CFcsModuleDialog::MakeButton(const QString& caption, int id) {
    auto* button = new platform::PackButton(this);
    button->setCaption(caption);
    SetControlId(button, id);
    return button;
}

// The row has no parent yet, so the caller has to add it to a layout; the buttons already belong
// to the dialog. Each `clicked` must hold a function, because calling an empty std::function
// throws.
QHBoxLayout* CFcsModuleDialog::MakeButtonRow(std::initializer_list<DialogButton> left,
                                             DialogButton right) {
    auto* row = new QHBoxLayout;
    const auto add = [this, row](const DialogButton& button) {
        platform::PackButton* made = MakeButton(button.caption, button.id);
        connect(made, &QPushButton::clicked, this, button.clicked);
        row->addWidget(made);
    };
    for (const DialogButton& button : left)
        add(button);
    row->addStretch(1);
    add(right);
    return row;
}

void CFcsModuleDialog::InitDialog() {
    if (m_initialised)
        return;
    // Set before the call, so that an OnInitDialog which itself leads to InitDialog or shows the
    // dialog does not start over.
    m_initialised = true;
    OnInitDialog();
}

// Searches nested children too and returns the first match, so ids must be unique within the
// dialog. A widget without the property reads as 0, which makes 0 unusable as an id.
QWidget* CFcsModuleDialog::Control(int id) const {
    for (QWidget* child : findChildren<QWidget*>())
        if (child->property(kFcsModuleDialogControlIdProperty).toInt() == id)
            return child;
    return nullptr;
}

bool CFcsModuleDialog::GetComboText(int controlId, std::string& text) const {
    auto* combo = qobject_cast<QComboBox*>(Control(controlId));
    if (!combo)
        return false;
    // A combo box with neither a selection nor a line edit gives an empty text and still true. On
    // false `text` is untouched.
    text = (combo->currentIndex() >= 0 ? combo->currentText()
            : combo->lineEdit()        ? combo->lineEdit()->text()
                                       : QString())
               .toStdString();
    return true;
}

void CFcsModuleDialog::FillNameCombo(int comboId, bool withNew, const std::string& name,
                                     bool carriers) {
    auto* combo = qobject_cast<QComboBox*>(Control(comboId));
    if (!combo)
        return;
    std::vector<std::string> entries;
    if (withNew)
        entries.emplace_back(kNewEntry);
    if (m_server) {
        const auto database = m_server->MethodDatabase().Driver();
        // A database that keeps answering yes is cut off at a number no carrier list reaches.
        constexpr std::int32_t kMostEntries = 100000;
        // MoveIndex sets the driver's current entry and the name call reads that entry, so the two
        // must stay paired. The walk ends at the first index refused.
        for (std::int32_t i = 0; i < kMostEntries; ++i) {
            if (carriers ? !database.Call<Database::SampleCarrierMoveIndex>(i)
                         : !database.Call<Database::BeamPathMoveIndex>(i))
                break;
            entries.push_back(carriers ? database.Call<Database::SampleCarrierName>()
                                       : database.Call<Database::BeamPathName>());
        }
    }
    combo->clear();
    for (const std::string& entry : entries)
        combo->addItem(QString::fromStdString(entry));
    // With the new entry offered, that one is selected and `name` is ignored. Signals are not
    // blocked, so slots on the combo's index change run during the refill.
    combo->setCurrentIndex(ComboSelection(entries, withNew ? std::string(kNewEntry) : name));
}

void CFcsModuleDialog::FillCarrierCombo(bool withNew, const std::string& name) {
    FillNameCombo(kCarrierComboId, withNew, name, true);
}

void CFcsModuleDialog::FillBeamPathCombo(bool withNew, const std::string& name) {
    // Qt stacks override cursors, so this must be matched by exactly one restore; early returns
    // inside FillNameCombo still come back here.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    FillNameCombo(kBeamPathComboId, withNew, name, false);
    QApplication::restoreOverrideCursor();
}

void CFcsModuleDialog::SetCaptionSuffix(const std::string& name) {
    setWindowTitle(QString::fromStdString(CaptionWithSuffix(windowTitle().toStdString(), name)));
}

bool CFcsModuleDialog::BroadcastModuleEvent(std::int32_t event, const std::string& text) {
    if (!m_server)
        return false;
    // A local, so the pointer handed to the server is valid just until this method returns.
    const platform::Variant value(text);
    m_server->BroadcastEvent(event, &value);
    return true;
}

} // namespace fluctor
