// CDocuEditor: positions, the replacement with its seam rules, chunks, items and pagination.
#include <data-server/printing/documentation/docu_editor.h>

#include <data-server/printing/documentation/docu_picture.h>
#include <data-server/printing/documentation/docu_table.h>

#include <algorithm>
#include <cmath>
#include <new>
#include <tuple>

namespace ostra {

namespace {

// Keeps a document as one byte stream of text, CR LF, page breaks and item units, held in chunks,
// beside a table of line starts and pages and a table of item objects. Positions count lines and
// cells; Place turns them into stream offsets. Edits run through ReplaceSelectionText, which
// normalises the input, joins it to the text around the selection, updates chunks, lines and items
// together and repaginates. The three must agree: an item's unit in the stream carries its index
// in m_items. A line holds text or items, not both, and a page break is a line of its own.
constexpr char kLineBreak[] = "\r\n";

enum class UnitKind { Space, Text, Item, LineBreak, PageBreak };

struct Unit {
    UnitKind kind;
    std::size_t at;
    std::size_t size;
};

// Cuts the bytes into units that follow each other without gaps. A lone CR or LF, and an item
// start byte that ReadItemUnit rejects, count as one byte of Text. An empty string gives no units.
std::vector<Unit> Units(std::string_view s) {
    std::vector<Unit> units;
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<std::uint8_t>(s[i]);
        if (c == '\r' && i + 1 < s.size() && s[i + 1] == '\n') {
            units.push_back({UnitKind::LineBreak, i, 2});
        } else if (c == kPageBreakByte) {
            units.push_back({UnitKind::PageBreak, i, 1});
        } else if (c == kItemStartByte && ReadItemUnit(s, i)) {
            units.push_back({UnitKind::Item, i, kItemUnitBytes});
        } else {
            units.push_back({c == ' ' ? UnitKind::Space : UnitKind::Text, i, 1});
        }
        // The branches above have just pushed a unit, and stepping by its size skips an item's
        // inner bytes, which could otherwise be read as breaks or spaces.
        i += units.back().size;
    }
    return units;
}

// What stands at a seam: the first or last unit that is not a space.
enum class Seam { None, Text, Item, LineBreak, PageBreak };

Seam SeamOf(UnitKind kind) {
    switch (kind) {
    case UnitKind::Text:
        return Seam::Text;
    case UnitKind::Item:
        return Seam::Item;
    case UnitKind::LineBreak:
        return Seam::LineBreak;
    case UnitKind::PageBreak:
        return Seam::PageBreak;
    case UnitKind::Space:
        return Seam::None;
    }
    return Seam::None;
}

Seam FirstSeam(const std::vector<Unit>& units) {
    for (const Unit& u : units)
        if (u.kind != UnitKind::Space)
            return SeamOf(u.kind);
    return Seam::None;
}

Seam LastSeam(const std::vector<Unit>& units) {
    for (auto u = units.rbegin(); u != units.rend(); ++u)
        if (u->kind != UnitKind::Space)
            return SeamOf(u->kind);
    return Seam::None;
}

// Dereferences the result of ReadItemUnit without a test, so `u` must come from Units over this
// same `s`. A line break counts one cell here too; callers that measure text leave it out.
std::int32_t UnitCells(std::string_view s, const Unit& u) {
    return u.kind == UnitKind::Item ? ItemColumns(ReadItemUnit(s, u.at)->width) : 1;
}

// The byte column of a cell column within a line's text (without its CR LF). A column inside an
// item goes behind it when more than half its columns past its first; beyond the text the excess
// stays.
std::int64_t CellsToBytes(std::string_view text, std::int64_t column) {
    std::int64_t cells = 0;
    for (const Unit& u : Units(text)) {
        if (column <= cells)
            return static_cast<std::int64_t>(u.at);
        const std::int32_t width = UnitCells(text, u);
        // For an item 10 columns wide at cell 0, column 5 stays in front of it (10 is not more
        // than 10) and column 6 goes behind.
        if (u.kind == UnitKind::Item && column < cells + width)
            return (column - cells) * 2 > width ? static_cast<std::int64_t>(u.at + u.size)
                                                : static_cast<std::int64_t>(u.at);
        cells += width;
    }
    // For the text "ab", column 5 gives 2 + (5 - 2) = 5. A result above the text's size tells the
    // caller how many spaces are missing.
    return static_cast<std::int64_t>(text.size()) + (column - cells);
}

// `bytes` must fall on a unit boundary: the text is cut there first, and an item cut through would
// no longer be whole. A value past the end measures the whole text.
std::int32_t BytesToCells(std::string_view text, std::size_t bytes) {
    std::int32_t cells = 0;
    for (const Unit& u : Units(text.substr(0, bytes)))
        cells += UnitCells(text, u);
    return cells;
}

void TrimLeadingSpaces(std::string& s) {
    s.erase(0, s.find_first_not_of(' ') == std::string::npos ? s.size() : s.find_first_not_of(' '));
}

void TrimTrailingSpaces(std::string& s) {
    const std::size_t last = s.find_last_not_of(' ');
    s.resize(last == std::string::npos ? 0 : last + 1);
}

// A multiple of `step` that is at least size + 2: with a step of 4096, a size of 2 gives 4096 and
// 4095 gives 8192, which leaves room to grow.
std::size_t StepSize(std::size_t size, std::size_t step) {
    return step * ((size + 1) / step + 1);
}

} // namespace

