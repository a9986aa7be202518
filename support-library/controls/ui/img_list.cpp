// The image list's pictures: loading, drawing and taking images out.
#include <support-library/controls/ui/img_list.h>

#include <support-library/controls/bitmap_header.h>
#include <support-library/controls/ui/image_looks.h>

#include <support-library/core/arguments.h>
#include <support-library/core/errors.h>
#include <support-library/interface/calivox_errors.h>
#include <support-library/windows/ui/device_context.h>
#include <support-library/windows/ui/picture.h>
#include <support-library/windows/ui/pixmaps.h>

#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <QPainter>
#include <QPalette>
#include <QScreen>
#include <QStyle>
#include <QStyleOption>

#include <span>

namespace calivox {

namespace {

// Stands in as the background when a colour cannot be translated. Its three bytes are equal, so it
// reads the same in RGB and BGR order.
constexpr std::int32_t kLightGrey = 0xC0C0C0;

QPalette palette() {
    return QGuiApplication::instance() != nullptr ? QGuiApplication::palette() : QPalette();
}

// A flag argument: Null and Empty count as False.
bool isSet(const platform::Variant& flag) {
    // Tested ahead of toBoolean, so an argument the caller left out also counts as not set.
    if (flag.isMissing() || flag.isNull() || flag.isEmpty())
        return false;
    return toBoolean(flag);
}

// bMapSysColors: the greys of 3-D drawings become the palette's button colours.
void mapSystemColours(QImage& image) {
    const QPalette colours = palette();
    // Only exact matches are replaced: 192,192,192 takes the Button colour, while 193,192,192
    // stays as it is. Both comparison and replacement mask out alpha, so a pixel keeps its
    // transparency.
    const struct {
        QRgb grey;
        QRgb to;
    } map[] = {{qRgb(192, 192, 192), colours.color(QPalette::Button).rgb()},
               {qRgb(128, 128, 128), colours.color(QPalette::Dark).rgb()},
               {qRgb(223, 223, 223), colours.color(QPalette::Midlight).rgb()}};
    // The loop below reads each scan line as QRgb values, which needs 32 bits a pixel. Palette
    // images and other depths are therefore converted first.
    image = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            for (const auto& m : map)
                if ((line[x] & RGB_MASK) == (m.grey & RGB_MASK))
                    line[x] = (line[x] & ~RGB_MASK) | (m.to & RGB_MASK);
    }
}

// The whole of a bitmap file is there (bitmap_header.h).
bool isWholeBitmap(const QString& file) {
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    // A file shorter than the header gives fewer bytes here, and the span carries that real
    // length. The size of the whole file goes along separately, so that it can be held against
    // what the header says.
    const QByteArray header = in.read(static_cast<qint64>(kBitmapHeaderBytes));
    // The qualification is needed: unqualified, the name would find only this one-argument
    // function, which hides the one in calivox.
    return calivox::isWholeBitmap(
        std::span(reinterpret_cast<const std::uint8_t*>(header.constData()),
                  static_cast<std::size_t>(header.size())),
        in.size());
}

// A picture of `kind`'s handle for the caller, or Nothing for 0.
platform::ComPtr<platform::IDispatch> pictureFor(HandleKind kind, std::int32_t handle) {
    if (handle == 0)
        return nullptr;
    // A handle other than 0 that yields no picture raises an error, so the caller can tell a bad
    // handle from none.
    auto picture = pictureOfHandle(kind, handle);
    if (!picture)
        raiseRunTimeError(runtime_error::kInvalidCall);
    return picture;
}

} // namespace

// The model is built on the store, so m_store has to stay declared ahead of m_model in the class.
// Members are constructed in that order and destroyed in reverse, so the store is there for the
// model's whole life.
cImgList::cImgList() : m_store(std::make_shared<QtImageStore>()), m_model(*m_store) {}

// Runs while both members still exist, so the model can give up its list with the store in place.
cImgList::~cImgList() {
    m_model.Destroy();
}

