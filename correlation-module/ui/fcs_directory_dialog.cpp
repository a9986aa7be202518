/*
 * Lets a person choose an existing directory by typing its name or walking through a folder list.
 * ShowFolder moves the list and the name field together, while typing changes the field alone.
 * Only accept fills m_chosen, after checking the typed name, and ChooseDirectory returns it or an
 * empty string when the dialog was not accepted.
 */
#include <correlation-module/ui/fcs_directory_dialog.h>

#include <platform/ui/message_box.h>
#include <platform/ui/modal.h>

#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QVBoxLayout>

namespace fluctor {

CFcsDirectoryDialog::CFcsDirectoryDialog(const std::string& start, QWidget* parent)
    : QDialog(parent), m_name(new QLineEdit(this)), m_folders(new QListView(this)),
      m_model(new QFileSystemModel(this)) {
    setWindowTitle(kChooseDirectoryCaption);
    // Only "." is filtered out, so ".." stays in the list as the way up.
    m_model->setFilter(QDir::AllDirs | QDir::NoDot | QDir::Drives);
    m_folders->setModel(m_model);
    auto* label = new QLabel(tr("Directory &name:"), this);
    label->setBuddy(m_name);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(m_name);
    layout->addWidget(m_folders);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &CFcsDirectoryDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_folders, &QListView::activated, this, [this](const QModelIndex& index) {
        // cleanPath resolves the ".." entry: "/a/b/.." becomes "/a".
        ShowFolder(QDir::cleanPath(m_model->filePath(index)));
    });
    const QString first = start.empty() ? QDir::homePath() : QString::fromStdString(start);
    // A start that is missing or is not a directory falls back to the home directory.
    ShowFolder(QFileInfo(first).isDir() ? QDir::cleanPath(QFileInfo(first).absoluteFilePath())
                                        : QDir::homePath());
}

void CFcsDirectoryDialog::ShowFolder(const QString& path) {
    m_folders->setRootIndex(m_model->setRootPath(path));
    m_name->setText(QDir::toNativeSeparators(path));
}

// This is the field's text as it stands, which may not name a directory.
std::string CFcsDirectoryDialog::Directory() const {
    return m_name->text().toStdString();
}

void CFcsDirectoryDialog::accept() {
    const QString typed = m_name->text().trimmed();
    const QFileInfo info(QDir::fromNativeSeparators(typed));
    if (typed.isEmpty() || !info.isDir()) {
        platform::messageBox("\"" + typed.toStdString() + "\" is not a valid path.",
                             kChooseDirectoryCaption, platform::MB_OK, this);
        m_name->setFocus();
        m_name->selectAll();
        // Returning without QDialog::accept keeps the dialog open, with the text selected for
        // retyping.
        return;
    }
    // A relative name is resolved against the current working directory.
    m_chosen = QDir::cleanPath(info.absoluteFilePath()).toStdString();
    QDialog::accept();
}

std::string CFcsDirectoryDialog::ChooseDirectory() {
    // Cleared so that an earlier choice does not linger when the dialog is run again.
    m_chosen.clear();
    return platform::runModal(*this) == 1 ? m_chosen : std::string();
}

} // namespace fluctor
