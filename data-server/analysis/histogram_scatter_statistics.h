// The rules of the histogram display's scatter pane apart from its window: its result table and
// statistics text, when a change of its region asks for the statistics at once, queued or not
// until the change is finished, the range of its axes and the scale and square it prints at.
#pragma once

#include <data-server/analysis/histogram_area_measure.h>

#include <cstdint>
#include <string>

class QRect;
class QSize;

namespace ostra {

class CTextTable;
struct ColocalisationResults;

// The command with which the scatter pane asks the display for the statistics.
inline constexpr std::int32_t kHistogramScatterStatisticsCommand = 1246;

// The result table (7 rows x 2 columns): the labels "Pixels match :", "Pixels differ :", "Area :",
// "Mean:", none, "Standard deviation :", none beside "%ld (%ld %%)" twice, the area and
// "Ch%ld :    %ld" of the first and second source channel (0-based) for the means and the
// deviations. False when a cell cannot be formatted or stored.
bool FillHistogramScatterResultTable(CTextTable& table, const ColocalisationResults& results,
                                     std::int32_t channel1, std::int32_t channel2);

// The copied statistics: the table's rows as label, TAB, value, each ended by CR LF; empty when
// the table cannot be made.
std::string HistogramScatterStatisticsText(const ColocalisationResults& results,
                                           std::int32_t channel1, std::int32_t channel2);

// After a change of the scatter pane's region. In mask mode a changed painter mask queues the
// request; else a finished change sends it, and a change in progress sends it for a section of at
// most 262144 pixels, queues it up to 1048576 and leaves it to the finished change above.
HistogramNotice HistogramScatterChangeNotice(bool maskMode, bool maskChanged, bool shapesChanged,
                                             bool shapesChanging, std::int64_t sectionPixels);

// The upper end of a scatter axis: 4096 for a channel of 16-bit samples, else 256.
std::int32_t HistogramScatterAxisMaximum(bool sixteenBit);

// The scale a pane of the preferred size prints at on the page: where it fits, the largest whole
// number 1 ... 9 with which it still fits; else the first of 1, 0.75 and 0.5 with which it fits
// strictly, else 0.25.
double HistogramScatterPrintScale(const QSize& preferred, const QSize& page);
// The square of the rectangle's shorter side, centred in it.
QRect HistogramSquareIn(const QRect& rect);

} // namespace ostra