// The views point at string literals, so they stay valid for the whole run. A code without a case
// here gives an empty view.
std::string_view EditorErrorText(std::int32_t code) {
    switch (code) {
    case kEditorInternal:
        return "Internal program error!";
    case kEditorNoMemory:
        return "System is low on memory.";
    case kEditorLineTooLong:
        return "Line is too long!";
    case kEditorTooManyLines:
        return "Too much lines!";
    case kEditorLocked:
        return "Printer is in use!";
    case kEditorPrinterInit:
        return "Error during printer initialization!";
    case kEditorPrinter:
        return "General printer error!";
    case kEditorSpooler:
        return "Printer spooler error!";
    case kEditorNoDiskSpace:
        return "Out of temporary disk space!";
    case kEditorUndocumented:
        return "Undocumented printer error!";
    case kEditorNotSupported:
        return "Function is not supported!";
    default:
        return {};
    }
}

// A position turned into a place in the stream, plus the padding that text put there needs in
// order to appear at that position. The padding is zero where the position lies within existing
// text.
struct CDocuEditor::Placed {
    std::int32_t line = 0; // the first line of the position's group, or its line beyond the end
    bool beyond = false;
    std::int32_t offset = 0; // in the stream
    std::int32_t fillLines = 0;
    std::int32_t fillSpaces = 0;
};

CDocuEditor::CDocuEditor() {
    NewDocument();
}

CDocuEditor::~CDocuEditor() = default;

// An empty document is still one line, a bare CR LF. m_lines holds one entry more than there are
// lines; its start is the stream's length, here 2. Both entries are on page 1, so no pagination
// run is needed.
std::int32_t CDocuEditor::NewDocument() {
    try {
        m_items.clear();
        m_chunks.assign(1, Chunk{kLineBreak, 0});
        m_chunks[0].bytes.reserve(StepSize(2, 4096));
        m_lines = {LineEntry{0, 1}, LineEntry{2, 1}};
        m_lines.reserve(StepSize(2, 512));
    } catch (const std::bad_alloc&) {
        m_items.clear();
        m_chunks.clear();
        m_lines = {LineEntry{0, 1}};
        return kEditorNoMemory;
    }
    m_anchor = m_caret = {};
    m_firstLine = m_firstColumn = 0;
    m_modified = false;
    return kEditorOk;
}

// The length, break included, tells lines apart: 0 is a continuation line covered by a tall item,
// 1 a page break, 2 an empty line, and more a line with content. The next entry is read too, so
// `line` must be below GetLineCount().
std::int32_t CDocuEditor::LineLength(std::int32_t line) const {
    return m_lines[static_cast<std::size_t>(line) + 1].start -
           m_lines[static_cast<std::size_t>(line)].start;
}

// A row with a tall item spans several lines, but its bytes belong to the first and the others
// have length 0. Walking back over those finds the line that owns the bytes.
std::int32_t CDocuEditor::GroupFirst(std::int32_t line) const {
    while (line > 0 && LineLength(line) == 0)
        --line;
    return line;
}

std::int32_t CDocuEditor::GroupEnd(std::int32_t line) const {
    const std::int32_t count = GetLineCount();
    ++line;
    while (line < count && LineLength(line) == 0)
        ++line;
    return line;
}

std::size_t CDocuEditor::ChunkOfLine(std::int32_t line) const {
    const auto next =
        std::upper_bound(m_chunks.begin(), m_chunks.end(), line,
                         [](std::int32_t l, const Chunk& c) { return l < c.firstLine; });
    return static_cast<std::size_t>(std::max<std::ptrdiff_t>(next - m_chunks.begin() - 1, 0));
}

// The view includes the line's CR LF and points into the chunk's string, so it must not be kept
// across an edit. Continuation lines and lines out of range give an empty view.
std::string_view CDocuEditor::GetLineBytes(std::int32_t line) const {
    if (line < 0 || line >= GetLineCount())
        return {};
    const Chunk& chunk = m_chunks[ChunkOfLine(line)];
    const std::int32_t chunkStart = m_lines[static_cast<std::size_t>(chunk.firstLine)].start;
    return std::string_view(chunk.bytes)
        .substr(
            static_cast<std::size_t>(m_lines[static_cast<std::size_t>(line)].start - chunkStart),
            static_cast<std::size_t>(LineLength(line)));
}

std::string CDocuEditor::GetText() const {
    std::string text;
    for (const Chunk& chunk : m_chunks)
        text += chunk.bytes;
    return text;
}

std::int32_t CDocuEditor::GetLinePage(std::int32_t line) const {
    // A line equal to the count is accepted, since the end entry carries the last line's page. 0
    // marks a line out of range, as pages start at 1.
    if (line < 0 || line > GetLineCount())
        return 0;
    return m_lines[static_cast<std::size_t>(line)].page;
}

const CDocuItem* CDocuEditor::GetItem(std::int32_t index) const {
    if (index < 0 || index >= GetItemCount())
        return nullptr;
    return m_items[static_cast<std::size_t>(index)].object.get();
}

std::int32_t CDocuEditor::GetItemFirstLine(std::int32_t index) const {
    if (index < 0 || index >= GetItemCount())
        return -1;
    return m_items[static_cast<std::size_t>(index)].firstLine;
}

