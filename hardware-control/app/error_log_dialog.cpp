// The "Error Log" window.
#include <hardware-control/app/error_log_dialog.h>

#include <hardware-control/app/dialog_resources.h>

#include <QGuiApplication>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>

#include <algorithm>

namespace mavik {
namespace {
constexpr int kWidthDlu = 137;
constexpr int kHeightDlu = 199;
} // namespace

// Naming the window flags one by one gives a title bar with system menu and close box, but no
// minimise or maximise button.
CErrorLogDialog::CErrorLogDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint) {
    setWindowTitle(QStringLiteral("Error Log"));
    setWindowIcon(programIcon());
    setModal(false);
    const DialogUnits units;
    const QRect frame = dialogRect(units, 0, 0, kWidthDlu, kHeightDlu);
    setFixedSize(frame.size()); // no sizing, no maximising
    // Must follow setFixedSize(), because the placement uses the window's height.
    placeAtBottomLeft();

    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("1002"));
    m_list->setGeometry(dialogRect(units, 7, 7, 123, 160));
    // Long lines stay readable: the list scrolls sideways as far as its longest line.
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);

    auto* clear = new QPushButton(QStringLiteral("Clear Errors"), this);
    clear->setObjectName(QStringLiteral("1003"));
    clear->setDefault(true);
    clear->setGeometry(dialogRect(units, 7, 174, 60, 16));
    connect(clear, &QPushButton::clicked, m_list, &QListWidget::clear);

    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("2"));
    cancel->setGeometry(dialogRect(units, 70, 174, 60, 16));
    // Goes through the overridden reject(), so the button hides the window and the lines stay in
    // the list.
    connect(cancel, &QPushButton::clicked, this, &CErrorLogDialog::reject);
}

// A window already visible is left alone. The attribute is set before show(), which is when Qt
// reads it, so the window does not take the keyboard focus from the user's work.
void CErrorLogDialog::ShowWithoutActivating() {
    if (isVisible()) {
        return;
    }
    setAttribute(Qt::WA_ShowWithoutActivating, true);
    show();
}

void CErrorLogDialog::AddLine(std::string_view line) {
    // The view need not end in a zero byte, so its length is passed along.
    m_list->addItem(QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size())));
}

// Puts the first of the last lines at the top: with 10 lines and a count of 3 that is row 7. With
// fewer lines than the count it is row 0. An empty list has no item there and is only repainted.
void CErrorLogDialog::ScrollToLastLines(int count) {
    const int top = std::max(0, m_list->count() - count);
    if (QListWidgetItem* item = m_list->item(top)) {
        m_list->scrollToItem(item, QAbstractItemView::PositionAtTop);
    }
    // Draws the list at once, without waiting for the event loop.
    m_list->viewport()->repaint();
}

void CErrorLogDialog::paintEvent(QPaintEvent*) {
    paintDialogBackground(*this);
}

// The window sits at the left edge, 1000 dialog units down, kept on the screen.
void CErrorLogDialog::placeAtBottomLeft() {
    // 1000 units are 1625 pixels. If the screen's usable area ends at 1079 and the window is 323
    // high, the top becomes 756; on a very low screen it stops at 0.
    const int wanted = static_cast<int>(1000 * DialogUnits{}.y);
    int y = wanted;
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        y = std::min(wanted, screen->availableGeometry().bottom() - height());
    }
    move(0, std::max(0, y));
}

// The base method is not called, so no dialog result is set. The window object lives on and can be
// shown again.
void CErrorLogDialog::reject() {
    hide();
}

} // namespace mavik
