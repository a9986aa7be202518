// The display-format record.
#include <data-server/display/display_format.h>

#include <cmath>
#include <new>

namespace ostra {

namespace {

// Stores and changes display settings. The angle, cut-plane, zoom and mono setters call
// OnFormatChanged before they write, so an override that reads the object back still finds the old
// values. Copying, channel values, thresholds and the clip region change silently. Growing or
// copying a vector can run out of memory, and the methods turn that into a false result instead of
// an exception.
constexpr double kAngleTolerance = 0.01;

} // namespace

bool CDisplayFormat::CopyFrom(const CDisplayFormat* source) {
    if (source == nullptr)
        return false;
    if (source == this)
        return true;
    // The vector copy is the one step that can run out of memory, so it comes before the plain
    // fields; a failure then can't leave a mix of old and new settings.
    try {
        m_channelValues = source->m_channelValues;
    } catch (const std::bad_alloc&) {
        return false;
    }
    // These belong to the target's own analysis display and survive the copy.
    const std::int32_t reverseT = m_reverseT;
    const std::uint32_t marker255 = m_statisticsMarker255;
    const std::uint32_t marker254 = m_statisticsMarker254;
    const std::uint32_t regionColor = m_regionMarkerColor;
    const std::int32_t regionShown = m_regionMarkersShown;

    m_reverseX = source->m_reverseX;
    m_reverseY = source->m_reverseY;
    m_reverseZ = source->m_reverseZ;
    m_formatWord = source->m_formatWord;
    m_singleChannel = source->m_singleChannel;
    m_interpolation = source->m_interpolation;
    m_fit = source->m_fit;
    m_clipValid = source->m_clipValid;
    m_timeIndex = source->m_timeIndex;
    m_columnIndex = source->m_columnIndex;
    m_lineIndex = source->m_lineIndex;
    m_planeIndex = source->m_planeIndex;
    m_clipTimes = source->m_clipTimes;
    m_clipPlanes = source->m_clipPlanes;
    m_clipLines = source->m_clipLines;
    m_clipColumns = source->m_clipColumns;
    m_overlayHidden = source->m_overlayHidden;
    m_aspectX = source->m_aspectX;
    m_aspectY = source->m_aspectY;
    m_aspectZ = source->m_aspectZ;
    m_aspectT = source->m_aspectT;
    m_cutCentreColumn = source->m_cutCentreColumn;
    m_cutCentreLine = source->m_cutCentreLine;
    m_cutCentrePlane = source->m_cutCentrePlane;
    m_pointX = source->m_pointX;
    m_pointY = source->m_pointY;
    m_pointZ = source->m_pointZ;
    m_cutTilt = source->m_cutTilt;
    m_cutRotation = source->m_cutRotation;
    m_zoomExponent = source->m_zoomExponent;
    m_firstChannel = source->m_firstChannel;
    m_secondChannel = source->m_secondChannel;
    m_pairMaskColor = source->m_pairMaskColor;
    m_firstColor = source->m_firstColor;
    m_secondColor = source->m_secondColor;
    m_histogramMarker253 = source->m_histogramMarker253;
    m_histogramMarker254 = source->m_histogramMarker254;
    m_histogramMarker255 = source->m_histogramMarker255;
    m_pairLayer = source->m_pairLayer;
    m_scatterMaskInverted = source->m_scatterMaskInverted;
    m_lowerThreshold = source->m_lowerThreshold;
    m_upperThreshold = source->m_upperThreshold;

    m_reverseT = reverseT;
    m_statisticsMarker255 = marker255;
    m_statisticsMarker254 = marker254;
    m_regionMarkerColor = regionColor;
    m_regionMarkersShown = regionShown;
    return true;
}

bool CDisplayFormat::SetChannelValue(std::int32_t index, std::int32_t value) {
    if (index < 0)
        return false;
    const auto at = static_cast<std::size_t>(index);
    if (at >= m_channelValues.size()) {
        try {
            // Index 5 in an array of 2 makes it 6 long: entries 2 to 4 become 0 and entry 5 takes
            // the value below.
            m_channelValues.resize(at + 1, 0);
        } catch (const std::bad_alloc&) {
            return false;
        }
    }
    m_channelValues[at] = value;
    return true;
}

std::int32_t CDisplayFormat::GetChannelValue(std::int32_t index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= m_channelValues.size())
        return 0;
    return m_channelValues[static_cast<std::size_t>(index)];
}

