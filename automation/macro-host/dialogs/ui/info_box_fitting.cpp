// Measuring a box's text and placing its parts.
#include <automation/macro-host/dialogs/ui/info_box_fitting.h>

#include <automation/macro-host/dialogs/info_box_layout.h>

#include <platform/ui/dialog_template.h>

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>

#include <string>

namespace kyr7vba {

namespace {
constexpr int kIconPixels = 32;

QRect ToQRect(const BoxRect& r) {
    return QRect(r.x, r.y, r.width, r.height);
}
} // namespace

QString BoxText(const std::string& text) {
    QString shown = QString::fromStdString(text);
    shown.replace("\r\n", "\n");
    shown.replace("\n\r", "\n");
    shown.replace('\r', '\n');
    return shown;
}

void FitBoxToText(QWidget& box, QLabel& text, QLabel& icon,
                  const std::vector<QPushButton*>& shownButtons) {
    const QFontMetrics metrics(text.font());
    const QRect measured =
        metrics.boundingRect(QRect(0, 0, 100000, 100000),
                             Qt::AlignLeft | Qt::AlignTop | Qt::TextExpandTabs, text.text());
    const QSize button = platform::dialogUnitsToPixels(0, 0, 50, 14).size();
    const InfoBoxLayout layout =
        FitInfoBox(measured.width(), measured.height(), kIconPixels, button.width(),
                   button.height(), static_cast<int>(shownButtons.size()));
    icon.setGeometry(ToQRect(layout.icon));
    text.setGeometry(ToQRect(layout.text));
    text.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    text.setWordWrap(false);
    for (std::size_t i = 0; i < shownButtons.size(); ++i)
        shownButtons[i]->setGeometry(ToQRect(layout.buttons[i]));
    box.setFixedSize(layout.clientWidth, layout.clientHeight);
}

} // namespace kyr7vba
