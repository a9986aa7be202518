// CAboutDlg: dialog 100, the library's About box: icon 128, "Tolven, Version 1.0" and OK.
#pragma once

#include <QDialog>

class QLabel;

namespace tolven {

inline constexpr int kAboutDialogId = 100;
inline constexpr const char* kAboutCaption = "Info über Tolven";
inline constexpr const char* kAboutText = "Tolven, Version 1.0";

class CAboutDlg : public QDialog {
    Q_OBJECT
public:
    explicit CAboutDlg(QWidget* parent = nullptr);

    QString Text() const;
    // IDOK once OK (or the close button) ends it.
    int DoModal();

private:
    QLabel* m_text;
};

} // namespace tolven
