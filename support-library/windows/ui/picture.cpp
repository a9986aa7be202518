// The picture objects.
#include <support-library/windows/ui/picture.h>

#include <support-library/windows/ui/pixmaps.h>

#include <platform/automation/dispatch_client.h>
#include <platform/base/vb.h>

#include <QGuiApplication>
#include <QScreen>

namespace calivox {

namespace {

// Wraps bitmap and icon handles as picture objects and gets pixmaps back out of them.
// pictureOfPixmap stores its pixmap in the handle table and lets pictureOfHandle wrap the new id.
// From then on the PictureObject frees that id when it ends, so nobody else should.
// pixmapOfPicture goes the other way and returns a QPixmap of its own, which stays usable after
// the handle is freed.
constexpr double kHimetricPerInch = 2540.0;

} // namespace

PictureObject::~PictureObject() {
    (void)handleTable().free(m_handle);
}

// The table is asked on each call, so once the id is freed elsewhere the result is a null pixmap
// and Width and Height read 0.
QPixmap PictureObject::pixmap() const {
    const auto held = pixmapOf(m_handle, m_kind);
    return held ? *held : QPixmap();
}

std::int32_t himetricOfPixels(int pixels, bool vertical) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dpi = screen == nullptr ? 96.0
                       : vertical        ? screen->logicalDotsPerInchY()
                                         : screen->logicalDotsPerInchX();
    // At 96 dpi, 96 pixels give 2540 and 15 pixels give 396.875, rounded to 397.
    return static_cast<std::int32_t>(
        platform::vb::bankersRound(static_cast<double>(pixels) * kHimetricPerInch / dpi));
}

const platform::DispatchMap& PictureObject::dispatchMap() {
    using P = PictureObject;
    using platform::bindProperty;
    static const platform::DispatchMap map(
        IPictureDisp::kName, IPictureDisp::kRows,
        {bindProperty<IPictureDisp::Handle>([](P& p) { return p.Handle(); }, nullptr),
         bindProperty<IPictureDisp::Type>([](P& p) { return p.Type(); }, nullptr),
         bindProperty<IPictureDisp::Width>(
             [](P& p) { return himetricOfPixels(p.pixmap().width(), false); }, nullptr),
         bindProperty<IPictureDisp::Height>(
             [](P& p) { return himetricOfPixels(p.pixmap().height(), true); }, nullptr)});
    return map;
}

platform::ComPtr<platform::IDispatch> pictureOfHandle(HandleKind kind, std::int32_t handle) {
    // On a null return the handle has not been taken over and still belongs to the caller.
    if (!pixmapOf(handle, kind))
        return nullptr;
    return platform::makeCom<PictureObject>(kind, handle);
}

platform::ComPtr<platform::IDispatch> pictureOfPixmap(QPixmap pixmap) {
    return pictureOfHandle(HandleKind::Bitmap, addPixmap(HandleKind::Bitmap, std::move(pixmap)));
}

std::optional<QPixmap> pixmapOfPicture(const platform::ComPtr<platform::IDispatch>& picture) {
    if (!picture)
        return std::nullopt;
    // The library's own pictures are read directly; other objects are asked for Handle and Type
    // through automation.
    if (const auto* ours = dynamic_cast<const PictureObject*>(picture.get())) {
        QPixmap pixmap = ours->pixmap();
        return pixmap.isNull() ? std::nullopt : std::optional<QPixmap>(pixmap);
    }
    const auto handle = platform::getProperty(picture, IPictureDisp::Handle.id);
    const auto type = platform::getProperty(picture, IPictureDisp::Type.id);
    if (!handle || !type)
        return std::nullopt;
    const auto id = handle->toI4();
    const auto kind = type->toI4();
    if (!id || !kind)
        return std::nullopt;
    // Any type but PICTYPE_ICON is looked up as a bitmap, and an id of the other kind yields no
    // pixmap.
    const auto held = pixmapOf(*id, *kind == PICTYPE_ICON ? HandleKind::Icon : HandleKind::Bitmap);
    return held ? std::optional<QPixmap>(*held) : std::nullopt;
}

} // namespace calivox
