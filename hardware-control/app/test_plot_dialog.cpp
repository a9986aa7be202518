// The "Spectra" test window.
#include <hardware-control/app/test_plot_dialog.h>

#include <hardware-control/app/dialog_resources.h>

#include <platform/ui/pack_controls.h>

#include <QCoreApplication>
#include <QEvent>
#include <QPainter>
#include <QPushButton>

namespace mavik {

// Builds a fixed-size, modeless window with a frame and a Close button, and draws a diagonal line
// on the frame by filtering the frame's paint events. Closing goes through reject, which hides the
// window, so the same object can be shown again.
CSpectraDlg::CSpectraDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Spectra"));
    setWindowIcon(programIcon());
    setModal(false);
    const DialogUnits units;
    setFixedSize(dialogRect(units, 0, 0, 288, 95).size());

    auto* close = new QPushButton(QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("1"));
    close->setDefault(true);
    close->setGeometry(dialogRect(units, 244, 7, 38, 32));
    connect(close, &QPushButton::clicked, this, &CSpectraDlg::reject);

    m_frame = new platform::PackFrame(this);
    m_frame->setObjectName(QStringLiteral("1012"));
    m_frame->setGeometry(dialogRect(units, 26, 23, 193, 48));
    m_frame->installEventFilter(this);
}

void CSpectraDlg::ShowWithoutActivating() {
    setAttribute(Qt::WA_ShowWithoutActivating, true);
    show();
}

void CSpectraDlg::paintEvent(QPaintEvent*) {
    paintDialogBackground(*this);
}

// The line goes over the frame once the frame has painted itself.
bool CSpectraDlg::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_frame || event->type() != QEvent::Paint) {
        return QDialog::eventFilter(watched, event);
    }
    // The filter comes off while the event is sent again, otherwise sendEvent would lead back into
    // this function and recurse without end. It is put back for the next paint.
    m_frame->removeEventFilter(this);
    QCoreApplication::sendEvent(m_frame, event);
    m_frame->installEventFilter(this);
    QPainter painter(m_frame);
    painter.setPen(QPen(Qt::black, 2, Qt::SolidLine));
    painter.drawLine(0, 0, 100, 100);
    // True stops the original event; the frame has already handled it through sendEvent, and
    // painting once more would go over the line.
    return true;
}

void CSpectraDlg::reject() {
    hide();
}

} // namespace mavik
