// The signal-processor load window offscreen: readings polled on a worker reach the bars on the
// UI thread, bars at 0 and above 1, a hidden window polls nothing, and the poller stops with the
// window.
#include <data-server/recording/ui/dsp_load_dialog.h>
#include <platform/testing/qt_wait_until.h>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFontMetrics>

#include <atomic>

namespace ostra {
namespace {

struct SourceLog {
    std::atomic<int> connects{0};
    std::atomic<int> reads{0};
    std::atomic<bool> connectable{true};
};

class FakeSource final : public IDspLoadSource {
public:
    FakeSource(SourceLog& log, DspLoads loads) : m_log(log), m_loads(loads) {}
    bool Connect() override {
        ++m_log.connects;
        return m_log.connectable.load();
    }
    std::optional<DspLoads> Read() override {
        ++m_log.reads;
        return m_loads;
    }

private:
    SourceLog& m_log;
    DspLoads m_loads;
};

// Runs events until `done` holds or the tests' shared deadline passed.
template <class F>
bool SettleUntil(F done) {
    return platform::testing::WaitProcessingEvents(done);
}

TEST(DspLoadDialog, ReadingsArePaintedOnTheUiThreadWithEmptyAndFullBars) {
    SourceLog log;
    CDspLoadDialog dialog([&] {
        return std::make_unique<FakeSource>(log, DspLoads{0.0, 0.5, 2.0});
    });
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("DSP Performance"));
    dialog.show();
    ASSERT_TRUE(SettleUntil([&] { return dialog.Shown().has_value(); }));
    EXPECT_TRUE(dialog.IsPolling());
    EXPECT_EQ(dialog.ReadingsOffUiThread(), 0);
    const int width = dialog.BarRect(0).width();
    EXPECT_EQ(dialog.BarFill(0), 0);
    EXPECT_EQ(dialog.BarFill(1), static_cast<int>((width - 1) * 0.5) + 1);
    EXPECT_EQ(dialog.BarFill(2), width);
}

TEST(DspLoadDialog, TheLabelsEndLeftOfTheirBarsInALargeFont) {
    CDspLoadDialog dialog([] { return std::unique_ptr<IDspLoadSource>(); });
    QFont font = dialog.font();
    font.setPointSize(font.pointSize() * 2);
    dialog.setFont(font);
    const QFontMetrics metrics(font);
    for (int i = 0; i < 3; ++i)
        EXPECT_LT(4 + metrics.horizontalAdvance(QStringLiteral("DSP Load :")),
                  dialog.BarRect(i).left())
            << i;
    EXPECT_GE(dialog.width(), dialog.BarRect(0).right());
}

TEST(DspLoadDialog, AHiddenWindowReadsNothingAndItsPollerEndsWithIt) {
    SourceLog log;
    auto dialog = std::make_unique<CDspLoadDialog>([&] {
        return std::make_unique<FakeSource>(log, DspLoads{0.25, 0.25, 0.25});
    });
    dialog->show();
    ASSERT_TRUE(SettleUntil([&] { return log.reads.load() > 0; }));
    dialog->hide();
    QCoreApplication::processEvents();
    const int reads = log.reads.load();
    platform::testing::ProcessEventsFor(std::chrono::milliseconds(350));
    EXPECT_LE(log.reads.load(), reads + 1); // at most a reading already under way
    EXPECT_TRUE(dialog->IsPolling());       // idle, still connected

    QElapsedTimer clock;
    clock.start();
    dialog.reset();
    EXPECT_LT(clock.elapsed(), 1000); // the poller ends at its next poll
    EXPECT_EQ(log.connects.load(), 1);
}

TEST(DspLoadDialog, WithoutAConnectionTheWindowOpensWithoutFigures) {
    SourceLog log;
    log.connectable = false;
    CDspLoadDialog dialog([&] { return std::make_unique<FakeSource>(log, DspLoads{}); });
    dialog.show();
    ASSERT_TRUE(SettleUntil([&] { return log.connects.load() == 1 && !dialog.IsPolling(); }));
    EXPECT_FALSE(dialog.Shown().has_value());
    EXPECT_EQ(log.reads.load(), 0);
}

} // namespace
} // namespace ostra
