// The overlay operations the image painter passes on to its models: what each one does to the
// model, and what it answers when there is no model to ask.
#include <data-server/display/render/image_painter.h>

#include <data-server/overlay/overlay_palette.h>
#include <data-server/overlay/tests/null_painter.h>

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

// Style, editable flag, text option and option word: kept by the kind's model and given back;
// without a model the queries answer 0 or false, and only the style makes a model.
TEST(ImagePainterForwarding, KeptValuesComeBackFromTheKindsModel) {
    Painter p;
    EXPECT_EQ(p.painter.GetOverlayStyle(nullptr), 0);
    EXPECT_FALSE(p.painter.IsOverlayEditable(nullptr));
    EXPECT_EQ(p.painter.GetOverlayTextOption(nullptr), 0);
    EXPECT_FALSE(p.painter.SetOverlayOption(nullptr, 5));
    p.painter.SetOverlayEditable(nullptr, true);
    EXPECT_EQ(p.Model(false), nullptr) << "only the style makes a model";

    ASSERT_TRUE(p.painter.SetOverlayStyle(nullptr, 3));
    ASSERT_NE(p.Model(false), nullptr);
    EXPECT_EQ(p.painter.GetOverlayStyle(nullptr), 3);
    EXPECT_TRUE(p.painter.SetOverlayOption(nullptr, 0x41));
    EXPECT_EQ(p.Model(false)->GetOption(), 0x41);
    p.Model(false)->SetTextOption(2);
    EXPECT_EQ(p.painter.GetOverlayTextOption(nullptr), 2);
    p.painter.SetOverlayEditable(nullptr, true);
    EXPECT_TRUE(p.painter.IsOverlayEditable(nullptr));
    EXPECT_TRUE(p.painter.IsOverlayEditable(nullptr)) << "kept when read";
    p.painter.SetOverlayEditable(nullptr, false);
    EXPECT_FALSE(p.painter.IsOverlayEditable(nullptr));
}

// The double click passes to the current model: a text under the point asks for its new text;
// the fill tool takes no gestures.
TEST(ImagePainterForwarding, DoubleClickOnATextAsksForItsText) {
    Painter p;
    EXPECT_FALSE(p.painter.CheckScaleBarHit(nullptr, 5, 5)) << "no model";
    CVectorOverlayModel* model = p.Model(true);
    ASSERT_TRUE(model->AddText({10, 10}, 12, "nucleus"));
    fuzzing::NullPainter layout; // a drawn text knows where it lies
    ASSERT_TRUE(model->Draw(layout));
    p.painter.SetOverlayDrawingMode(nullptr, OverlayMode::kSelect);
    EXPECT_TRUE(p.painter.CheckScaleBarHit(nullptr, 200, 200));
    EXPECT_FALSE(p.painter.ReadChangeFlag(nullptr, 3)) << "nothing under the point";
    EXPECT_TRUE(p.painter.CheckScaleBarHit(nullptr, 11, 11));
    EXPECT_TRUE(p.painter.ReadChangeFlag(nullptr, 3));

    p.painter.SetOverlayDrawingMode(nullptr, OverlayMode::kFill);
    EXPECT_TRUE(p.painter.CheckScaleBarHit(nullptr, 11, 11));
    EXPECT_FALSE(p.painter.ReadChangeFlag(nullptr, 3)) << "the fill tool ignores it";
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
