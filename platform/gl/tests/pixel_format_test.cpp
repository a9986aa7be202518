// The platform's pixel formats and the choice of one for a request; no contexts offscreen.
#include <platform/gl/pixel_format.h>
#include <platform/gl/rendering_context.h>
#include <platform/gl/wgl.h>

#include <platform/gl/device_context.h>

#include <gtest/gtest.h>

#include <QGuiApplication>

#include <vector>

namespace platform::gl {
namespace {

// Checks the format table, the choice of a format from it, and the entry points on a platform
// without contexts. The first two tests build their own table with MakePixelFormats, so they need
// no OpenGL and run on any platform. The last goes through the public functions and is skipped
// unless Qt runs on the offscreen platform. Table positions count from 0 while format numbers
// count from 1, so formats[0] is format 1.
TEST(PixelFormats, ThePlatformMakesADoubleAndASingleBufferedWindowFormatAndABitmapFormat) {
    for (const bool software : {true, false}) {
        const auto formats = MakePixelFormats(software);
        ASSERT_EQ(formats.size(), 3u);
        // The generic flag marks the software case; the other flags are the same in both rounds.
        const std::uint32_t generic = software ? kPfdGenericFormat : 0;
        EXPECT_EQ(formats[0].flags,
                  kPfdDrawToWindow | kPfdSupportOpenGl | kPfdDoubleBuffer | kPfdSwapCopy | generic);
        EXPECT_EQ(formats[1].flags, kPfdDrawToWindow | kPfdSupportOpenGl | generic);
        EXPECT_EQ(formats[2].flags, kPfdDrawToBitmap | kPfdSupportOpenGl | generic);
        for (const PixelFormatDescriptor& f : formats) {
            EXPECT_EQ(f.pixelType, kPfdTypeRgba);
            EXPECT_EQ(f.colorBits, 24);
            EXPECT_GE(f.depthBits, 16);
            EXPECT_EQ(f.flags & kPfdGenericAccelerated, 0u);
        }
    }
}

TEST(PixelFormats, AChoiceDrawsWhereTheRequestDrawsAndPrefersItsBuffering) {
    const auto formats = MakePixelFormats(true);
    PixelFormatDescriptor request;
    struct Row {
        std::uint32_t flags;
        int expected;
    };
    // Where to draw is a requirement and buffering a preference: the fourth row still gets the
    // bitmap format, while the last asks for window and bitmap together, which no single format
    // offers, and gets 0.
    const Row rows[] = {
        {kPfdDrawToWindow | kPfdSupportOpenGl | kPfdDoubleBuffer, 1},
        {kPfdDrawToWindow | kPfdSupportOpenGl, 2},
        {kPfdDrawToBitmap | kPfdSupportOpenGl, 3},
        {kPfdDrawToBitmap | kPfdSupportOpenGl | kPfdDoubleBuffer, 3}, // no double bitmap
        {kPfdDrawToBitmap | kPfdDrawToWindow | kPfdSupportOpenGl, 0},
    };
    for (const Row& row : rows) {
        request.flags = row.flags;
        EXPECT_EQ(ChooseFrom(formats, request), row.expected) << row.flags;
    }
}

TEST(PixelFormats, WithoutContextsNoFormatIsDescribedAndNoContextMade) {
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        GTEST_SKIP() << "the offscreen platform's answer";
    EXPECT_FALSE(ContextsAvailable());
    // Four rows of 16 bytes. The device context made from them is valid, so the zeros below come
    // from the lack of formats and contexts, not from a null argument.
    std::vector<std::uint8_t> bits(16 * 4);
    auto dc = DeviceContext::forBitmap({bits.data(), 4, 4, 16, false});
    ASSERT_TRUE(dc);
    PixelFormatDescriptor d;
    EXPECT_EQ(DescribePixelFormat(dc.get(), 1, sizeof d, &d), 0);
    EXPECT_EQ(ChoosePixelFormat(dc.get(), &d), 0);
    EXPECT_EQ(SetPixelFormat(dc.get(), 1, &d), 0);
    EXPECT_EQ(CreateContext(dc.get()), nullptr);
    EXPECT_EQ(GetCurrentContext(), nullptr);
    EXPECT_EQ(GetProcAddress("glClear"), nullptr);
    EXPECT_EQ(SwapBuffers(dc.get()), 0);
}

} // namespace
} // namespace platform::gl
