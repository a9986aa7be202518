// The clipboard layer: private formats round-trip under their MIME types, on-demand data is made
// only when read, a session publishes only at its close, and drops offer copy with Ctrl.
#include <platform/ui/clipboard.h>

#include <gtest/gtest.h>

#include <QBuffer>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QGuiApplication>
#include <QWidget>

namespace platform {
namespace {

// The whole path of a private format: register a name, fill an open session, publish at the close,
// then read the bytes back by MIME type.
TEST(Clipboard, ARegisteredFormatRoundTripsUnderItsMimeType) {
    const std::uint32_t format =
        RegisterClipboardFormat("Invented Block", "application/x-invented-block");
    EXPECT_GE(format, 0xC000u);
    // The name is the key. Registering it again returns the first number and keeps the first MIME
    // type, so "application/x-other" is dropped, as the check of the type below shows.
    EXPECT_EQ(RegisterClipboardFormat("Invented Block", "application/x-other"), format);
    EXPECT_NE(RegisterClipboardFormat("Another Block", "application/x-another"), format);
    EXPECT_EQ(ClipboardFormatMimeType(format), "application/x-invented-block");
    // A number that was never registered has no MIME type, and SetData further down refuses the
    // same number.
    EXPECT_TRUE(ClipboardFormatMimeType(0x1234).isEmpty());

    CClipboard& clipboard = CClipboard::Current();
    // Current() hands every test the same object, and a second Open fails while a session is open,
    // so each Open needs its Close before the next test starts.
    ASSERT_TRUE(clipboard.Open(nullptr));
    EXPECT_FALSE(clipboard.Open(nullptr)) << "open already";
    ASSERT_TRUE(clipboard.Empty());
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(clipboard.SetImage(image));
    // The length is given because the third byte is zero; without it the array would end after two
    // bytes.
    ASSERT_TRUE(clipboard.SetData(format, QByteArray("\x01\x02\x00\x03", 4)));
    EXPECT_FALSE(clipboard.SetData(0x1234, QByteArray("x")));
    // Nothing reaches the system clipboard before the close.
    EXPECT_FALSE(ReadClipboardData("application/x-invented-block", 100));
    // The close publishes the image and the private bytes together, so both can be read
    // afterwards.
    clipboard.Close();
    EXPECT_FALSE(clipboard.SetData(format, QByteArray("x"))) << "closed";

    EXPECT_EQ(ReadClipboardData("application/x-invented-block", 100),
              QByteArray("\x01\x02\x00\x03", 4));
    // The bound is in bytes and covers the whole block: four bytes against a bound of 3 give
    // nothing, not the first three.
    EXPECT_FALSE(ReadClipboardData("application/x-invented-block", 3)) << "over the bound";
    const QImage back =
        qvariant_cast<QImage>(QGuiApplication::clipboard()->mimeData()->imageData());
    ASSERT_EQ(back.size(), image.size());
    EXPECT_EQ(back.pixelColor(1, 1), QColor(Qt::red));
}

TEST(Clipboard, OnDemandDataIsMadeOnceAndOnlyWhenAReaderAsks) {
    int made = 0;
    CClipboard& clipboard = CClipboard::Current();
    ASSERT_TRUE(clipboard.Open(nullptr));
    ASSERT_TRUE(clipboard.Empty());
    // The callback refers to the local counter, so the reads that run it have to happen inside
    // this test.
    ASSERT_TRUE(clipboard.SetOnDemand("application/x-invented-lazy", [&] {
        ++made;
        return QByteArray("made");
    }));
    clipboard.Close();
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    // Listing the formats announces the type without running the callback, so the counter is still
    // 0 on the next line.
    EXPECT_TRUE(data->formats().contains("application/x-invented-lazy"));
    EXPECT_EQ(made, 0);
    // The first read runs the callback and the second gets the bytes kept from it, which leaves
    // the counter at 1.
    EXPECT_EQ(data->data("application/x-invented-lazy"), QByteArray("made"));
    EXPECT_EQ(data->data("application/x-invented-lazy"), QByteArray("made"));
    EXPECT_EQ(made, 1);
}

TEST(Clipboard, ASessionThatSetNothingLeavesTheClipboardAsItWas) {
    CClipboard& clipboard = CClipboard::Current();
    ASSERT_TRUE(clipboard.Open(nullptr));
    ASSERT_TRUE(clipboard.Empty());
    ASSERT_TRUE(clipboard.SetData("application/x-invented-kept", QByteArray("kept")));
    clipboard.Close();
    ASSERT_TRUE(clipboard.Open(nullptr));
    // Empty bytes are refused, so this session has nothing to publish. It also never calls Empty,
    // and its close leaves "kept" in place.
    EXPECT_FALSE(clipboard.SetData("application/x-invented-kept", QByteArray()));
    clipboard.Close();
    EXPECT_EQ(ReadClipboardData("application/x-invented-kept", 100), QByteArray("kept"));
}

TEST(Clipboard, APictureIsReadAsAnImageOrAPngWithinItsBound) {
    QImage blue(8, 4, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    QByteArray png;
    QBuffer buffer(&png);
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly) && blue.save(&buffer, "PNG"));

