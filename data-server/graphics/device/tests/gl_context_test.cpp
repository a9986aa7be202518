// The pixel-format tries of the OpenGL context over tables of formats: which format each render
// mode takes, when the driver's own choice is passed over, and when the back buffer is usable.
#include <data-server/graphics/device/gl_context.h>

#include <data-server/graphics/device/render_mode.h>

#include <gtest/gtest.h>

#include <vector>

namespace ostra {
namespace {

namespace pgl = platform::gl;

// Plays the driver: a list of formats, a fixed answer to every request and a record of which
// formats were looked at.
struct Table {
    explicit Table(std::vector<pgl::PixelFormatDescriptor> offered, int driverChoice = 0)
        : formats(std::move(offered)), choice(driverChoice) {}
    std::vector<pgl::PixelFormatDescriptor> formats;
    int choice; // what the driver answers for any request
    // Every number asked for, in order, including those outside the table.
    std::vector<int> described;

    PixelFormatSource source() {
        PixelFormatSource s;
        // Both functions capture this, so the table must stay alive and in place while the source
        // is in use.
        s.choose = [this](const pgl::PixelFormatDescriptor&) { return choice; };
        s.describe = [this](int number, pgl::PixelFormatDescriptor& out) {
            described.push_back(number);
            // Format numbers start at 1. With four formats, 4 reads formats[3] and answers 4, the
            // size of the table; 0 and 5 answer 0 and leave out untouched.
            if (number < 1 || number > static_cast<int>(formats.size()))
                return 0;
            out = formats[static_cast<std::size_t>(number - 1)];
            return static_cast<int>(formats.size());
        };
        return s;
    }
};

// The defaults are an RGBA format with a depth buffer, so a caller spells out only what should
// make a format unfit.
pgl::PixelFormatDescriptor format(std::uint32_t flags, std::uint8_t depth = 24,
                                  std::uint8_t type = pgl::kPfdTypeRgba) {
    pgl::PixelFormatDescriptor d;
    d.flags = flags;
    d.depthBits = depth;
    d.pixelType = type;
    d.colorBits = 24;
    return d;
}

constexpr std::uint32_t kWindow = pgl::kPfdDrawToWindow | pgl::kPfdSupportOpenGl;
constexpr std::uint32_t kDouble = pgl::kPfdDoubleBuffer;
constexpr std::uint32_t kGeneric = pgl::kPfdGenericFormat;

TEST(PixelFormatTries, EachRenderModeTakesItsFormatOnTheSoftwareRenderersTable) {
    struct Row {
        const char* what;
        int mode;
        int number;
        // Does not simply follow double buffering: the single-buffered row for mode 0 expects
        // true, the bitmap row false.
        bool backBuffer;
    };
    const Row rows[] = {
        {"generic double-buffered", RenderMode::kOpenGlGeneric, 1, true},
        {"accelerated double-buffered", RenderMode::kOpenGlAccelerated, 1, true},
        {"bitmap", RenderMode::kPrint, 3, false},
        {"generic single-buffered", 0, 2, true},
    };
    for (const Row& row : rows) {
        Table table(pgl::MakePixelFormats(true));
        // The driver's answer is worked out from the same table and request, so here the driver
        // makes a fitting choice, unlike in the tests below with fixed answers.
        table.choice = pgl::ChooseFrom(table.formats, PixelFormatRequest(row.mode));
        const PixelFormatChoice choice = SelectPixelFormatFrom(table.source(), row.mode);
        EXPECT_EQ(choice.number, row.number) << row.what;
        EXPECT_EQ(choice.backBuffer, row.backBuffer) << row.what;
    }
    // The bitmap format: single-buffered, drawing to a bitmap, with a depth buffer.
    const auto bitmap = pgl::MakePixelFormats(true)[2];
    // Index 2 is format number 3, the one the bitmap row expects.
    EXPECT_EQ(bitmap.flags & kDouble, 0u);
    EXPECT_NE(bitmap.flags & pgl::kPfdDrawToBitmap, 0u);
    EXPECT_GT(bitmap.depthBits, 0);
}

// In each pair the first format has a single defect (a palette, no depth, colour-index pixels) and
// the second is the same without it. The driver insists on the first, so an answer of 2 shows that
// this one defect was noticed.
TEST(PixelFormatTries, ADriverChoiceThatNeedsAPaletteOrHasNoDepthIsPassedOverForTheEnumeration) {
    const std::vector<pgl::PixelFormatDescriptor> offers[] = {
        {format(kWindow | kDouble | pgl::kPfdSwapCopy | kGeneric | pgl::kPfdNeedPalette),
         format(kWindow | kDouble | pgl::kPfdSwapCopy | kGeneric)},
        {format(kWindow | kDouble | pgl::kPfdSwapCopy | kGeneric, 0),
         format(kWindow | kDouble | pgl::kPfdSwapCopy | kGeneric)},
        {format(kWindow | kDouble | pgl::kPfdSwapCopy | kGeneric, 24, pgl::kPfdTypeColorIndex),
         format(kWindow | kDouble | pgl::kPfdSwapCopy | kGeneric)},
    };
    for (const auto& formats : offers) {
        Table table(formats, 1);
        const PixelFormatChoice choice =
            SelectPixelFormatFrom(table.source(), RenderMode::kOpenGlGeneric);
        EXPECT_EQ(choice.number, 2);
        EXPECT_TRUE(choice.backBuffer);
        // The driver's choice first, then the enumeration from 1.
        ASSERT_GE(table.described.size(), 3u);
        // Format 1 is described twice: once as the driver's choice, then again because the
        // enumeration does not skip what was already refused.
        EXPECT_EQ(table.described[0], 1);
        EXPECT_EQ(table.described[1], 1);
        EXPECT_EQ(table.described[2], 2);
    }
}

TEST(PixelFormatTries, WithoutThePreferredFormatsTheFallbackIsTakenAndTheBackBufferIsNotUsable) {
    // A driver that swaps by exchange only: no format keeps the back buffer's picture.
    Table hardware({format(kWindow | kDouble | pgl::kPfdSwapExchange), format(kWindow)}, 1);
    // Neither format has the swap-copy flag that the request asks for. The double-buffered one is
    // still taken, but with the back buffer marked as not usable.
    PixelFormatChoice choice = SelectPixelFormatFrom(hardware.source(), RenderMode::kOpenGlGeneric);
    EXPECT_EQ(choice.number, 1);
    EXPECT_FALSE(choice.backBuffer);

    // The reverse case: acceleration is asked for, and the single format offered is a generic one.
    Table software({format(kWindow | kDouble | pgl::kPfdSwapExchange | kGeneric)}, 1);
    choice = SelectPixelFormatFrom(software.source(), RenderMode::kOpenGlAccelerated);
    EXPECT_EQ(choice.number, 1);
    EXPECT_FALSE(choice.backBuffer);

    // The driver's answer defaults to 0 here, and the one format draws to bitmaps only. Number 0
    // therefore means that no format was found.
    Table none({format(pgl::kPfdDrawToBitmap | pgl::kPfdSupportOpenGl)});
    choice = SelectPixelFormatFrom(none.source(), RenderMode::kOpenGlGeneric);
    EXPECT_EQ(choice.number, 0);
    EXPECT_FALSE(choice.backBuffer);
}

TEST(PixelFormatTries, ACandidateThatCannotBeDescribedEndsTheSearch) {
    Table table(pgl::MakePixelFormats(true));
    // Number 9 lies outside the table, so describing it answers 0 and the search stops without
    // trying the others.
    EXPECT_EQ(FindPixelFormatIn(table.source(), 9, kWindow, 0), 0);
    // Starting from 0 goes straight to the enumeration. The last argument holds the flags a format
    // must not have: format 1 is double-buffered and is passed over, so 2 is the answer.
    EXPECT_EQ(FindPixelFormatIn(table.source(), 0, kWindow, kDouble), 2);
    EXPECT_EQ(FindPixelFormatIn(table.source(), 3, kWindow, 0), 1); // 3 draws to a bitmap
}

TEST(PixelFormatTries, TheRequestAsksForWhatTheModeWants) {
    // The flags are compared whole, so an extra flag fails the test just as a missing one does.
    EXPECT_EQ(PixelFormatRequest(RenderMode::kOpenGlGeneric).flags,
              kWindow | kGeneric | kDouble | pgl::kPfdSwapCopy);
    EXPECT_EQ(PixelFormatRequest(RenderMode::kOpenGlAccelerated).flags,
              kWindow | kDouble | pgl::kPfdSwapCopy);
    EXPECT_EQ(PixelFormatRequest(RenderMode::kPrint).flags,
              pgl::kPfdDrawToBitmap | pgl::kPfdSupportOpenGl | kGeneric);
    // Printing wins over double buffering when both bits are set in the mode.
    EXPECT_EQ(PixelFormatRequest(RenderMode::kPrint | RenderMode::kDoubleBuffered).flags & kDouble,
              0u);
    EXPECT_EQ(PixelFormatRequest(0).depthBits, 16);
}

TEST(GlContext, MakingCurrentNeedsABindingADeviceContextAndAMode) {
    CGlContext context;
    CGlLibrary empty;
    // The arguments are given one at a time: first no binding, then a binding without a device
    // context. Both fail although the mode is given.
    EXPECT_EQ(context.MakeCurrent(nullptr, nullptr, 4), 0);
    EXPECT_EQ(context.MakeCurrent(&empty, nullptr, 4), 0);
    EXPECT_EQ(context.DoneCurrent(&empty), 0); // no context
    EXPECT_EQ(context.Delete(nullptr), 0);
    // With a binding, deleting when there is no context counts as success, while DoneCurrent above
    // answers 0 in the same state.
    EXPECT_EQ(context.Delete(&empty), 1);
    // The failed attempts with mode 4 left no mode behind.
    EXPECT_EQ(context.GetMode(), -1);
    EXPECT_EQ(context.HasContext(), 0);
}

} // namespace
} // namespace ostra
