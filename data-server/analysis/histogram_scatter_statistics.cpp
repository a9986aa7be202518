// The scatter pane's result table, statistics text, notices, axes and print scale.
#include <data-server/analysis/histogram_scatter_statistics.h>

#include <data-server/analysis/colocalisation_statistics.h>
#include <data-server/core/safe_string.h>
#include <data-server/core/text_table.h>
#include <data-server/panels/bars/colocalisation_dialog_bar.h>

#include <QRect>
#include <QSize>

#include <algorithm>
#include <array>

namespace ostra {

namespace {

// Holds the scatter pane's decisions as functions without state, so each result depends on the
// arguments alone. The result table is the colocalisation display's table turned on its side, and
// the statistics text is made from that turned table, so both show the same cells. The notice rule
// weighs the section's size against two pixel limits while a shape is being changed. The print
// scale first tries whole enlargements and then a short list of reductions.
constexpr std::int64_t kSendWhileChangingPixels = 0x40000;
constexpr std::int64_t kPostWhileChangingPixels = 0x100000;
constexpr std::int32_t kLargestWholeScale = 9;
constexpr std::array<double, 3> kShrinkScales{1.0, 0.75, 0.5};
constexpr double kSmallestScale = 0.25;

// Touching the page's edge still counts as fitting: 500 x 300 at scale 2 fits a page 1000 wide.
bool Fits(const QSize& preferred, double scale, const QSize& page) {
    return preferred.width() * scale <= page.width() && preferred.height() * scale <= page.height();
}

// Here a pane that exactly reaches the page's edge does not fit, so 2000 at 0.5 is refused on a
// page 1000 wide.
bool FitsStrictly(const QSize& preferred, double scale, const QSize& page) {
    return preferred.width() * scale < page.width() && preferred.height() * scale < page.height();
}

} // namespace

bool FillHistogramScatterResultTable(CTextTable& table, const ColocalisationResults& results,
                                     std::int32_t channel1, std::int32_t channel2) {
    // The colocalisation display's table holds the same cells as two rows of seven.
    CTextTable across;
    if (!FillColocalisationResultTable(across, results, channel1, channel2))
        return false;
    // The columns of the source become the rows of the result, hence the swapped indexes in the
    // copy below. A cell that cannot be stored ends the copy and leaves the cells before it in
    // `table`.
    const std::int32_t rows = across.GetColumnCount();
    if (!table.Resize(rows, 2))
        return false;
    for (std::int32_t r = 0; r < rows; ++r)
        for (std::int32_t c = 0; c < 2; ++c)
            if (!table.SetCell(r, c, across.GetCell(c, r)))
                return false;
    return true;
}

std::string HistogramScatterStatisticsText(const ColocalisationResults& results,
                                           std::int32_t channel1, std::int32_t channel2) {
    CTextTable table;
    CSafeString text;
    if (!FillHistogramScatterResultTable(table, results, channel1, channel2) || !table.ToText(text))
        return {};
    return std::string(text.View());
}

HistogramNotice HistogramScatterChangeNotice(bool maskMode, bool maskChanged, bool shapesChanged,
                                             bool shapesChanging, std::int64_t sectionPixels) {
    // In mask mode the shapes are ignored altogether, even a finished change of them.
    if (maskMode)
        return maskChanged ? HistogramNotice::kPost : HistogramNotice::kNone;
    if (shapesChanged)
        return HistogramNotice::kSend;
    if (!shapesChanging)
        return HistogramNotice::kNone;
    // Both limits are inclusive: a 512 x 512 section is still sent, a 1024 x 1024 one is still
    // queued, and one pixel more gives no notice until the change is finished.
    if (sectionPixels <= kSendWhileChangingPixels)
        return HistogramNotice::kSend;
    return sectionPixels <= kPostWhileChangingPixels ? HistogramNotice::kPost
                                                     : HistogramNotice::kNone;
}

std::int32_t HistogramScatterAxisMaximum(bool sixteenBit) {
    return sixteenBit ? 4096 : 256;
}

double HistogramScatterPrintScale(const QSize& preferred, const QSize& page) {
    if (Fits(preferred, 1.0, page)) {
        std::int32_t scale = 1;
        // Tests the next scale before taking it, so `scale` is always one that fits. For 300 x 200
        // on a 1000 x 1000 page, 2 and 3 pass, 4 would need 1200, and the result is 3.
        while (scale < kLargestWholeScale && Fits(preferred, scale + 1, page))
            ++scale;
        return scale;
    }
    // Ordered from large to small, so the first hit is the largest reduction that fits. For 1200 x
    // 800 on a 1000 x 1000 page, 0.75 gives 900 x 600 and is taken.
    for (const double scale : kShrinkScales)
        if (FitsStrictly(preferred, scale, page))
            return scale;
    return kSmallestScale;
}

QRect HistogramSquareIn(const QRect& rect) {
    const int side = std::min(rect.width(), rect.height());
    // A 300 x 200 rectangle gives a side of 200, moved 50 to the right and 0 down.
    return {rect.left() + (rect.width() - side) / 2, rect.top() + (rect.height() - side) / 2, side,
            side};
}

} // namespace ostra