// Returns -1, Automation's True, when the image went in, and 0 when there is no list, the file
// cannot be used or the model declines it. The file is turned into a pixmap under a temporary
// handle, so that it enters the list through the same AddFromHandle as a caller's own handle.
// Errors the model raises pass through to the caller.
std::int32_t cImgList::AddFromFile(const std::string& fileName, std::int32_t typ,
                                   const platform::Variant& key, bool mapSysColors,
                                   std::int32_t bgClr, const platform::Variant& keyAfter) {
    if (m_model.hIml() == 0)
        return 0;
    const QString file = QString::fromStdString(fileName);
    // Comes before Qt's reader gets the file. A file that cannot be opened fails here as well, so
    // it gives 0 and not an error.
    if (!isWholeBitmap(file))
        return 0;
    QImageReader reader(file);
    QImage image = reader.read();
    if (image.isNull())
        return 0;
    // Works on the decoded image before it becomes a pixmap, so the list only sees the mapped
    // colours.
    if (mapSysColors)
        mapSystemColours(image);
    // Every typ other than IMG_BITMAP gets an icon handle. The model is still given typ as it
    // came, so the kind of the handle and typ have to agree.
    const HandleKind kind = typ == IMG_BITMAP ? HandleKind::Bitmap : HandleKind::Icon;
    // This handle is needed only for the AddFromHandle call and is freed on both ways out.
    const std::int32_t handle = addPixmap(kind, QPixmap::fromImage(std::move(image)));
    bool added = false;
    try {
        added = m_model.AddFromHandle(handle, typ, key, bgClr, keyAfter);
    } catch (...) {
        (void)handleTable().free(handle);
        // The handle is freed before the error goes on; otherwise its entry would stay in the
        // table with no one knowing its number.
        throw;
    }
    (void)handleTable().free(handle);
    return added ? -1 : 0;
}

// Unlike AddFromFile, success returns the number of images after the add, and 0 means nothing was
// added.
std::int32_t cImgList::AddFromPictureBox(std::int32_t hDC, const platform::Variant& key,
                                         std::int32_t left, std::int32_t top, std::int32_t bgClr) {
    if (m_model.hIml() == 0)
        return 0;
    // source points into the context, so context has to stay in scope for as long as the pixels
    // are read.
    const auto context = deviceContextOf(hDC);
    const QImage* source = context ? context->image() : nullptr;
    if (source == nullptr || source->isNull())
        return 0;
    // Without a given colour the background is the pixel at (0, 0) of the whole picture, not of
    // the block: with left 32 and top 0 it is still the pixel in the picture's corner.
    std::int32_t background =
        bgClr == kNoColour ? refOfColour(source->pixelColor(0, 0)) : translateColour(bgClr);
    if (background == -1)
        background = kLightGrey;
    const int cx = m_model.IconSizeX();
    const int cy = m_model.IconSizeY();
    // Filled with the background before the block is drawn, so whatever the block does not cover
    // keeps that colour. The cell always has the list's icon size, however small the picture is.
    QImage cell(cx, cy, QImage::Format_ARGB32);
    cell.fill(colourOfRef(background));
    // The block of the cell's size at (left, top), cut at the picture's edges.
    const int width = std::min(cx, source->width() - left);
    // With 16-pixel icons, a picture 40 wide and left 32, the width is min(16, 8) = 8, and the
    // right half of the cell stays background. With left 50 it is -10, and the test below skips
    // the drawing.
    const int height = std::min(cy, source->height() - top);
    // A block that begins outside the picture draws nothing, yet the cell is still added, all in
    // the background colour.
    if (width > 0 && height > 0 && left >= 0 && top >= 0) {
        QPainter painter(&cell);
        painter.drawImage(QPoint(0, 0), *source, QRect(left, top, width, height));
    }
    const std::int32_t handle = addPixmap(HandleKind::Bitmap, QPixmap::fromImage(std::move(cell)));
    bool added = false;
    try {
        // The model gets the colour the cell was filled with, after any fallback, so the margin
        // and the background it is told of agree.
        added = m_model.AddFromHandle(handle, IMG_BITMAP, key, background,
                                      platform::Variant::missing());
    } catch (...) {
        (void)handleTable().free(handle);
        throw;
    }
    (void)handleTable().free(handle);
    return added ? m_model.ImageCount() : 0;
}

