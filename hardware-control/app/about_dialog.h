// The About box: program icon, "Mavik Version <version>" and OK.
#pragma once

#include <QDialog>

#include <string>

class QLabel;

namespace mavik {

class CAboutDlg : public QDialog {
    Q_OBJECT
public:
    explicit CAboutDlg(const std::string& version, QWidget* parent = nullptr);

    // Control 1000: the version line.
    QString versionText() const;

private:
    QLabel* m_version;
};

} // namespace mavik
