// Fuzz target: image clipboard blocks from other programs pasted or dropped onto the print
// window's sheet.
//
// Input: one byte that chooses a drop point (or none), then the block. Whatever the block holds,
// the insertion places at most one item per entry, holds no empty item, gives every table equal
// scales and its aspect, leaves every item's centre on the printable area (a second pass moves
// nothing), and the sheet can be drawn.
#include "fuzz_check.h"
#include "qt_fuzz_application.h"

#include <data-server/printing/page/print_sheet.h>
#include <data-server/printing/page/print_sheet_drawing.h>
#include <data-server/printing/page/print_sheet_placement.h>

#include <QGuiApplication>

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1)
        return 0;
    // A small sheet (A6 at 150 dpi) keeps the drawing quick.
    const ostra::PrinterPage page{620, 874, 580, 834, 20, 20, 150, 150};
    ostra::CPrintSheet sheet;
    sheet.SetGeometry(ostra::CalcSheetGeometry(page, 160, 220, 96, 96));
    FUZZ_CHECK(sheet.Geometry().has_value(), "no geometry");
    std::optional<QPoint> drop;
    if (data[0] & 1)
        drop = QPoint((data[0] >> 1) * 4 - 100, (data[0] >> 4) * 30 - 60);
    const std::span<const std::uint8_t> block(data + 1, size - 1);
    const ostra::SheetInsertion done = sheet.InsertFromData(block, drop);
    FUZZ_CHECK(done.placed == sheet.Count(),
               std::to_string(done.placed) + " placed, " + std::to_string(sheet.Count()) + " held");
    FUZZ_CHECK(done.placed <= ostra::CPrintSheet::kMostEntries, "too many items");
    for (std::int32_t i = 0; i < sheet.Count(); ++i) {
        const ostra::CPrintPageItem& item = sheet.Item(i);
        FUZZ_CHECK(item.Kind() != ostra::PageItemKind::None, "empty item " + std::to_string(i));
        if (item.Kind() == ostra::PageItemKind::Table)
            FUZZ_CHECK(item.keepsAspect && item.scaleX == item.scaleY,
                       "table " + std::to_string(i) + " scales " + std::to_string(item.scaleX) +
                           " x " + std::to_string(item.scaleY));
    }
    FUZZ_CHECK(!sheet.KeepItemsOnPage(), "an item was left off the printable area");
    (void)ostra::DrawSheetPicture(sheet);
    return 0;
}
