// The eight packed scan set-up records that the data server sends to Mavik's scan controller
// and reads back (as VARIANT byte arrays, scan_record_carriage.h): each layout written once as a
// field table, with one generic reader and writer for all of them. Clients find a field by its
// name (recordFieldIndex), so that their own tables refer to these rows instead of repeating them.
//
// Common rules: little-endian, packed (a double may start at any offset); long = 32-bit signed,
// double = IEEE 754 64-bit; text = 50 bytes of 8-bit (Windows-1252) characters, read up to the
// first NUL and never past its 50 bytes, written as at most 49 characters and a NUL with the
// rest zero. Reserved ranges are written as zeros and ignored when read. A flag is a long, 0
// clear and any other value set; a trigger is a long, 0 for none and 1 to 4 for a trigger line.
#pragma once

#include <hardware-control/interface/little_endian.h>
#include <hardware-control/interface/record_layout.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace mavik::wire {

inline constexpr std::uint32_t kRecordTextBytes = 50;

// What a long field holds beyond its number.
enum class FieldMeaning : std::uint8_t { Value, Flag, Trigger };

template <class R>
struct RecordField {
    FieldLayout layout;
    // monostate: a reserved range
    std::variant<std::monostate, std::int32_t R::*, double R::*, std::string R::*> member;
    FieldMeaning meaning = FieldMeaning::Value;
};

template <class R, std::size_t N>
constexpr bool isPackedRecord(const std::array<RecordField<R>, N>& fields, std::size_t size) {
    std::array<FieldLayout, N> layouts{};
    for (std::size_t i = 0; i < N; ++i)
        layouts[i] = fields[i].layout;
    return isPackedLayout(layouts, size);
}

// ---- the records (field names as both servers use them) ----

struct ScanRecordingRecord {
    std::int32_t SamplesPerLine = 0;
    std::int32_t LinesPerPlane = 0;
    std::int32_t PlanesPerVolume = 0;
    std::int32_t StacksPerRecord = 0;
    double SampleSpacing = 0.0;
    double LineSpacing = 0.0;
    double PlaneSpacing = 0.0;
    double Rotation = 0.0; // degrees
    double Sample0X = 0.0;
    double Sample0Y = 0.0;
    double Sample0Z = 0.0;
    std::string AvailableObjective;
    double ZoomX = 0.0;
    double ZoomY = 0.0;
    double ZoomZ = 0.0;
    std::int32_t Reserved = 0;
    std::int32_t ScanMode = 0;
    std::int32_t SpecialScanMode = 0;
    std::int32_t TimeSeries = 0;
    std::int32_t ScanDirection = 0;
    std::int32_t UseROIs = 0;
    std::int32_t ScanToDisk = 0;
    std::int32_t StartScanTriggerIn = 0;
    std::int32_t StopScanTriggerIn = 0;
    std::int32_t StartScanTriggerOut = 0;
    std::int32_t StopScanTriggerOut = 0;
    std::int32_t StartScanEvent = 0;
    std::int32_t StopScanEvent = 0;
    double StartScanTime = 0.0;
    double StopScanTime = 0.0;
    bool operator==(const ScanRecordingRecord&) const = default;
};

struct ScanTrackRecord {
    std::string Name;
    std::int32_t MultiplexType = 0;
    std::int32_t MultiplexOrder = 0;
    std::int32_t SamplingMode = 0;
    std::int32_t SamplingMethod = 0;
    std::int32_t SamplingNumber = 0;
    double SampleObservationTime = 0.0;
    std::string IDAvailableCollimator1;
    std::int32_t CollimatorPosition1 = 0;
    std::string IDAvailableCollimator2;
    std::int32_t CollimatorPosition2 = 0;
    std::int32_t Acquire = 0;
    std::int32_t TriggerIn = 0;
    std::int32_t TriggerOut = 0;
    std::int32_t IsBleachTrack = 0;
    std::int32_t IsBleachAfterScanNumber = 0;
    std::int32_t UseBleachParameters = 0;
    std::int32_t BleachScanNumber = 0;
    std::int32_t BleachCount = 0;
    double TimeBetweenStacks = 0.0;
    bool operator==(const ScanTrackRecord&) const = default;
};

