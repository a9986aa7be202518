// Docking a bar's window at the right of a frame.
#include <data-server/panels/bars/ui/right_bar_dock.h>

#include <data-server/ui/extended_dialog_bar.h>

#include <QDockWidget>
#include <QMainWindow>

namespace ostra {

// Hands the window to a dock that is left hidden. Create runs with the frame as parent, and
// setWidget then moves the window into the dock.
QDockWidget* DockBarAtRight(QMainWindow& frame, CExtendedDialogBar* window, const QString& name) {
    if (!window->Create(&frame, RightBarStyle::kWindow, 0)) {
        delete window;
        return nullptr;
    }
    auto* dock = new QDockWidget(&frame);
    dock->setObjectName(name);
    dock->setFeatures(QDockWidget::NoDockWidgetFeatures);
    dock->setAllowedAreas(Qt::RightDockWidgetArea);
    // An empty widget takes the place of the dock's own title bar.
    dock->setTitleBarWidget(new QWidget(dock));
    dock->setWidget(window);
    // Marks the window itself as shown, so it appears together with the dock.
    window->show();
    frame.addDockWidget(Qt::RightDockWidgetArea, dock, Qt::Horizontal);
    dock->hide();
    return dock;
}

} // namespace ostra
