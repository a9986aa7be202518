// A code pane offscreen: its colours, break point dots and paused-line marker where a person
// sees them, break points that stay with their lines while text is typed, pasted and removed
// above and on them, and colouring that stays bounded per line and per keystroke.
#include <platform/macro/tests/memory_editor_projects.h>
#include <platform/macro/tests/memory_host.h>
#include <platform/macro/ui/basic_highlighter.h>
#include <platform/macro/ui/code_pane.h>

#include <gtest/gtest.h>

#include <QImage>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

#include <cstdlib>

namespace platform::macro::ui {
namespace {

using testing::MemoryEditorProjects;
using testing::MemoryHost;

constexpr const char* kSource = "Sub Main()\n"
                                "    Dim s As String ' a comment\n"
                                "    s = \"a string\"\n"
                                "    Debug.Print s\n"
                                "End Sub\n";

class CodePaneTest : public ::testing::Test {
protected:
    // The module enters the project before the pane is built, because the pane's key names it, and
    // the pane is loaded with the same text the project holds. The wait for exposure comes last,
    // since the tests send keys and clicks and read rectangles from the laid-out text. A failed
    // ASSERT here keeps the test body from running.
    void SetUp() override {
        project = &projects.add(host, "Project1");
        ASSERT_TRUE(project->addModule("Module1", kSource));
        pane = std::make_unique<CodePane>(model, ModuleKey{project, "Module1"});
        pane->resize(640, 300);
        pane->load(kSource);
        pane->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(pane.get()));
    }
    std::string lineText(int line) const {
        return pane->document()->findBlockByNumber(line - 1).text().toStdString();
    }
    // Column 1 moves the cursor by nothing. A column past the end of the line runs on into the
    // next one, since a step to the right crosses a line break as one character.
    QTextCursor cursorAt(int line, int column = 1) const {
        QTextCursor cursor(pane->document()->findBlockByNumber(line - 1));
        cursor.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, column - 1);
        return cursor;
    }
    // The pixels of the pane's viewport, as a person sees them.
    QImage shot() const { return pane->grab().toImage().convertToFormat(QImage::Format_RGB32); }

    MemoryHost host;
    MemoryEditorProjects projects;
    MacroProject* project = nullptr;
    MacroEditorModel model{projects};
    // Declared last and so destroyed first, before the model it refers to; the model in turn goes
    // before the projects it was built on.
    std::unique_ptr<CodePane> pane;
};

// Whether some pixel of the rectangle is within `tolerance` of the colour in every channel.
bool showsColour(const QImage& image, const QRect& area, const QColor& colour, int tolerance) {
    // Both loops include the area's edges and are clipped to the image, so an area wholly outside
    // it compares no pixel and the answer is false.
    for (int y = std::max(0, area.top()); y <= std::min(image.height() - 1, area.bottom()); ++y) {
        for (int x = std::max(0, area.left()); x <= std::min(image.width() - 1, area.right());
             ++x) {
            const QColor pixel = image.pixelColor(x, y);
            // With a tolerance of 30, the dot's red (200, 24, 24) is matched by a red channel of
            // 170 to 230 and by 0 to 54 in the other two.
            if (std::abs(pixel.red() - colour.red()) <= tolerance &&
                std::abs(pixel.green() - colour.green()) <= tolerance &&
                std::abs(pixel.blue() - colour.blue()) <= tolerance) {
                return true;
            }
        }
    }
    return false;
}

TEST_F(CodePaneTest, AScreenshotShowsColoursDotsAndThePausedLineWhereTheyBelong) {
    pane->toggleBreakPointAt(4);
    pane->setPausedLine(3);
    const QImage image = shot();
    if (const char* folder = std::getenv("KYR_SHOT_DIR")) {
        (void)image.save(QString::fromUtf8(folder) + QStringLiteral("/code_pane.png"));
    }
    // The text of a token, in the pane's own coordinates.
    const auto tokenRect = [&](int line, int column, int length) {
        // cursorRect answers in the viewport's coordinates, while the image shows the whole pane;
        // without this offset the rectangles would be off by the viewport's place in the pane.
        const QPoint offset = pane->viewport()->mapTo(pane.get(), QPoint(0, 0));
        QRect start = pane->cursorRect(cursorAt(line, column));
        QRect end = pane->cursorRect(cursorAt(line, column + length));
        return QRect(start.topLeft(), QPoint(end.left(), start.bottom())).translated(offset);
    };
    const QRect dim = tokenRect(2, 5, 3);
    const QRect comment = tokenRect(2, 21, 11);
    const QRect string = tokenRect(3, 9, 10);
    EXPECT_TRUE(showsColour(image, dim, syntaxColour(SyntaxKind::Keyword), 40));
    EXPECT_FALSE(showsColour(image, dim, syntaxColour(SyntaxKind::Comment), 40));
    EXPECT_TRUE(showsColour(image, comment, syntaxColour(SyntaxKind::Comment), 40));
    EXPECT_TRUE(showsColour(image, string, syntaxColour(SyntaxKind::String), 40));
    EXPECT_FALSE(showsColour(image, string, syntaxColour(SyntaxKind::Keyword), 40));
    // The margin: a red dot at line 4, the yellow arrow at line 3, neither elsewhere.
    const auto markOf = [&](int line) {
        // The row comes in the margin's own coordinates and is moved into the image's. The search
        // keeps to the first 16 pixels of the row, where the marks are expected.
        const QRect row = pane->marginRectOfLine(line);
        return QRect(row.left(), row.top(), 16, row.height()).translated(pane->margin()->pos());
    };
    const QColor red(200, 24, 24);
    const QColor yellow(255, 222, 0);
    EXPECT_TRUE(showsColour(image, markOf(4), red, 30));
    EXPECT_TRUE(showsColour(image, markOf(3), yellow, 30));
    EXPECT_FALSE(showsColour(image, markOf(2), red, 30));
    EXPECT_FALSE(showsColour(image, markOf(2), yellow, 30));
    // The paused line's background spans the pane.
    const QRect pausedRow = tokenRect(3, 1, 1).adjusted(0, 0, 300, 0);
    // The strip is 10 pixels wide, one high, and lies nearly 300 pixels right of the line's first
    // character, so a background drawn only at the start of the line would not pass.
    EXPECT_TRUE(showsColour(image, QRect(pausedRow.right() - 20, pausedRow.center().y(), 10, 1),
                            QColor(255, 244, 150), 8));
    // A click in the margin clears the dot again.
    QTest::mouseClick(pane->margin(), Qt::LeftButton, {},
                      markOf(4).center() - pane->margin()->pos());
    EXPECT_TRUE(model.breakLines(pane->key()).empty());
}

