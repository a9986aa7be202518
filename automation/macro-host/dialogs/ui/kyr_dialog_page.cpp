// The page base of the server's dialogs.
#include <automation/macro-host/dialogs/ui/kyr_dialog_page.h>

#include <automation/macro-host/dialogs/ui/dialog_resources.h>

#include <QPainter>

namespace kyr7vba {

void CKyrDialogPage::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    PaintDialogBackground(*this, painter);
}

} // namespace kyr7vba
