// Where the session's status and signal-processor load windows reopen: the first show centres
// a window on the centre saved under its section, closing it or its end saves it there, and a
// window with nothing saved stays where it was put.
#include <data-server/recording/ui/dsp_load_dialog.h>
#include <data-server/recording/ui/status_dialog.h>

#include <data-server/ui/tests/memory_window_profile.h>
#include <data-server/ui/window_position.h>

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <map>
#include <string>
#include <utility>

namespace ostra {
namespace {

using MemoryProfile = testing::MemoryWindowProfile;

// Each case moves a window by hand, lets closing or destroying it write its centre to m_profile,
// and compares the stored pair with one computed by Centre. SetUp installs that in-memory profile
// before a window exists, and TearDown removes it while the fixture member is still alive.
// NoOptions gives the status dialog fixed answers and ignores writes.
class NoOptions final : public IStatusDialogOptions {
public:
    StatusRowsShown GetRowsShown() override { return {}; }
    bool GetUseDiskForImageMemory() override { return false; }
    void SetUseDiskForImageMemory(bool) override {}
};

// Doubles the left and top edges before halving so that the sum is divided once: left 200 and
// width 101 give (200 + 200 + 101) / 2 = 250. The frame is measured, title bar and borders
// included.
QPoint Centre(const QWidget& window) {
    const QRect r = window.frameGeometry();
    return {(r.left() + r.left() + r.width()) / 2, (r.top() + r.top() + r.height()) / 2};
}

class StatusWindowPositions : public ::testing::Test {
protected:
    void SetUp() override { setWindowProfile(&m_profile); }
    void TearDown() override { setWindowProfile(nullptr); }

    std::unique_ptr<CStatusDialog> MakeStatus() {
        return std::make_unique<CStatusDialog>(nullptr, m_options, nullptr);
    }
    // Indexing the map inserts a zero for a missing key, so a position that was not saved reads as
    // (0, 0). Check for an empty profile before calling this, not after.
    std::pair<std::int32_t, std::int32_t> Saved(const std::string& section) {
        return {m_profile.values[{section, kWindowCenterX}],
                m_profile.values[{section, kWindowCenterY}]};
    }

    MemoryProfile m_profile;
    NoOptions m_options;
};

TEST_F(StatusWindowPositions, EachWindowReopensWhereItWasClosedUnderItsOwnSection) {
    struct Case {
        std::string section;
        std::function<std::unique_ptr<QWidget>()> make;
    };
    const Case cases[] = {
        {"StatusDisplay", [this] { return MakeStatus(); }},
        {"DSP Performance", [] { return std::make_unique<CDspLoadDialog>(nullptr); }},
    };
    for (const Case& c : cases) {
        {
            auto window = c.make();
            window->move(40, 50);
            window->show();
            QCoreApplication::processEvents();
            EXPECT_EQ(window->pos(), QPoint(40, 50)) << c.section << ": nothing saved yet";
            EXPECT_TRUE(m_profile.values.empty()) << c.section;
            window->move(200, 150);
            const QPoint closedAt = Centre(*window);
            window->close();
            EXPECT_EQ(Saved(c.section), std::pair(closedAt.x(), closedAt.y())) << c.section;
        }
        // Overwrites the centre just saved, so the second window can only land here by reading the
        // profile.
        m_profile.values[{c.section, kWindowCenterX}] = 300;
        m_profile.values[{c.section, kWindowCenterY}] = 250;
        {
            auto window = c.make();
            window->show();
            QCoreApplication::processEvents();
            const QPoint centre = Centre(*window);
            // One pixel of slack covers the integer halving for odd window sizes.
            EXPECT_LE(std::abs(centre.x() - 300), 1) << c.section;
            EXPECT_LE(std::abs(centre.y() - 250), 1) << c.section;
            window->move(100, 120);
            const QPoint endedAt = Centre(*window);
            window.reset(); // the session ends with the window open
            EXPECT_EQ(Saved(c.section), std::pair(endedAt.x(), endedAt.y())) << c.section;
        }
        // The next case expects an empty profile on its first show.
        m_profile.values.clear();
    }
}

TEST_F(StatusWindowPositions, AWindowNeverShownSavesNothing) {
    MakeStatus().reset();
    CDspLoadDialog(nullptr).close();
    EXPECT_TRUE(m_profile.values.empty());
}

} // namespace
} // namespace ostra
