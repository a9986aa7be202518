// The document's view.
#include <hardware-control/app/mavik_view.h>

#include <hardware-control/app/mavik_doc.h>

#include <QPainter>

namespace mavik {

// Paints one line of text, the database path of the process's current root, in black on white. The
// path is fetched afresh at every paint and not kept here, so a change needs only a repaint; an
// empty path leaves just the background.
CMavikView::CMavikView(QWidget* parent) : QWidget(parent) {
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    p.setColor(QPalette::WindowText, Qt::black);
    setPalette(p);
}

QString CMavikView::DisplayedText() {
    CKyr* root = CMavikDoc::Root();
    return root ? QString::fromStdString(root->GetDatabasePath()) : QString();
}

// The arguments don't matter: this only schedules a paint, and the path is read when that paint
// runs.
void CMavikView::onUpdate(platform::View*, std::intptr_t, QObject*) {
    update();
}

void CMavikView::paintEvent(QPaintEvent*) {
    const QString text = DisplayedText();
    if (text.isEmpty()) {
        return;
    }
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    // (10, 10) is the top-left corner of the text, not its baseline.
    painter.drawText(QRect(10, 10, std::max(0, width() - 10), std::max(0, height() - 10)),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
}

} // namespace mavik
