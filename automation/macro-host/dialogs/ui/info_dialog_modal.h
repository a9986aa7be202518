// CInfoDialogModal: the server's typed modal message box (the password and calibration dialogs
// use it): buttons by the low four bits of the type (0 "Ok", 1 "Ok" and "Cancel", else none),
// caption and icon by its icon bits (16 "Error", 48 "Warning", 64 "Information", else "Info"),
// on top of the others and fitted to its text. It keeps its place ("InfoDlgModal").
#pragma once

#include <QDialog>

#include <string>

namespace kyr7vba {

class CTools;

inline constexpr const char* kInfoModalPositionName = "InfoDlgModal";
inline constexpr int kInfoModalTextId = 1092;
inline constexpr int kInfoModalIconId = 1324;
inline constexpr int kInfoModalOkId = 1323;
inline constexpr int kInfoModalCancelId = 1094;

class CInfoDialogModal : public QDialog {
public:
    CInfoDialogModal(const std::string& text, unsigned type, QWidget* owner, const CTools* tools);
    // IDOK ("Ok") or IDCANCEL ("Cancel", Escape, the close button).
    int DoModal();

private:
    const CTools* m_tools;
};

// Runs the box. Without a person at the screen nothing is shown: the answer is the first preset
// matching the caption or text, else the box's first button, and the box is logged.
int ShowInfoDialogModal(const std::string& text, unsigned type, QWidget* owner,
                        const CTools* tools);

} // namespace kyr7vba
