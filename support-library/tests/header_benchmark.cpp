// calivox_benchmark's figure of the header control, on the offscreen application of the windows
// figures: 1,000 AddColumn on a live header against inserting 1,000 sections (text and width)
// into a QHeaderView over a QStandardItemModel directly.
#include "benchmark_report.h"

#include <support-library/controls/header_ctrl.h>
#include <support-library/controls/ui/qt_header_host.h>
#include <support-library/windows/ui/window_handles.h>

#include <QCoreApplication>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QWidget>

#include <string>

namespace calivox::benchmark {

namespace {

constexpr int kColumns = 1000;

} // namespace

void headerColumnAdds() {
    QWidget parent;
    parent.resize(640, 200);
    const double adds = bestSeconds([&] {
        auto header = platform::makeCom<cHeaderCtrl>(qtHeaderHost());
        header->Init(windowHandle(&parent), true);
        for (int i = 0; i < kColumns; ++i)
            (void)header->AddColumn("Column " + std::to_string(i), 64, HdrTextALignLeft, 0, -1, -1);
        header->ClearUp();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    });
    const double direct = bestSeconds([&] {
        QStandardItemModel model(1, 0);
        auto* view = new QHeaderView(Qt::Horizontal, &parent);
        view->setModel(&model);
        for (int i = 0; i < kColumns; ++i) {
            model.insertColumn(i);
            model.setHeaderData(i, Qt::Horizontal, QStringLiteral("Column %1").arg(i));
            view->resizeSection(i, 64);
        }
        delete view;
    });
    report("header: 1,000 AddColumn", adds, "1,000 sections into QHeaderView", direct);
}

} // namespace calivox::benchmark