// Positions are stored without normalising, so a column past the line's end or a line past the
// document survives, and a later insertion can pad up to it. A negative line means the last line,
// a negative column the line's end.
std::int32_t CDocuEditor::SetSelection(std::int32_t anchorLine, std::int32_t anchorColumn,
                                       std::int32_t caretLine, std::int32_t caretColumn,
                                       bool redraw) {
    const auto resolve = [this](std::int32_t line, std::int32_t column) {
        if (line < 0)
            line = std::max(GetLineCount() - 1, 0);
        if (column < 0) {
            // The end of the line, in cells (an item takes its columns, not its bytes).
            const std::string_view bytes =
                GetLineBytes(GroupFirst(std::min(line, GetLineCount() - 1)));
            column = line < GetLineCount() && bytes.size() >= 2
                         ? BytesToCells(bytes, bytes.size() - 2)
                         : 0;
        }
        return DocuPosition{line, column};
    };
    const DocuPosition oldAnchor = NormalisePosition(m_anchor);
    const DocuPosition oldCaret = NormalisePosition(m_caret);
    m_anchor = resolve(anchorLine, anchorColumn);
    m_caret = resolve(caretLine, caretColumn);
    if (redraw && m_screen != nullptr) {
        // The rows whose selected cells change: between the two starts and between the two ends.
        const auto ordered = [](DocuPosition a, DocuPosition b) {
            return std::tie(a.line, a.column) <= std::tie(b.line, b.column) ? std::pair{a, b}
                                                                            : std::pair{b, a};
        };
        const auto [os, oe] = ordered(oldAnchor, oldCaret);
        const auto [ns, ne] = ordered(NormalisePosition(m_anchor), NormalisePosition(m_caret));
        const auto span = [this](DocuPosition a, DocuPosition b) {
            if (a == b)
                return;
            const std::int32_t from = std::min(a.line, b.line);
            const std::int32_t to = std::max(a.line, b.line);
            PaintLines(from, to < GetLineCount() ? GroupEnd(to) : to + 1);
        };
        if (os == oe || ns == ne || std::tie(oe.line, oe.column) < std::tie(ns.line, ns.column) ||
            std::tie(ne.line, ne.column) < std::tie(os.line, os.column)) {
            span(os, oe);
            span(ns, ne);
        } else {
            span(os, ns);
            span(oe, ne);
        }
        UpdateCaret();
    }
    return kEditorOk;
}

// Turning cells into bytes and back snaps a column inside an item to one of its edges: with an
// item 10 columns wide at cell 0, column 7 becomes 10. Columns past the text and lines outside the
// document are left as they are.
DocuPosition CDocuEditor::NormalisePosition(DocuPosition position) const {
    if (position.line < 0 || position.line >= GetLineCount())
        return position;
    position.line = GroupFirst(position.line);
    const std::string_view bytes = GetLineBytes(position.line);
    if (bytes.size() < 2)
        return position;
    const std::string_view text = bytes.substr(0, bytes.size() - 2);
    const std::int64_t byteColumn = CellsToBytes(text, position.column);
    if (byteColumn <= static_cast<std::int64_t>(text.size()))
        position.column = BytesToCells(text, static_cast<std::size_t>(byteColumn));
    return position;
}

// Pairs each item with the cell where it starts, reading its index from the unit's bytes. A
// continuation line has no bytes and gives nothing, so pass the group's first line.
std::vector<CDocuEditor::LineItem> CDocuEditor::LineItems(std::int32_t line) const {
    std::vector<LineItem> items;
    const std::string_view bytes = GetLineBytes(line);
    std::int32_t cells = 0;
    for (const Unit& u : Units(bytes)) {
        if (u.kind == UnitKind::Item)
            items.push_back({cells, ReadItemUnit(bytes, u.at)->index});
        if (u.kind != UnitKind::LineBreak)
            cells += UnitCells(bytes, u);
    }
    return items;
}

// Succeeds only when the selection, in either direction, covers exactly one item: an item 10
// columns wide at cell 3 needs a selection from 3 to 13. Anything else gives -1.
std::int32_t CDocuEditor::SelectedItemIndex() const {
    DocuPosition s = NormalisePosition(m_anchor);
    DocuPosition e = NormalisePosition(m_caret);
    if (std::tie(e.line, e.column) < std::tie(s.line, s.column))
        std::swap(s, e);
    if (s.line != e.line || s.line >= GetLineCount() || s.column == e.column)
        return -1;
    const std::string_view bytes = GetLineBytes(s.line);
    std::int32_t cells = 0;
    for (const Unit& u : Units(bytes)) {
        if (cells == s.column && u.kind == UnitKind::Item &&
            cells + UnitCells(bytes, u) == e.column)
            return ReadItemUnit(bytes, u.at)->index;
        if (cells >= s.column)
            return -1;
        cells += UnitCells(bytes, u);
    }
    return -1;
}

std::int32_t CDocuEditor::GroupLines(std::int32_t line) const {
    if (line < 0 || line >= GetLineCount())
        return 1;
    const std::int32_t first = GroupFirst(line);
    return GroupEnd(first) - first;
}

CDocuEditor::Placed CDocuEditor::Place(DocuPosition position) const {
    const std::int32_t count = GetLineCount();
    if (position.line >= count)
        return {position.line, true, StreamLength(), position.line - count, position.column};
    const std::int32_t line = GroupFirst(position.line);
    const std::string_view bytes = GetLineBytes(line);
    const std::int32_t start = m_lines[static_cast<std::size_t>(line)].start;
    // On a page break line the offset is in front of the break, so inserted text goes before it.
    if (bytes.size() == 1)
        return {line, false, start, 0, position.column};
    const std::string_view text = bytes.substr(0, bytes.size() - 2);
    const std::int64_t byteColumn = CellsToBytes(text, position.column);
    const auto textBytes = static_cast<std::int64_t>(text.size());
    if (byteColumn <= textBytes)
        return {line, false, start + static_cast<std::int32_t>(byteColumn), 0, 0};
    return {line, false, start + static_cast<std::int32_t>(textBytes), 0,
            static_cast<std::int32_t>(std::min<std::int64_t>(byteColumn - textBytes, INT32_MAX))};
}

