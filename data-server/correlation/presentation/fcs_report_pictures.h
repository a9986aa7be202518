// The two diagrams of a correlation report block, as vector pictures the documentation editor
// scales to the printer: the measured curve with the model of its fit results, and the fit's
// deviation from the measured curve. Both are drawn in logical units 0..5000 by 0..1200 at the
// print enlargements; the charts live only while they are drawn.
#pragma once

#include <data-server/printing/chart/diagram_with_text.h>

#include <QPicture>

#include <cstdint>
#include <memory>
#include <optional>

namespace ostra {

class CFcsDataContainer;

inline constexpr std::int32_t kFcsReportPictureWidth = 5000;
inline constexpr std::int32_t kFcsReportPictureHeight = 1200;

// 0x00BBGGRR of report curve n (n modulo 8); black for every n without a correlation bar.
std::uint32_t FcsReportCurveColor(std::int32_t n, bool hasCorrelationBar);

// The measured curve (colour 0) and, when the fit can be drawn, its model (colour 1) on a
// logarithmic time axis in µs and a linear "G ( t )" axis, with marker lines at the fit range.
// Null without measured points or when memory runs out.
std::unique_ptr<CDiagramWithText> CreateFcsCorrelationDiagram(CFcsDataContainer& data,
                                                              std::int32_t index,
                                                              std::int32_t repeat,
                                                              bool hasCorrelationBar);
// The residuals of the fit (colour 1) over the time range of all measured points; null without a
// usable fit.
std::unique_ptr<CDiagramWithText> CreateFcsDeviationDiagram(CFcsDataContainer& data,
                                                            std::int32_t index, std::int32_t repeat,
                                                            bool hasCorrelationBar);

// The diagrams drawn into pictures of 5000 x 1200 logical units; nothing where there is no
// diagram.
std::optional<QPicture> CreateFcsCorrelationPicture(CFcsDataContainer& data, std::int32_t index,
                                                    std::int32_t repeat, bool hasCorrelationBar);
std::optional<QPicture> CreateFcsDeviationPicture(CFcsDataContainer& data, std::int32_t index,
                                                  std::int32_t repeat, bool hasCorrelationBar);

} // namespace ostra
