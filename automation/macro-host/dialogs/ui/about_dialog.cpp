// The About box of the macro host.
#include <automation/macro-host/dialogs/ui/about_dialog.h>

#include <automation/macro-host/dialogs/info_box_style.h>
#include <automation/macro-host/dialogs/ui/dialog_layout.h>
#include <automation/macro-host/dialogs/ui/dialog_resources.h>

#include <platform/base/answers.h>
#include <platform/base/version.h>
#include <platform/ui/modal.h>

#include <QLabel>
#include <QPushButton>

namespace kyr7vba {

namespace {

// Builds a box of fixed size from a table of controls, then fills in the one label whose text is
// known only at run time. The constructor does all the building, so DoModal has nothing left to do
// but run the window. The ids tie the table rows to the lookups in the constructor.
constexpr int kFrameId = 1049;
constexpr int kIconId = 1001;
constexpr int kOkId = 1;

// The last four numbers are left, top, width and height. OK is centred: 111 + 50 + 111 gives the
// dialog's width of 272. The version row starts empty because the constructor sets its text.
constexpr ControlSpec kAboutDialogControls[] = {
    {kFrameId, ControlKind::KyrFrame, "", 4, 2, 264, 124},
    {kIconId, ControlKind::Icon, "136", 12, 14, 22, 22},
    {kAboutVersionId, ControlKind::Label, "", 44, 14, 216, 10},
    {0, ControlKind::Label, "Macro host and automation server of the KYR710 suite.", 44, 32, 216,
     20},
    {0, ControlKind::Label, "Copyright (C) Vebo Halmo Moru GmbH. All rights reserved.", 44, 56, 216,
     20},
    {0, ControlKind::Label, "Licences and support: see the README of the suite.", 44, 80, 216, 20},
    {kOkId, ControlKind::DefaultButton, "OK", 111, 131, 50, 14},
};

} // namespace

std::string AboutVersionLine() {
    return std::string("Kyr7Vba for Kyr7  Version ") + platform::suiteVersion() + " ";
}

CAboutDialog::CAboutDialog(QWidget* owner) : QDialog(owner) {
    setWindowTitle(kAboutCaption);
    setWindowIcon(DialogIcon(kDialogIconId));
    CreateControls(*this, 272, 151, kAboutDialogControls);
    if (auto* version = Control<QLabel>(*this, kAboutVersionId))
        version->setText(QString::fromStdString(AboutVersionLine()));
    // A lookup that finds no button skips the connection.
    if (auto* ok = Control<QPushButton>(*this, kOkId))
        connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

int CAboutDialog::DoModal() {
    return platform::runModal(*this);
}

} // namespace kyr7vba