// Draws one image in one look. When several flags are set, cut wins over disabled and disabled
// over selected. An external handle that belongs to no list raises an error, while a context
// without pixels is passed over in silence.
void cImgList::DrawImage(const platform::Variant& key, std::int32_t hDC, std::int16_t x,
                         std::int16_t y, const platform::Variant& selected,
                         const platform::Variant& cut, const platform::Variant& disabled,
                         std::int32_t cutDitherColour, std::int32_t externalIml) {
    // The key is looked up in this list even when the pixels come from an external one, so the two
    // lists must hold their images in the same order.
    const std::int32_t position = m_model.ItemIndex(key);
    const std::shared_ptr<QtImageStore> from =
        externalIml != 0 ? imageStoreOf(externalIml) : m_store;
    if (!from)
        raiseRunTimeError(runtime_error::kInvalidCall);
    const auto context = deviceContextOf(hDC);
    QImage* target = context ? context->image() : nullptr;
    if (target == nullptr || target->isNull())
        return;
    QPixmap look;
    if (isSet(cut)) {
        // A dither colour that cannot be translated gives -1, and the palette's Base colour takes
        // its place.
        const std::int32_t dither = translateColour(cutDitherColour);
        look = blended(from->cell(position),
                       dither == -1 ? palette().color(QPalette::Base) : colourOfRef(dither));
    } else if (isSet(disabled)) {
        look = disabledLook(m_store->cell(position)); // always the list's own image
    } else if (isSet(selected)) {
        look = blended(from->cell(position), palette().color(QPalette::Highlight));
    } else {
        look = from->cell(position);
    }
    // Leaves before a painter is opened, so a position without an image neither touches the pixels
    // nor reports a change.
    if (look.isNull())
        return;
    QPainter painter(target);
    painter.drawPixmap(x, y, look);
    // Ended before changed() runs, so the drawing is complete when the context is told of it.
    painter.end();
    context->changed();
}

// Goes through ItemCopyOfIcon, so the picture is made from a copy under its own handle and not
// from the list's cell. No handle gives Nothing.
platform::ComPtr<platform::IDispatch> cImgList::ItemPicture(const platform::Variant& key) {
    const std::int32_t icon = ItemCopyOfIcon(key);
    return icon != 0 ? pictureOfHandle(HandleKind::Icon, icon) : nullptr;
}

// Puts the cell in the handle table as an icon and gives the number to the caller; the list keeps
// its own image.
std::int32_t cImgList::ItemCopyOfIcon(const platform::Variant& key) {
    return addPixmap(HandleKind::Icon, m_store->cell(m_model.ItemIndex(key)));
}

// The strip is as wide as the whole list, and each image stands at its own position even when only
// a range is asked for. With 5 images of 16 pixels and keys at positions 1 and 2, the strip is 80
// wide with images at 16 and 32, and the rest shows the background.
platform::ComPtr<platform::IDispatch> cImgList::ImagePictureStrip(const platform::Variant& startKey,
                                                                  const platform::Variant& endKey,
                                                                  std::int32_t backColour) {
    if (m_model.hIml() == 0)
        return nullptr;
    const int count = m_model.ImageCount();
    const int first = startKey.isMissing() ? 0 : m_model.ItemIndex(startKey);
    const int last = endKey.isMissing() ? count - 1 : m_model.ItemIndex(endKey);
    // An empty list leaves here: with both keys missing, first is 0 and last is -1. A start key
    // behind the end key gives Nothing too.
    if (first > last || last < 0)
        return nullptr;
    const int cx = m_model.IconSizeX();
    QPixmap strip(count * cx, m_model.IconSizeY());
    const std::int32_t back = translateColour(backColour);
    strip.fill(back == -1 ? palette().color(QPalette::Button) : colourOfRef(back));
    QPainter painter(&strip);
    for (int p = first; p <= last; ++p)
        painter.drawPixmap(p * cx, 0, m_store->cell(p));
    // The painter has to let go of the strip before it is moved into the picture.
    painter.end();
    return pictureOfPixmap(std::move(strip));
}

// Without a screen, as when no GUI application runs, the answer is 24.
std::int32_t cImgList::SystemColorDepth() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->depth() : 24;
}

