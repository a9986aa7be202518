// CPaneWidget: a pane window of the pane layout that is a Qt widget, shown, hidden and moved as
// the layout places it. The widget is referenced, not owned: its parent owns it, and the
// reference clears itself when the widget goes.
#pragma once

#include <data-server/views/pane_layout.h>

#include <QPointer>
#include <QWidget>

namespace ostra {

class CPaneWidget final : public IPaneWindow {
public:
    explicit CPaneWidget(QWidget* widget) : m_widget(widget) {}

    void ShowPane(bool show) override;
    void MovePane(const ClipRect& rect) override;
    bool HasPaneWindow() const override { return m_widget != nullptr; }
    void DestroyPane() override;
    QWidget* Widget() const { return m_widget; }

private:
    QPointer<QWidget> m_widget;
};

} // namespace ostra
