// CKyrDialogPage: the base of the pages a server dialog places inside itself: a child widget
// painted with the server's background, deleted with its dialog.
#pragma once

#include <QWidget>

namespace kyr7vba {

class CKyrDialogPage : public QWidget {
public:
    explicit CKyrDialogPage(QWidget* dialog) : QWidget(dialog) {}

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace kyr7vba
