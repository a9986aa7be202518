// Registration of the tool bars' bitmap resources.
#include <data-server/panels/resources/panel_bitmaps.h>

#include <data-server/panels/resources/panel_pictures.h>

#include <platform/ui/ui_resources.h>

#include <QImage>

#include <mutex>

namespace ostra {

int RegisterPanelBitmaps() {
    int count = 0;
    for (const PanelPicture& picture : PanelPictures()) {
        const QImage image = QImage::fromData(picture.png, int(picture.size), "PNG");
        if (image.isNull())
            continue;
        platform::registerBitmapResource(picture.id, image.convertToFormat(QImage::Format_RGB32));
        ++count;
    }
    return count;
}

void EnsurePanelBitmaps() {
    static std::once_flag once;
    std::call_once(once, [] { RegisterPanelBitmaps(); });
}

namespace {

// Runs when the library loads, before any bar is made.
[[gnu::constructor]] void RegisterAtLoad() {
    EnsurePanelBitmaps();
}

} // namespace

} // namespace ostra
