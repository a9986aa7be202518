// The boot progress window.
#include <hardware-control/app/boot_progress_dialog.h>

#include <hardware-control/app/dialog_resources.h>

#include <QLabel>
#include <QProgressBar>

#include <algorithm>

namespace mavik {

CBootProgressDialog::CBootProgressDialog(std::string_view caption, int steps, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint) {
    setWindowTitle(QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size())));
    setWindowIcon(programIcon());
    setModal(false);
    const DialogUnits units;
    // At the default units 186 x 47 becomes 279 x 76 pixels.
    setFixedSize(dialogRect(units, 0, 0, 186, 47).size());

    m_bar = new QProgressBar(this);
    m_bar->setObjectName(QStringLiteral("1004"));
    m_bar->setGeometry(dialogRect(units, 7, 7, 172, 12));
    // A negative step count is taken as 0, which leaves an empty range.
    m_bar->setRange(0, std::max(steps, 0));
    // A new QProgressBar stands below its minimum; without this the first Step() would only reach
    // 0.
    m_bar->setValue(0);
    m_bar->setTextVisible(false);

    auto* label = new QLabel(QStringLiteral("Initialize:"), this);
    label->setGeometry(dialogRect(units, 7, 27, 40, 10));

    m_text = new QLabel(this);
    m_text->setObjectName(QStringLiteral("1005"));
    m_text->setGeometry(dialogRect(units, 50, 27, 129, 10));
}

// The text changes on every call, but the bar stops at its maximum: opened with 3 steps, a fourth
// call shows its text and leaves the bar at 3.
void CBootProgressDialog::Step(std::string_view text) {
    m_text->setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    m_bar->setValue(std::min(m_bar->value() + 1, m_bar->maximum()));
    if (isVisible()) {
        // repaint() draws before it returns, whereas update() would wait for the event loop.
        repaint();
    }
}

int CBootProgressDialog::position() const {
    return m_bar->value();
}

int CBootProgressDialog::maximum() const {
    return m_bar->maximum();
}

QString CBootProgressDialog::stepText() const {
    return m_text->text();
}

void CBootProgressDialog::paintEvent(QPaintEvent*) {
    paintDialogBackground(*this);
}

} // namespace mavik
