// `tabulon_benchmark [rounds]`: the table's speed beside baselines measured in the same run.
//  - repaint: a read-only 20 x 10 table repainted, beside a plain widget that fills and draws the
//    same 200 cells and 10 titles with QPainter directly;
//  - insert: 10 000 lines of 5 texts appended to a shown table, beside appending the same
//    strings to a std::vector.
#include "table-control/ui/table_widget.h"

#include <platform/ui/application.h>

#include <QPainter>
#include <QTest>
#include <QWidget>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using tabulon::CTableWidget;
using tabulon::TableGeometry;

// Times the table against two plain baselines and turns the result into an exit code. For
// repainting, main shows a filled table, then hands its geometry to PlainCells, so both draw the
// same texts in the same rectangles. For inserting, one prepared list of strings feeds both the
// table and a vector. These two constants size the table and the baseline's loops alike, so the
// geometry must come from a table with exactly these counts.
constexpr int kRows = 20;
constexpr int kColumns = 10;

std::string CellText(int line, int column) {
    return "line " + std::to_string(line) + " col " + std::to_string(column);
}

// The same cells as the table's, drawn with nothing in between.
class PlainCells : public QWidget {
public:
    explicit PlainCells(TableGeometry geometry) : geometry_(std::move(geometry)) {
        // Tells Qt not to clear the background first, which obliges paintEvent to cover every
        // pixel; its first fillRect does that.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), palette().color(QPalette::Window));
        painter.fillRect(QRect(geometry_.title.left, geometry_.title.top, geometry_.title.Width(),
                               geometry_.title.Height()),
                         QColor(255, 0, 0));
        painter.setPen(Qt::white);
        for (int column = 0; column < kColumns; ++column) {
            const int x = geometry_.columnX[static_cast<std::size_t>(column)];
            painter.drawText(QRect(x + 2, 1,
                                   geometry_.columnWidth[static_cast<std::size_t>(column)] - 3,
                                   geometry_.rowHeight - 2),
                             Qt::AlignCenter | Qt::TextSingleLine, QString::number(column));
        }
        painter.setPen(Qt::black);
        for (int row = 0; row < kRows; ++row) {
            for (int column = 0; column < kColumns; ++column) {
                const tabulon::TableRect& r = geometry_.Field(row, column);
                const QRect cell(r.left, r.top, r.Width(), r.Height());
                // Filled cell by cell although one large fill would look alike, so that the
                // baseline does work for each cell.
                painter.fillRect(cell, QColor(220, 220, 220));
                painter.drawText(cell.adjusted(1, 0, 0, 0),
                                 Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                                 QString::fromStdString(CellText(row, column)));
            }
        }
    }

private:
    // A copy taken at construction; it does not follow later changes to the table's layout.
    TableGeometry geometry_;
};

// Runs the work once on the calling thread and returns wall time from a clock that never goes
// back.
template <class Work>
double Seconds(Work&& work) {
    const auto start = Clock::now();
    work();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

} // namespace

int main(int argc, char** argv) {
    // Must come before the application object, since Qt picks its platform plugin while that is
    // constructed. A value already set is kept.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                    : qgetenv("QT_QPA_PLATFORM"));
    platform::Application app(argc, argv);
    // atoi gives 0 for text that is no number, so "abc" and "-5" both become 1 round; the division
    // by rounds below relies on at least 1.
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;

    // --- Repaint ---
    CTableWidget table;
    table.resize(1000, 440);
    tabulon::CTableView& view = table.Table();
    view.SetTitleAsButtons(false);
    (void)view.SetNumberOfColumns(kColumns);
    (void)view.SetNumberOfRows(kRows);
    for (int line = 0; line < kRows; ++line) {
        std::vector<std::string> texts;
        for (int column = 0; column < kColumns; ++column) {
            texts.push_back(CellText(line, column));
        }
        (void)view.AppendLine(texts.data(), kColumns);
    }
    table.show();
    (void)QTest::qWaitForWindowExposed(&table);
    // Read after the table is shown, so the baseline gets the layout the table really paints with.
    PlainCells plain(view.Geometry());
    plain.resize(table.size());
    plain.show();
    (void)QTest::qWaitForWindowExposed(&plain);
    // Unmeasured rounds keep first-time costs, such as loading glyphs, out of both timings.
    for (int i = 0; i < 5; ++i) {
        table.repaint();
        plain.repaint();
    }
    const double tableRepaint = Seconds([&] {
        for (int i = 0; i < rounds; ++i) {
            // repaint() paints at once, whereas update() would merge the requests into fewer
            // paints.
            table.repaint();
        }
    });
    const double plainRepaint = Seconds([&] {
        for (int i = 0; i < rounds; ++i) {
            plain.repaint();
        }
    });
    std::printf("repaint 20 x 10: table %.1f us, plain QPainter %.1f us, ratio %.2f (goal <= 3)\n",
                1e6 * tableRepaint / rounds, 1e6 * plainRepaint / rounds,
                tableRepaint / plainRepaint);

    // --- Insert ---
    constexpr int kLines = 10000;
    constexpr int kTexts = 5;
    std::vector<std::string> source;
    for (int line = 0; line < kLines; ++line) {
        for (int column = 0; column < kTexts; ++column) {
            source.push_back(CellText(line, column));
        }
    }
    CTableWidget filled;
    filled.resize(600, 300);
    filled.Table().SetScrollable(true);
    (void)filled.Table().SetNumberOfColumns(kTexts);
    (void)filled.Table().SetNumberOfRows(10);
    // Shown before the timing, so the appends include whatever a visible table does for them.
    filled.show();
    (void)QTest::qWaitForWindowExposed(&filled);
    const double tableInsert = Seconds([&] {
        for (int line = 0; line < kLines; ++line) {
            (void)filled.Table().AppendLine(&source[static_cast<std::size_t>(line * kTexts)],
                                            kTexts);
        }
    });
    // No space is reserved, so the baseline's time includes the vector's growth.
    std::vector<std::string> plainLines;
    const double vectorInsert = Seconds([&] {
        for (const std::string& text : source) {
            plainLines.push_back(text);
        }
    });
    std::printf("insert 10 000 lines: table %.2f ms, std::vector %.2f ms, ratio %.2f (goal <= 5)\n",
                1e3 * tableInsert, 1e3 * vectorInsert, tableInsert / vectorInsert);
    // The line count matters because the results of AppendLine are dropped: appends that were
    // refused quickly would otherwise pass as a good time.
    const bool ok = tableRepaint <= 3 * plainRepaint && tableInsert <= 5 * vectorInsert &&
                    filled.Table().UsedLines() == kLines;
    return ok ? 0 : 1;
}
