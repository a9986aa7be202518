// CDiagramData: one vector of a diagram, the X or the Y values of a curve: an implicit
// arithmetic sequence (value i = start + i x step, nothing stored) or its own copy of 8-bit
// unsigned, 32-bit signed or double values. It carries the drawing style of its curve
// (meaningful on Y vectors) and a visible index range.
//
// Invariants: Values is null (implicit) or points at Count values of ValueType; with
// OwnsValues the vector allocated it and frees it; a double array has room for Capacity
// values. Every setter leaves FirstIndex = 0 and LastIndex = Count - 1.
#pragma once

#include <cstdint>

namespace ostra {

// Point symbols of a curve.
enum CurveSymbolKind : std::int32_t {
    kSymbolDots = 0,
    kSymbolDiagonalCross = 1,
    kSymbolUprightCross = 2,
    kSymbolFilledSquare = 3,
    kSymbolBars = 4,
    kSymbolStar = 5,
    kSymbolTriangleUp = 6,
    kSymbolTriangleDown = 7,
    kSymbolIBeam = 8,
    kSymbolH = 9,
    kSymbolNone = 10,
};

// Types of a stored array.
enum DiagramValueType : std::int32_t { kValueBytes = 0, kValueInts = 1, kValueDoubles = 2 };

class CDiagramData {
public:
    CDiagramData() = default;
    ~CDiagramData();
    CDiagramData(const CDiagramData&) = delete;
    CDiagramData& operator=(const CDiagramData&) = delete;

    // Frees an owned array; the vector is then implicit.
    void FreeValues();
    bool SetImplicitValues(double start, double step, std::int32_t count);
    // Copies of the caller's values; false (reported unless quiet) when memory runs out, the
    // vector then holding no values.
    bool CopyBytes(const std::uint8_t* source, std::int32_t count, bool quiet);
    bool CopyInts(const std::int32_t* source, std::int32_t count, bool quiet);
    // Reuses its double buffer when it is large enough; a new one has room for 100 more.
    bool CopyDoubles(const double* source, std::int32_t count, bool quiet);

    void SetStyle(std::int32_t kind, std::uint32_t color, std::uint32_t fill, std::int32_t width,
                  std::int32_t penStyle, bool line);
    // A line without symbols.
    void SetLineStyle(std::uint32_t color, std::int32_t width, std::int32_t penStyle);
    // Bars with a solid outline.
    void SetSymbolStyle(std::uint32_t color, std::uint32_t fill, std::int32_t width, bool line);
    void SetValid(std::int32_t valid) { Valid = valid; }

    // Callers pass indices within 0..Count - 1. Inline: every point of every curve passes
    // through it.
    double GetValue(std::int32_t i) const {
        if (Values == nullptr)
            return i * Step + Start;
        switch (ValueType) {
        case kValueBytes:
            return static_cast<const std::uint8_t*>(Values)[i];
        case kValueDoubles:
            return static_cast<const double*>(Values)[i];
        default:
            return static_cast<const std::int32_t*>(Values)[i];
        }
    }
    // Extremes over FirstIndex..LastIndex; 0.0 when that range is empty.
    double GetMaximum() const;
    double GetMinimum() const;
    // The visible index whose value is nearest to x (the first one on ties).
    std::int32_t FindNearestIndex(double x) const;
    bool IsImplicit() const { return Values == nullptr; }
    // LineWidth, enlarged by LineScale when that is set (at least 1 then).
    std::int32_t GetEffectiveLineWidth() const;

    std::int32_t Valid = 0;
    std::int32_t OwnsValues = 0;
    std::int32_t SymbolKind = kSymbolNone;
    std::int32_t ValueType = kValueInts;
    std::int32_t PenStyle = 0; // 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot, 5 none
    std::int32_t LineWidth = 1;
    std::uint32_t Color = 0;     // COLORREF 0x00BBGGRR
    std::uint32_t FillColor = 0; // COLORREF
    std::int32_t ConnectLine = 0;
    std::int32_t Count = 0;
    std::int32_t Capacity = 0;
    std::int32_t FirstIndex = 0;
    std::int32_t LastIndex = 0;
    double Start = 0.0;
    double Step = 0.0;
    // The stored array; null means implicit. Set directly only with OwnsValues 0.
    void* Values = nullptr;
    double LineScale = -1.0;

private:
    bool copyArray(const void* source, std::int32_t count, std::int32_t type, std::size_t size,
                   bool quiet);
    double extreme(bool maximum) const;
};

} // namespace ostra
