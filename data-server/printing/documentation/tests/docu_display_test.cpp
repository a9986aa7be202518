// The report on the screen: cells and the reversed selection, items in their cells with the one
// selected item framed, the caret, scrolling by cells and the scroll bars.
#include <data-server/printing/documentation/docu_editor.h>

#include <data-server/printing/documentation/docu_screen.h>
#include <data-server/printing/documentation/docu_table.h>

#include <QImage>
#include <QPainter>
#include <QPicture>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ostra {
namespace {

// A screen that keeps the rectangles the editor reports as changed.
class RecordingScreen final : public CDocuScreen {
public:
    void Changed(const QRect& pixels) override { changed.push_back(pixels); }
    std::vector<QRect> changed;
};

bool IsDark(QRgb pixel) {
    return qGray(pixel) < 100;
}

// A view of 40 x 30 cells in a fixed face.
struct View {
    RecordingScreen screen;
    CDocuEditor editor;
    QSize cell;
    explicit View(int columns = 40, int rows = 30) {
        QFont font(QStringLiteral("Liberation Mono"));
        font.setPixelSize(12);
        EXPECT_EQ(editor.Attach(&screen, font), kEditorOk);
        cell = editor.GetCellSize();
        screen.SetFocus(true);
        editor.SetClientRect(QRect(0, 0, columns * cell.width(), rows * cell.height()));
    }
    QImage Pixels() const { return screen.Pixels(); }
    // The colour at the centre of a cell's left edge strip and its share of dark pixels.
    double DarkShare(int column, int row) const {
        int dark = 0;
        for (int y = 0; y < cell.height(); ++y)
            for (int x = 0; x < cell.width(); ++x)
                dark += IsDark(
                    screen.Pixels().pixel(column * cell.width() + x, row * cell.height() + y));
        return static_cast<double>(dark) / (cell.width() * cell.height());
    }
};

QPicture RedPicture() {
    QPicture picture;
    QPainter painter(&picture);
    painter.fillRect(QRect(0, 0, 100, 100), Qt::red);
    painter.end();
    return picture;
}

std::string Lines(int count) {
    std::string text;
    for (int i = 0; i < count; ++i)
        text += "Line " + std::to_string(i) + "\r\n";
    return text;
}

TEST(DocuDisplay, CellsShowTextPageBreaksAndTheSelectionReversed) {
    View view;
    ASSERT_EQ(view.editor.ReplaceSelection("AB\r\n\x0c"
                                           "CD\r\n"),
              kEditorOk);
    view.editor.SetSelection(0, 0, 0, 0);
    ASSERT_EQ(view.editor.PaintText(), kEditorOk);
    // Row 1 is the page break: a dash in every cell, nothing above or below its middle band.
    for (int column = 0; column < 40; ++column) {
        SCOPED_TRACE(column);
        EXPECT_GT(view.DarkShare(column, 1), 0.0);
        EXPECT_LT(view.DarkShare(column, 1), 0.3);
    }
    EXPECT_EQ(view.DarkShare(5, 0), 0.0) << "space after the text";
    EXPECT_GT(view.DarkShare(0, 0), 0.0) << "A";

    // Selected: the break is white on black, and space beyond "AB" is black up to column 10.
    view.editor.SetSelection(0, 0, 2, 0, /*redraw=*/true);
    for (int column = 0; column < 40; ++column)
        EXPECT_GT(view.DarkShare(column, 1), 0.7) << "break cell " << column;
    view.editor.SetSelection(0, 0, 0, 10, true);
    for (int column = 2; column < 10; ++column)
        EXPECT_EQ(view.DarkShare(column, 0), 1.0) << "selected space " << column;
    EXPECT_EQ(view.DarkShare(10, 0), 0.0) << "the selection's end column";
    EXPECT_LT(view.DarkShare(0, 1), 0.3) << "the break is no longer selected";
}

TEST(DocuDisplay, ASelectionChangeRepaintsOnlyTheRowsThatChange) {
    View view;
    ASSERT_EQ(view.editor.ReplaceSelection(Lines(20)), kEditorOk);
    view.editor.PaintText();
    view.editor.SetSelection(5, 0, 5, 3, true);
    view.screen.changed.clear();
    view.editor.SetSelection(5, 0, 7, 2, true);
    ASSERT_FALSE(view.screen.changed.empty());
    for (const QRect& rect : view.screen.changed) {
        EXPECT_GE(rect.top(), 5 * view.cell.height());
        EXPECT_LE(rect.bottom(), 8 * view.cell.height());
    }
    const QImage drawn = view.Pixels();
    view.editor.PaintText();
    EXPECT_EQ(drawn, view.Pixels()) << "what the change drew is what a full paint draws";
}

TEST(DocuDisplay, AReplacementRepaintsItsRowsOrEverythingBelowWhenLinesChange) {
    struct Case {
        const char* name;
        const char* text;
        int lastRow; // the lowest row a repaint may reach
    };
    for (const Case& c : {Case{"same line count", "XYZ", 5}, Case{"a line more", "X\r\nY", 29}}) {
        SCOPED_TRACE(c.name);
        View view;
        ASSERT_EQ(view.editor.ReplaceSelection(Lines(20)), kEditorOk);
        view.editor.SetSelection(5, 0, 5, 3);
        view.editor.PaintText();
        view.screen.changed.clear();
        ASSERT_EQ(view.editor.ReplaceSelection(c.text, {}, true), kEditorOk);
        ASSERT_FALSE(view.screen.changed.empty());
        int bottom = 0;
        for (const QRect& rect : view.screen.changed) {
            EXPECT_GE(rect.top(), 5 * view.cell.height());
            bottom = std::max(bottom, rect.bottom());
        }
        EXPECT_GT(bottom, c.lastRow * view.cell.height() - 1);
        EXPECT_LT(bottom, (c.lastRow + 1) * view.cell.height());
        const QImage drawn = view.Pixels();
        view.editor.PaintText();
        EXPECT_EQ(drawn, view.Pixels());
    }
}

TEST(DocuDisplay, TheCaretIsAsTallAsItsLineGroup) {
    View view;
    ASSERT_EQ(view.editor.ReplaceSelection("Text\r\n"), kEditorOk);
    ASSERT_EQ(view.editor.InsertPicture(6, 14, RedPicture()), kEditorOk);
    ASSERT_EQ(view.editor.GetLineCount(), 1 + 14);
    struct Case {
        int line, column;
        QSize size;
    };
    for (const Case& c :
         {Case{0, 2, {2, view.cell.height()}}, Case{1, 6, {5, 14 * view.cell.height()}},
          Case{9, 6, {5, 14 * view.cell.height()}}}) {
        SCOPED_TRACE(c.line);
        view.editor.SetSelection(c.line, c.column, c.line, c.column, true);
        EXPECT_TRUE(view.screen.IsCaretShown());
        EXPECT_EQ(view.screen.CaretRect().size(), c.size);
        EXPECT_EQ(view.screen.CaretRect().topLeft(),
                  QPoint(c.column * view.cell.width(), (c.line == 0 ? 0 : 1) * view.cell.height()));
    }
    const int creations = view.screen.CaretCreations();
    view.editor.SetSelection(1, 0, 1, 0, true);
    EXPECT_EQ(view.screen.CaretCreations(), creations) << "a caret of the same size only moves";
}

TEST(DocuDisplay, OneSelectedPictureIsFramedWithHandlesAndNoCaret) {
    View view;
    view.editor.SetSelection(0, 2, 0, 2); // two cells of virtual space before the picture
    ASSERT_EQ(view.editor.InsertPicture(10, 6, RedPicture()), kEditorOk);
    view.editor.SetSelection(0, 2, 0, 12, true);
    const QRect item(2 * view.cell.width(), 0, 10 * view.cell.width(), 6 * view.cell.height());
    EXPECT_EQ(view.editor.GetSelectedItemRect(), item);
    EXPECT_FALSE(view.screen.IsCaretShown());
    const QImage pixels = view.Pixels();
    const QColor centre = pixels.pixelColor(item.center());
    EXPECT_GT(centre.red(), 200) << "normal colours";
    EXPECT_LT(centre.green(), 60);
    // Three reversed outlines over red show cyan; the handles' insides too.
    for (const QPoint p :
         {item.topLeft(), item.topLeft() + QPoint(2, 2), QPoint(item.left() + 4, item.top() + 4),
          QPoint((item.left() + item.right()) / 2, item.top() + 4),
          QPoint(item.right() - 4, item.bottom() - 4)})
        EXPECT_EQ(pixels.pixelColor(p), QColor(0, 255, 255)) << p.x() << "," << p.y();
    EXPECT_EQ(pixels.pixelColor(item.topLeft() + QPoint(3, 20)), QColor(255, 0, 0))
        << "between handles";

    // Part of a larger selection the picture is reversed, unframed.
    view.editor.SetSelection(0, 0, 0, 12, true);
    EXPECT_TRUE(view.editor.GetSelectedItemRect().isEmpty());
    EXPECT_EQ(view.Pixels().pixelColor(item.center()), QColor(0, 255, 255));
    EXPECT_EQ(view.Pixels().pixelColor(item.topLeft() + QPoint(4, 4)), QColor(0, 255, 255));
    EXPECT_TRUE(view.screen.IsCaretShown());
}

TEST(DocuDisplay, TablesShowBordersAndNoLineUnderTheHeadings) {
    View view;
    CDocuTable table;
    table.SetSize(3, 2);
    table.SetHeading(0, "Name");
    table.SetHeading(1, "Value");
    for (int r = 0; r < 3; ++r) {
        table.SetCell(r, 0, "x");
        table.SetCell(r, 1, "1");
    }
    ASSERT_EQ(view.editor.InsertTable(&table), kEditorOk);
    view.editor.SetSelection(5, 0, 5, 0);
    view.editor.PaintText();
    const QImage pixels = view.Pixels();
    const int w = view.cell.width();
    const int h = view.cell.height();
    const int width = table.GetColumnWidth(0) + table.GetColumnWidth(1);
    EXPECT_TRUE(IsDark(pixels.pixel(w, 0))) << "top border";
    EXPECT_TRUE(IsDark(pixels.pixel(0, 2 * h))) << "left border";
    EXPECT_TRUE(IsDark(pixels.pixel(table.GetColumnWidth(0) * w - 1, 2 * h))) << "column edge";
    EXPECT_TRUE(IsDark(pixels.pixel(w, 4 * h - 1))) << "bottom border";
    EXPECT_FALSE(IsDark(pixels.pixel(width * w, 2 * h))) << "right of the table";
    for (const int y : {h - 1, h, h + 1})
        EXPECT_FALSE(IsDark(pixels.pixel(w / 2 + 1, y))) << "under the headings, row " << y;
}

TEST(DocuDisplay, KeepingTheCaretVisibleScrollsByTheExcess) {
    View view;
    ASSERT_EQ(view.editor.ReplaceSelection(Lines(120)), kEditorOk);
    view.editor.SetSelection(0, 0, 0, 0);
    view.editor.SetClientRect(QRect(0, 0, 40 * view.cell.width(), 30 * view.cell.height()));
    ASSERT_EQ(view.editor.GetFirstVisibleLine(), 0);
    view.editor.SetSelection(100, 0, 100, 0);
    ASSERT_EQ(view.editor.EnsureCaretVisible(view.editor.GetCaret(), 0, 0), kEditorOk);
    EXPECT_EQ(view.editor.GetFirstVisibleLine(), 71) << "line 100 is the last visible row";
    view.editor.SetSelection(60, 50, 60, 50);
    view.editor.EnsureCaretVisible(view.editor.GetCaret(), 0, 0);
    EXPECT_EQ(view.editor.GetFirstVisibleLine(), 60);
    EXPECT_EQ(view.editor.GetFirstVisibleColumn(), 50 - 39);
    view.editor.EnsureCaretVisible({60, 3}, 5, 0);
    EXPECT_EQ(view.editor.GetFirstVisibleColumn(), 0);
}

TEST(DocuDisplay, ScrollingMovesPixelsAndPaintsTheUncoveredStrips) {
    View view;
    ASSERT_EQ(view.editor.ReplaceSelection(Lines(200)), kEditorOk);
    view.editor.SetSelection(40, 0, 40, 0);
    view.editor.SetClientRect(QRect(0, 0, 40 * view.cell.width(), 30 * view.cell.height()));
    view.editor.PaintText();
    struct Case {
        int line, column;
        bool moved;
    };
    // Each step scrolls from where the previous one left the view.
    // The view starts at line 11 (line 40 the last row).
    for (const Case& c :
         {Case{50, 0, true}, Case{15, 0, true}, Case{150, 0, false}, Case{100, 0, true},
          Case{100, 45, true}, Case{100, 0, true}, Case{20, 0, false}}) {
        SCOPED_TRACE(c.line);
        const int scrolls = view.screen.PixelScrolls();
        view.editor.SetSelection(c.line, c.column, c.line, c.column);
        view.editor.EnsureCaretVisible(view.editor.GetCaret(), 0, 0);
        EXPECT_EQ(view.screen.PixelScrolls() > scrolls, c.moved);
        const QImage scrolled = view.Pixels();
        view.editor.PaintText();
        EXPECT_EQ(scrolled, view.Pixels()) << "scrolling shows what a full paint shows";
    }
}

TEST(DocuDisplay, ScrollBarsFollowTheDocumentAndAreSetOnlyWhenTheyChange) {
    View view;
    const DocuScrollBar horizontal{0, 250, 40, 0, true};
    EXPECT_EQ(view.screen.HorizontalBar(), horizontal);
    EXPECT_FALSE(view.screen.VerticalBar().visible) << "one line in 30 rows";
    ASSERT_EQ(view.editor.ReplaceSelection(Lines(50), {}, true), kEditorOk);
    EXPECT_EQ(view.screen.VerticalBar(), (DocuScrollBar{0, 50, 30, 21, true}))
        << "51 lines, the caret on the last one kept in view";
    const int sets = view.screen.ScrollBarSets();
    view.editor.UpdateScrollBars();
    EXPECT_EQ(view.screen.ScrollBarSets(), sets);
    view.editor.SetClientRect(QRect(0, 0, 300 * view.cell.width(), 60 * view.cell.height()));
    EXPECT_FALSE(view.screen.HorizontalBar().visible) << "250 columns fit";
}

} // namespace
} // namespace ostra
