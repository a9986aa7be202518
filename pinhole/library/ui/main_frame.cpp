// The library's hidden main frame.
#include <pinhole/library/ui/main_frame.h>

#include <pinhole/library/ui/about_dialog.h>

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>

#include <array>

namespace tolven {

namespace {

// One item of menu 128: its popup, text, command (0: a separator) and status-bar prompt with
// the tooltip after the line break.
struct MenuRow {
    const char* popup;
    const char* text;
    int command;
    const char* prompt;
};

constexpr MenuRow kMenu128[] = {
    {"&Datei", "&Neu\tStrg+N", command::kFileNew, "Erstellt ein neues Dokument.\nNeu"},
    {"&Datei", "Ö&ffnen...\tStrg+O", command::kFileOpen,
     "Öffnet ein bestehendes Dokument.\nÖffnen"},
    {"&Datei", nullptr, 0, nullptr},
    {"&Datei", "Drucker&einrichtung...", command::kFilePrintSetup,
     "Ändert die Drucker- und Druckoptionen.\nDruckereinrichtung"},
    {"&Datei", nullptr, 0, nullptr},
    {"&Datei", "Letzte Datei", command::kRecentFile, "Öffnet dieses Dokument."},
    {"&Datei", nullptr, 0, nullptr},
    {"&Datei", "&Beenden", command::kAppExit,
     "Verläßt die Anwendung; fragt, ob Dokumente gespeichert werden sollen.\nBeenden"},
    {"&Ansicht", "&Symbolleiste", command::kViewToolbar,
     "Blendet die Symbolleiste ein oder aus.\nSymbolleiste ein-/ausschalten"},
    {"&Ansicht", "S&tatusleiste", command::kViewStatusBar,
     "Blendet die Statusleiste ein oder aus.\nStatusleiste ein-/ausschalten"},
    {"&?", "Inf&o über Tolven...", command::kAppAbout,
     "Zeigt Programm-, Versions- und Copyright-Informationen an.\nInfo"},
};

// Toolbar 128 (0: a separator). Its commands other than those of the menu have no item there.
constexpr std::array kToolbar128{command::kFileNew,   command::kFileOpen, command::kFileSave,  0,
                                 command::kEditCut,   command::kEditCopy, command::kEditPaste, 0,
                                 command::kFilePrint, command::kAppAbout};

// The status bar's indicators beside the message pane: caps lock, num lock, scroll lock.
constexpr std::array kIndicators{"UF", "NUM", "RF"};
constexpr const char* kIdleText = "Bereit";

QString Description(const char* prompt) {
    return QString::fromUtf8(prompt).section(QLatin1Char('\n'), 0, 0);
}

QString Tooltip(const char* prompt) {
    return QString::fromUtf8(prompt).section(QLatin1Char('\n'), 1, 1);
}

} // namespace

CMainFrame::CMainFrame(QWidget* parent) : platform::MainFrame(parent) {
    setWindowTitle(QStringLiteral("Tolven"));
    std::map<QString, QMenu*> popups;
    for (const MenuRow& row : kMenu128) {
        const QString title = QString::fromUtf8(row.popup);
        QMenu*& popup = popups[title];
        if (popup == nullptr)
            popup = menuBar()->addMenu(title);
        if (row.command == 0) {
            popup->addSeparator();
            continue;
        }
        // The key the text shows after its tab is the framework's accelerator of the command,
        // which no window of the library ever receives.
        QAction* action =
            popup->addAction(QString::fromUtf8(row.text).section(QLatin1Char('\t'), 0, 0));
        action->setStatusTip(Description(row.prompt));
        action->setToolTip(Tooltip(row.prompt));
        action->setEnabled(false);
        m_actions[row.command] = action;
    }

    m_toolBar = addToolBar(QStringLiteral("Standard"));
    m_toolBar->setObjectName(QString::number(command::kViewToolbar));
    for (const int id : kToolbar128) {
        if (id == 0) {
            m_toolBar->addSeparator();
        } else if (auto it = m_actions.find(id); it != m_actions.end()) {
            m_toolBar->addAction(it->second);
        } else {
            m_toolBar->addAction(QString::number(id))->setEnabled(false);
        }
    }
    m_actions[command::kAppAbout]->setIcon(style()->standardIcon(QStyle::SP_MessageBoxQuestion));

    statusBar()->setObjectName(QString::number(command::kViewStatusBar));
    statusBar()->showMessage(QString::fromUtf8(kIdleText));
    for (const char* indicator : kIndicators)
        statusBar()->addPermanentWidget(new QLabel(QString::fromUtf8(indicator), statusBar()));

    QAction* about = m_actions[command::kAppAbout];
    about->setEnabled(true);
    connect(about, &QAction::triggered, this, &CMainFrame::OnAbout);
    QAction* toolbar = m_actions[command::kViewToolbar];
    toolbar->setCheckable(true);
    toolbar->setChecked(true);
    toolbar->setEnabled(true);
    connect(toolbar, &QAction::toggled, m_toolBar, &QWidget::setVisible);
    QAction* bar = m_actions[command::kViewStatusBar];
    bar->setCheckable(true);
    bar->setChecked(true);
    bar->setEnabled(true);
    connect(bar, &QAction::toggled, statusBar(), &QWidget::setVisible);
}

QAction* CMainFrame::FindAction(int command) const {
    auto it = m_actions.find(command);
    return it == m_actions.end() ? nullptr : it->second;
}

bool CMainFrame::Execute(int command) {
    QAction* action = FindAction(command);
    if (action == nullptr || !action->isEnabled())
        return false;
    action->trigger();
    return true;
}

void CMainFrame::OnAbout() {
    CAboutDlg about(this);
    (void)about.DoModal();
}

} // namespace tolven
