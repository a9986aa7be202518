// The session root's region editor: made once, on the first DefineRoisModlessDialog or
// DefineBleachRoisModlessDialog, shown on the scan regions or the bleach regions of the track
// asked for, its pipe handed out as the dialog's; a session that cannot make or show it reports
// "System is low on memory." and answers FALSE.
#include <data-server/core/tests/fake_error_box_host.h>
#include <data-server/interface/iostra_interface.h>
#include <data-server/interface/pipes/pipes.h>
#include <data-server/session/roi_editor_host.h>
#include <data-server/session/session_root.h>

#include <platform/automation/dispatch_client.h>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace ostra {
namespace {

// Region dialogs are requested through the session root's automation interface, with the root's
// makeRoiEditor service replaced by a factory for a fake editor. The root gets the editor itself,
// so the fake writes into an EditorLog that belongs to the fixture and stays readable. A test
// calls Start before anything else, because the root is built after the services are installed.
// TearDown lets the root go before it puts the old services back.
struct EditorLog {
    int made = 0;
    std::vector<std::pair<bool, std::int32_t>> shown;
    bool refuse = false;
    CRoiPipe pipe;
};

class FakeRoiEditor final : public IRoiEditorHost {
public:
    explicit FakeRoiEditor(EditorLog& log) : m_log(log) {}
    bool Show(bool bleach, std::int32_t index) override {
        // Logged before the refusal is decided, so a refused request still leaves its entry.
        m_log.shown.emplace_back(bleach, index);
        return !m_log.refuse;
    }
    CRoiPipe* Pipe() override { return &m_log.pipe; }

private:
    EditorLog& m_log;
};

class SessionRootRoiEditor : public ::testing::Test {
protected:
    void SetUp() override { m_old = COstraSessionRoot::Services(); }
    void TearDown() override {
        // The root goes first: its editor holds a reference to m_log, and the factory in its
        // services captures this fixture.
        m_root = nullptr;
        COstraSessionRoot::SetServices(std::move(m_old));
    }
    void Start(bool withEditor) {
        SessionServices services = DefaultSessionServices();
        // Without this override the default services decide what happens, which is the "no editor"
        // round of the second test.
        if (withEditor)
            services.makeRoiEditor = [this](COstraSessionRoot&) {
                ++m_log.made;
                return std::make_unique<FakeRoiEditor>(m_log);
            };
        COstraSessionRoot::SetServices(std::move(services));
        m_root = platform::makeCom<COstraSessionRoot>();
    }
    // The fallback of 1 is neither TRUE (-1) nor FALSE (0), so a call that fails in dispatch
    // cannot pass for an answer.
    std::int16_t DefineRois() {
        return platform::call<IOstra::DefineRoisModlessDialog>(
                   platform::ComPtr<platform::IDispatch>(m_root))
            .valueOr(1);
    }
    std::int16_t DefineBleachRois(std::int32_t order) {
        return platform::call<IOstra::DefineBleachRoisModlessDialog>(
                   platform::ComPtr<platform::IDispatch>(m_root), order)
            .valueOr(1);
    }

    testing::RegisteredFakeHost m_app;
    SessionServices m_old;
    EditorLog m_log;
    platform::ComPtr<COstraSessionRoot> m_root;
};

TEST_F(SessionRootRoiEditor, OneEditorShowsTheScanOrTheBleachRegionsOfTheOrderAsked) {
    Start(true);
    EXPECT_EQ(m_root->GetRoiDialogPipe(), nullptr);
    EXPECT_EQ(DefineRois(), -1);
    EXPECT_EQ(DefineBleachRois(3), -1);
    EXPECT_EQ(DefineRois(), -1);
    EXPECT_EQ(m_log.made, 1);
    // The scan regions are asked for with index 0, while the bleach order 3 arrives unchanged.
    const std::vector<std::pair<bool, std::int32_t>> shown{{false, 0}, {true, 3}, {false, 0}};
    EXPECT_EQ(m_log.shown, shown);
    EXPECT_EQ(m_root->GetRoiDialogPipe(), &m_log.pipe);
    EXPECT_TRUE(m_app.host.boxes().empty());
}

TEST_F(SessionRootRoiEditor, AnEditorThatCannotBeMadeOrShownIsReported) {
    for (const bool withEditor : {false, true}) {
        SCOPED_TRACE(withEditor ? "refused show" : "no editor");
        Start(withEditor);
        m_log.refuse = true;
        // The boxes pile up over both rounds: the first goes from 0 to 2 and the second from 2 to
        // 4, so each round is measured against its own start.
        const std::size_t before = m_app.host.boxes().size();
        EXPECT_EQ(DefineRois(), 0);
        EXPECT_EQ(DefineBleachRois(1), 0);
        m_app.host.queue.processPending();
        ASSERT_EQ(m_app.host.boxes().size(), before + 2);
        EXPECT_EQ(m_app.host.boxes().back().text, "System is low on memory.");
    }
}

} // namespace
} // namespace ostra
