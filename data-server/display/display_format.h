// CDisplayFormat: how a recording's image is shown (display kind, plane, current indices, zoom,
// orientation, channel colours and the parameters of the analysis pictures). Every render and
// analysis routine reads it; the views change it, and the owner learns of changes through
// OnFormatChanged.
#pragma once

#include <cstdint>
#include <vector>

namespace ostra {

// The format word.
namespace FormatWord {
inline constexpr std::int32_t kPlaneModeMask = 0x000F; // displayed axes, horizontal first
inline constexpr std::int32_t kDisplayKindMask = 0x07F0;
inline constexpr std::int32_t kMonoBit = 0x0800; // channels in grey
inline constexpr std::int32_t kStretchMask = 0xF000;
inline constexpr std::int32_t kStretchHorizontal = 0x1000;
inline constexpr std::int32_t kStretchVertical = 0x2000;
// Plane mode of the oblique cut.
inline constexpr std::int32_t kCutPlane = 12;
} // namespace FormatWord

// Colours are COLORREF values 0x00BBGGRR.
//
// Notification: the indices, cut centre, interpolation and fit setters call OnFormatChanged with
// (new != old) before storing, so they notify FALSE even when nothing changes. The array
// operations, the clip region and the plain members notify nothing.
class CDisplayFormat {
public:
    static constexpr std::int32_t kNoUpperThreshold = 0x7FFFFFFF;

    CDisplayFormat() = default;
    CDisplayFormat(const CDisplayFormat&) = delete;
    CDisplayFormat& operator=(const CDisplayFormat&) = delete;
    virtual ~CDisplayFormat() = default;

    // The owner marks its cached pictures stale when `changed` is true.
    virtual void OnFormatChanged(bool changed) = 0;

    // Copies every field but the t reversal flag, the region-statistics marker colours, the
    // region marker settings and the per-channel thresholds. False, target unchanged, for a
    // null source or no memory. Notifies nothing.
    bool CopyFrom(const CDisplayFormat* source);

    // Grows the array with zero entries as needed; false for a negative index or no memory.
    bool SetChannelValue(std::int32_t index, std::int32_t value);
    // 0 outside the array.
    std::int32_t GetChannelValue(std::int32_t index) const;
    std::int32_t GetChannelValueCount() const {
        return static_cast<std::int32_t>(m_channelValues.size());
    }

    void SetTimeIndex(std::int32_t value) { notifyAndStore(m_timeIndex, value); }
    void SetColumnIndex(std::int32_t value) { notifyAndStore(m_columnIndex, value); }
    void SetLineIndex(std::int32_t value) { notifyAndStore(m_lineIndex, value); }
    void SetPlaneIndex(std::int32_t value) { notifyAndStore(m_planeIndex, value); }
    void SetCutCentreColumn(std::int32_t value) { notifyAndStore(m_cutCentreColumn, value); }
    void SetCutCentreLine(std::int32_t value) { notifyAndStore(m_cutCentreLine, value); }
    void SetCutCentrePlane(std::int32_t value) { notifyAndStore(m_cutCentrePlane, value); }
    void SetInterpolation(std::int32_t value) { notifyAndStore(m_interpolation, value); }
    void SetFitFlag(std::int32_t value) { notifyAndStore(m_fit, value); }

    // Changes of 0.01 degrees or less are ignored altogether (no store, no notification).
    void SetCutTiltAngle(double degrees);
    void SetCutRotationAngle(double degrees);
    // Notifies for each angle, switches to the cut plane keeping only the mono bit, stores both.
    void SetCutPlane(double tilt, double rotation);
    // Only a change of sign matters to the cached pictures (half-size rendering).
    void SetZoomExponent(std::int32_t exponent);
    // Notify (TRUE) only when the mono bit changes.
    void SetMono(bool on);
    void SetColorDisplay(bool on) { SetMono(!on); }

    void SetClipRegion(std::int32_t xFirst, std::int32_t xEnd, std::int32_t yFirst,
                       std::int32_t yEnd, std::int32_t zFirst, std::int32_t zEnd,
                       std::int32_t tFirst, std::int32_t tEnd);
    void ClearClipRegion() { m_clipValid = 0; }

    // Both arrays grow together (lower 0, upper kNoUpperThreshold); false for a negative channel
    // or no memory.
    bool SetChannelLowerThreshold(std::int32_t channel, std::int32_t value);
    bool SetChannelUpperThreshold(std::int32_t channel, std::int32_t value);
    std::int32_t GetChannelLowerThreshold(std::int32_t channel) const;
    std::int32_t GetChannelUpperThreshold(std::int32_t channel) const;
    std::int32_t GetChannelThresholdCount() const {
        return static_cast<std::int32_t>(m_channelLower.size());
    }