// Brings incoming text into the stream's own form without touching the document: it reads up to
// the first NUL, turns a lone CR or LF into CR LF, puts page breaks on their own lines and loads
// an object for each item unit, whose handle counts from 1 into `contents`. On an error `out` and
// `created` may be partly filled and must be dropped.
std::int32_t CDocuEditor::NormaliseText(std::string_view text,
                                        std::span<const DocuContent> contents, std::string& out,
                                        std::vector<std::unique_ptr<CDocuItem>>& created) const {
    bool lineHasContent = false;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<std::uint8_t>(text[i]);
        if (c == 0)
            break;
        if (c == kItemStartByte) {
            std::optional<ItemRecord> record = ReadItemUnit(text, i);
            if (!record || (record->kind != kDocuPicture && record->kind != kDocuTable))
                return kEditorInternal;
            if (record->handle == 0 || record->handle > contents.size())
                return kEditorNoMemory;
            std::unique_ptr<CDocuItem> item;
            if (record->kind == kDocuPicture)
                item = std::make_unique<CDocuPicture>();
            else
                item = std::make_unique<CDocuTable>();
            if (!item->Load(contents[record->handle - 1]))
                return kEditorNoMemory;
            item->m_width = record->width;
            item->m_height = record->height;
            // Marks a new item until the replacement numbers it.
            record->index = -2 - static_cast<std::int32_t>(created.size());
            record->handle = 0;
            record->object = 0;
            created.push_back(std::move(item));
            out += MakeItemUnit(*record);
            lineHasContent = true;
            i += kItemUnitBytes;
            continue;
        }
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            out += kLineBreak;
            lineHasContent = false;
        } else if (c == kPageBreakByte) {
            if (lineHasContent)
                out += kLineBreak; // a page break is a line of its own
            out += static_cast<char>(kPageBreakByte);
            lineHasContent = false;
        } else {
            out += static_cast<char>(c);
            lineHasContent = true;
        }
        ++i;
    }
    return kEditorOk;
}

// The start and the line count are read before the edit, because ReplaceSelectionText collapses
// the selection and changes the line table.
std::int32_t CDocuEditor::ReplaceSelection(std::string_view text,
                                           std::span<const DocuContent> contents, bool redraw) {
    const std::int32_t linesBefore = GetLineCount();
    const DocuPosition s = NormalisePosition(std::tie(m_caret.line, m_caret.column) <
                                                     std::tie(m_anchor.line, m_anchor.column)
                                                 ? m_caret
                                                 : m_anchor);
    const bool severalLines = m_anchor.line != m_caret.line;
    const std::int32_t result = ReplaceSelectionText(text, contents);
    if (result != kEditorOk || !redraw || m_screen == nullptr)
        return result;
    // A changed line count moves everything below, so the repaint runs to the bottom of the
    // window. An edit that stays on one line repaints only its row.
    if (GetLineCount() != linesBefore || severalLines)
        PaintLines(s.line, m_firstLine + m_visibleRows + 1);
    else
        PaintLines(s.line, s.line < GetLineCount() ? GroupEnd(s.line) : s.line + 1);
    EnsureCaretVisible(m_caret, 0, 0);
    UpdateScrollBars();
    return result;
}