struct ScanDetectionChannelRecord {
    std::string Name;
    std::string IdAvailablePointDetector;
    std::string IdAvailableAmplifier;
    std::string IdAvailablePinhole;
    std::string IDAvailableFilterSet;
    std::string IDPotentialFilter;
    std::string IDAvailableFilterSet1;
    std::string IDPotentialFilter1;
    std::string IDAvailableIntegrator;
    double DetectorGainFirstImage = 0.0;
    double DetectorGainLastImage = 0.0;
    double AmplifierGainFirstImage = 0.0;
    double AmplifierGainLastImage = 0.0;
    double AmplifierOffsetFirstImage = 0.0;
    double AmplifierOffsetLastImage = 0.0;
    double PinholeDiameter = 0.0;
    double CountingTrigger = 0.0;
    std::int32_t IntegratorMode = 0;
    std::int32_t Acquire = 0;
    bool operator==(const ScanDetectionChannelRecord&) const = default;
};

struct ScanDataChannelRecord {
    std::string Name;
    std::int32_t RatioType = 0;
    double RatioConstant1 = 0.0;
    double RatioConstant2 = 0.0;
    double RatioConstant3 = 0.0;
    double RatioConstant4 = 0.0;
    std::string RatioChannel1;
    std::string RatioChannel2;
    std::int32_t RatioTrack1 = 0;
    std::int32_t RatioTrack2 = 0;
    std::int32_t MMFIndex = 0;
    std::int32_t BitsPerSample = 0;
    std::int32_t SampleType = 0;
    std::int32_t Acquire = 0;
    bool operator==(const ScanDataChannelRecord&) const = default;
};

struct ScanBeamSplitterRecord {
    std::string IDAvailableFilterSet;
    std::string IDPotentialFilter;
    bool operator==(const ScanBeamSplitterRecord&) const = default;
};

struct ScanIlluminationChannelRecord {
    std::string Name;        // unused by the scan controller: sent as zeros, returned empty
    double Wavelength = 0.0; // nanometres
    double Power = 0.0;
    std::int32_t Acquire = 0;
    bool operator==(const ScanIlluminationChannelRecord&) const = default;
};

struct ScanTimerRecord {
    std::int32_t TriggerIn = 0;
    std::int32_t TriggerOut = 0;
    double TimeInterval = 0.0;
    double ActivationTime = 0.0;
    std::int32_t ActivationNumber = 0;
    bool operator==(const ScanTimerRecord&) const = default;
};

struct ScanMarkerRecord {
    std::int32_t TriggerIn = 0;
    std::int32_t TriggerOut = 0;
    bool operator==(const ScanMarkerRecord&) const = default;
};

// ---- their layouts ----

template <class R>
struct RecordLayout;

