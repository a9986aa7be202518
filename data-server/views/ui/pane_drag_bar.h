// CPaneDragBar: the splitter bar that follows the mouse while a pane splitter is dragged, drawn
// over the panes as a 50 % halftone that inverts what lies beneath it. Hiding it takes the
// inversion away again.
#pragma once

#include <QWidget>

namespace ostra {

class CPaneDragBar final : public QWidget {
public:
    explicit CPaneDragBar(QWidget* parent);

    // Shows the bar over `rect` (parent coordinates), on top of its siblings.
    void ShowAt(const QRect& rect);

protected:
    void paintEvent(QPaintEvent* e) override;
};

} // namespace ostra
