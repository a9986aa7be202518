// The prerequisites form of the automatic pinhole adjustment.
#include <user-interface/hardware-admin/ui/info_pha.h>

#include <platform/ui/twips.h>

#include <QFontMetrics>
#include <QLabel>
#include <QStyle>

namespace kyr710 {

// Asks a person to confirm the prerequisites of the automatic pinhole adjustment and records the
// answer. PrerequisitesText supplies the lines, the InfoPHA constructor fits them into a fixed
// window, and the buttons store the outcome in Wait and Abort before they end the dialog. Destroy
// closes it from outside without touching those two, so a form that no button answered still has
// both true.
std::string PrerequisitesText() {
    static const char* const kLines[] = {
        "In Configuration Control",
        "      Activate one track only",
        "      Select the excitation line (633 or 488)",
        "      Activate the proper laser",
        "      Select the matching channels",
        "",
        "Switch to VIS mode of operation",
        "",
        "On the microscope",
        "      Switch to 10x Objective",
        "      Switch polarization slider to 'None' position",
        "      Use mirror slide as specimen",
        "      Focus to surface of mirror",
        "",
        "Switch to Kyr mode of operation",
        "",
        "Press [OK] when ready for adjustment",
        "(do not disturb the adjustment actions)",
    };
    std::string text;
    for (const char* line : kLines) {
        // Compares addresses, not text. The separator goes before each line but the first, which
        // gives 17 for the 18 lines and none at the end.
        if (line != kLines[0])
            text += '\r';
        text += line;
    }
    return text;
}

InfoPHA::InfoPHA(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowStaysOnTopHint) {
    setObjectName("InfoPHA");
    setWindowTitle("Requirements for Adjustment");
    // The window cannot be resized, so the font size worked out once below stays right.
    setFixedSize(platform::twipsToPixels(5100), platform::twipsToPixels(5205));
    auto* image = new QLabel(this);
    image->setObjectName("Image1");
    image->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    platform::placeTwips(*image, 120, 120, 600, 600);
    auto* box = new QLabel(this);
    box->setObjectName("Picture2");
    box->setAutoFillBackground(true);
    box->setStyleSheet("background-color: #808080;");
    platform::placeTwips(*box, 840, 120, 4080, 4200);
    Txt = new QLabel(box);
    Txt->setObjectName("Txt");
    Txt->setStyleSheet("color: white;");
    Txt->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QString text = QString::fromStdString(PrerequisitesText());
    // The label and the font metrics break lines at '\n'.
    text.replace('\r', '\n');
    Txt->setText(text);
    platform::placeTwips(*Txt, 60, 60, 3960, 4080);
    // 9.75 points where the lines fit the grey box, smaller where this system's sans serif font
    // is wider.
    QFont font("MS Sans Serif");
    font.setStyleHint(QFont::SansSerif);
    // Tries 9.75, 9.5 and so on down to 6, which makes 16 sizes; if none fits, the font stays at 6
    // points. Txt must be placed before this, as its size is the limit.
    for (double points = 9.75; points >= 6; points -= 0.25) {
        font.setPointSizeF(points);
        const QSize needed = QFontMetrics(font).size(0, text);
        if (needed.width() <= Txt->width() && needed.height() <= Txt->height())
            break;
    }
    Txt->setFont(font);
    OkBtn = new platform::PackButton(this);
    OkBtn->setObjectName("OkBtn");
    OkBtn->setCaption("OK");
    OkBtn->setDefault(true);
    platform::placeTwips(*OkBtn, 840, 4500, 1200, 420);
    CancelBtn = new platform::PackButton(this);
    CancelBtn->setObjectName("CancelBtn");
    CancelBtn->setCaption("Cancel");
    platform::placeTwips(*CancelBtn, 3720, 4500, 1200, 420);
    connect(OkBtn, &QPushButton::clicked, this, [this] {
        // Both flags are set before done(), so whoever is told that the dialog has ended reads the
        // final answer.
        Wait = false;
        Abort = false;
        done(QDialog::Accepted);
    });
    connect(CancelBtn, &QPushButton::clicked, this, [this] {
        Wait = false;
        Abort = true;
        done(QDialog::Rejected);
    });
}

void InfoPHA::Destroy() {
    // Set before done(), so that a handler of the dialog's signals already sees Destroyed() as
    // true.
    m_destroyed = true;
    hide();
    done(QDialog::Rejected);
}

} // namespace kyr710
