// CAboutDialog: "About Kyr7Vba", opened from the macro host's menu: the program icon, the version
// line with the suite's version and the suite's own notices.
#pragma once

#include <QDialog>

#include <string>

namespace kyr7vba {

inline constexpr const char* kAboutCaption = "About Kyr7Vba";
inline constexpr int kAboutVersionId = 1000;

// "Kyr7Vba for Kyr7  Version <version> ".
std::string AboutVersionLine();

class CAboutDialog : public QDialog {
public:
    explicit CAboutDialog(QWidget* owner);
    // IDOK once "OK" (or the close button) ends it.
    int DoModal();
};

} // namespace kyr7vba
