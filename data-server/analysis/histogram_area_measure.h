// The rules of the histogram display's area-measure pane apart from its window: the overlay tool of
// the bar's tool buttons, the display-format words the pane draws with, its result table and
// copied text, when a measurement or an overlay change tells the display at once and when it
// queues the notice, and the colour the measured area is painted in.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace ostra {

class CTextTable;

// The histogram bar's tool buttons and the overlay tool each selects (a later match wins): the
// colocalisation bar's table, whose buttons carry the same ids.
std::int32_t HistogramToolFor(const std::function<bool(std::int32_t button)>& isChecked);

// What the area pane shows: the plain image (at refresh), the thresholds and measured area, the
// ink mask being painted (selects the ink buffer only, never drawn), or in scatter mode the image
// with the pixels the scatter diagram selects.
enum class HistogramAreaFormat { kPlain, kMeasure, kInk, kScatterMarked };

// The display-format word of the area pane, and of the scatter pane; the 0x2000 forms for images
// of one line per plane.
std::int32_t HistogramAreaFormatWord(HistogramAreaFormat format, bool linePerPlane);
std::int32_t HistogramScatterFormatWord(bool linePerPlane);

// The painter's display kinds of the measurement's buffers.
inline constexpr std::int32_t kHistogramMeasureKind = 0x60; // thresholds (and result in mask mode)
inline constexpr std::int32_t kHistogramInkKind = 0x70;     // the painted ink
inline constexpr std::int32_t kHistogramResultKind = 0xF0;  // the result of the region mode

// The result table of an area measurement (3 rows x 1 column): "Mean = %ld", "Standard
// deviation = %ld" and the area ("Area = %.4lf mm x mm" above 1e-8 square metres, else "Area =
// %.2lf µm x µm"). False when a line cannot be formatted or stored.
bool FillHistogramAreaResultTable(CTextTable& table, double area, double deviation, double mean);

// The copied results: "Mean :", TAB, the mean, CR LF, "Standard deviation :", TAB, the deviation,
// CR LF, "Area :", TAB, the area and its unit after a TAB; no CR LF after the last line.
std::string HistogramAreaCopyText(double area, double deviation, double mean);

// How a pane tells the display: a direct call now, a queued call, or not at all.
enum class HistogramNotice { kNone, kSend, kPost };

// After a measurement: sent while samples x lines (planes for images of one line per plane) x
// channels is at most 2097152, posted above.
HistogramNotice HistogramMeasurementNotice(std::int64_t samples, std::int64_t lines,
                                           std::int64_t channels);

// Whether an overlay change measures again: when the shapes changed, and while they are being
// changed for a section of at most 1048576 pixels, or of any size outside mask mode.
bool HistogramOverlayChangeMeasures(bool shapesChanged, bool shapesChanging, bool maskMode,
                                    std::int64_t sectionPixels);

// The colour of the measured area: each of red, green and blue of the mask colour times 0.9,
// cut to a whole number.
std::uint32_t HistogramAreaColour(std::uint32_t maskColour);

// The refresh's overlay pen.
inline constexpr std::int32_t kHistogramRefreshLineWidth = 3;
inline constexpr std::uint32_t kHistogramRefreshOverlayColour = 0x7F0000;

} // namespace ostra
