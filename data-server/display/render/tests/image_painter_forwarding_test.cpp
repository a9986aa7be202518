// The overlay operations the image painter passes on to its models: what each one does to the
// model, and what it answers when there is no model to ask.
#include <data-server/display/render/image_painter.h>

#include <data-server/overlay/overlay_palette.h>

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

namespace ostra {
namespace {

// The histogram kind keeps a model of the painter's own, so no container is needed.
constexpr std::int32_t kOwnModelKind = 0x90;

struct Painter {
    Painter() { painter.GetFormat().m_formatWord = kOwnModelKind; }
    CVectorOverlayModel* Model(bool create) { return painter.GetOverlayModel(nullptr, create); }
    CImagePainter painter;
};

TEST(ImagePainterForwarding, QueriesWithoutAModelAnswerFalseAndMakeNone) {
    Painter p;
    CSafeString text;
    EXPECT_FALSE(p.painter.GetOverlayText(nullptr, text));
    EXPECT_FALSE(p.painter.SetPaletteEntries(nullptr, nullptr, nullptr, nullptr));
    EXPECT_EQ(p.Model(false), nullptr);
}

TEST(ImagePainterForwarding, OverlayTextIsTheSelectedTextElements) {
    Painter p;
    ASSERT_TRUE(p.painter.SetOverlayText(nullptr, "cell 7"));
    CSafeString text;
    ASSERT_TRUE(p.painter.GetOverlayText(nullptr, text));
    EXPECT_STREQ(text.GetString(), "cell 7");

    // A new text replaces the selected one's rather than adding another.
    ASSERT_TRUE(p.painter.SetOverlayText(nullptr, "cell 8"));
    ASSERT_TRUE(p.painter.GetOverlayText(nullptr, text));
    EXPECT_STREQ(text.GetString(), "cell 8");
    EXPECT_EQ(p.Model(false)->GetNumberElements(), 1);

    p.Model(false)->SetCurrentElement(-1);
    EXPECT_FALSE(p.painter.GetOverlayText(nullptr, text)) << "nothing selected";
}

TEST(ImagePainterForwarding, PaletteEntriesColourPresentAndLaterPaletteBars) {
    Painter p;
    const std::array<OverlayPoint, 2> bar{{{0, 0}, {20, 100}}};
    ASSERT_TRUE(p.painter.AddElement(nullptr, OverlayMode::kPalette, 2, bar.data()));
    std::array<std::uint8_t, 256> red{};
    std::array<std::uint8_t, 256> blue{};
    for (std::size_t i = 0; i < 256; ++i) {
        red[i] = static_cast<std::uint8_t>(255 - i);
        blue[i] = 7;
    }
    // Green is missing: it stays the identity ramp.
    ASSERT_TRUE(p.painter.SetPaletteEntries(nullptr, red.data(), nullptr, blue.data()));
    ASSERT_TRUE(p.painter.AddElement(nullptr, OverlayMode::kPalette, 2, bar.data()));

    CVectorOverlayModel* model = p.Model(false);
    ASSERT_EQ(model->GetNumberElements(), 2);
    for (std::int32_t i = 0; i < 2; ++i) {
        const auto* palette = dynamic_cast<COverlayPalette*>(model->Element(i));
        ASSERT_NE(palette, nullptr);
        // COLORREF: red in the low byte, blue in the third.
        EXPECT_EQ(palette->ColorOfIndex(10), 0x070AF5u) << "element " << i;
    }
}

TEST(ImagePainterForwarding, AlternativeOverlayLabelsItsElementsInSize16) {
    Painter p;
    auto region = platform::ComPtr<CVectorOverlayModel>::adopt(new CVectorOverlayModel);
    const std::array<OverlayPoint, 2> corners{{{1, 1}, {9, 9}}};
    ASSERT_TRUE(region->AddElement(OverlayMode::kRectangle, 2, corners.data()));
    ASSERT_TRUE(region->AddElement(OverlayMode::kLine, 2, corners.data()));

    p.painter.SetAlternativeOverlay(1, region.get());
    for (std::int32_t i = 0; i < 2; ++i)
        EXPECT_EQ(region->Element(i)->LabelFontSize(), 16) << "element " << i;
    // Elements drawn later take the model's label size too.
    ASSERT_TRUE(region->AddElement(OverlayMode::kCircle, 2, corners.data()));
    EXPECT_EQ(region->Element(2)->LabelFontSize(), 16);

    p.painter.SetAlternativeOverlay(1, nullptr);
    p.painter.EnableAlternativeOverlay(1, true);
    EXPECT_EQ(p.painter.GetAlternativeOverlay(1), nullptr);
}

} // namespace
} // namespace ostra
