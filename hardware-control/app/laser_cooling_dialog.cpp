// The laser-cooling warning.
#include <hardware-control/app/laser_cooling_dialog.h>

#include <hardware-control/app/dialog_resources.h>

#include <platform/ui/pack_controls.h>

#include <QLabel>
#include <QPushButton>

namespace mavik {

// The laser is held by reference and must outlive the dialog. The message is shown as given; only
// onSwitchOff() replaces it later.
CLaserCoolingDlg::CLaserCoolingDlg(ICoolingLaser& laser, const std::string& message,
                                   const std::string& laserName, bool coolingOnly, QWidget* parent)
    : QDialog(parent), m_laser(laser) {
    setWindowTitle(QStringLiteral("Warning"));
    setWindowIcon(programIcon());
    const DialogUnits units = dialogUnitsForPointSize(10);
    // With the 10-point units, 193 x 108 becomes 338 x 216 pixels.
    setFixedSize(dialogRect(units, 0, 0, 193, 108).size());

    // Created before the widgets that lie inside its area: later siblings are stacked above
    // earlier ones, so the frame does not cover them.
    auto* frame = new platform::PackFrame(this);
    frame->setObjectName(QStringLiteral("1012"));
    frame->setGeometry(dialogRect(units, 28, 9, 155, 67));

    m_message = new QLabel(QString::fromStdString(message), this);
    m_message->setObjectName(QStringLiteral("1000"));
    m_message->setAlignment(Qt::AlignCenter);
    m_message->setGeometry(dialogRect(units, 56, 15, 113, 32));

    auto* icon = new QLabel(this);
    icon->setPixmap(warningIcon().pixmap(32, 32));
    // Only the position is converted; the picture keeps its 32 pixels and the label its own size.
    icon->move(dialogRect(units, 5, 11, 0, 0).topLeft());

    m_name = new platform::PackStaticText(this);
    m_name->setObjectName(QStringLiteral("1013"));
    m_name->setCaption(QString::fromStdString(laserName));
    m_name->setGeometry(dialogRect(units, 43, 57, 68, 11));

    m_noAction = new platform::PackRadio(this);
    m_noAction->setObjectName(QStringLiteral("1010"));
    m_noAction->setGeometry(dialogRect(units, 117, 57, 26, 11));

    m_switchOff = new platform::PackRadio(this);
    m_switchOff->setObjectName(QStringLiteral("1011"));
    m_switchOff->setGeometry(dialogRect(units, 146, 57, 26, 11));
    connect(m_switchOff, &platform::PackRadio::clicked, this, &CLaserCoolingDlg::onSwitchOff);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("1"));
    ok->setDefault(true);
    ok->setGeometry(dialogRect(units, 64, 84, 65, 17));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    // The name and both radios are built in either case and merely hidden here, so the member
    // pointers are valid whichever way the dialog was opened.
    if (coolingOnly) {
        m_name->hide();
        m_noAction->hide();
        m_switchOff->hide();
    }
}

QString CLaserCoolingDlg::message() const {
    return m_message->text();
}

// The laser is told to switch off first and asked about cooling afterwards. "No action" is then
// disabled, as the choice has been carried out. The message changes to the cooling text only if
// the laser reports that it must cool.
void CLaserCoolingDlg::onSwitchOff() {
    (void)m_laser.SelectMode(0);
    m_noAction->setEnabled(false);
    if (m_laser.LaserMustCooling()) {
        m_message->setText(QString::fromUtf8(kCoolingMessage));
    }
}

void CLaserCoolingDlg::paintEvent(QPaintEvent*) {
    paintDialogBackground(*this);
}

} // namespace mavik
