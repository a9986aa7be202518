// The value vector's storage, access, extremes and nearest-index search.
#include <data-server/printing/chart/diagram_data.h>

#include <data-server/printing/chart/chart_errors.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace ostra {

CDiagramData::~CDiagramData() {
    FreeValues();
}

void CDiagramData::FreeValues() {
    if (OwnsValues)
        std::free(Values);
    Values = nullptr;
    OwnsValues = 0;
    Capacity = 0;
}

bool CDiagramData::SetImplicitValues(double start, double step, std::int32_t count) {
    FreeValues();
    Start = start;
    Step = step;
    Count = count;
    FirstIndex = 0;
    LastIndex = count - 1;
    return true;
}

bool CDiagramData::copyArray(const void* source, std::int32_t count, std::int32_t type,
                             std::size_t size, bool quiet) {
    FreeValues();
    const std::size_t n = count > 0 ? static_cast<std::size_t>(count) : 0;
    void* block = std::malloc(std::max<std::size_t>(n * size, 1));
    if (block == nullptr)
        return ReportChartError(ChartError::kLowMemory, quiet);
    if (n > 0)
        std::memcpy(block, source, n * size);
    Values = block;
    OwnsValues = 1;
    ValueType = type;
    Count = count;
    FirstIndex = 0;
    LastIndex = count - 1;
    return true;
}

bool CDiagramData::CopyBytes(const std::uint8_t* source, std::int32_t count, bool quiet) {
    return copyArray(source, count, kValueBytes, sizeof(std::uint8_t), quiet);
}

bool CDiagramData::CopyInts(const std::int32_t* source, std::int32_t count, bool quiet) {
    return copyArray(source, count, kValueInts, sizeof(std::int32_t), quiet);
}

bool CDiagramData::CopyDoubles(const double* source, std::int32_t count, bool quiet) {
    if (!OwnsValues) {
        Values = nullptr;
        Capacity = 0;
    } else if (ValueType != kValueDoubles || Capacity < count) {
        FreeValues();
    }
    const std::size_t n = count > 0 ? static_cast<std::size_t>(count) : 0;
    if (Values == nullptr) {
        const std::size_t room = n + 100;
        Values = std::malloc(room * sizeof(double));
        if (Values == nullptr)
            return ReportChartError(ChartError::kLowMemory, quiet);
        OwnsValues = 1;
        Capacity = static_cast<std::int32_t>(room);
    }
    if (n > 0)
        std::memcpy(Values, source, n * sizeof(double));
    ValueType = kValueDoubles;
    Count = count;
    FirstIndex = 0;
    LastIndex = count - 1;
    return true;
}

void CDiagramData::SetStyle(std::int32_t kind, std::uint32_t color, std::uint32_t fill,
                            std::int32_t width, std::int32_t penStyle, bool line) {
    SymbolKind = kind;
    Color = color;
    FillColor = fill;
    LineWidth = width;
    PenStyle = penStyle;
    ConnectLine = line ? 1 : 0;
}

void CDiagramData::SetLineStyle(std::uint32_t color, std::int32_t width, std::int32_t penStyle) {
    SetStyle(kSymbolNone, color, 0, width, penStyle, true);
}

void CDiagramData::SetSymbolStyle(std::uint32_t color, std::uint32_t fill, std::int32_t width,
                                  bool line) {
    SetStyle(kSymbolBars, color, fill, width, 0, line);
}

double CDiagramData::extreme(bool maximum) const {
    if (LastIndex < FirstIndex)
        return 0.0;
    if (Values == nullptr)
        return GetValue((Step >= 0) == maximum ? LastIndex : FirstIndex);
    double best = GetValue(FirstIndex);
    for (std::int32_t i = FirstIndex + 1; i <= LastIndex; ++i) {
        const double v = GetValue(i);
        best = maximum ? std::max(best, v) : std::min(best, v);
    }
    return best;
}

double CDiagramData::GetMaximum() const {
    return extreme(true);
}

double CDiagramData::GetMinimum() const {
    return extreme(false);
}

std::int32_t CDiagramData::FindNearestIndex(double x) const {
    if (Values == nullptr) {
        if (std::fabs(Step) < 1e-10)
            return FirstIndex;
        const double d = std::trunc((x - Start) / Step + 0.5);
        if (!(d > FirstIndex)) // also a NaN
            return FirstIndex;
        return d >= LastIndex ? LastIndex : static_cast<std::int32_t>(d);
    }
    std::int32_t nearest = FirstIndex;
    double distance = 1e40;
    for (std::int32_t i = FirstIndex; i <= LastIndex; ++i) {
        const double gap = std::fabs(x - GetValue(i));
        if (gap < distance) {
            distance = gap;
            nearest = i;
        }
    }
    return nearest;
}

std::int32_t CDiagramData::GetEffectiveLineWidth() const {
    if (LineScale >= 0)
        return std::max(1, static_cast<std::int32_t>(LineWidth * LineScale));
    return LineWidth;
}

} // namespace ostra
