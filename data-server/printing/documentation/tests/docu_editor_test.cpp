// The documentation editor driven as the report builder drives it: replacements at the seams,
// limits, item sizes, pagination, and the copy block read back into another editor.
#include <data-server/printing/documentation/docu_editor.h>

#include <data-server/printing/documentation/docu_picture.h>
#include <data-server/printing/documentation/docu_table.h>

#include <QPainter>
#include <QPicture>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ostra {
namespace {

QPicture SmallPicture() {
    QPicture picture;
    QPainter painter(&picture);
    painter.fillRect(QRect(0, 0, 40, 20), Qt::blue);
    painter.end();
    return picture;
}

// The stream with every item unit shown as "[P]" or "[T]".
std::string Shown(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        if (const auto record = ReadItemUnit(text, i)) {
            out += record->kind == kDocuPicture ? "[P]" : "[T]";
            i += kItemUnitBytes;
        } else {
            out += text[i++];
        }
    }
    return out;
}

std::string Shown(const CDocuEditor& editor) {
    return Shown(editor.GetText());
}

// A picture unit of the given size that travels with content 1.
std::string PictureUnit(double width = 10.0, double height = 4.0) {
    return MakeItemUnit({-1, width, height, kDocuPicture, 1, 0});
}

std::vector<DocuContent> PictureContent() {
    CDocuPicture picture;
    EXPECT_TRUE(picture.SetPicture(SmallPicture()));
    return {*picture.Save()};
}

// Replaces (a, b) of a document holding `text` by `insert` ("[P]" standing for a picture).
struct Editing {
    CDocuEditor editor;
    std::vector<DocuContent> contents = PictureContent();

    static std::string Expand(std::string text) {
        for (std::size_t at; (at = text.find("[P]")) != std::string::npos;)
            text.replace(at, 3, PictureUnit());
        return text;
    }
    // The document becomes `text` (which ends with CR LF): its last line end is the one the
    // document always has.
    void Load(const std::string& text) {
        editor.SetSelection(0, 0, -1, -1);
        ASSERT_EQ(editor.ReplaceSelection(Expand(text.substr(0, text.size() - 2)), contents),
                  kEditorOk);
        ASSERT_EQ(Shown(editor.GetText()), Shown(Expand(text)));
    }
    std::int32_t Replace(DocuPosition a, DocuPosition b, const std::string& insert) {
        editor.SetSelection(a.line, a.column, b.line, b.column);
        return editor.ReplaceSelection(Expand(insert), contents);
    }
};

TEST(DocuEditor, StartsAsOneEmptyLineAndClearsBackToIt) {
    Editing e;
    EXPECT_EQ(e.editor.GetText(), "\r\n");
    e.Load("first\r\n[P]\r\nlast\r\n");
    ASSERT_EQ(e.editor.GetItemCount(), 1);
    e.editor.SetSelection(0, 0, -1, -1);
    ASSERT_EQ(e.editor.ReplaceSelection(""), kEditorOk);
    EXPECT_EQ(e.editor.GetText(), "\r\n");
    EXPECT_EQ(e.editor.GetLineCount(), 1);
    EXPECT_EQ(e.editor.GetItemCount(), 0);
    EXPECT_EQ(e.editor.GetLinePage(0), 1);
    EXPECT_EQ(e.editor.GetCaret(), (DocuPosition{0, 0}));
    EXPECT_TRUE(e.editor.IsModified());
}

