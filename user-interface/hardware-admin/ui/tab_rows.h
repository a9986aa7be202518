// The tabs of a tab control in rows of a fixed number, drawn above its pages as a card index
// draws them: the row that holds the current tab stands next to the pages. A click on a tab, or
// the arrow keys, show its page through the pages' own selection, which refuses disabled tabs;
// disabled tabs are drawn greyed. The pages' single-row tab bar is hidden.
#pragma once

#include <QWidget>

#include <vector>

namespace platform {
class TabPages;
}

namespace kyr710 {

class TabRows : public QWidget {
public:
    TabRows(platform::TabPages& pages, int tabsPerRow, QWidget* parent);

    int Rows() const;
    // Where the tab stands, in this widget's pixels.
    QRect TabRect(int tab) const;
    // Draws the captions, enabled states and current tab anew.
    void Sync() { update(); }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    int RowOf(int tab) const { return tab / m_perRow; }
    // The line the row is drawn on, 0 at the top; the current tab's row is the lowest.
    int LineOf(int row) const;
    int TabAt(QPoint point) const;
    void Step(int direction);

    platform::TabPages& m_pages;
    int m_perRow;
};

} // namespace kyr710
