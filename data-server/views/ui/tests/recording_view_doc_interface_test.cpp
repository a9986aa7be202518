// Image views made by the factory on a window manager without windows: a missing reference
// leaves no window, the document-wide commands reach the document, and a pane view's activation
// makes its parent view the frame's active one.
#include <data-server/views/ui/recording_view.h>
#include <data-server/views/ui/recording_view_factory.h>
#include <data-server/views/ui/view_frame.h>

#include <data-server/core/tests/fake_error_box_host.h>
#include <data-server/views/tests/fake_view_owner.h>

#include <gtest/gtest.h>

#include <QPointer>

namespace ostra {
namespace {

using test_support::FakeViewOwner;

// A frame that keeps which view is active.
class FakeFrame final : public QWidget, public IViewFrame {
public:
    // The fake only stores its arguments, and a test may also write `active` directly. It never
    // activates a view by itself, so `active` changes in these tests through a view's call or a
    // test's own assignment.
    void SetActiveView(QWidget* view, bool notify) override {
        active = view;
        notified = notify;
    }
    QWidget* GetActiveView() const override { return active; }
    // The frame has no surrounding window, so it stands as its own outer one.
    QWidget* OuterWindow() override { return this; }
    QWidget* active = nullptr;
    bool notified = false;
};

class ViewsOnAFakeManager : public ::testing::Test {
protected:
    void SetUp() override {
        // Type 2 is the one type with a maker here, which leaves type 3 free to stand for an
        // unregistered one.
        m_factory.Register(2, [](std::int32_t type, QWidget* parent) -> CRecordingView* {
            return new CRecordingView(type, parent);
        });
    }

    testing::RegisteredFakeHost m_app;
    // Members are destroyed in reverse order, so the frame, and with it the views that are its
    // children, goes while the owner they were bound to is still alive. Keep the owner above the
    // frame.
    FakeViewOwner m_owner;
    FakeFrame m_frame;
    CRecordingViewFactory m_factory;
};

TEST_F(ViewsOnAFakeManager, AViewWithAMissingReferenceLeavesNoWindow) {
    // A single null reference is enough for Create to give up.
    m_owner.refs.animateDialog = nullptr;
    EXPECT_EQ(m_factory.Create(2, m_owner, &m_frame), nullptr);
    // The maker parents its widget to the frame on construction, so a view left behind after the
    // failure would show up among the frame's children.
    EXPECT_TRUE(m_frame.findChildren<CRecordingView*>().isEmpty()) << "the window was destroyed";
    ASSERT_EQ(m_app.host.texts().size(), 1U);
    EXPECT_NE(m_app.host.texts()[0].find("Can not create window"), std::string::npos);
    EXPECT_EQ(m_factory.Create(3, m_owner, &m_frame), nullptr) << "no maker for the type";
}

TEST_F(ViewsOnAFakeManager, AMadeViewIsBoundAndTakesTheDocumentWideCommands) {
    CRecordingView* view = m_factory.Create(2, m_owner, &m_frame);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->Links().Painter(), &m_owner.painter);
    EXPECT_TRUE(view->OnCommand(1106, 0));
    // Exactly one entry shows that the command reached the owner once and was not also handled
    // elsewhere.
    ASSERT_EQ(m_owner.switches.size(), 1U);
    EXPECT_EQ(m_owner.switches[0].first, 3);
    EXPECT_TRUE(view->OnCommand(1145, 0));
    EXPECT_FALSE(view->FollowsScans()) << "the frame goes: no more scan progress";
    // An id that the view does not know is answered with false, which sets it apart from the two
    // handled commands above.
    EXPECT_FALSE(view->OnCommand(4711, 0));
}

TEST_F(ViewsOnAFakeManager, ActivatingAPaneViewMakesItsParentViewTheActiveOne) {
    CRecordingView* parent = m_factory.Create(2, m_owner, &m_frame);
    ASSERT_NE(parent, nullptr);
    // The parent view, not the frame, is passed as the widget parent. That is the only difference
    // between the two views, and it makes this one a pane.
    CRecordingView* pane = m_factory.Create(2, m_owner, parent);
    ASSERT_NE(pane, nullptr);
    pane->OnActivateView(true);
    EXPECT_EQ(m_frame.active, parent);
    EXPECT_TRUE(m_frame.notified);
    // The first activation left `active` at the parent, so without this reset the check below
    // could not tell a second SetActiveView call from none.
    m_frame.active = nullptr;
    parent->OnActivateView(true);
    EXPECT_EQ(m_frame.active, nullptr) << "a view in the frame itself changes nothing";
}

} // namespace
} // namespace ostra
