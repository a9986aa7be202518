// Fitting a message box of the server to its text: the text measured in its own font (lines
// break only at the text's line breaks, tabs expanded), then the icon, text and shown buttons
// placed and the box sized as info_box_layout.h lays them out.
#pragma once

#include <QString>

#include <vector>

class QLabel;
class QPushButton;
class QWidget;

namespace kyr7vba {

// The text as a label shows it: carriage returns ("\r\n", "\n\r" or alone) are line breaks.
QString BoxText(const std::string& text);

void FitBoxToText(QWidget& box, QLabel& text, QLabel& icon,
                  const std::vector<QPushButton*>& shownButtons);

} // namespace kyr7vba