    QMimeData asPng;
    asPng.setData("image/png", png);
    QMimeData asImage;
    asImage.setImageData(blue);
    QMimeData broken;
    broken.setData("image/png", "not a picture");
    QMimeData text;
    text.setText("no picture");
    // The rows hold references, so the four QMimeData objects must outlive the table. The bounds
    // sit on both sides of the size: png.size() - 1 is one byte short, and 8 x 4 pixels of 4 bytes
    // are 128 bytes, well over 16.
    const struct {
        const char* what;
        const QMimeData& data;
        std::int64_t bound;
        bool read;
    } cases[] = {
        {"a PNG", asPng, 1 << 20, true},
        {"Qt's image", asImage, 1 << 20, true},
        {"a PNG above the bound", asPng, png.size() - 1, false},
        {"an image above the bound", asImage, 16, false},
        {"bytes that are no PNG", broken, 1 << 20, false},
        {"no picture", text, 1 << 20, false},
    };
    for (const auto& c : cases) {
        const std::optional<QImage> image = ImageOf(c.data, c.bound);
        ASSERT_EQ(image.has_value(), c.read) << c.what;
        if (image) {
            EXPECT_EQ(image->size(), QSize(8, 4)) << c.what;
            EXPECT_EQ(image->pixelColor(3, 2), QColor(Qt::blue)) << c.what;
        }
    }
    EXPECT_FALSE(HoldsImage(text));
    EXPECT_TRUE(HoldsImage(asPng));
}

// Ctrl prefers copy and any other key state here prefers move. If the source does not allow the
// preferred action the other one is offered, so Ctrl with only move allowed gives move; with only
// link allowed nothing is offered.
TEST(Drop, ATargetOffersCopyWithCtrlAndMoveWithout) {
    struct Case {
        Qt::KeyboardModifiers keys;
        Qt::DropActions allowed;
        Qt::DropAction offered;
    };
    const Qt::DropActions both = Qt::CopyAction | Qt::MoveAction;
    for (const Case& c :
         {Case{Qt::ControlModifier, both, Qt::CopyAction},
          Case{Qt::NoModifier, both, Qt::MoveAction}, Case{Qt::ShiftModifier, both, Qt::MoveAction},
          Case{Qt::NoModifier, Qt::CopyAction, Qt::CopyAction},
          Case{Qt::ControlModifier, Qt::MoveAction, Qt::MoveAction},
          Case{Qt::ControlModifier, Qt::LinkAction, Qt::IgnoreAction}})
        EXPECT_EQ(DropActionFor(c.keys, c.allowed), c.offered) << c.keys << " " << c.allowed;

    QMimeData data;
    data.setData("application/x-invented-block", "x");
    for (const bool ctrl : {true, false}) {
        // The event keeps a pointer to the data and does not own it, so the data is declared
        // outside the loop.
        QDragEnterEvent enter(QPoint(1, 1), both, &data, Qt::LeftButton,
                              ctrl ? Qt::ControlModifier : Qt::NoModifier);
        EXPECT_TRUE(OfferDrop(&enter, "application/x-invented-block"));
        EXPECT_TRUE(enter.isAccepted());
        EXPECT_EQ(enter.dropAction(), ctrl ? Qt::CopyAction : Qt::MoveAction);
    }
    QDragEnterEvent other(QPoint(1, 1), both, &data, Qt::LeftButton, Qt::NoModifier);
    EXPECT_FALSE(OfferDrop(&other, "application/x-another"));
    EXPECT_FALSE(other.isAccepted());
}

TEST(Drag, TheRunnerSeesTheDataAndTheAllowedActions) {
    QStringList formats;
    Qt::DropActions allowed;
    // The runner stands in for the real drag loop, which would wait for a mouse. Its return value
    // becomes the result of StartDrag.
    SetDragRunner([&](const QMimeData& data, Qt::DropActions actions) {
        formats = data.formats();
        allowed = actions;
        return Qt::CopyAction;
    });
    auto data = std::make_unique<QMimeData>();
    data->setData("application/x-invented-block", "x");
    QWidget source;
    EXPECT_EQ(StartDrag(&source, std::move(data), Qt::CopyAction), Qt::CopyAction);
    // The runner refers to locals of this test, so it is removed before they go out of scope.
    SetDragRunner({});
    EXPECT_EQ(formats, QStringList{"application/x-invented-block"});
    EXPECT_EQ(allowed, Qt::DropActions(Qt::CopyAction));
}

} // namespace
} // namespace platform