TEST(DocuEditor, ReplacementsFollowTheSeamRules) {
    struct Case {
        const char* what;
        const char* document;
        DocuPosition s;
        DocuPosition e;
        const char* insert;
        const char* expected;
        DocuPosition caret;
    };
    const Case cases[] = {
        {"text at the end of the empty document", "", {0, 0}, {0, 0}, "ABC", "ABC\r\n", {0, 3}},
        {"text beyond the last line", "", {3, 5}, {3, 5}, "xy", "\r\n\r\n\r\n     xy\r\n", {3, 7}},
        {"text after text in virtual space", "ab\r\n", {0, 4}, {0, 4}, "cd", "ab  cd\r\n", {0, 6}},
        {"a picture after text goes to the next line",
         "ab\r\n",
         {0, 2},
         {0, 2},
         "[P]",
         "ab\r\n[P]\r\n",
         {1, 10}},
        {"a picture after a picture stands beside it",
         "[P]\r\n",
         {0, 10},
         {0, 10},
         "[P]",
         "[P][P]\r\n",
         {0, 20}},
        {"text after a picture goes to the next line",
         "[P]\r\n",
         {0, 10},
         {0, 10},
         "xy",
         "[P]\r\nxy\r\n",
         {4, 2}},
        {"a line break drops the spaces before S and T's before it",
         "ab  cd\r\n",
         {0, 4},
         {0, 4},
         "  \r\n xy",
         "ab\r\n xycd\r\n",
         {1, 3}},
        {"a page break after text starts its own line",
         "ab\r\n",
         {0, 2},
         {0, 2},
         "\fxy",
         "ab\r\n\fxy\r\n",
         {2, 2}},
        {"a page break beyond the end takes the fill lines only",
         "",
         {2, 3},
         {2, 3},
         "\fxy",
         "\r\n\r\n\fxy\r\n",
         {3, 2}},
        {"text before a picture is broken off it",
         "[P]\r\n",
         {0, 0},
         {0, 0},
         "xy  ",
         "xy\r\n[P]\r\n",
         {0, 2}},
        {"a picture before text is broken off it",
         "ab\r\n",
         {0, 0},
         {0, 0},
         "[P]",
         "[P]\r\nab\r\n",
         {0, 10}},
        {"text before a page break ends its line",
         "ab\r\n\f\r\n",
         {1, 0},
         {1, 0},
         "xy",
         "ab\r\nxy\r\n\f\r\n",
         {1, 2}},
        {"deleting up to the line end drops the blanks",
         "ab cd\r\n",
         {0, 2},
         {0, 5},
         "",
         "ab\r\n",
         {0, 2}},
        {"deleting inside text keeps the rest's column",
         "abcdef\r\n",
         {0, 2},
         {0, 4},
         "  ",
         "ab  ef\r\n",
         {0, 4}},
        {"deleting across lines joins them",
         "ab\r\ncd\r\nef\r\n",
         {0, 1},
         {2, 1},
         "",
         "af\r\n",
         {0, 1}},
        {"a selection across a picture row removes the picture",
         "ab\r\n[P]\r\ncd\r\n",
         {0, 2},
         {5, 0},
         "",
         "abcd\r\n",
         {0, 2}},
    };
    for (const Case& c : cases) {
        Editing e;
        if (*c.document != 0)
            e.Load(c.document);
        ASSERT_EQ(e.Replace(c.s, c.e, c.insert), kEditorOk) << c.what;
        EXPECT_EQ(Shown(e.editor), c.expected) << c.what;
        EXPECT_EQ(e.editor.GetCaret(), c.caret) << c.what << ": caret " << e.editor.GetCaret().line
                                                << ", " << e.editor.GetCaret().column;
        EXPECT_EQ(e.editor.GetAnchor(), e.editor.GetCaret()) << c.what;
    }
}

