// The small interface records of a view's painter over its display format: IPainterIndices (the
// displayed column, line, plane and time), IPainterZoom (despite its name, the oblique cut plane:
// centre, tilt, rotation, interpolation) and the four IPainterOptions tables (plain stores of the
// analysis pictures' colours, channels and thresholds). Without a painter they do nothing and
// answer 0.
#pragma once

#include <cstdint>

namespace ostra {

class CDisplayFormat;
class CImagePainter;

// The common binding of the records.
class CPainterFormatRecord {
public:
    void Bind(CImagePainter* painter) { m_painter = painter; }

protected:
    CDisplayFormat* Format() const;
    CImagePainter* m_painter = nullptr;
};

class IPainterIndices : public CPainterFormatRecord {
public:
    // Each tells the painter of the change.
    void SetColumnIndex(std::int32_t index);
    void SetLineIndex(std::int32_t index);
    void SetPlaneIndex(std::int32_t index);
    void SetTimeIndex(std::int32_t index);
    std::int32_t GetColumnIndex() const;
    std::int32_t GetLineIndex() const;
    std::int32_t GetPlaneIndex() const;
    std::int32_t GetTimeIndex() const;
};

class IPainterZoom : public CPainterFormatRecord {
public:
    void SetCutCentreColumn(std::int32_t value);
    void SetCutCentreLine(std::int32_t value);
    void SetCutCentrePlane(std::int32_t value);
    std::int32_t GetCutCentreColumn() const;
    std::int32_t GetCutCentreLine() const;
    std::int32_t GetCutCentrePlane() const;
    double GetCutTiltAngle() const;
    void SetCutTiltAngle(double degrees);
    double GetCutRotationAngle() const;
    void SetCutRotationAngle(double degrees);
    void SetInterpolation(std::int32_t on);
};

// Table A: the two channels of the pair pictures and the scatter diagram.
class IPainterOptionsA : public CPainterFormatRecord {
public:
    void SetFirstColor(std::uint32_t color);
    void SetSecondColor(std::uint32_t color);
    void SetFirstChannel(std::int32_t channel);
    void SetSecondChannel(std::int32_t channel);
    void SetPairMaskColor(std::uint32_t color);
    void SetPairLayer(std::int32_t on);
    void SetScatterMaskInverted(std::int32_t on);
};

// Table B: the histogram's marker colours and thresholds.
class IPainterOptionsB : public CPainterFormatRecord {
public:
    void SetHistogramMarker255(std::uint32_t color);
    void SetLowerThreshold(std::int32_t value);
    void SetHistogramMarker254(std::uint32_t color);
    void SetUpperThreshold(std::int32_t value);
    void SetHistogramMarker253(std::uint32_t color);
};

// Table C: per-channel thresholds and the region statistics' marker colours.
class IPainterOptionsC : public CPainterFormatRecord {
public:
    bool SetChannelLowerThreshold(std::int32_t channel, std::int32_t value);
    bool SetChannelUpperThreshold(std::int32_t channel, std::int32_t value);
    void SetStatisticsMarker255(std::uint32_t color);
    void SetStatisticsMarker254(std::uint32_t color);
};

// Table D: the region markers.
class IPainterOptionsD : public CPainterFormatRecord {
public:
    void SetRegionMarkersShown(std::int32_t on);
    void SetRegionMarkerColor(std::uint32_t color);
};

} // namespace ostra
