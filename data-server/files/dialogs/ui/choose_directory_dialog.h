// CChooseDirectoryDialog: "Choose Directory", where the user picks a folder by typing it or by
// opening it from the list of folders. OK opens a typed folder that differs from the one shown
// and keeps the dialog open; OK on the folder shown ends the dialog with it; a typed folder
// that cannot be entered is reported with the typed text and the dialog stays. There are no
// drives. The process's current directory is never changed.
#pragma once

#include <QDialog>

#include <string>

class QFileSystemModel;
class QLineEdit;
class QListView;
class QModelIndex;

namespace ostra {

class CChooseDirectoryDialog : public QDialog {
    Q_OBJECT
public:
    explicit CChooseDirectoryDialog(QWidget* parent = nullptr);

    // `folder` holds the folder to open in (one that cannot be entered: the working folder).
    // After OK it holds the folder chosen; after Cancel it keeps its text. A refused folder is
    // reported inside the dialog, which stays open, so the result is true. Without a person at
    // the screen the preset file rule for the caption answers.
    bool ChooseDirectory(std::string& folder);

    // OK: opens, ends or refuses what the name box holds.
    void accept() override;

    QLineEdit* NameBox() const { return m_name; }
    QListView* FolderList() const { return m_list; }
    const std::string& ShownFolder() const { return m_shown; }

private:
    // Lists `folder` and shows it in the name box.
    void showFolder(const std::string& folder);
    // A folder opened in the list becomes the folder shown.
    void onFolderActivated(const QModelIndex& index);

    QFileSystemModel* m_model = nullptr;
    QListView* m_list = nullptr;
    QLineEdit* m_name = nullptr;
    std::string m_shown;
};

} // namespace ostra
