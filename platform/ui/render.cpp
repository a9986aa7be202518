// Grabbing a widget into an image or a PNG file.
#include <platform/ui/render.h>

#include <QApplication>
#include <QImage>
#include <QLayout>
#include <QPixmap>
#include <QWidget>

namespace platform {

QImage renderWidget(QWidget& widget) {
    widget.ensurePolished();
    if (QLayout* layout = widget.layout())
        layout->activate();
    // Pending layout requests and deferred updates of child widgets.
    QApplication::sendPostedEvents();
    return widget.grab().toImage();
}

Status renderToPng(QWidget& widget, const QString& path) {
    const QImage image = renderWidget(widget);
    if (image.isNull())
        return Status::failure(5, "the window rendered to an empty image");
    if (!image.save(path, "PNG"))
        return Status::failure(5, "cannot write PNG file " + path.toStdString());
    return {};
}

} // namespace platform
