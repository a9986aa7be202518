// The result table's pane in the correlation view, offscreen: clicks with Ctrl and Shift choose
// the selection and the current curve, and the diagrams hear of it.
#include <data-server/correlation/presentation/fcs_result_table.h>
#include <data-server/correlation/presentation/fcs_window_manager.h>
#include <data-server/correlation/presentation/tests/fcs_curve_fixture.h>
#include <data-server/correlation/presentation/ui/fcs_correlation_view.h>
#include <data-server/correlation/presentation/ui/fcs_table_view.h>
#include <data-server/correlation/presentation/ui/tests/fcs_document_window_test.h>

#include <data-server/correlation/model/fcs_document.h>

#include <platform/sync/message_queue.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include <memory>
#include <vector>

namespace ostra {
namespace {

class FcsTableViewTest : public testing::FcsDocumentWindowTest {
protected:
    void SetUp() override {
        FcsDocumentWindowTest::SetUp();
        data = m_document->GetDataContainer();
        curves = std::make_unique<testing::FcsCurveFixture>(*data);
        ASSERT_TRUE(curves->AddSet({{1, 0}, {2, 0}, {1, 2}, {2, 1}, {1, 1}}, 1));
        for (int c = 0; c < 5; ++c)
            ASSERT_TRUE(curves->Curve(c, 0, 0.2 * c, 20));
        Open();
        auto& view = *static_cast<CFcsCorrelationView*>(Manager().View(eFcsViewCorrelation));
        view.resize(900, 700);
        view.show();
        table = static_cast<CFcsTableView*>(view.TablePane());
        ASSERT_NE(table, nullptr);
        view.UpdateContents();
        table->UpdateContents();
        Pump();
    }
    void TearDown() override {
        curves.reset();
        FcsDocumentWindowTest::TearDown();
    }
    void Pump() {
        for (int i = 0; i < 5; ++i) {
            QApplication::processEvents();
            (void)platform::uiQueue().processPending();
        }
    }
    void Click(int visibleRow, Qt::KeyboardModifiers modifiers = {}) {
        const CFcsResultTable& t = table->Table();
        const int y = t.GetHeaderHeight() + t.GetRowHeight() * visibleRow + t.GetRowHeight() / 2;
        QTest::mouseClick(table, Qt::LeftButton, modifiers, QPoint(20, y));
        Pump();
    }
    std::vector<int> Selected() const {
        std::vector<int> rows;
        for (int v = 0; v < table->Table().GetShownRowCount(); ++v)
            if (table->Table().IsVisibleRowSelected(v))
                rows.push_back(v);
        return rows;
    }

    CFcsDataContainer* data = nullptr;
    std::unique_ptr<testing::FcsCurveFixture> curves;
    CFcsTableView* table = nullptr;
};

TEST_F(FcsTableViewTest, ClicksChooseTheCurrentCurveAndTheSelection) {
    ASSERT_EQ(table->Table().GetShownRowCount(), 5);
    ASSERT_GT(table->Table().GetRowHeight(), 1);
    Click(1);
    std::int32_t gi = -1, repeat = 0;
    ASSERT_TRUE(data->GetContainerPair(gi, repeat));
    EXPECT_EQ(gi, 1);
    Click(3, Qt::ControlModifier);
    EXPECT_EQ(Selected(), (std::vector<int>{1, 3}));
    Click(3, Qt::ControlModifier);
    EXPECT_EQ(Selected(), (std::vector<int>{1}));
    Click(4, Qt::ShiftModifier);
    EXPECT_EQ(Selected(), (std::vector<int>{3, 4}));
    Click(0, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_EQ(Selected(), (std::vector<int>{0, 1, 2, 3, 4}));
    QTest::keyClick(table, Qt::Key_F8, Qt::ShiftModifier);
    QTest::keyClick(table, Qt::Key_Down);
    QTest::keyClick(table, Qt::Key_Space);
    EXPECT_EQ(Selected(), (std::vector<int>{0, 2, 3, 4}));
}

} // namespace
} // namespace ostra