struct TypingCase {
    const char* name;
    int line;
    int column;
    int removeChars; // from the cursor on
    // Empty means that Delete is pressed instead. A newline is sent as Return after the other
    // characters, so it works as the last character of the text only.
    const char* typed;
    std::vector<int> expected; // of the break points on lines 3 and 4
};

class BreakPointsWhileTyping : public CodePaneTest,
                               public ::testing::WithParamInterface<TypingCase> {};

TEST_P(BreakPointsWhileTyping, StayOnTheirLines) {
    const TypingCase& c = GetParam();
    pane->toggleBreakPointAt(3);
    pane->toggleBreakPointAt(4);
    const std::string third = lineText(3);
    QTextCursor cursor = cursorAt(c.line, c.column);
    // With removeChars 0 nothing is selected, and the typed text is inserted at the cursor without
    // replacing any.
    cursor.movePosition(QTextCursor::Right, QTextCursor::KeepAnchor, c.removeChars);
    pane->setTextCursor(cursor);
    const QString typed = QString::fromLatin1(c.typed);
    if (typed.isEmpty()) {
        QTest::keyClick(pane.get(), Qt::Key_Delete);
    }
    QTest::keyClicks(pane.get(), QString(typed).remove(QLatin1Char('\n')));
    if (typed.contains(QLatin1Char('\n'))) {
        QTest::keyClick(pane.get(), Qt::Key_Return);
    }
    EXPECT_EQ(model.breakLines(pane->key()), c.expected);
    if (!c.expected.empty() && c.line != 3) {
        EXPECT_EQ(lineText(c.expected.front()).substr(0, 8), third.substr(0, 8));
    }
    EXPECT_TRUE(model.isDirty(pane->key()));
}

INSTANTIATE_TEST_SUITE_P(
    Edits, BreakPointsWhileTyping,
    ::testing::Values(TypingCase{"ANewLineAbove", 2, 1, 0, "' new\n", {4, 5}},
                      TypingCase{"EnterAtTheStartOfTheLine", 3, 1, 0, "\n", {4, 5}},
                      TypingCase{"EnterAtTheEndOfTheLine", 3, 19, 0, "\n", {3, 5}},
                      TypingCase{"TypingOnTheLine", 3, 5, 0, "x", {3, 4}},
                      TypingCase{"ALineRemovedAbove", 2, 1, 32, "", {2, 3}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CodePaneTest, UndoBringsTheBreakPointBackToItsLine) {
    pane->toggleBreakPointAt(4);
    pane->setTextCursor(cursorAt(1));
    QTest::keyClick(pane.get(), Qt::Key_Return);
    EXPECT_EQ(model.breakLines(pane->key()), std::vector<int>{5});
    pane->undo();
    EXPECT_EQ(model.breakLines(pane->key()), std::vector<int>{4});
    pane->insertPlainText("");
    QTextCursor paste = cursorAt(2);
    paste.insertText("' one\n' two\n' three\n");
    EXPECT_EQ(model.breakLines(pane->key()), std::vector<int>{7});
}

TEST_F(CodePaneTest, ColouringIsBoundedPerLineAndTypingColoursOneBlock) {
    // A line of 100,000 characters gets formats within the bound only.
    const std::string longLine = std::string(100000, 'x') + " ' end";
    pane->load(std::string(kSource) + "    s = \"" + longLine + "\"\n");
    const QTextBlock block = pane->document()->findBlockByNumber(5);
    // The text is 9 characters before the long part and one quote after it, which makes 10; the
    // last 1 is the block separator that QTextBlock::length counts.
    ASSERT_EQ(block.length(), static_cast<int>(longLine.size()) + 10 + 1);
    for (const QTextLayout::FormatRange& range : block.layout()->formats()) {
        EXPECT_LE(range.start + range.length, static_cast<int>(kMaxColouredColumns));
    }
    // A keystroke at the end of the module colours its own block and no other.
    pane->moveCursor(QTextCursor::End);
    // The count includes the blocks coloured by load, so only the difference belongs to the keys:
    // three characters on the last, empty line give 3. Colouring a neighbour as well would give
    // more.
    const std::uint64_t before = pane->highlighter().colouredBlocks();
    QTest::keyClicks(pane.get(), QStringLiteral("' x"));
    EXPECT_EQ(pane->highlighter().colouredBlocks() - before, 3u);
}

} // namespace
} // namespace platform::macro::ui
