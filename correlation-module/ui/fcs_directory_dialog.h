// CFcsDirectoryDialog: the small chooser of a directory the Method Measurement dialog opens. A
// person browses folders or types a directory; OK with a typed directory that does not exist
// shows ""<dir>" is not a valid path." and keeps the chooser open. The process's current
// directory is never changed.
#pragma once

#include <QDialog>

#include <string>

class QFileSystemModel;
class QLineEdit;
class QListView;

namespace fluctor {

inline constexpr const char* kChooseDirectoryCaption = "Choose Directory";

class CFcsDirectoryDialog : public QDialog {
    Q_OBJECT
public:
    // `start`: the directory shown first (empty: the user's home).
    explicit CFcsDirectoryDialog(const std::string& start = {}, QWidget* parent = nullptr);

    // The chosen directory, or empty when the person cancelled.
    std::string ChooseDirectory();
    // What the edit holds now.
    std::string Directory() const;
    QLineEdit* NameEdit() const { return m_name; }

    void accept() override;

private:
    void ShowFolder(const QString& path);

    QLineEdit* m_name;
    QListView* m_folders;
    QFileSystemModel* m_model;
    std::string m_chosen;
};

} // namespace fluctor
