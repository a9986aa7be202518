// The colocalisation display's print parts, drawing into a rectangle, statistics text and copy.
#include <data-server/analysis/ui/recording_view_colocalisation.h>

#include <data-server/analysis/colocalisation_print_layout.h>
#include <data-server/analysis/colocalisation_statistics.h>
#include <data-server/analysis/ui/colocalisation_copy_dialog.h>
#include <data-server/analysis/ui/colocalisation_view_scatter.h>
#include <data-server/analysis/ui/colocalisation_view_xy.h>
#include <data-server/core/safe_string.h>
#include <data-server/core/text_table.h>
#include <data-server/panels/bars/colocalisation_dialog_bar.h>
#include <data-server/views/ui/view_rect_qt.h>

#include <QPainter>

namespace ostra {

// ---- the statistics
// ------------------------------------------------------------------------------

bool CRecordingViewColocalisation::FillResultTable(CTextTable& table) {
    // Both the results and the two channels come from the bar, so without a bar there is no table
    // and the callers below report failure or an empty size.
    CColocalisationDialogBar* bar = Bar();
    return bar && FillColocalisationResultTable(table, bar->GetResults(), bar->GetSource1Channel(),
                                                bar->GetSource2Channel());
}

bool CRecordingViewColocalisation::DrawResultText(QPainter& painter, std::int32_t fontSize,
                                                  const QRect& rect) {
    CTextTable table;
    // The order of the operands matters: the table is filled by the first and drawn by the second,
    // and an unfilled table is not drawn.
    return FillResultTable(table) && DrawColocalisationResultText(painter, table, fontSize, rect);
}

QSize CRecordingViewColocalisation::GetResultTextExtent(std::int32_t fontSize) {
    CTextTable table;
    // The default QSize is invalid and counts as empty, which is what GetPrintTile tests to leave
    // the statistics out.
    if (!FillResultTable(table))
        return {};
    return ColocalisationResultTextExtent(table, fontSize);
}

bool CRecordingViewColocalisation::GetClipboardText(std::string& text, std::int32_t index) {
    // Index 0 is the statistics text; the base class's texts follow it, moved up by one. Index 3
    // here is therefore index 2 there. A negative index gives false.
    if (index > 0)
        return CMultiPaneRecordingView::GetClipboardText(text, index - 1);
    CTextTable table;
    CSafeString tableText;
    if (index != 0 || !FillResultTable(table) || !table.ToText(tableText))
        return false;
    // A null string becomes an empty text, since a std::string must not be assigned from a null
    // pointer. The caller's text is written only once the table has been converted.
    text = tableText.GetString() ? tableText.GetString() : "";
    return true;
}

// ---- print parts and pictures
// --------------------------------------------------------------------

std::optional<PrintTileInfo> CRecordingViewColocalisation::GetPrintTile(std::int32_t part,
                                                                        const ClipRect& page) {
    if (!HasPanes())
        return std::nullopt;
    // The page is divided in the ratio of the pane widths on the screen, so moving the split
    // between the panes also changes the print.
    const ColocalisationPaneShares shares =
        ColocalisationShares(m_image->geometry().width(), m_scatter->geometry().width());
    if (const std::optional<ClipRect> area = ColocalisationPaneArea(part, page, shares)) {
        CRecordingView* pane = part == ColocalisationPrintPart::kMaskedImage
                                   ? static_cast<CRecordingView*>(m_image)
                                   : static_cast<CRecordingView*>(m_scatter);
        // The pane sees its area as a whole page and is asked for its own part 0, whatever the
        // part number is here.
        return pane->GetPrintTile(0, *area);
    }
    if (part != ColocalisationPrintPart::kStatistics)
        return std::nullopt;
    // Measured at the fixed layout font size; PrintTile chooses the real font size from the print
    // scale later.
    const QSize block = GetResultTextExtent(kStatisticsLayoutFontSize);
    if (block.isEmpty())
        return std::nullopt;
    PrintTileInfo info;
    info.tile = ColocalisationStatisticsRect(page, block.width(), block.height());
    // The statistics draw themselves at the print scale.
    info.fixed = true;
    return info;
}

bool CRecordingViewColocalisation::PrintTile(QPainter& painter, std::int32_t part,
                                             const QPoint& origin, double scaleX, double scaleY) {
    if (!HasPanes())
        return false;
    switch (part) {
    case ColocalisationPrintPart::kMaskedImage:
        return m_image->PrintTile(painter, 0, origin, scaleX, scaleY);
    case ColocalisationPrintPart::kScatter:
        return m_scatter->PrintTile(painter, 0, origin, scaleX, scaleY);
    case ColocalisationPrintPart::kStatistics: {
        const std::int32_t font = ColocalisationStatisticsFontSize(scaleX);
        // The extent is measured again with the font that draws, so that rectangle and text belong
        // together. Only the horizontal scale sets the font size.
        return DrawResultText(painter, font, QRect(origin, GetResultTextExtent(font)));
    }
    default:
        return false;
    }
}

bool CRecordingViewColocalisation::DrawIntoDC(QPainter& painter, const QRect& rect) {
    if (!HasPanes() || rect.isEmpty())
        return false;
    const ColocalisationPaneShares shares =
        ColocalisationShares(m_image->width(), m_scatter->width());
    const std::int32_t split = ColocalisationSplitX(ToClip(rect), shares);
    const QRect left(rect.left(), rect.top(), split - rect.left(), rect.height());
    // The width is counted from left plus width, because QRect::right() lies one pixel short of
    // that. With left 10, width 100 and a split at 70, the image gets 60 pixels and the scatter 40
    // from 70 on: no gap and no overlap.
    const QRect right(split, rect.top(), rect.left() + rect.width() - split, rect.height());
    // Both results are stored before they are combined, so the scatter is drawn even if the image
    // fails.
    const bool image = m_image->DrawIntoDC(painter, left);
    const bool scatter = m_scatter->DrawIntoDC(painter, right);
    return image && scatter;
}

// ---- copy
// -------------------------------------------------------------------------------------------

void CRecordingViewColocalisation::CopyViewToClipboard() {
    if (!HasPanes())
        return;
    CColocalisationCopyDialog dialog(this);
    const int answer = dialog.Ask();
    CRecordingView* pane = nullptr;
    // An answer that names neither button leaves the pane null, and nothing is copied.
    if (answer == int(kCopyMaskedImageButton))
        pane = m_image;
    else if (answer == int(kCopyScatterButton))
        pane = m_scatter;
    // The pane's own copy empties the clipboard, sets its bitmap and adds its image data block
    // in the same session: the block the display would add of that pane's data is that one.
    if (pane)
        pane->CopyViewToClipboard();
}

} // namespace ostra