void CDisplayFormat::SetCutTiltAngle(double degrees) {
    // The comparison is with the stored angle, so small steps add up: from 10.0, a request for
    // 10.006 is dropped, but a following 10.012 differs by 0.012 and is stored.
    if (std::fabs(degrees - m_cutTilt) <= kAngleTolerance)
        return;
    OnFormatChanged(true);
    m_cutTilt = degrees;
}

void CDisplayFormat::SetCutRotationAngle(double degrees) {
    if (std::fabs(degrees - m_cutRotation) <= kAngleTolerance)
        return;
    OnFormatChanged(true);
    m_cutRotation = degrees;
}

void CDisplayFormat::SetCutPlane(double tilt, double rotation) {
    // Both comparisons are exact, without the tolerance of the single-angle setters, and must run
    // before the angles are overwritten below.
    OnFormatChanged(tilt != m_cutTilt);
    OnFormatChanged(rotation != m_cutRotation);
    // A word of 0x1843 becomes 0x080C: the mono bit stays, while display kind and stretch fall
    // back to 0.
    m_formatWord = (m_formatWord & FormatWord::kMonoBit) | FormatWord::kCutPlane;
    m_cutTilt = tilt;
    m_cutRotation = rotation;
}

void CDisplayFormat::SetZoomExponent(std::int32_t exponent) {
    // Zero counts as not negative: going from 0 to -1 passes true, going from -1 to -3 passes
    // false, and the exponent is stored either way.
    OnFormatChanged((exponent < 0) != (m_zoomExponent < 0));
    m_zoomExponent = exponent;
}

void CDisplayFormat::SetMono(bool on) {
    const std::int32_t word =
        on ? (m_formatWord | FormatWord::kMonoBit) : (m_formatWord & ~FormatWord::kMonoBit);
    if (word == m_formatWord)
        return;
    OnFormatChanged(true);
    m_formatWord = word;
}

void CDisplayFormat::SetClipRegion(std::int32_t xFirst, std::int32_t xEnd, std::int32_t yFirst,
                                   std::int32_t yEnd, std::int32_t zFirst, std::int32_t zEnd,
                                   std::int32_t tFirst, std::int32_t tEnd) {
    // The bounds are stored as given, with no check of their order or size, so a reader can meet
    // an empty range such as 5 to 5.
    m_clipTimes = {tFirst, tEnd};
    m_clipPlanes = {zFirst, zEnd};
    m_clipLines = {yFirst, yEnd};
    m_clipColumns = {xFirst, xEnd};
    m_clipValid = 1;
}

bool CDisplayFormat::growThresholds(std::int32_t channel) {
    if (channel < 0)
        return false;
    const auto needed = static_cast<std::size_t>(channel) + 1;
    // Testing one array is enough because both have the same length.
    if (m_channelLower.size() >= needed)
        return true;
    try {
        // Both copies are grown before either member is touched, so running out of memory on the
        // second leaves the pair unchanged and equal in length; the moves don't allocate.
        std::vector<std::int32_t> lower = m_channelLower;
        std::vector<std::int32_t> upper = m_channelUpper;
        lower.resize(needed, 0);
        upper.resize(needed, kNoUpperThreshold);
        m_channelLower = std::move(lower);
        m_channelUpper = std::move(upper);
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

bool CDisplayFormat::SetChannelLowerThreshold(std::int32_t channel, std::int32_t value) {
    if (!growThresholds(channel))
        return false;
    // A first lower bound for channel 2 also creates its upper entry, which stays at
    // kNoUpperThreshold until it is set.
    m_channelLower[static_cast<std::size_t>(channel)] = value;
    return true;
}

bool CDisplayFormat::SetChannelUpperThreshold(std::int32_t channel, std::int32_t value) {
    if (!growThresholds(channel))
        return false;
    m_channelUpper[static_cast<std::size_t>(channel)] = value;
    return true;
}

std::int32_t CDisplayFormat::GetChannelLowerThreshold(std::int32_t channel) const {
    if (channel < 0 || static_cast<std::size_t>(channel) >= m_channelLower.size())
        return 0;
    return m_channelLower[static_cast<std::size_t>(channel)];
}

// A channel without an entry reads as the full range, 0 to kNoUpperThreshold, just like one whose
// entries were only filled in by growth.
std::int32_t CDisplayFormat::GetChannelUpperThreshold(std::int32_t channel) const {
    if (channel < 0 || static_cast<std::size_t>(channel) >= m_channelUpper.size())
        return kNoUpperThreshold;
    return m_channelUpper[static_cast<std::size_t>(channel)];
}

} // namespace ostra
