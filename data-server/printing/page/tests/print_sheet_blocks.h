// Invented image clipboard blocks for the print window's tests: an SVG picture, a small 2.5-D
// relief and a text table, as the image windows' copy puts them on the clipboard.
#pragma once

#include <data-server/core/property_archive.h>
#include <data-server/core/text_table.h>
#include <data-server/files/image-file/image_clipboard_data.h>
#include <data-server/printing/page/relief_block.h>

#include <QByteArray>
#include <QColor>

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

namespace ostra::test_support {

// A picture of one colour, 20 x 10 units.
inline QByteArray SheetSvg(const QColor& colour = Qt::red) {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"20\" height=\"10\" "
           "viewBox=\"0 0 20 10\"><rect width=\"20\" height=\"10\" fill=\"" +
           colour.name().toLatin1() + "\"/></svg>";
}

// Rows of cells.
inline void FillSheetTable(CTextTable& table,
                           std::initializer_list<std::initializer_list<const char*>> rows) {
    std::int32_t r = 0;
    for (const auto& row : rows) {
        std::int32_t c = 0;
        for (const char* text : row)
            (void)table.SetCell(r, c++, text);
        ++r;
    }
}

enum class SheetEntryKind { Picture, Relief, Table };

struct SheetEntry {
    SheetEntryKind kind;
    ClipboardItemExtent extent; // print size -1: none given
};

// A block of the entries in order; the table holds "Alpha" ... "Delta" (or `cells`).
inline ImageClipboardBlock SheetBlock(std::initializer_list<SheetEntry> entries,
                                      const char* firstCell = "Alpha") {
    CImageClipboardData data;
    for (const SheetEntry& e : entries) {
        switch (e.kind) {
        case SheetEntryKind::Picture: {
            const QByteArray svg = SheetSvg();
            (void)data.AddEnhMetaFile({reinterpret_cast<const std::uint8_t*>(svg.constData()),
                                       static_cast<std::size_t>(svg.size())},
                                      e.extent);
            break;
        }
        case SheetEntryKind::Relief: {
            CPropertyArchive archive;
            archive.SetStoring();
            ReliefBlock relief;
            relief.region = {0, 0, 4, 2};
            relief.width = 4;
            relief.height = 2;
            relief.heights = {0, 50, 100, 150, 200, 250, 255, 1};
            (void)WriteReliefBlock(relief, archive);
            (void)data.AddPropertyBlock(archive, e.extent);
            break;
        }
        case SheetEntryKind::Table: {
            CTextTable table;
            FillSheetTable(table, {{firstCell, "Beta"}, {"Gamma", "Delta"}});
            (void)data.AddText(table, e.extent);
            break;
        }
        }
    }
    auto block = data.Detach();
    return block ? *block : ImageClipboardBlock{};
}

inline QByteArray SheetBytes(const ImageClipboardBlock& block) {
    return {reinterpret_cast<const char*>(block.data()), static_cast<qsizetype>(block.size())};
}

// The offset of entry n's header in the block.
inline std::size_t SheetEntryOffset(const ImageClipboardBlock& block, std::int32_t n) {
    CImageClipboardData data;
    data.Attach(&block);
    const auto header = data.GetItem(n);
    return header ? header->offset : block.size();
}

} // namespace ostra::test_support
