// The render entry: argument checks before any driver, the choice of driver by display kind
// and plane mode, and quiet reports when probing.
#include <data-server/display/render/render_entry.h>

#include <data-server/core/tests/fake_error_box_host.h>
#include <data-server/display/display_format.h>
#include <data-server/display/render/display_surface.h>
#include <data-server/display/render/tests/render_messages.h>
#include <data-server/display/row_buffer.h>
#include <data-server/recording/image_container.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace ostra {
namespace {

using testing::kInvalidPaint;
// Runs RenderDisplayImage on an 8 x 8 surface of 32-bit pixels and checks the result, the error
// boxes and the painted bytes. The surface starts filled with one byte value, so a refused call
// can be shown to have painted nothing. Error boxes land in the registered fake host, where the
// tests count them and read their text. The refusal tests hand over one bad argument at a time,
// and the last test paints for real and reads a pixel back.
constexpr const char* kInvalidMode = "Invalid image paint mode specified.";

struct EntryFormat : CDisplayFormat {
    EntryFormat() {
        // Red is the low byte: red 0xFF, green 0x80, blue 0. Green is neither 0 nor full, so its
        // scaling shows in the painted pixel.
        SetChannelValue(0, 0x0080FF); // the general mix
        // The image holds a single channel, so 0 is the only index that exists.
        m_secondChannel = 0;
    }
    void OnFormatChanged(bool) override {}
};

// Two stacks of three planes of 4 x 5 samples, every sample 120.
struct EntryImage {
    EntryImage() {
        const std::int32_t type = SampleType::k8Bit;
        // googletest's ASSERT macros cannot be used in a constructor, so a failed allocation is
        // recorded here and the constructor runs on.
        EXPECT_TRUE(container->Allocate(1, 2, 3, 4, 5, std::span(&type, 1),
                                        AllocationKind::kCommitted, nullptr));
        // Five bytes are one full line of 8-bit samples; the same buffer serves all 2 x 3 x 4 = 24
        // lines.
        const std::vector<std::uint8_t> line(5, 120);
        for (std::int64_t t = 0; t < 2; ++t)
            for (std::int64_t z = 0; z < 3; ++z)
                for (std::int64_t y = 0; y < 4; ++y)
                    EXPECT_TRUE(container->WriteLine(0, t, z, y, 5, type, line.data()));
    }
    ~EntryImage() { container->Release(); }
    // The initialiser runs before the constructor body, which already needs the container for
    // Allocate.
    CImageContainer* container = new CImageContainer;
};

struct Entry {
    Entry() {
        EXPECT_TRUE(surface.Create(32, 0, 0, 8, 8, 8, 8));
        // 0xEE is 238, unlike the sample 120 and unlike the pixel bytes 0, 60 and 120 expected
        // below. Stride times 8 rows also covers any padding.
        std::fill_n(surface.GetBits(), surface.GetStride() * 8, 0xEE);
    }
    bool Run(const EntryFormat& format, bool probing = false) {
        return RenderDisplayImage(&surface, &buffer, image.container, &format, 1.0, probing);
    }
    bool Untouched() const {
        return std::all_of(surface.GetBits(), surface.GetBits() + surface.GetStride() * 8,
                           [](std::uint8_t b) { return b == 0xEE; });
    }
    EntryImage image;
    CDisplaySurface surface;
    CRowBuffer buffer;
};

TEST(RenderEntry, ArgumentsAreCheckedBeforeAnyDriver) {
    ostra::testing::RegisteredFakeHost app;
    struct Case {
        const char* what;
        // Lambdas without captures convert to this plain function pointer, so a table row can
        // carry its own change.
        void (*change)(EntryFormat&);
        const char* text;
    };
    // The upper indices equal their counts, the first value out of range: with two stacks, 0 and 1
    // exist and 2 is refused. In the format word the low four bits are the plane mode and the bits
    // above them the kind, so 0x4C is kind 0x40 with mode 12.
    const Case cases[] = {
        {"time index = stacks", [](EntryFormat& f) { f.SetTimeIndex(2); }, kInvalidPaint},
        {"plane index = planes", [](EntryFormat& f) { f.SetPlaneIndex(3); }, kInvalidPaint},
        {"line index = lines", [](EntryFormat& f) { f.SetLineIndex(4); }, kInvalidPaint},
        {"column index = samples", [](EntryFormat& f) { f.SetColumnIndex(5); }, kInvalidPaint},
        {"negative column index", [](EntryFormat& f) { f.SetColumnIndex(-1); }, kInvalidPaint},
        {"negative time index", [](EntryFormat& f) { f.SetTimeIndex(-1); }, kInvalidPaint},
        {"kind 0x70", [](EntryFormat& f) { f.m_formatWord = 0x70; }, kInvalidMode},
        {"kind 0xF0", [](EntryFormat& f) { f.m_formatWord = 0xF0; }, kInvalidMode},
        {"kind 0x110", [](EntryFormat& f) { f.m_formatWord = 0x110; }, kInvalidMode},
        {"cut plane of kind 0x40", [](EntryFormat& f) { f.m_formatWord = 0x4C; }, kInvalidPaint},
    };
    for (const Case& c : cases) {
        Entry e;
        EntryFormat format;
        c.change(format);
        // All cases share one host, so boxes are counted relative to this point.
        const std::size_t before = app.host.boxes().size();
        EXPECT_FALSE(e.Run(format)) << c.what;
        // Must stay an ASSERT: back() on an empty list would be undefined behaviour.
        ASSERT_EQ(app.host.boxes().size(), before + 1) << c.what;
        EXPECT_EQ(app.host.boxes().back().text, c.text) << c.what;
        EXPECT_TRUE(e.Untouched()) << c.what;
        // The same bad format again, now probing: the call still fails, but the box count must
        // stay as it was.
        EXPECT_FALSE(e.Run(format, true)) << c.what;
        EXPECT_EQ(app.host.boxes().size(), before + 1) << c.what << ": probing shows nothing";
    }
}

TEST(RenderEntry, SurfaceAndContainerMustBeUsable) {
    ostra::testing::RegisteredFakeHost app;
    Entry e;
    EntryFormat format;
    std::vector<std::uint8_t> memory(8 * 31, 0xEE);
    CDisplaySurface narrow;
    narrow.Attach(memory.data(), 8, 8, 31, 4); // 8 pixels of 4 bytes need 32
    EXPECT_FALSE(RenderDisplayImage(&narrow, nullptr, e.image.container, &format, 1.0, false));
    CDisplaySurface empty;
    EXPECT_FALSE(RenderDisplayImage(&empty, nullptr, e.image.container, &format, 1.0, false));
    // Never allocated, so it has no samples to paint.
    CImageContainer* nothing = new CImageContainer;
    EXPECT_FALSE(RenderDisplayImage(&e.surface, nullptr, nothing, &format, 1.0, false));
    nothing->Release();
    EXPECT_FALSE(RenderDisplayImage(&e.surface, nullptr, e.image.container, nullptr, 1.0, false));
    // Four refusals, one box each.
    ASSERT_EQ(app.host.boxes().size(), 4u);
    for (const auto& box : app.host.boxes())
        EXPECT_EQ(box.text, kInvalidPaint);
    EXPECT_TRUE(
        std::all_of(memory.begin(), memory.end(), [](std::uint8_t b) { return b == 0xEE; }));
}

TEST(RenderEntry, DisplayKindAndPlaneModeChooseTheDriver) {
    struct Case {
        const char* what;
        std::int32_t formatWord;
    };
    // Every driver paints the top-left pixel of the sample 120 through its own way.
    for (const Case& c : {Case{"mix", 0x00}, Case{"section", 0x0C}, Case{"profile section", 0x8C},
                          Case{"scatter", 0x90}}) {
        Entry e;
        EntryFormat format;
        format.m_formatWord = c.formatWord;
        format.m_reverseX = format.m_reverseY = format.m_reverseZ = 0;
        format.SetCutCentreColumn(2);
        format.SetCutCentreLine(2);
        format.SetCutCentrePlane(1);
        e.buffer.m_shown = 0;
        ASSERT_TRUE(e.Run(format)) << c.what;
        // One byte other than 0xEE is enough here; exact colours are checked only for the section
        // below.
        EXPECT_FALSE(e.Untouched()) << c.what;
    }
    // The section: sample 120 in orange, 120 x 128 / 255 = 60 in green, at the centre.
    Entry e;
    EntryFormat format;
    format.m_formatWord = 0x0C;
    format.SetCutCentreColumn(2);
    format.SetCutCentreLine(2);
    format.SetCutCentrePlane(1);
    ASSERT_TRUE(e.Run(format));
    // Row 3, pixel 4 at four bytes each, so byte 16 of that row. Bytes run blue, green, red.
    const std::uint8_t* centre = e.surface.GetBits() + 3 * e.surface.GetStride() + 4 * 4;
    EXPECT_EQ(centre[0], 0);
    EXPECT_EQ(centre[1], 60);
    // Red is full in the channel colour, so 120 x 255 / 255 stays 120.
    EXPECT_EQ(centre[2], 120);
}

} // namespace
} // namespace ostra
