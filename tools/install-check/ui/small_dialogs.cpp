// Setupvet's About, usage and Help dialogs.
#include <tools/install-check/ui/small_dialogs.h>

#include <tools/common/file_version.h>
#include <tools/install-check/ui/dialog_templates.h>

#include <platform/ui/control_id.h>
#include <platform/ui/dialog_template.h>

#include <QAbstractButton>
#include <QApplication>
#include <QIcon>
#include <QLabel>
#include <QStyle>

namespace setupvet {

namespace {

// The icon items (129 the program's, 132 the usage box's) shown as pictures in their place.
void placeIcons(QDialog& dialog) {
    // The template's item only marks the place: a label takes over its geometry and the item is
    // hidden. The same list serves every dialog, and ids a dialog lacks are skipped.
    for (const auto& [id, icon] :
         {std::pair{129, setupvetIcon()},
          std::pair{132, QApplication::style()->standardIcon(QStyle::SP_MessageBoxInformation)}}) {
        QWidget* item = platform::findControl(&dialog, id);
        if (item == nullptr) {
            continue;
        }
        auto* picture = new QLabel(&dialog);
        picture->setGeometry(item->geometry());
        // Bounded in both directions: an item of 20 by 40 asks for a picture of at most 20 by 32.
        picture->setPixmap(icon.pixmap(item->geometry().size().boundedTo(QSize(32, 32))));
        item->hide();
    }
}

void setItemText(QDialog& dialog, int id, const std::string& text) {
    // An id that is missing or belongs to something other than a label is passed over silently.
    if (auto* label = qobject_cast<QLabel*>(platform::findControl(&dialog, id))) {
        label->setText(QString::fromStdString(text));
    }
}

} // namespace

QIcon setupvetIcon() {
    return QApplication::style()->standardIcon(QStyle::SP_ComputerIcon);
}

void buildFromTemplate(QDialog& dialog, int templateId) {
    // Called on every build, so the descriptions are there for the lookup whichever dialog comes
    // first.
    registerSetupvetTemplates();
    const auto description = platform::LoadDialogTemplateCopy(templateId);
    // Without a description the dialog stays bare, with no title, items or OK connection.
    if (!description) {
        return;
    }
    dialog.setWindowTitle(QString::fromStdString(description->title));
    dialog.setWindowIcon(setupvetIcon());
    platform::createDialogItems(dialog, *description);
    // Freezes the size the dialog has once its items are created, so this has to follow
    // createDialogItems.
    dialog.setFixedSize(dialog.size());
    // The main dialog takes this connection off its Close button again, to put its own handler
    // there.
    if (auto* ok = qobject_cast<QAbstractButton*>(platform::findControl(&dialog, 1))) {
        QObject::connect(ok, &QAbstractButton::clicked, &dialog, &QDialog::accept);
    }
    // Needs the created items, whose geometry it reads.
    placeIcons(dialog);
}

CSetupvetAboutDlg::CSetupvetAboutDlg(const std::string& programDirectory, QWidget* parent)
    : QDialog(parent) {
    buildFromTemplate(*this, template_id::about);
    // The version and the date are both read from this one file. In a folder without it the
    // version text is empty.
    const std::string program = programDirectory + "/setupvet";
    setItemText(*this, control_id::aboutVersion, tools_common::GetFileVersion(program));
    setItemText(*this, control_id::aboutDate, tools_common::GetFileDate(program));
}

CSetupvetUsageDlg::CSetupvetUsageDlg(const std::string& message, QWidget* parent)
    : QDialog(parent) {
    buildFromTemplate(*this, template_id::usage);
    setItemText(*this, control_id::usageMessage, message);
}

CSetupvetHelpDlg::CSetupvetHelpDlg(QWidget* parent) : QDialog(parent) {
    buildFromTemplate(*this, template_id::help);
}

} // namespace setupvet