#define MAVIK_LONG(name, offset)                                                                   \
    RecordField<R> {                                                                               \
        {#name, offset, 4, FieldType::Int32}, &R::name                                             \
    }
#define MAVIK_FLAG(name, offset)                                                                   \
    RecordField<R> {                                                                               \
        {#name, offset, 4, FieldType::Int32}, &R::name, FieldMeaning::Flag                         \
    }
#define MAVIK_TRIGGER(name, offset)                                                                \
    RecordField<R> {                                                                               \
        {#name, offset, 4, FieldType::Int32}, &R::name, FieldMeaning::Trigger                      \
    }
#define MAVIK_DOUBLE(name, offset)                                                                 \
    RecordField<R> {                                                                               \
        {#name, offset, 8, FieldType::Float64}, &R::name                                           \
    }
#define MAVIK_TEXT(name, offset)                                                                   \
    RecordField<R> {                                                                               \
        {#name, offset, kRecordTextBytes, FieldType::Text}, &R::name                               \
    }
#define MAVIK_RESERVED(name, offset, size)                                                         \
    RecordField<R> {                                                                               \
        {name, offset, size, FieldType::Text}, std::monostate {}                                   \
    }

template <>
struct RecordLayout<ScanRecordingRecord> {
    using R = ScanRecordingRecord;
    static constexpr std::size_t kSize = 230;
    static constexpr std::array<RecordField<R>, 31> kFields{{
        MAVIK_LONG(SamplesPerLine, 0),
        MAVIK_LONG(LinesPerPlane, 4),
        MAVIK_LONG(PlanesPerVolume, 8),
        MAVIK_LONG(StacksPerRecord, 12),
        MAVIK_DOUBLE(SampleSpacing, 16),
        MAVIK_DOUBLE(LineSpacing, 24),
        MAVIK_DOUBLE(PlaneSpacing, 32),
        MAVIK_DOUBLE(Rotation, 40),
        MAVIK_RESERVED("reserved", 48, 16),
        MAVIK_DOUBLE(Sample0X, 64),
        MAVIK_DOUBLE(Sample0Y, 72),
        MAVIK_DOUBLE(Sample0Z, 80),
        MAVIK_TEXT(AvailableObjective, 88),
        MAVIK_DOUBLE(ZoomX, 138),
        MAVIK_DOUBLE(ZoomY, 146),
        MAVIK_DOUBLE(ZoomZ, 154),
        MAVIK_LONG(Reserved, 162),
        MAVIK_LONG(ScanMode, 166),
        MAVIK_LONG(SpecialScanMode, 170),
        MAVIK_FLAG(TimeSeries, 174),
        MAVIK_LONG(ScanDirection, 178),
        MAVIK_FLAG(UseROIs, 182),
        MAVIK_FLAG(ScanToDisk, 186),
        MAVIK_TRIGGER(StartScanTriggerIn, 190),
        MAVIK_TRIGGER(StopScanTriggerIn, 194),
        MAVIK_TRIGGER(StartScanTriggerOut, 198),
        MAVIK_TRIGGER(StopScanTriggerOut, 202),
        MAVIK_LONG(StartScanEvent, 206),
        MAVIK_LONG(StopScanEvent, 210),
        MAVIK_DOUBLE(StartScanTime, 214),
        MAVIK_DOUBLE(StopScanTime, 222),
    }};
};

template <>
struct RecordLayout<ScanTrackRecord> {
    using R = ScanTrackRecord;
    static constexpr std::size_t kSize = 226;
    static constexpr std::array<RecordField<R>, 20> kFields{{
        MAVIK_TEXT(Name, 0),
        MAVIK_LONG(MultiplexType, 50),
        MAVIK_LONG(MultiplexOrder, 54),
        MAVIK_LONG(SamplingMode, 58),
        MAVIK_LONG(SamplingMethod, 62),
        MAVIK_LONG(SamplingNumber, 66),
        MAVIK_DOUBLE(SampleObservationTime, 70),
        MAVIK_TEXT(IDAvailableCollimator1, 78),
        MAVIK_LONG(CollimatorPosition1, 128),
        MAVIK_TEXT(IDAvailableCollimator2, 132),
        MAVIK_LONG(CollimatorPosition2, 182),
        MAVIK_FLAG(Acquire, 186),
        MAVIK_TRIGGER(TriggerIn, 190),
        MAVIK_TRIGGER(TriggerOut, 194),
        MAVIK_FLAG(IsBleachTrack, 198),
        MAVIK_FLAG(IsBleachAfterScanNumber, 202),
        MAVIK_FLAG(UseBleachParameters, 206),
        MAVIK_LONG(BleachScanNumber, 210),
        MAVIK_LONG(BleachCount, 214),
        MAVIK_DOUBLE(TimeBetweenStacks, 218),
    }};
};

template <>
struct RecordLayout<ScanDetectionChannelRecord> {
    using R = ScanDetectionChannelRecord;
    static constexpr std::size_t kSize = 522;
    static constexpr std::array<RecordField<R>, 19> kFields{{
        MAVIK_TEXT(Name, 0),
        MAVIK_TEXT(IdAvailablePointDetector, 50),
        MAVIK_TEXT(IdAvailableAmplifier, 100),
        MAVIK_TEXT(IdAvailablePinhole, 150),
        MAVIK_TEXT(IDAvailableFilterSet, 200),
        MAVIK_TEXT(IDPotentialFilter, 250),
        MAVIK_TEXT(IDAvailableFilterSet1, 300),
        MAVIK_TEXT(IDPotentialFilter1, 350),
        MAVIK_TEXT(IDAvailableIntegrator, 400),
        MAVIK_DOUBLE(DetectorGainFirstImage, 450),
        MAVIK_DOUBLE(DetectorGainLastImage, 458),
        MAVIK_DOUBLE(AmplifierGainFirstImage, 466),
        MAVIK_DOUBLE(AmplifierGainLastImage, 474),
        MAVIK_DOUBLE(AmplifierOffsetFirstImage, 482),
        MAVIK_DOUBLE(AmplifierOffsetLastImage, 490),
        MAVIK_DOUBLE(PinholeDiameter, 498),
        MAVIK_DOUBLE(CountingTrigger, 506),
        MAVIK_LONG(IntegratorMode, 514),
        MAVIK_FLAG(Acquire, 518),
    }};
};

template <>
struct RecordLayout<ScanDataChannelRecord> {
    using R = ScanDataChannelRecord;
    static constexpr std::size_t kSize = 210;
    static constexpr std::array<RecordField<R>, 14> kFields{{
        MAVIK_TEXT(Name, 0),
        MAVIK_LONG(RatioType, 50),
        MAVIK_DOUBLE(RatioConstant1, 54),
        MAVIK_DOUBLE(RatioConstant2, 62),
        MAVIK_DOUBLE(RatioConstant3, 70),
        MAVIK_DOUBLE(RatioConstant4, 78),
        MAVIK_TEXT(RatioChannel1, 86),
        MAVIK_TEXT(RatioChannel2, 136),
        MAVIK_LONG(RatioTrack1, 186),
        MAVIK_LONG(RatioTrack2, 190),
        MAVIK_LONG(MMFIndex, 194),
        MAVIK_LONG(BitsPerSample, 198),
        MAVIK_LONG(SampleType, 202),
        MAVIK_FLAG(Acquire, 206),
    }};
};

template <>
struct RecordLayout<ScanBeamSplitterRecord> {
    using R = ScanBeamSplitterRecord;
    static constexpr std::size_t kSize = 100;
    static constexpr std::array<RecordField<R>, 2> kFields{{
        MAVIK_TEXT(IDAvailableFilterSet, 0),
        MAVIK_TEXT(IDPotentialFilter, 50),
    }};
};

template <>
struct RecordLayout<ScanIlluminationChannelRecord> {
    using R = ScanIlluminationChannelRecord;
    static constexpr std::size_t kSize = 70;
    static constexpr std::array<RecordField<R>, 4> kFields{{
        MAVIK_TEXT(Name, 0),
        MAVIK_DOUBLE(Wavelength, 50),
        MAVIK_DOUBLE(Power, 58),
        MAVIK_FLAG(Acquire, 66),
    }};
};

template <>
struct RecordLayout<ScanTimerRecord> {
    using R = ScanTimerRecord;
    static constexpr std::size_t kSize = 28;
    static constexpr std::array<RecordField<R>, 5> kFields{{
        MAVIK_TRIGGER(TriggerIn, 0),
        MAVIK_TRIGGER(TriggerOut, 4),
        MAVIK_DOUBLE(TimeInterval, 8),
        MAVIK_DOUBLE(ActivationTime, 16),
        MAVIK_LONG(ActivationNumber, 24),
    }};
};

template <>
struct RecordLayout<ScanMarkerRecord> {
    using R = ScanMarkerRecord;
    static constexpr std::size_t kSize = 8;
    static constexpr std::array<RecordField<R>, 2> kFields{{
        MAVIK_TRIGGER(TriggerIn, 0),
        MAVIK_TRIGGER(TriggerOut, 4),
    }};
};

#undef MAVIK_LONG
#undef MAVIK_FLAG
#undef MAVIK_TRIGGER
#undef MAVIK_DOUBLE
#undef MAVIK_TEXT
#undef MAVIK_RESERVED

static_assert(isPackedRecord(RecordLayout<ScanRecordingRecord>::kFields, 230));
static_assert(isPackedRecord(RecordLayout<ScanTrackRecord>::kFields, 226));
static_assert(isPackedRecord(RecordLayout<ScanDetectionChannelRecord>::kFields, 522));
static_assert(isPackedRecord(RecordLayout<ScanDataChannelRecord>::kFields, 210));
static_assert(isPackedRecord(RecordLayout<ScanBeamSplitterRecord>::kFields, 100));
static_assert(isPackedRecord(RecordLayout<ScanIlluminationChannelRecord>::kFields, 70));
static_assert(isPackedRecord(RecordLayout<ScanTimerRecord>::kFields, 28));
static_assert(isPackedRecord(RecordLayout<ScanMarkerRecord>::kFields, 8));

// The position of the field called `name` in R's layout (reserved ranges are not found). Meant
// for constant expressions, where a name the record lacks is a compile error.
template <class R>
constexpr std::size_t recordFieldIndex(std::string_view name) {
    const auto& fields = RecordLayout<R>::kFields;
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (fields[i].layout.name == name &&
            !std::holds_alternative<std::monostate>(fields[i].member))
            return i;
    throw "the record has no field of that name";
}

// ---- reading and writing ----

// A text field: the bytes up to the first NUL, never past the field.
inline std::string readRecordText(const std::byte* field, std::size_t size) {
    const auto* begin = reinterpret_cast<const char*>(field);
    return std::string(begin, std::find(begin, begin + size, '\0'));
}

// At most size - 1 bytes and a NUL; the rest of the field zero.
inline void writeRecordText(std::byte* field, std::size_t size, const std::string& text) {
    std::fill(field, field + size, std::byte{0});
    const std::size_t n = std::min(text.size(), size - 1);
    std::copy_n(reinterpret_cast<const std::byte*>(text.data()), n, field);
}

// Fills `record` from the first RecordLayout<R>::kSize bytes; false (record untouched) when
// fewer bytes are given.
template <class R>
bool readRecord(std::span<const std::byte> bytes, R& record) {
    if (bytes.size() < RecordLayout<R>::kSize)
        return false;
    for (const RecordField<R>& field : RecordLayout<R>::kFields) {
        const std::byte* at = bytes.data() + field.layout.offset;
        if (auto m = std::get_if<std::int32_t R::*>(&field.member))
            record.*(*m) = loadLittleEndian<std::int32_t>(at);
        else if (auto d = std::get_if<double R::*>(&field.member))
            record.*(*d) = loadLittleEndian<double>(at);
        else if (auto t = std::get_if<std::string R::*>(&field.member))
            record.*(*t) = readRecordText(at, field.layout.size);
    }
    return true;
}

template <class R>
std::vector<std::byte> writeRecord(const R& record) {
    std::vector<std::byte> bytes(RecordLayout<R>::kSize, std::byte{0});
    for (const RecordField<R>& field : RecordLayout<R>::kFields) {
        std::byte* at = bytes.data() + field.layout.offset;
        if (auto m = std::get_if<std::int32_t R::*>(&field.member))
            storeLittleEndian(at, record.*(*m));
        else if (auto d = std::get_if<double R::*>(&field.member))
            storeLittleEndian(at, record.*(*d));
        else if (auto t = std::get_if<std::string R::*>(&field.member))
            writeRecordText(at, field.layout.size, record.*(*t));
    }
    return bytes;
}

} // namespace mavik::wire
