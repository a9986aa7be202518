// The "Check Installation" window.
#include <tools/install-check/ui/setupvet_dialog.h>

#include <tools/install-check/setupvet_app.h>
#include <tools/install-check/setupvet_strings.h>
#include <tools/install-check/ui/dialog_templates.h>
#include <tools/install-check/ui/small_dialogs.h>

#include <platform/ui/control_id.h>
#include <platform/ui/file_dialog.h>
#include <platform/ui/modal.h>

#include <QAbstractButton>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QTextOption>

namespace setupvet {

namespace {

// Builds the window from template 102, finds its controls by id and connects the buttons to their
// handlers. The Browse, Run and Save handlers pass the user's input to the model and then call
// Show, which copies the model's state back into the controls, so the model stays the one source
// of what is displayed. A lookup gives null when the item is missing or of another class, and the
// code tests for that before using a control.
template <class Control>
Control* control(QDialog& dialog, int id) {
    return qobject_cast<Control*>(platform::findControl(&dialog, id));
}

QString menuText(int id) {
    // The length is passed along because a string view need not end in a null.
    return QString::fromUtf8(loadString(id).data(), static_cast<int>(loadString(id).size()));
}

} // namespace

CSetupvetDlg::CSetupvetDlg(CSetupvetApp& app, SetupvetWindows& windows, QWidget* parent)
    : QDialog(parent), m_app(app), m_model(app, windows) {
    // Must come first: the lookups below find only items that the template has already created.
    buildFromTemplate(*this, template_id::main);
    m_source = control<QLineEdit>(*this, control_id::source);
    m_reportFile = control<QLineEdit>(*this, control_id::reportFile);
    m_report = control<QPlainTextEdit>(*this, control_id::report);
    m_save = control<QAbstractButton>(*this, control_id::save);
    m_checkVersions = control<QAbstractButton>(*this, control_id::checkVersions);
    m_checkSizes = control<QAbstractButton>(*this, control_id::checkSizes);
    // The paths change through the Browse buttons and the model; typing here would never reach the
    // model.
    for (QLineEdit* edit : {m_source, m_reportFile}) {
        if (edit != nullptr) {
            edit->setReadOnly(true);
        }
    }
    if (m_report != nullptr) {
        m_report->setReadOnly(true);
        m_report->setLineWrapMode(QPlainTextEdit::NoWrap);
        // Tab stops at 80 and 100 dialog units (a quarter of the font's average width each).
        const qreal unit = fontMetrics().averageCharWidth() / 4.0;
        // The option is a copy, so it has to be set back on the document. With an average
        // character width of 8 pixels the unit is 2, and the stops fall at 160 and 200 pixels.
        QTextOption option = m_report->document()->defaultTextOption();
        option.setTabArray({80 * unit, 100 * unit});
        m_report->document()->setDefaultTextOption(option);
    }
    for (QAbstractButton* box : {m_checkVersions, m_checkSizes}) {
        if (box != nullptr) {
            box->setChecked(true);
        }
    }
    // Close (1) is the dialog's default button: it asks before the dialog ends, as Enter does.
    if (auto* close = control<QAbstractButton>(*this, control_id::close)) {
        // buildFromTemplate has already connected this button to accept. Left in place, that
        // connection would run first and end the dialog before the model could ask about the
        // report.
        disconnect(close, &QAbstractButton::clicked, this, &QDialog::accept);
        connect(close, &QAbstractButton::clicked, this, [this] { OnCloseButton(); });
    }
    const std::pair<int, void (CSetupvetDlg::*)()> handlers[] = {
        {control_id::browseSource, &CSetupvetDlg::OnBrowseSource},
        {control_id::browseReport, &CSetupvetDlg::OnBrowseReport},
        {control_id::run, &CSetupvetDlg::OnRun},
        {control_id::save, &CSetupvetDlg::OnSave},
    };
    for (const auto& [id, handler] : handlers) {
        if (auto* button = control<QAbstractButton>(*this, id)) {
            // The init capture copies the member pointer, since a structured binding cannot be
            // captured by name in C++17.
            connect(button, &QAbstractButton::clicked, this,
                    [this, handler = handler] { (this->*handler)(); });
        }
    }
    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(help, &QShortcut::activated, this, [this] { OnSysCommand(kHelpCommand); });
    // Fills the controls with the model's starting state, including whether Save is enabled.
    Show();
}

void CSetupvetDlg::Show() {
    // An empty source path leaves the field as it is, whereas the report path below is written
    // even when empty.
    if (m_source != nullptr && !m_model.SourcePath().empty()) {
        m_source->setText(QString::fromStdString(m_model.SourcePath()));
    }
    if (m_reportFile != nullptr) {
        m_reportFile->setText(QString::fromStdString(m_model.ReportPath()));
    }
    if (m_report != nullptr) {
        // The text control hands its lines back separated by a bare line feed, so CR LF has to be
        // reduced first or the comparison below would never find equal text.
        const QString text = QString::fromStdString(m_model.Report())
                                 .replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        // Setting the same text again would throw away the reader's cursor, selection and scroll
        // position, for instance after a Browse.
        if (m_report->toPlainText() != text) {
            m_report->setPlainText(text);
        }
    }
    if (m_save != nullptr) {
        m_save->setEnabled(m_model.SaveEnabled());
    }
}

void CSetupvetDlg::OnBrowseSource() {
    platform::FileDialogOptions options;
    options.caption = std::string(loadString(string_id::openSourceTitle));
    options.filter = "Initialisation Files (*.ini)|*.ini|All Files (*.*)|*.*||";
    options.defaultSuffix = "ini";
    options.initialPath = m_app.IniPath();
    // The dialog's result goes to the model unexamined, so it is the model that decides what an
    // abandoned choice means.
    m_model.BrowsedSource(platform::getOpenFileName(options, this));
    Show();
}

void CSetupvetDlg::OnBrowseReport() {
    platform::FileDialogOptions options;
    options.caption = std::string(loadString(string_id::reportFileTitle));
    options.filter = "Text Files (*.txt)|*.txt|All Files (*.*)|*.*||";
    options.defaultSuffix = "txt";
    options.initialPath = m_model.ReportBrowseStart();
    m_model.BrowsedReport(platform::getSaveFileName(options, this));
    Show();
}

void CSetupvetDlg::OnRun() {
    // The boxes have no handlers of their own; their state reaches the model only here, just
    // before the run. A missing box counts as unchecked.
    m_model.SetCheckVersions(m_checkVersions != nullptr && m_checkVersions->isChecked());
    m_model.SetCheckSizes(m_checkSizes != nullptr && m_checkSizes->isChecked());
    m_model.Run();
    Show();
}

void CSetupvetDlg::OnSave() {
    m_model.Save();
    Show();
}

void CSetupvetDlg::OnCloseButton() {
    // The model has its chance to ask and save before the dialog ends. Escape goes to
    // QDialog::reject instead and so passes this step by.
    m_model.Close();
    accept();
}

void CSetupvetDlg::OnSysCommand(int command) {
    // The low four bits are ignored, as in Windows system commands: 35 & 0xFFF0 is 32 and opens
    // Help, and 16 to 31 open About. Other values do nothing.
    if ((command & 0xFFF0) == kAboutCommand) {
        CSetupvetAboutDlg about(m_app.ProgramDirectory(), this);
        (void)platform::runModal(about);
    } else if ((command & 0xFFF0) == kHelpCommand) {
        CSetupvetHelpDlg help(this);
        (void)platform::runModal(help);
    }
}

void CSetupvetDlg::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    QAction* about = menu.addAction(menuText(string_id::aboutMenu));
    QAction* help = menu.addAction(menuText(string_id::helpMenu));
    // Dismissing the menu returns null, which equals neither action, so nothing opens.
    QAction* chosen = menu.exec(event->globalPos());
    if (chosen == about) {
        OnSysCommand(kAboutCommand);
    } else if (chosen == help) {
        OnSysCommand(kHelpCommand);
    }
}

} // namespace setupvet