const platform::DispatchMap& cImgList::dispatchMap() {
    using L = cImgList;
    using R = IcImgList;
    using platform::bind;
    using platform::bindProperty;
    using platform::Variant;
    using Picture = platform::ComPtr<platform::IDispatch>;
    // Built on the first call and then shared by all objects of the class, so the lambdas capture
    // nothing and get their object as L&. A nullptr in place of a getter or setter leaves that
    // side of a property without a function: OwnerHDC can only be set, ImageCount only read.
    static const platform::DispatchMap map(
        R::kName, R::kRows,
        {bindProperty<R::OwnerHDC>(nullptr, [](L& l, std::int32_t hdc) { l.m_ownerHdc = hdc; }),
         bindProperty<R::SystemColorDepth>([](L&) { return SystemColorDepth(); }, nullptr),
         bind<R::SwapOrCopyImage>(
             [](L& l, const Variant& source, const Variant& destination, std::int32_t swap) {
                 // Only the exact value eilSwap asks for a swap; any other number passes false.
                 l.m_model.SwapOrCopyImage(source, destination, swap == eilSwap);
             }),
         bind<R::Create>([](L& l) { return l.m_model.Create(); }),
         bind<R::Destroy>([](L& l) { l.m_model.Destroy(); }),
         bind<R::DrawImage>([](L& l, const Variant& key, std::int32_t hdc, std::int16_t x,
                               std::int16_t y, const Variant& selected, const Variant& cut,
                               const Variant& disabled, std::int32_t dither,
                               std::int32_t external) {
             l.DrawImage(key, hdc, x, y, selected, cut, disabled, dither, external);
         }),
         bindProperty<R::IconSizeX>([](L& l) { return l.m_model.IconSizeX(); },
                                    [](L& l, std::int32_t cx) { l.m_model.SetIconSizeX(cx); }),
         bindProperty<R::IconSizeY>([](L& l) { return l.m_model.IconSizeY(); },
                                    [](L& l, std::int32_t cy) { l.m_model.SetIconSizeY(cy); }),
         bindProperty<R::ColorDepth>(
             [](L& l) { return l.m_model.ColorDepth(); },
             [](L& l, std::int32_t depth) { l.m_model.SetColorDepth(depth); }),
         bindProperty<R::ImageCount>([](L& l) { return l.m_model.ImageCount(); }, nullptr),
         bind<R::RemoveImage>([](L& l, const Variant& key) { l.m_model.RemoveImage(key); }),
         bindProperty<R::KeyExists>(
             [](L& l, const std::string& key) { return l.m_model.KeyExists(key); }, nullptr),
         bindProperty<R::ItemIndex>(
             [](L& l, const Variant& key) { return l.m_model.ItemIndex(key); }, nullptr),
         bindProperty<R::ItemKey>(
             [](L& l, std::int32_t index) { return Variant(l.m_model.ItemKey(index)); },
             [](L& l, std::int32_t index, const Variant& key) {
                 l.m_model.SetItemKey(index, key);
             }),
         bindProperty<R::ItemPicture>([](L& l, const Variant& key) { return l.ItemPicture(key); },
                                      nullptr),
         bindProperty<R::ItemCopyOfIcon>(
             [](L& l, const Variant& key) { return l.ItemCopyOfIcon(key); }, nullptr),
         bind<R::Clear>([](L& l) { l.m_model.Clear(); }),
         bind<R::AddFromFile>(
             [](L& l, const std::string& file, std::int32_t typ, const Variant& key, bool map,
                std::int32_t bgClr,
                const Variant& after) { return l.AddFromFile(file, typ, key, map, bgClr, after); }),
         bind<R::AddFromResourceID>([](L&, std::int32_t, std::int32_t, std::int32_t, const Variant&,
                                       bool, std::int32_t,
                                       const Variant&) { return std::int32_t{0}; }),
         bind<R::AddFromHandle>([](L& l, std::int32_t handle, std::int32_t typ, const Variant& key,
                                   std::int32_t bgClr, const Variant& after) {
             return l.m_model.AddFromHandle(handle, typ, key, bgClr, after);
         }),
         bind<R::AddFromPictureBox>([](L& l, std::int32_t hdc, const Picture&, const Variant& key,
                                       std::int32_t left, std::int32_t top, std::int32_t bgClr) {
             // The pixels come from the hdc alone; the picture object plays no part.
             return l.AddFromPictureBox(hdc, key, left, top, bgClr);
         }),
         bindProperty<R::hIml>([](L& l) { return l.m_model.hIml(); }, nullptr),
         bindProperty<R::ImagePictureStrip>(
             [](L& l, const Variant& start, const Variant& end, std::int32_t back) {
                 return l.ImagePictureStrip(start, end, back);
             },
             nullptr),
         bind<R::IconToPicture>(
             [](L&, std::int32_t icon) { return pictureFor(HandleKind::Icon, icon); }),
         bind<R::BitmapToPicture>(
             [](L&, std::int32_t bitmap) { return pictureFor(HandleKind::Bitmap, bitmap); }),
         bind<R::gTranslateColor>(
             [](L&, std::int32_t colour, std::int32_t) { return translateColour(colour); })});
    return map;
}

} // namespace calivox
