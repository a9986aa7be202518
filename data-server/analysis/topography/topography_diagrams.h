// The statistics diagrams of the topography display, apart from their windows: the height
// histogram with its bins merged to one bin per plane of the source stack, the bearing-ratio (tp)
// curve, the gradient histogram, the fill-level marker, and the parameter lines below two of them
// with their clipboard text.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ostra {

class CDiagram;
struct TopographyProfile;
class CDiagramWithText;

namespace TopographyDiagramStyle {
inline constexpr std::uint32_t kGridColour = 0xD0D0D0;
inline constexpr std::int32_t kFontSize = 9;
inline constexpr std::uint32_t kZBarColour = 0x0000FF;        // red as COLORREF
inline constexpr std::uint32_t kGradientBarColour = 0x00FF00; // green
inline constexpr std::int32_t kTopLevel = 255;
} // namespace TopographyDiagramStyle

// L = T + trunc((F / 256) x (255 - T)) of the z threshold T and fill level F.
std::int32_t FillLevelIndex(std::int32_t zThreshold, std::int32_t fillLevel);

// A histogram whose bins 1 .. merged - 1 each hold the height levels of one plane step of the
// source stack; bin 0 (no surface) as it was.
struct MergedHistogram {
    std::vector<std::int32_t> bins;
    std::int32_t merged = 1;
    std::int32_t largest = 0; // of bins 1 .. merged - 1
};
// Merges in place by the heights-per-plane word (16.16; below 1.0 counts as 1.0, which merges
// nothing). None for fewer than two bins.
std::optional<MergedHistogram> MergeHeightHistogram(std::vector<std::int32_t> bins,
                                                    std::int32_t heightsPerPlane);

// tp of levels 1 .. n - 1: the percentage of surface points at that level or higher (left as
// counts when there is none). None for fewer than two bins.
std::optional<std::vector<double>> BearingRatioCurve(std::vector<std::int32_t> bins);

// The displayed ranges of both axes, kept across a rebuild that keeps the zoom.
struct DiagramRanges {
    double xMin = 0, xMax = 0, yMin = 0, yMax = 0;
};
std::optional<DiagramRanges> DisplayedRanges(const CDiagram& diagram);
void RestoreRanges(CDiagram& diagram, const DiagramRanges& ranges);

// New diagrams, grid on; `dz` is the display image's z voxel size, `gradientStep` its
// sqrt(dx² + dy²). Null when memory runs out.
std::unique_ptr<CDiagramWithText> MakeZHistogramDiagram(const MergedHistogram& histogram,
                                                        double dz);
std::unique_ptr<CDiagramWithText> MakeCurveOfTpDiagram(const std::vector<double>& tp, double dz);
std::unique_ptr<CDiagramWithText> MakeGradientDiagram(const MergedHistogram& histogram, double dz,
                                                      double gradientStep);
// The height profile: heights against distance over 0 .. n x step and 0 .. heightTop, zoomable
// down to a hundredth of a level (`dz`), one black line. Null without samples.
std::unique_ptr<CDiagramWithText> MakeProfileDiagram(const TopographyProfile& profile, double dz);

// The tp pane's left marker at data index L, shown exactly when L is not 0.
void ShowFillLevelMarker(CDiagram& diagram, std::int32_t fillLevelIndex);

// The cells of a parameter line, left to right; `value` cells are right-aligned.
struct ParameterCell {
    std::string text;
    std::int32_t extraWidth = 0; // in gap units
    bool value = false;
    bool filler = false; // as wide as the line, covering the rest of it
};
std::vector<ParameterCell> ZHistogramParameterCells(double rsk, double rku);
std::vector<ParameterCell> GradientParameterCells(double rdq);
// "label TAB value TAB blank CR LF" for each parameter.
std::string ZHistogramParameterText(double rsk, double rku);
std::string GradientParameterText(double rdq);

} // namespace ostra