// Replaces whole lines instead of patching bytes: lines a up to b give way to a stretch made of
// what stands before the selection, the new text and what stands behind it. The stretch is checked
// against the line, column and item limits before the document changes. Empty text deletes the
// selection.
std::int32_t CDocuEditor::ReplaceSelectionText(std::string_view text,
                                               std::span<const DocuContent> contents) {
    if (m_locked)
        return kEditorLocked;
    try {
        DocuPosition s = m_anchor;
        DocuPosition e = m_caret;
        if (std::tie(e.line, e.column) < std::tie(s.line, s.column))
            std::swap(s, e);
        Placed ps = Place(s);
        Placed pe = Place(e);
        if (pe.offset < ps.offset)
            std::swap(ps, pe);

        std::string t;
        std::vector<std::unique_ptr<CDocuItem>> created;
        if (const std::int32_t error = NormaliseText(text, contents, t, created);
            error != kEditorOk)
            return error;

        const std::int32_t lineCount = GetLineCount();
        // `a` is the first line replaced and `b` the line after the last, both at group borders.
        // Beyond the end both equal the line count, an empty range where the stretch is appended.
        const std::int32_t a = ps.beyond ? lineCount : ps.line;
        const std::int32_t b = std::max(a, pe.beyond ? lineCount : GroupEnd(pe.line));
        const std::int32_t oldStart = m_lines[static_cast<std::size_t>(a)].start;
        const std::int32_t oldEnd = m_lines[static_cast<std::size_t>(b)].start;

        // The bytes of the affected chunks, and the stretch's place in them.
        const std::size_t ca = ChunkOfLine(std::min(a, lineCount - 1));
        const std::size_t cb =
            std::max(ca, ChunkOfLine(std::min(std::max(b - 1, a), lineCount - 1)));
        const std::int32_t chunkStart =
            m_lines[static_cast<std::size_t>(m_chunks[ca].firstLine)].start;
        std::string combined;
        for (std::size_t k = ca; k <= cb; ++k)
            combined += m_chunks[k].bytes;
        const auto local = [chunkStart](std::int32_t offset) {
            return static_cast<std::size_t>(offset - chunkStart);
        };

        // With cd selected in "abcdef", the prefix is "ab" and the suffix is "ef" with its CR LF.
        std::string prefix =
            combined.substr(local(oldStart), static_cast<std::size_t>(ps.offset - oldStart));
        const std::string suffix =
            combined.substr(local(pe.offset), static_cast<std::size_t>(oldEnd - pe.offset));

        const std::vector<Unit> prefixUnits = Units(prefix);
        const Seam before = LastSeam(prefixUnits);
        std::size_t n = 0;
        while (n < prefix.size() && prefix[prefix.size() - 1 - n] == ' ')
            ++n;
        const std::vector<Unit> tUnits = Units(t);
        const Seam tFirst = FirstSeam(tUnits);
        const Seam tLast = LastSeam(tUnits);
        const bool tBlank = tFirst == Seam::None;
        // The rest of E's line: its first unit that is not a space; None when E is beyond the end.
        Seam rest = Seam::None;
        // A page break line has no CR LF to find; npos + 2 then wraps around to 1, which takes
        // just the break's single byte.
        if (!pe.beyond)
            rest = FirstSeam(Units(suffix.substr(0, suffix.find(kLineBreak) + 2)));

        if (tBlank && ps.beyond)
            return kEditorOk; // nothing selected beyond the end, nothing to insert
        const auto dropN = [&] { prefix.resize(prefix.size() - n); };
        std::string fill;
        const auto fillLines = [&] {
            for (std::int32_t k = 0; k < ps.fillLines; ++k)
                fill += kLineBreak;
        };
        const auto fillSpaces = [&] { fill.append(static_cast<std::size_t>(ps.fillSpaces), ' '); };
        bool breakAtS = false;
        std::string eBreak;
        // Text and items may not share a line, so a change of kind at either seam needs a break:
        // an item inserted behind "ab" in "abcd" gives "ab", the item and "cd" on three lines.
        if (!tBlank) {
            const bool lineOrPage = tFirst == Seam::LineBreak || tFirst == Seam::PageBreak;
            if (before == Seam::None) {
                if (!lineOrPage) {
                    // Text or an item put past the end is padded to the selected position. Two
                    // fill lines and 4 fill spaces place it on the third line after the last, in
                    // column 4.
                    fillLines();
                    fillSpaces();
                } else {
                    if (tFirst == Seam::PageBreak)
                        fillLines();
                    dropN();
                    TrimLeadingSpaces(t);
                }
            } else if (lineOrPage) {
                // A line break ends the line by itself, but a page break needs a CR LF in front or
                // it would share the line with what stands before it.
                breakAtS = tFirst == Seam::PageBreak;
                dropN();
                TrimLeadingSpaces(t);
            } else if ((before == Seam::Text) == (tFirst == Seam::Text)) {
                fillSpaces(); // text continues text, items stand beside items
            } else {
                breakAtS = true;
                dropN();
            }
            const bool tEndsInline = tLast == Seam::Text || tLast == Seam::Item;
            // Beyond the end the suffix is empty, so the stretch has to bring its own final CR LF.
            if (rest == Seam::None) {
                TrimTrailingSpaces(t);
                eBreak = kLineBreak;
            } else if (rest == Seam::LineBreak) {
                TrimTrailingSpaces(t);
            } else if (rest == Seam::PageBreak) {
                TrimTrailingSpaces(t);
                if (tEndsInline)
                    eBreak = kLineBreak;
            } else if ((rest == Seam::Item && tLast == Seam::Text) ||
                       (rest == Seam::Text && tLast == Seam::Item)) {
                TrimTrailingSpaces(t);
                eBreak = kLineBreak;
            }
        } else if (rest == Seam::None) {
            // Blank text means a deletion or nothing but spaces. E is beyond the end here, so the
            // line that remains is closed with a CR LF.
            t.clear();
            dropN();
            eBreak = kLineBreak;
        } else if (rest == Seam::LineBreak) {
            t.clear();
            dropN();
        } else if (rest == Seam::PageBreak) {
            t.clear();
            dropN();
            // When the lines between some content and a page break are deleted, one CR LF must
            // remain, or the page break would not begin its line.
            breakAtS = before != Seam::None;
        } else if ((before == Seam::Text && rest == Seam::Item) ||
                   (before == Seam::Item && rest == Seam::Text)) {
            t.clear();
            dropN();
            breakAtS = true;
        } else {
            // With S at column 5 of "ab" and E at the start of the next line "cd", three spaces
            // are filled in and the result is "ab   cd".
            fillSpaces(); // the rest keeps its column
        }

        std::string stretch = prefix;
        if (breakAtS)
            stretch += kLineBreak;
        stretch += fill;
        stretch += t;
        // Measured before the closing break is added, so the caret ends up behind the inserted
        // text and not on the line after it.
        const std::size_t caretOffset = stretch.size();
        stretch += eBreak;
        stretch += suffix;

        // The stretch's lines, their continuation lines and its items.
        struct StretchItem {
            std::size_t at;
            ItemRecord record;
            std::int32_t line;
        };
        std::vector<std::int32_t> starts;
        std::vector<StretchItem> items;
        std::size_t lineStart = 0;
        std::int32_t cells = 0;
        std::int32_t height = 0;
        for (const Unit& u : Units(stretch)) {
            switch (u.kind) {
            case UnitKind::LineBreak:
                // Tall items make many lines from few bytes: refuse before making them.
                if (static_cast<std::int64_t>(starts.size()) + std::max(height, 1) +
                        (lineCount - (b - a)) >
                    kMaxLines)
                    return kEditorTooManyLines;
                starts.push_back(static_cast<std::int32_t>(lineStart));
                // A row `height` lines tall gets height - 1 further entries that start where the
                // next line starts, which gives them length 0. A row 3 lines tall from byte 0 with
                // its CR LF ending at 40 yields 0, 40, 40.
                for (std::int32_t k = 1; k < height; ++k)
                    starts.push_back(static_cast<std::int32_t>(u.at + 2));
                lineStart = u.at + 2;
                cells = 0;
                height = 0;
                break;
            case UnitKind::PageBreak:
                if (u.at != lineStart)
                    return kEditorInternal;
                starts.push_back(static_cast<std::int32_t>(lineStart));
                lineStart = u.at + 1;
                break;
            case UnitKind::Item: {
                const ItemRecord record = *ReadItemUnit(stretch, u.at);
                cells += ItemColumns(record.width);
                height = std::max(height, ItemLines(record.height));
                items.push_back({u.at, record, static_cast<std::int32_t>(starts.size())});
                break;
            }
            case UnitKind::Space:
            case UnitKind::Text:
                ++cells;
                break;
            }
            if (cells > kMaxColumns)
                return kEditorLineTooLong;
        }
        if (lineStart != stretch.size())
            return kEditorInternal;

        const auto newLines = static_cast<std::int32_t>(starts.size());
        // Replacing 4 lines by 1 gives -3. Chunks and items behind the edit shift their line
        // numbers by this amount.
        const std::int32_t lineDelta = newLines - (b - a);
        if (static_cast<std::int64_t>(lineCount) + lineDelta > kMaxLines)
            return kEditorTooManyLines;
        // m_items is sorted by firstLine, so the items of the replaced lines are the run from
        // itemA up to itemB.
        const auto firstItemAt = [this](std::int32_t line) {
            return static_cast<std::size_t>(
                std::lower_bound(
                    m_items.begin(), m_items.end(), line,
                    [](const ItemEntry& item, std::int32_t l) { return item.firstLine < l; }) -
                m_items.begin());
        };
        const std::size_t itemA = firstItemAt(a);
        const std::size_t itemB = firstItemAt(b);
        const auto itemDelta =
            static_cast<std::int32_t>(items.size()) - static_cast<std::int32_t>(itemB - itemA);
        if (static_cast<std::int64_t>(m_items.size()) + itemDelta > kMaxItems)
            return kEditorNoMemory;
        for (const StretchItem& item : items) {
            const std::int32_t index = item.record.index;
            // An index from 0 up must name an item of the replaced lines, and one from -2 down an
            // object just created: -2 is created[0], -3 is created[1]. A leftover -1 is refused.
            const bool kept = index >= 0 && static_cast<std::size_t>(index) >= itemA &&
                              static_cast<std::size_t>(index) < itemB;
            const bool made = index <= -2 && static_cast<std::size_t>(-2 - index) < created.size();
            if (!kept && !made)
                return kEditorInternal;
        }

        // Nothing fails from here on but an allocation.
        std::vector<ItemEntry> newItems;
        newItems.reserve(items.size());
        for (std::size_t k = 0; k < items.size(); ++k) {
            const StretchItem& item = items[k];
            ItemEntry entry;
            entry.firstLine = a + item.line;
            entry.record = item.record;
            entry.record.index = static_cast<std::int32_t>(itemA + k);
            entry.record.handle = 0;
            entry.record.object = 0;
            // The same number goes into the unit's bytes, which is how the stream leads to
            // m_items. This has to happen before the stretch is copied into the chunks.
            SetItemUnitIndex(stretch, item.at, entry.record.index);
            newItems.push_back(std::move(entry));
        }
        // Objects move in a second pass by their old index, which `items` still holds although the
        // new entries are already renumbered. Objects of deleted items stay behind in m_items and
        // are destroyed when that range is erased.
        for (std::size_t k = 0; k < items.size(); ++k) {
            const std::int32_t index = items[k].record.index;
            newItems[k].object = index >= 0
                                     ? std::move(m_items[static_cast<std::size_t>(index)].object)
                                     : std::move(created[static_cast<std::size_t>(-2 - index)]);
        }

        combined.replace(local(oldStart), static_cast<std::size_t>(oldEnd - oldStart), stretch);
        const auto byteDelta = static_cast<std::int32_t>(stretch.size()) - (oldEnd - oldStart);

        // Lines.
        std::vector<LineEntry> inserted;
        inserted.reserve(starts.size());
        for (const std::int32_t start : starts)
            inserted.push_back({oldStart + start, 0});
        if (m_lines.capacity() < m_lines.size() + inserted.size())
            m_lines.reserve(StepSize(m_lines.size() + inserted.size(), 512));
        m_lines.erase(m_lines.begin() + a, m_lines.begin() + b);
        m_lines.insert(m_lines.begin() + a, inserted.begin(), inserted.end());
        // The loop includes the end entry, so the last line's length still comes out right.
        for (std::size_t k = static_cast<std::size_t>(a + newLines); k < m_lines.size(); ++k)
            m_lines[k].start += byteDelta;

        // Chunks: the affected ones cut again at whole line groups every 32768 bytes.
        const std::int32_t firstLine = m_chunks[ca].firstLine;
        const std::int32_t endLine =
            cb + 1 < m_chunks.size() ? m_chunks[cb + 1].firstLine + lineDelta : GetLineCount();
        std::vector<Chunk> cut;
        std::int32_t cutLine = firstLine;
        for (std::int32_t line = firstLine + 1; line <= endLine; ++line) {
            const bool end = line == endLine;
            const std::int32_t start = m_lines[static_cast<std::size_t>(line)].start;
            // Cuts fall only where a group starts, so a row's continuation lines stay in the same
            // chunk as its bytes. A chunk can therefore run past kChunkCut by the length of its
            // last group.
            const bool groupStart = end || LineLength(line) != 0;
            if (!end && (!groupStart ||
                         start - m_lines[static_cast<std::size_t>(cutLine)].start < kChunkCut))
                continue;
            const std::int32_t from = m_lines[static_cast<std::size_t>(cutLine)].start - chunkStart;
            Chunk chunk;
            chunk.firstLine = cutLine;
            chunk.bytes.reserve(
                StepSize(static_cast<std::size_t>(start - chunkStart - from), 4096));
            chunk.bytes.assign(combined, static_cast<std::size_t>(from),
                               static_cast<std::size_t>(start - chunkStart - from));
            cut.push_back(std::move(chunk));
            cutLine = line;
        }
        m_chunks.erase(m_chunks.begin() + static_cast<std::ptrdiff_t>(ca),
                       m_chunks.begin() + static_cast<std::ptrdiff_t>(cb + 1));
        m_chunks.insert(m_chunks.begin() + static_cast<std::ptrdiff_t>(ca),
                        std::make_move_iterator(cut.begin()), std::make_move_iterator(cut.end()));
        for (std::size_t k = ca + cut.size(); k < m_chunks.size(); ++k)
            m_chunks[k].firstLine += lineDelta;

        // Items: the stretch's replace the old ones; those after it move and are numbered again.
        m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(itemA),
                      m_items.begin() + static_cast<std::ptrdiff_t>(itemB));
        m_items.insert(m_items.begin() + static_cast<std::ptrdiff_t>(itemA),
                       std::make_move_iterator(newItems.begin()),
                       std::make_move_iterator(newItems.end()));
        for (std::size_t k = itemA + newItems.size(); k < m_items.size(); ++k) {
            m_items[k].firstLine += lineDelta;
            m_items[k].record.index = static_cast<std::int32_t>(k);
        }
        // With the number of items unchanged, the units behind the edit already carry the right
        // index. If item 2 of 0 to 4 was deleted, the old 3 and 4 must be rewritten as 2 and 3.
        if (itemDelta != 0) {
            std::size_t k = itemA + newItems.size();
            while (k < m_items.size()) {
                const std::int32_t line = m_items[k].firstLine;
                Chunk& chunk = m_chunks[ChunkOfLine(line)];
                const auto at = static_cast<std::size_t>(
                    m_lines[static_cast<std::size_t>(line)].start -
                    m_lines[static_cast<std::size_t>(chunk.firstLine)].start);
                const std::string_view bytes(chunk.bytes.data() + at,
                                             static_cast<std::size_t>(LineLength(line)));
                // One pass renumbers all items of the line, which leaves `k` at the first item of
                // a later line. The index is overwritten in place, so the offsets from Units must
                // not shift.
                for (const Unit& u : Units(bytes))
                    if (u.kind == UnitKind::Item && k < m_items.size())
                        SetItemUnitIndex(chunk.bytes, at + u.at, static_cast<std::int32_t>(k++));
            }
        }

        Paginate(a);
        m_modified = true;

        // The caret at the end of the inserted text.
        const auto lineOfCaret = static_cast<std::int32_t>(
            std::upper_bound(starts.begin(), starts.end(), static_cast<std::int32_t>(caretOffset)) -
            starts.begin() - 1);
        // The last entry not above the offset was taken. Behind a tall row, whose continuation
        // lines share the next line's start, the caret therefore lands on that next line.
        if (lineOfCaret < 0 || lineOfCaret >= newLines) {
            m_caret = {a + newLines, 0};
        } else {
            const std::int32_t line = GroupFirst(a + lineOfCaret);
            const std::string_view bytes = GetLineBytes(line);
            const auto within =
                caretOffset -
                static_cast<std::size_t>(m_lines[static_cast<std::size_t>(line)].start - oldStart);
            m_caret = {line, BytesToCells(bytes, within)};
        }
        m_anchor = m_caret;
        return kEditorOk;
    } catch (const std::bad_alloc&) {
        return kEditorNoMemory;
    }
}