TEST(DocuEditor, LimitsRefuseAndChangeNothing) {
    Editing e;
    e.Load("x\r\n");
    ASSERT_EQ(e.Replace({0, 0}, {0, 1}, std::string(250, 'a')), kEditorOk);
    EXPECT_EQ(e.Replace({0, 250}, {0, 250}, "b"), kEditorLineTooLong);
    EXPECT_EQ(e.editor.GetText(), std::string(250, 'a') + "\r\n");

    std::string lines;
    for (int i = 0; i < CDocuEditor::kMaxLines - 1; ++i)
        lines += "\r\n";
    ASSERT_EQ(e.Replace({0, 0}, {0, 250}, lines), kEditorOk);
    EXPECT_EQ(e.editor.GetLineCount(), 99000);
    EXPECT_EQ(e.Replace({5, 0}, {5, 0}, "\r\n"), kEditorTooManyLines);
    EXPECT_EQ(e.editor.GetLineCount(), 99000);

    e.editor.SetLocked(true);
    EXPECT_EQ(e.Replace({0, 0}, {0, 0}, "x"), kEditorLocked);
    EXPECT_EQ(EditorErrorText(kEditorLocked), "Printer is in use!");
}

TEST(DocuEditor, TheThousandAndFirstItemIsRefused) {
    Editing e;
    std::string pictures;
    for (int i = 0; i < CDocuEditor::kMaxItems; ++i)
        pictures += "[P]\r\n";
    e.Load(pictures);
    ASSERT_EQ(e.editor.GetItemCount(), 1000);
    EXPECT_EQ(e.editor.GetItemFirstLine(999), 999 * 4);
    const std::string before = e.editor.GetText();
    e.editor.MoveCaretToEnd();
    EXPECT_EQ(e.editor.ReplaceSelection(Editing::Expand("[P]"), e.contents), kEditorNoMemory);
    EXPECT_EQ(e.editor.GetText(), before);
}

TEST(DocuEditor, ItemSizesRoundUpFromFiveHundredths) {
    struct Case {
        double size;
        int columns;
        int lines;
    };
    const Case cases[] = {{14.0, 14, 14}, {2.0, 2, 3}, {70.02, 70, 70}, {7.06, 8, 8}, {7.04, 7, 7}};
    for (const Case& c : cases) {
        EXPECT_EQ(ItemColumns(c.size), c.columns) << c.size;
        EXPECT_EQ(ItemLines(c.size), c.lines) << c.size;
    }
    Editing e;
    e.editor.SetSelection(0, 0, 0, 0);
    ASSERT_EQ(e.editor.ReplaceSelection(PictureUnit(7.06, 2.0), e.contents), kEditorOk);
    EXPECT_EQ(e.editor.GetLineCount(), 3); // the picture row: its line and two continuations
    EXPECT_EQ(e.editor.GetCaret(), (DocuPosition{0, 8}));
    // An item taller than the document may be is refused before its lines are made.
    e.editor.MoveCaretToEnd();
    EXPECT_EQ(e.editor.ReplaceSelection(PictureUnit(5, 2e9), e.contents), kEditorTooManyLines);
    EXPECT_EQ(e.editor.GetLineCount(), 3);
}

TEST(DocuEditor, PaginationMovesWholePictureRowsAndFollowsPageBreaks) {
    Editing e;
    std::string text;
    for (int i = 0; i < 54; ++i)
        text += "line\r\n";
    e.Load(text);
    e.editor.MoveCaretToEnd();
    ASSERT_EQ(e.editor.ReplaceSelection(PictureUnit(10, 14.0) + "\r\n", e.contents), kEditorOk);
    ASSERT_EQ(e.editor.GetItemFirstLine(0), 54);
    EXPECT_EQ(e.editor.GetLinePage(53), 1);
    for (int line = 54; line < 68; ++line)
        EXPECT_EQ(e.editor.GetLinePage(line), 2) << line;

    e.editor.MoveCaretToEnd();
    ASSERT_EQ(e.editor.ReplaceSelection("after\r\n\fnext\r\n\f\r\n\r\n"), kEditorOk);
    const int next = e.editor.GetLineCount() - 4; // "next", then a break and empty lines
    EXPECT_EQ(e.editor.GetLinePage(next), 3);
    EXPECT_EQ(e.editor.GetPageCount(), 3); // trailing breaks and empty lines do not count

    Editing full;
    text.clear();
    for (int i = 0; i < 60; ++i)
        text += "line\r\n";
    full.Load(text + "\r\n");
    EXPECT_EQ(full.editor.GetLineCount(), 61);
    EXPECT_EQ(full.editor.GetPageCount(), 2); // the final empty line's page
}

