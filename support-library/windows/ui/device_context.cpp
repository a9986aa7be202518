// Picture box and memory contexts.
#include <support-library/windows/ui/device_context.h>

#include <support-library/windows/handle_table.h>
#include <support-library/windows/ui/owned_handles.h>

#include <platform/ui/forms/picture_box.h>

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QVariant>

namespace calivox {

namespace {

// Picture boxes and images get an integer handle through which drawing code reaches their pixels.
// Both kinds of context go into the handle table as a DeviceContext, and deviceContextOf finds
// them there. A picture box remembers its handle in a dynamic property, so asking again gives the
// same one, while createMemoryContext adds a new context on each call.
constexpr const char* kContextProperty = "_calivox_hdc";

class PictureBoxContext : public DeviceContext {
public:
    explicit PictureBoxContext(platform::PictureBox* box) : m_box(box) {}
    QImage* image() override { return m_box ? &m_box->image() : nullptr; }
    void changed() override {
        if (m_box)
            m_box->update();
    }

private:
    // QPointer turns null when the box is destroyed; image() then gives null and changed() does
    // nothing.
    QPointer<platform::PictureBox> m_box;
};

class MemoryContext : public DeviceContext {
public:
    explicit MemoryContext(QImage image) : m_image(std::move(image)) {}
    QImage* image() override { return &m_image; }

private:
    QImage m_image;
};

} // namespace

int DeviceContext::logicalDpiY() const {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen the usual 96 dpi is assumed.
    return screen != nullptr ? static_cast<int>(screen->logicalDotsPerInchY()) : 96;
}

std::shared_ptr<DeviceContext> deviceContextOf(std::int32_t hdc) {
    return handleTable().find<DeviceContext>(hdc, HandleKind::DeviceContext);
}

std::int32_t pictureBoxContext(platform::PictureBox* box) {
    if (box == nullptr)
        return 0;
    if (const QVariant known = box->property(kContextProperty); known.isValid())
        return known.toInt();
    const std::int32_t hdc = addHandleOwnedBy(
        box, HandleKind::DeviceContext,
        std::static_pointer_cast<DeviceContext>(std::make_shared<PictureBoxContext>(box)));
    // A 0 is not remembered, so the next call tries again to add a handle.
    if (hdc != 0)
        box->setProperty(kContextProperty, hdc);
    return hdc;
}

std::int32_t createMemoryContext(QImage image) {
    return handleTable().add(
        HandleKind::DeviceContext,
        std::static_pointer_cast<DeviceContext>(std::make_shared<MemoryContext>(std::move(image))));
}

} // namespace calivox