// Starts again at the top of the page that holds line from - 1. Starting at `from` itself would
// lose the count of lines already on that page.
void CDocuEditor::Paginate(std::int32_t from) {
    const std::int32_t count = GetLineCount();
    from = std::clamp(from, 0, count);
    std::int32_t line = 0;
    std::int32_t page = 1;
    if (from > 0) {
        page = m_lines[static_cast<std::size_t>(from - 1)].page;
        line = from - 1;
        while (line > 0 && m_lines[static_cast<std::size_t>(line - 1)].page == page)
            --line;
    }
    std::int32_t counter = 0;
    for (; line < count; ++line) {
        LineEntry& entry = m_lines[static_cast<std::size_t>(line)];
        const std::int32_t length = LineLength(line);
        if (length == 1) {
            // A page break belongs to the page it closes and takes up no line of it. Because it is
            // handled before the overflow test, a break right after a full page closes that page
            // instead of adding an empty one.
            entry.page = page++;
            counter = 0;
            continue;
        }
        if (counter >= m_linesPerPage) {
            ++page;
            const std::int32_t first = GroupFirst(line);
            const std::int32_t rowLines = line - first;
            // An item row moves whole to the new page unless it is a page long already.
            if (length == 0 && rowLines < m_linesPerPage) {
                for (std::int32_t k = first; k < line; ++k)
                    m_lines[static_cast<std::size_t>(k)].page = page;
                counter = rowLines;
            } else {
                counter = 0;
            }
        }
        entry.page = page;
        ++counter;
    }
    // The end entry takes the last line's page, which GetPageCount reads when the last line has
    // content.
    m_lines.back().page = count > 0 ? m_lines[static_cast<std::size_t>(count - 1)].page : 1;
}