TEST(DocuEditor, TablesTravelAsTheirSavedText) {
    CDocuTable table;
    table.SetSize(10, 3);
    table.SetHeading(0, "1234567");
    table.SetHeading(1, "Time");
    table.SetHeading(2, "N");
    table.SetCell(4, 2, "ab");
    CDocuEditor editor;
    ASSERT_EQ(editor.InsertTable(&table), kEditorOk);
    ASSERT_EQ(editor.GetItemCount(), 1);
    EXPECT_EQ(editor.GetLineCount(), 11);
    EXPECT_EQ(editor.GetCaret(), (DocuPosition{0, 19}));
    const auto* copy = dynamic_cast<const CDocuTable*>(editor.GetItem(0));
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, &table);
    EXPECT_EQ(copy->GetRows(), 10);
    EXPECT_EQ(copy->m_width, 19.0);
    EXPECT_EQ(editor.InsertTable(nullptr), kEditorOk);
    EXPECT_EQ(editor.GetItemCount(), 1);
}

TEST(DocuEditor, CopyBlockReadsBackIntoTheSameStreamAndItems) {
    Editing e;
    CDocuTable table;
    table.SetSize(2, 2);
    table.SetCell(1, 1, "cell");
    e.Load("Report\r\n");
    e.editor.MoveCaretToEnd();
    ASSERT_EQ(e.editor.InsertTable(&table), kEditorOk);
    e.editor.MoveCaretToEnd();
    ASSERT_EQ(e.editor.InsertPicture(12.0, 5.0, SmallPicture()), kEditorOk);
    e.editor.MoveCaretToEnd();
    ASSERT_EQ(e.editor.ReplaceSelection("\r\nEnd\r\n"), kEditorOk);
    e.editor.SetSelection(0, 0, -1, -1);
    DocuClipboardOffer offer;
    ASSERT_EQ(e.editor.CopySelection(offer), kEditorOk);
    ASSERT_FALSE(offer.documentBlock.empty());
    EXPECT_EQ(offer.text.find("Report\r\n"), 0u);
    EXPECT_FALSE(offer.picture.has_value());

    std::string error;
    const std::optional<DocuBlock> block = ParseDocuBlock(offer.documentBlock, &error);
    ASSERT_TRUE(block.has_value()) << error;
    ASSERT_EQ(block->contents.size(), 2u);
    for (std::size_t at = block->stream.find(char(kItemStartByte)); at != std::string::npos;
         at = block->stream.find(char(kItemStartByte), at + kItemUnitBytes)) {
        const auto record = ReadItemUnit(block->stream, at);
        ASSERT_TRUE(record.has_value());
        EXPECT_EQ(record->index, -1);
        EXPECT_EQ(record->object, 0u);
        EXPECT_GE(record->handle, 1u);
    }

    CDocuEditor pasted;
    ASSERT_EQ(pasted.ReplaceSelection(block->stream, block->contents), kEditorOk);
    EXPECT_EQ(Shown(pasted), Shown(e.editor));
    ASSERT_EQ(pasted.GetItemCount(), 2);
    EXPECT_FALSE(pasted.GetItem(0)->IsPicture());
    EXPECT_TRUE(pasted.GetItem(1)->IsPicture());

    // A selection that is exactly one picture is offered as a picture too.
    const std::int32_t pictureLine = e.editor.GetItemFirstLine(1);
    e.editor.SetSelection(pictureLine, 8, pictureLine, 20); // beside the table of 2 + 6 columns
    ASSERT_EQ(e.editor.CopySelection(offer), kEditorOk);
    ASSERT_TRUE(offer.picture.has_value());
    CDocuPicture picture;
    EXPECT_TRUE(picture.Load(*offer.picture));
}

} // namespace
} // namespace ostra
