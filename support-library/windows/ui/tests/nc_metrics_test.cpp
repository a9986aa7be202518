// The non-client metrics offscreen: the style's sizes and the platform's fonts, bold and
// smaller fonts, kinds out of range, and the cache renewed by a new read.
#include <support-library/testing/expect_error.h>
#include <support-library/windows/handle_table.h>
#include <support-library/windows/ui/nc_metrics.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QFont>

namespace calivox {
namespace {

std::shared_ptr<QFont> fontOf(std::int32_t handle) {
    return handleTable().find<QFont>(handle, HandleKind::Font);
}

TEST(NCMetrics, BoldAndSmallerFontsFollowTheirRules) {
    cNCMetrics metrics;
    ASSERT_TRUE(metrics.GetMetrics());
    EXPECT_GT(metrics.MenuHeight(), 0);
    EXPECT_EQ(metrics.MenuWidth(), metrics.MenuHeight());
    EXPECT_GT(metrics.ScrollWidth(), 0);
    const struct { std::int32_t weight, bold; } weights[] = {{700, 900}, {400, 700}};
    for (const auto& w : weights) {
        metrics.record(ecnmMenuFont).weight = w.weight;
        const std::int32_t handle = metrics.BoldenedFontHandle(ecnmMenuFont);
        EXPECT_EQ(static_cast<int>(fontOf(handle)->weight()), w.bold);
        (void)handleTable().free(handle);
    }
    const struct { std::int32_t height, smaller; } heights[] = {{-12, -10}, {-13, -11}};
    for (const auto& h : heights) {
        metrics.record(ecnmStatusFont).height = h.height;
        const std::int32_t handle = metrics.SmallerFontHandle(ecnmStatusFont);
        EXPECT_EQ(fontOf(handle)->pixelSize(), -h.smaller);
        (void)handleTable().free(handle);
    }
    EXPECT_EQ(testing::raisedBy([&] { (void)metrics.FontHandle(7); }).code,
              static_cast<std::int32_t>(0x800A0009));
}

TEST(NCMetrics, ANewReadAfterAFontChangeGivesNewHandles) {
    cNCMetrics metrics;
    ASSERT_TRUE(metrics.GetMetrics());
    const std::int32_t before = metrics.FontHandle(ecnmMenuFont);
    EXPECT_EQ(metrics.FontHandle(ecnmMenuFont), before) << "cached";
    const QFont old = QApplication::font("QMenu");
    QFont bigger = old;
    bigger.setPixelSize(31);
    QApplication::setFont(bigger, "QMenu");
    ASSERT_TRUE(metrics.GetMetrics());
    EXPECT_FALSE(fontOf(before)) << "the old handle was freed";
    const std::int32_t after = metrics.FontHandle(ecnmMenuFont);
    EXPECT_NE(after, before);
    EXPECT_EQ(fontOf(after)->pixelSize(), 31);
    QApplication::setFont(old, "QMenu");
}

} // namespace
} // namespace calivox
