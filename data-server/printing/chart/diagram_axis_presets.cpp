// The presets' units: one row per unit scaling of each preset.
#include <data-server/printing/chart/diagram_axis_presets.h>

#include <data-server/printing/chart/chart_errors.h>

#include <initializer_list>

namespace ostra {
namespace {

struct UnitRow {
    double factor;
    std::uint32_t longName;
    std::uint32_t shortName;
};

// Scalings 0, 1, ... of a preset, each enabled; the mask holds exactly these.
void SetUnits(CDiagramAxis& axis, std::initializer_list<UnitRow> rows, double minimumSpan) {
    axis.UnitScaleMask = 0;
    std::int32_t i = 0;
    for (const UnitRow& row : rows) {
        axis.SetUnitScale(i, row.factor);
        axis.SetUnitLongName(i, static_cast<std::int32_t>(row.longName));
        axis.SetUnitShortName(i, static_cast<std::int32_t>(row.shortName));
        ++i;
    }
    axis.MinimumSpan = minimumSpan;
}

using namespace ChartStringId;

} // namespace

CDiagramAxisSeconds::CDiagramAxisSeconds() {
    SetUnits(*this, {{1.0, kUnitSecondsLong, kUnitSecondsShort}}, 0.001);
}

CDiagramAxisMinutes::CDiagramAxisMinutes() {
    SetUnits(*this, {{1.0 / 60, kUnitMinutesLong, kUnitMinutesShort}}, 0.1);
}

CDiagramAxisHours::CDiagramAxisHours() {
    SetUnits(*this, {{1.0 / 3600, kUnitHoursLong, kUnitHoursShort}}, 10.0);
}

CDiagramAxisMicrometers::CDiagramAxisMicrometers() {
    SetUnits(*this, {{1e6, kUnitMicrometresText, kUnitMicrometres}}, 2e-6);
}

CDiagramAxisInteger::CDiagramAxisInteger() {
    SetUnits(*this, {{1.0, 0, 0}}, 2.0);
    IntegerTicks = 1;
}

CDiagramAxisArea::CDiagramAxisArea() {
    SetUnits(*this,
             {{1.0, kUnitSquareMetresLong, kUnitSquareMetresShort},
              {1e6, kUnitSquareMillimetresLong, kUnitSquareMillimetresShort},
              {1e12, kUnitSquareMicrometresLong, kUnitSquareMicrometresShort}},
             1e-12);
}

CDiagramAxisLength::CDiagramAxisLength() {
    SetUnits(*this,
             {{1.0, kUnitMetresLong, kUnitMetresShort},
              {1e3, kUnitMillimetresLong, kUnitMillimetresShort},
              {1e6, kUnitMicrometres, kUnitMicrometresText}},
             1e-6);
}

} // namespace ostra