void CDocuEditor::SetPageSize(std::int32_t linesPerPage, std::int32_t columnsPerPage) {
    m_linesPerPage = std::max(linesPerPage, 1);
    m_columnsPerPage = std::max(columnsPerPage, 1);
    Paginate(0);
}

// Empty lines and page breaks at the end are passed over, and the page is read from the line right
// behind the last content. Content ending on page 2 with three page breaks after it counts 2
// pages.
std::int32_t CDocuEditor::GetPageCount() const {
    std::int32_t line = GetLineCount() - 1;
    while (line >= 0 && (LineLength(line) == 1 || LineLength(line) == 2))
        --line;
    const std::int32_t page = m_lines[static_cast<std::size_t>(line + 1)].page;
    return std::max(page, 1);
}

// Fills the offer without changing the document: the plain text leaves items out, the document
// block is made only when there are items, and the picture only when the selection is a single
// picture. Places past the end are copied as the line breaks and spaces they stand for. An empty
// selection succeeds with an empty offer.
std::int32_t CDocuEditor::CopySelection(DocuClipboardOffer& offer) const {
    offer = {};
    DocuPosition s = m_anchor;
    DocuPosition e = m_caret;
    if (std::tie(e.line, e.column) < std::tie(s.line, s.column))
        std::swap(s, e);
    const Placed ps = Place(s);
    const Placed pe = Place(e);
    try {
        const std::string text = GetText();
        DocuBlock block;
        block.stream = text.substr(static_cast<std::size_t>(ps.offset),
                                   static_cast<std::size_t>(std::max(pe.offset - ps.offset, 0)));
        const std::int32_t virtualLines = std::max(pe.fillLines - ps.fillLines, 0);
        // On one line the spaces are the difference of the two fills: columns 4 to 7 behind "ab"
        // have fills of 2 and 5, so 3 are copied. Once lines are added, the last one counts from
        // column 0.
        const std::int32_t virtualColumns =
            std::max(virtualLines > 0 ? pe.fillSpaces : pe.fillSpaces - ps.fillSpaces, 0);
        const std::int64_t size =
            static_cast<std::int64_t>(block.stream.size()) + 2 * virtualLines + virtualColumns;
        if (size == 0)
            return kEditorOk;
        if (size >= 65519)
            return kEditorNoMemory;
        for (std::int32_t k = 0; k < virtualLines; ++k)
            block.stream += kLineBreak;
        block.stream.append(static_cast<std::size_t>(virtualColumns), ' ');

        const std::vector<Unit> units = Units(block.stream);
        std::size_t pictures = 0;
        for (const Unit& u : units) {
            if (u.kind == UnitKind::Item) {
                ItemRecord record = *ReadItemUnit(block.stream, u.at);
                const CDocuItem* item = GetItem(record.index);
                std::optional<DocuContent> content = item != nullptr ? item->Save() : std::nullopt;
                if (!content)
                    return kEditorNoMemory;
                pictures += item->IsPicture() ? 1 : 0;
                block.contents.push_back(std::move(*content));
                // An index means nothing outside this document, so the copy carries -1 and a
                // handle that counts from 1 into block.contents, the form NormaliseText reads
                // back.
                record.index = -1;
                record.handle = static_cast<std::uint32_t>(block.contents.size());
                record.object = 0;
                record.width = std::trunc(record.width);
                record.height = std::trunc(record.height);
                block.stream.replace(u.at, kItemUnitBytes, MakeItemUnit(record));
            } else {
                offer.text += block.stream.substr(u.at, u.size);
            }
        }
        if (!block.contents.empty())
            offer.documentBlock = MakeDocuBlock(block);
        if (units.size() == 1 && pictures == 1)
            offer.picture = block.contents.front();
    } catch (const std::bad_alloc&) {
        offer = {};
        return kEditorNoMemory;
    }
    return kEditorOk;
}

