// CChannelDisplayTable: per image channel, how raw intensities become displayed ones
// (brightness, contrast and a transfer curve), and the lookup tables built from that for the
// renderer and the analysis kernels. The image container holds two: the channel display table
// and the three-channel palette table.
#pragma once

#include <data-server/core/ref_counted.h>
#include <data-server/core/spline_lookup_table.h>

#include <platform/sync/critical_section.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace ostra {

// Curve modes.
namespace CurveMode {
inline constexpr std::int32_t kDirect = 0; // brightness and contrast over the direct table
inline constexpr std::int32_t kCustom = 1;
inline constexpr std::int32_t kRamp = 2;
inline constexpr std::int32_t kPolyline = 3;
inline constexpr std::int32_t kSpline = 4;
inline constexpr std::int32_t kGamma = 5;
} // namespace CurveMode

// The gain that a contrast value gives.
double ContrastGain(double contrast);

// Invariants (outside a call; every public operation holds m_lock):
//  1. Each per-channel array is empty (absent: defaults apply) or holds m_channels entries,
//     rows or point sets; knots hold m_knotCount points per channel.
//  2. Knots: x strictly increases, the first is at 0 and the last at 255, and knot i keeps
//     i <= x <= 255 - (count - 1 - i). Ramps: x0 <= x1.
//  3. Direct and custom rows hold 4096 values of the 12-bit range.
//  4. A cache is empty or built for every channel from the current settings: every change
//     empties all three.
class CChannelDisplayTable : public CRefCounted {
public:
    static constexpr std::int32_t kEditorValues = 10;
    static constexpr std::int32_t kDefaultKnotCount = 5;
    static constexpr std::int32_t kMaxKnotCount = 256;

    CChannelDisplayTable() = default;

    // All arrays and caches freed, five knots, three channels, the "more" flag cleared.
    void Reset();
    // Direct tables, gamma, brightness and contrast back to their defaults.
    void ClearAdjustments();
    bool SetChannelCount(std::int32_t n);
    std::int32_t GetChannelCount() const;
    // 2 ... kMaxKnotCount; other counts are refused with the lookup-table error.
    bool SetKnotCount(std::int32_t k);
    std::int32_t GetKnotCount() const;

    std::int32_t GetCurveMode() const;
    void SetCurveMode(std::int32_t mode);
    std::int32_t GetMoreFlag() const;
    void SetMoreFlag(std::int32_t on);

    // A channel outside the range sets every channel (and fails without channels).
    bool SetBrightness(std::int32_t channel, double value);
    bool SetContrast(std::int32_t channel, double value); // stored at most 0.99
    bool SetGamma(std::int32_t channel, double value);
    // A channel outside the range reads the mean of all channels.
    double GetBrightness(std::int32_t channel) const;
    double GetContrast(std::int32_t channel) const;
    double GetGamma(std::int32_t channel) const;

    // Edits the current curve at (x, y), 0 ... 255 each (see the mode rules in the source).
    bool SetKnot(std::int32_t channel, std::int32_t knot, std::int32_t x, std::int32_t y);
    bool GetKnot(std::int32_t channel, std::int32_t knot, std::int32_t out[2]) const;
    bool FindNearestKnot(std::int32_t channel, std::int32_t x, std::int32_t y, std::int32_t& knot,
                         double& distance) const;
    double DistanceToCurve(std::int32_t channel, std::int32_t x, std::int32_t y) const;
    void ResetCurve(std::int32_t channel);
    void AverageChannels();

    bool SetDirectTable8(std::int32_t channel, const std::uint8_t* table);
    bool SetDirectTable12(std::int32_t channel, const std::uint16_t* table);
    bool SetCustomTable8(std::int32_t channel, const std::uint8_t* table);
    void ApplyCustomTables();
    // True when the table holds custom tables: the image file's palette or a colour map.
    bool HasCustomTables() const;
    bool SetPalette(const std::uint8_t* red, const std::uint8_t* green, const std::uint8_t* blue);
    bool SetPalette16(const std::uint16_t* red, const std::uint16_t* green,
                      const std::uint16_t* blue);
    bool GetPalette(std::uint8_t* red, std::uint8_t* green, std::uint8_t* blue);
    bool GetPalette16(std::uint16_t* red, std::uint16_t* green, std::uint16_t* blue);