    std::int32_t GetPlaneMode() const { return m_formatWord & FormatWord::kPlaneModeMask; }
    std::int32_t GetDisplayKind() const { return m_formatWord & FormatWord::kDisplayKindMask; }
    bool IsMono() const { return (m_formatWord & FormatWord::kMonoBit) != 0; }

    // Read by the setters above; written directly only through them.
    std::int32_t GetTimeIndex() const { return m_timeIndex; }
    std::int32_t GetColumnIndex() const { return m_columnIndex; }
    std::int32_t GetLineIndex() const { return m_lineIndex; }
    std::int32_t GetPlaneIndex() const { return m_planeIndex; }
    std::int32_t GetCutCentreColumn() const { return m_cutCentreColumn; }
    std::int32_t GetCutCentreLine() const { return m_cutCentreLine; }
    std::int32_t GetCutCentrePlane() const { return m_cutCentrePlane; }
    std::int32_t GetInterpolation() const { return m_interpolation; }
    std::int32_t GetFitFlag() const { return m_fit; }
    double GetCutTiltAngle() const { return m_cutTilt; }
    double GetCutRotationAngle() const { return m_cutRotation; }
    std::int32_t GetZoomExponent() const { return m_zoomExponent; }
    bool IsClipRegionValid() const { return m_clipValid != 0; }
    // Half-open ranges: time points, planes, lines, columns.
    struct Range {
        std::int32_t first = 0;
        std::int32_t end = 0;
    };
    const Range& GetClipTimes() const { return m_clipTimes; }
    const Range& GetClipPlanes() const { return m_clipPlanes; }
    const Range& GetClipLines() const { return m_clipLines; }
    const Range& GetClipColumns() const { return m_clipColumns; }

    // Plain members that the views read and write without notification.
    // Axis reversal: horizontal 1 = right to left; vertical 1 = index 0 at the top.
    std::int32_t m_reverseX = 0;
    std::int32_t m_reverseY = 1;
    std::int32_t m_reverseZ = 1;
    std::int32_t m_reverseT = 0;
    std::int32_t m_formatWord = 0;
    std::int32_t m_singleChannel = 0; // display kind 0x40
    std::int32_t m_overlayHidden = 0;
    double m_aspectX = 1.0;
    double m_aspectY = 1.0;
    double m_aspectZ = 1.0;
    double m_aspectT = 1.0;
    std::int32_t m_firstChannel = 0; // kinds 0x50, 0x90
    std::int32_t m_secondChannel = 0;
    std::uint32_t m_pairMaskColor = 0xFFFFFF;
    std::uint32_t m_firstColor = 0x0000FF;
    std::uint32_t m_secondColor = 0x00FF00;
    // Kind 0x60: colours of the work-buffer values 253, 254 and 255.
    std::uint32_t m_histogramMarker253 = 0xFF0000;
    std::uint32_t m_histogramMarker254 = 0x0000FF;
    std::uint32_t m_histogramMarker255 = 0x00FF00;
    // Region-statistics kinds: colours of the work-buffer values 255 and 254.
    std::uint32_t m_statisticsMarker255 = 0x0000FF;
    std::uint32_t m_statisticsMarker254 = 0xFF0000;
    std::uint32_t m_regionMarkerColor = 0x0000FF; // kinds 0xD0, 0xE0: values 252 ... 255
    std::int32_t m_regionMarkersShown = 0;
    std::int32_t m_pairLayer = 0;
    std::int32_t m_scatterMaskInverted = 0;
    std::int32_t m_lowerThreshold = 0; // histogram statistics
    std::int32_t m_upperThreshold = kNoUpperThreshold;
    // The 3-D point of the orthogonal sections (column, line, plane), shared by the views.
    std::int32_t m_pointX = 0;
    std::int32_t m_pointY = 0;
    std::int32_t m_pointZ = 0;

private:
    void notifyAndStore(std::int32_t& field, std::int32_t value) {
        OnFormatChanged(value != field);
        field = value;
    }
    bool growThresholds(std::int32_t channel);

    std::int32_t m_interpolation = 0;
    std::int32_t m_fit = 0;
    std::int32_t m_clipValid = 0;
    std::vector<std::int32_t> m_channelValues;
    std::int32_t m_timeIndex = 0;
    std::int32_t m_columnIndex = 0;
    std::int32_t m_lineIndex = 0;
    std::int32_t m_planeIndex = 0;
    Range m_clipTimes;
    Range m_clipPlanes;
    Range m_clipLines;
    Range m_clipColumns;
    std::int32_t m_cutCentreColumn = 0;
    std::int32_t m_cutCentreLine = 0;
    std::int32_t m_cutCentrePlane = 0;
    double m_cutTilt = 0.0;
    double m_cutRotation = 0.0;
    std::int32_t m_zoomExponent = 0;
    std::vector<std::int32_t> m_channelLower;
    std::vector<std::int32_t> m_channelUpper;
};

} // namespace ostra