// The picture takes the same way as pasted content: it is saved, named by handle 1 in a single
// item unit, and loaded by NormaliseText into an object the document owns. The seam rules
// therefore apply to it as well.
std::int32_t CDocuEditor::InsertPicture(double width, double height, const QPicture& picture,
                                        bool redraw) {
    CDocuPicture copy;
    if (!copy.SetPicture(picture))
        return kEditorNoMemory;
    std::optional<DocuContent> content = copy.Save();
    if (!content)
        return kEditorNoMemory;
    const std::vector<DocuContent> contents{std::move(*content)};
    return ReplaceSelection(MakeItemUnit({-1, width, height, kDocuPicture, 1, 0}), contents,
                            redraw);
}

// The table's saved content is inserted, so the document gets an object of its own and the caller
// keeps the table. A null table changes nothing and still counts as success.
std::int32_t CDocuEditor::InsertTable(const CDocuTable* table, bool redraw) {
    if (table == nullptr)
        return kEditorOk;
    std::optional<DocuContent> content = table->Save();
    if (!content)
        return kEditorNoMemory;
    const std::vector<DocuContent> contents{std::move(*content)};
    return ReplaceSelection(
        MakeItemUnit({-1, table->TotalWidth(), table->TotalHeight(), kDocuTable, 1, 0}), contents,
        redraw);
}

} // namespace ostra
