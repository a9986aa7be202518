// Fuzz target: the documentation editor's clipboard block "Orvil-KYR-Document" and what it
// carries (stream bytes, item records, saved tables and pictures) pasted into an editor.
//
// Input: a block as another program would put it on the clipboard. What must hold: a block that
// parses pastes or is refused with an error code, never a crash; after a paste the stream still
// ends with CR LF, the lines cover it exactly, and a copy of everything parses again into a block
// whose contents load; a table's saved text loads or is refused within its cell limit.
#include "fuzz_check.h"

#include <data-server/printing/documentation/docu_editor.h>
#include <data-server/printing/documentation/docu_table.h>

#include <string>

namespace {

void CheckEditor(const ostra::CDocuEditor& editor) {
    const std::string text = editor.GetText();
    FUZZ_CHECK(text.size() >= 2 && text.compare(text.size() - 2, 2, "\r\n") == 0,
               "the stream does not end with CR LF: " + kyrfuzz::escaped(text.substr(0, 200)));
    std::size_t covered = 0;
    for (std::int32_t line = 0; line < editor.GetLineCount(); ++line)
        covered += editor.GetLineBytes(line).size();
    FUZZ_CHECK(covered == text.size(), "lines cover " + std::to_string(covered) + " of " +
                                           std::to_string(text.size()) + " bytes");
    for (std::int32_t i = 0; i < editor.GetItemCount(); ++i)
        FUZZ_CHECK(editor.GetItem(i) != nullptr, "item " + std::to_string(i) + " without object");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    ostra::CDocuTable table;
    if (table.Load(bytes))
        FUZZ_CHECK(static_cast<std::int64_t>(table.GetRows()) * table.GetColumns() <=
                       ostra::CDocuTable::kMaxLoadedCells,
                   "a table beyond its limit");

    const std::optional<ostra::DocuBlock> block = ostra::ParseDocuBlock(bytes);
    if (!block)
        return 0;
    ostra::CDocuEditor editor;
    editor.ReplaceSelection("Report\r\nsecond line\r\n");
    editor.SetSelection(1, 3, 1, 3);
    const std::string before = editor.GetText();
    const std::int32_t result = editor.ReplaceSelection(block->stream, block->contents);
    if (result != ostra::kEditorOk)
        FUZZ_CHECK(editor.GetText() == before, "a refused paste changed the document");
    CheckEditor(editor);

    editor.SetSelection(0, 0, -1, -1);
    ostra::DocuClipboardOffer offer;
    if (editor.CopySelection(offer) == ostra::kEditorOk && !offer.documentBlock.empty()) {
        const std::optional<ostra::DocuBlock> again = ostra::ParseDocuBlock(offer.documentBlock);
        FUZZ_CHECK(again.has_value(), "the editor's own block does not parse");
        ostra::CDocuEditor copy;
        FUZZ_CHECK(copy.ReplaceSelection(again->stream, again->contents) == ostra::kEditorOk,
                   "the editor's own block does not paste");
        CheckEditor(copy);
    }
    editor.SetSelection(0, 0, -1, -1);
    FUZZ_CHECK(editor.ReplaceSelection("") == ostra::kEditorOk && editor.GetText() == "\r\n",
               "clearing the document failed");
    return 0;
}
