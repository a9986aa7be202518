// Tests of documents, views and the MDI frames that show them.
#include <platform/ui/child_frame.h>
#include <platform/ui/document.h>
#include <platform/ui/main_frame.h>
#include <platform/ui/view.h>

#include <gtest/gtest.h>

#include <QMdiArea>
#include <QMdiSubWindow>

namespace platform {
namespace {

// Records the updates it receives. It is a widget so that a ChildFrame can show it, and a View so
// that a Document can notify it.
class TestView : public QWidget, public View {
public:
    void onUpdate(View* sender, std::intptr_t hint, QObject*) override {
        updates.push_back({sender, hint});
    }
    std::vector<std::pair<View*, std::intptr_t>> updates;
};

TEST(Document, UpdateAllViewsSkipsTheSender) {
    Document doc;
    TestView a, b;
    a.setDocument(&doc);
    b.setDocument(&doc);
    doc.updateAllViews(&a, 7);
    EXPECT_TRUE(a.updates.empty());
    ASSERT_EQ(b.updates.size(), 1u);
    EXPECT_EQ(b.updates[0].second, 7);
    // A null sender excludes nobody, so the view skipped above now gets its first update.
    doc.updateAllViews(nullptr);
    EXPECT_EQ(a.updates.size(), 1u);
}

// The nested scopes fix the order of destruction: one view dies before the document, and the
// document before the other view. Each side must drop its pointer to the other.
TEST(Document, ViewsAndDocumentForgetEachOtherWhenDestroyed) {
    TestView survivor;
    {
        Document doc;
        {
            TestView gone;
            gone.setDocument(&doc);
        }
        survivor.setDocument(&doc);
        EXPECT_EQ(doc.views().size(), 1u);
    }
    EXPECT_EQ(survivor.document(), nullptr);
}

TEST(MainFrame, ChildTitleFollowsDocumentAndActiveDocumentIsTheCurrentChild) {
    // Declared first and so destroyed last: the documents go while the frame's views still exist,
    // which relies on a document detaching its views.
    MainFrame frame;
    Document first, second;
    first.setPathName("/data/scan1.kyr");
    second.setTitle("Untitled");
    auto* v1 = new TestView;
    v1->setDocument(&first);
    auto* v2 = new TestView;
    v2->setDocument(&second);
    QMdiSubWindow* sub1 = frame.addChild(new ChildFrame(v1));
    frame.addChild(new ChildFrame(v2));
    frame.show();

    // The child added last is the current one until another is activated.
    EXPECT_EQ(frame.activeDocument(), &second);
    frame.mdiArea().setActiveSubWindow(sub1);
    EXPECT_EQ(frame.activeDocument(), &first);

    ChildFrame* child = frame.activeChild();
    ASSERT_NE(child, nullptr);
    // The title is the last part of the path. Qt replaces "[*]" with its modified mark, so the
    // placeholder must stay in the title.
    EXPECT_EQ(child->windowTitle(), "scan1.kyr[*]");
    EXPECT_FALSE(child->isWindowModified());
    first.setModifiedFlag();
    EXPECT_TRUE(child->isWindowModified());
    first.setTitle("renamed");
    EXPECT_EQ(child->windowTitle(), "renamed[*]");
    EXPECT_EQ(frame.childFrames().size(), 2u);
}

} // namespace
} // namespace platform
