// The view's scroll bar paints from kept pictures exactly what the style paints for a bar in
// the same state, wherever the slider is and after the bar's size, range or palette change.
#include <data-server/views/ui/view_scroll_bar.h>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QHoverEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QWidget>

namespace ostra {
namespace {

struct Setting {
    const char* what;
    Qt::Orientation orientation;
    QSize size;
    int maximum;
    int page;
    int value;
};

// A plain bar whose state the style is asked to paint.
class PlainBar final : public QScrollBar {
public:
    using QScrollBar::QScrollBar;
    QImage StylePicture() {
        QStyleOptionSlider option;
        initStyleOption(&option);
        option.subControls = QStyle::SC_All;
        QImage image(size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(palette().color(QPalette::Window));
        QPainter painter(&image);
        style()->drawComplexControl(QStyle::CC_ScrollBar, &option, &painter, this);
        return image;
    }
};

// Both bars side by side in one window, so that they share everything but their painting.
class ScrollBarPair {
public:
    explicit ScrollBarPair(Qt::Orientation orientation)
        : m_plain(orientation, &m_window), m_kept(orientation, &m_window) {
        m_window.resize(1700, 1300);
        m_window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&m_window));
    }
    void Apply(const Setting& s) {
        for (QScrollBar* bar :
             {static_cast<QScrollBar*>(&m_plain), static_cast<QScrollBar*>(&m_kept)}) {
            bar->setRange(0, s.maximum);
            bar->setPageStep(s.page);
            bar->setValue(s.value);
            // The offscreen pointer may rest on either: it leaves both.
            bar->setAttribute(Qt::WA_UnderMouse, false);
            QHoverEvent leave(QEvent::HoverLeave, QPointF(-1, -1), QPointF(-1, -1),
                              QPointF(-1, -1));
            QCoreApplication::sendEvent(bar, &leave);
        }
        // Away from the window's corner, where the pointer may rest.
        m_plain.setGeometry(QRect(QPoint(0, 0), s.size));
        m_kept.setGeometry(
            QRect(s.orientation == Qt::Vertical ? QPoint(40, 0) : QPoint(0, 40), s.size));
    }
    // The first pixel where the two pictures differ, or (-1, -1).
    QPoint FirstDifference() {
        const QImage plain = m_plain.StylePicture();
        const QImage kept = m_kept.grab().toImage();
        if (plain.size() != kept.size())
            return {0, 0};
        for (int y = 0; y < plain.height(); ++y)
            for (int x = 0; x < plain.width(); ++x)
                if (plain.pixel(x, y) != kept.pixel(x, y))
                    return {x, y};
        return {-1, -1};
    }
    QScrollBar& Kept() { return m_kept; }
    QScrollBar& Plain() { return m_plain; }

private:
    QWidget m_window;
    PlainBar m_plain;
    CViewScrollBar m_kept;
};

TEST(ViewScrollBar, PaintsWhatTheStylePaintsForEveryPosition) {
    // Run in order on one pair: each row reuses or must drop what the row before kept.
    const Setting settings[] = {
        {"at the start", Qt::Vertical, {16, 1200}, 2910, 1186, 0},
        {"one page down", Qt::Vertical, {16, 1200}, 2910, 1186, 1186},
        {"further down", Qt::Vertical, {16, 1200}, 2910, 1186, 1500},
        {"at the end", Qt::Vertical, {16, 1200}, 2910, 1186, 2910},
        {"back at the start", Qt::Vertical, {16, 1200}, 2910, 1186, 0},
        {"a longer range", Qt::Vertical, {16, 1200}, 20000, 1186, 9000},
        {"a shorter bar", Qt::Vertical, {16, 600}, 20000, 1186, 9000},
        {"one step from the end", Qt::Vertical, {16, 600}, 20000, 1186, 19999},
    };
    ScrollBarPair pair(Qt::Vertical);
    for (const Setting& s : settings) {
        pair.Apply(s);
        EXPECT_EQ(pair.FirstDifference(), QPoint(-1, -1)) << s.what;
    }
    ScrollBarPair across(Qt::Horizontal);
    for (const int value : {0, 700, 2500}) {
        across.Apply({"horizontal", Qt::Horizontal, {1600, 16}, 2500, 1600, value});
        EXPECT_EQ(across.FirstDifference(), QPoint(-1, -1)) << value;
    }
}

TEST(ViewScrollBar, APaletteChangeIsPaintedAtOnce) {
    ScrollBarPair pair(Qt::Vertical);
    pair.Apply({"middle", Qt::Vertical, {16, 800}, 5000, 800, 2000});
    ASSERT_EQ(pair.FirstDifference(), QPoint(-1, -1));
    QPalette red;
    red.setColor(QPalette::Button, Qt::red);
    red.setColor(QPalette::Window, Qt::darkRed);
    pair.Plain().setPalette(red);
    pair.Kept().setPalette(red);
    EXPECT_EQ(pair.FirstDifference(), QPoint(-1, -1));
}

} // namespace
} // namespace ostra