    // 256 bytes, 4096 bytes (12-bit input) and 4096 words (12-bit in and out). A negative
    // channel means channel 0; a channel beyond the count grows it. Raw tables leave out
    // brightness and contrast.
    bool GetOutputLut(std::int32_t channel, std::uint8_t* dst, bool raw);
    bool GetOutputLut12(std::int32_t channel, std::uint8_t* dst, bool raw);
    bool GetInputLut12(std::int32_t channel, std::uint16_t* dst);
    // One value through the cached tables; outside the channels, the clamped value.
    std::int32_t LookupOutput(std::int32_t channel, std::int32_t value);
    std::int32_t LookupOutput12(std::int32_t channel, std::int32_t value);
    // True when the channel (-1: every channel) shows values unchanged.
    bool IsIdentity(std::int32_t channel) const;

    std::int32_t GetEditorValue(std::int32_t i) const;
    void SetEditorValue(std::int32_t i, std::int32_t value);
    void FreeDerivedTables();

    // The lookup-table block of image files; empty when out of memory.
    std::vector<std::byte> Serialize() const;
    // False, and the object reset with mode 0, for a malformed block; nothing is reported.
    bool Load(std::span<const std::byte> block);

private:
    struct Ramp {
        std::int32_t x0 = 0, y0 = 0, x1 = 255, y1 = 255;
    };
    enum class Output { Bytes256, Bytes4096, Words4096 };

    std::size_t channels() const { return static_cast<std::size_t>(m_channels); }
    bool inRange(std::int32_t channel) const { return channel >= 0 && channel < m_channels; }
    LookupKnot* knotsOf(std::size_t channel) { return m_knots.data() + channel * knotCount(); }
    const LookupKnot* knotsOf(std::size_t channel) const {
        return m_knots.data() + channel * knotCount();
    }
    std::size_t knotCount() const { return static_cast<std::size_t>(m_knotCount); }
    std::uint16_t* directRow(std::size_t channel) { return m_direct.data() + channel * 4096; }

    bool setAdjustment(std::vector<double>& values, double fallback, std::int32_t channel,
                       double value);
    double getAdjustment(const std::vector<double>& values, double fallback,
                         std::int32_t channel) const;
    bool ensureRamps();
    bool ensureKnots();
    bool ensureRows(std::vector<std::uint16_t>& rows);
    void defaultKnots(LookupKnot* knots) const;
    void freeCaches();
    bool growForChannel(std::int32_t channel);
    bool setKnotCountLocked(std::int32_t k);
    bool setKnotLocked(std::int32_t channel, std::int32_t knot, std::int32_t x, std::int32_t y);
    bool setDirectTable12Locked(std::int32_t channel, const std::uint16_t* table);
    bool buildTable(std::size_t channel, Output output, bool raw, void* dst) const;
    // The channel's row of a cache, building the cache for every channel when it is empty.
    template <class Entry>
    const Entry* cachedRow(std::vector<Entry>& cache, Output output, std::size_t channel);
    template <class Entry>
    bool copyOutput(std::int32_t channel, Entry* dst, std::vector<Entry>& cache, Output output,
                    bool raw);
    bool channelIsIdentity(std::size_t channel) const;

    mutable platform::CriticalSection m_lock;
    std::int32_t m_knotCount = kDefaultKnotCount;
    std::int32_t m_channels = 0;
    std::vector<double> m_gamma;
    std::vector<double> m_brightness;
    std::vector<double> m_contrast;
    std::vector<Ramp> m_ramps;
    std::vector<LookupKnot> m_knots;
    std::vector<std::uint16_t> m_direct;
    std::vector<std::uint16_t> m_custom;
    std::vector<std::uint8_t> m_cache256;
    std::vector<std::uint8_t> m_cache4096;
    std::vector<std::uint16_t> m_cache12;
    std::array<std::int32_t, kEditorValues> m_editor{};
    std::int32_t m_more = 0;
    std::int32_t m_mode = CurveMode::kDirect;
};

} // namespace ostra
