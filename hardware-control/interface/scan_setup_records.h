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

// Both the row size of every TEXT field and the limit handed to the text reader and writer. The
// offsets in the lists below are plain numbers, so another value here would leave gaps or overlaps
// that the layout assertions reject.
inline constexpr std::uint32_t kRecordTextBytes = 50;

// What a long field holds beyond its number.
enum class FieldMeaning : std::uint8_t { Value, Flag, Trigger };

// One row of a record's table: where the field lies on the wire and which member of R holds it.
// The reader and writer choose the conversion by the alternative held in `member`, not by the type
// in `layout`, so the two must agree. A reserved range has the Text type too, and only its
// monostate sets it apart from a real text.
template <class R>
struct RecordField {
    FieldLayout layout;
    // monostate: a reserved range
    std::variant<std::monostate, std::int32_t R::*, double R::*, std::string R::*> member;
    // Rows for plain longs, doubles, texts and reserved ranges leave this at Value. Reading and
    // writing ignore it: a flag received as 5 is stored as 5 and sent as 5.
    FieldMeaning meaning = FieldMeaning::Value;
};

// Checks a record's table at compile time. The plain layouts are copied out first because
// isPackedLayout looks at wire positions only and knows nothing of members.
template <class R, std::size_t N>
constexpr bool isPackedRecord(const std::array<RecordField<R>, N>& fields, std::size_t size) {
    std::array<FieldLayout, N> layouts{};
    for (std::size_t i = 0; i < N; ++i)
        layouts[i] = fields[i].layout;
    return isPackedLayout(layouts, size);
}

// ---- the records (field names as both servers use them) ----

// Each record is listed once, field by field in layout order, as X(KIND, name, offset) or
// X(RESERVED, "label", offset, size); the list declares the record's members here and gives its
// layout below. LONG, FLAG and TRIGGER are longs, DOUBLE a double, TEXT a 50-byte text.
#define MAVIK_RECORD_MEMBER_LONG(name, offset) std::int32_t name = 0;
// Kept as a number and not a bool, so that a set flag keeps the value it arrived with. Comparing
// records therefore compares the numbers: 1 and 2 both mean set, yet they are unequal.
#define MAVIK_RECORD_MEMBER_FLAG(name, offset) std::int32_t name = 0;
// The trigger number is held as it stands; the range 0 to 4 is a convention between the programs
// and is not checked by the reader or writer.
#define MAVIK_RECORD_MEMBER_TRIGGER(name, offset) std::int32_t name = 0;
// The offset is dropped here and used only in the layout table. The compiler may pad the struct,
// so a record must go through readRecord and writeRecord and cannot be copied to the wire as raw
// memory.
#define MAVIK_RECORD_MEMBER_DOUBLE(name, offset) double name = 0.0;
// The string in memory has no length limit. It is cut to 49 bytes only when written, so a longer
// text does not compare equal after a round trip.
#define MAVIK_RECORD_MEMBER_TEXT(name, offset) std::string name;
// Expands to nothing: a reserved range has no member, so its bytes cannot be kept between reading
// and writing.
#define MAVIK_RECORD_MEMBER_RESERVED(label, offset, size)
// Pastes the kind onto the macro name and passes the rest on, two arguments for a field and three
// for a reserved range. X(LONG, SamplesPerLine, 0) thus becomes
// MAVIK_RECORD_MEMBER_LONG(SamplesPerLine, 0), which declares std::int32_t SamplesPerLine = 0.
#define MAVIK_RECORD_MEMBER(kind, ...) MAVIK_RECORD_MEMBER_##kind(__VA_ARGS__)
// Hands the list the name of the macro to apply to each row. The same list is later given
// MAVIK_RECORD_FIELD, which keeps the members and the layout table in step.
#define MAVIK_RECORD_MEMBERS(list) list(MAVIK_RECORD_MEMBER)

// The rows are joined by backslashes, so a remark inside a list must be a block comment; a line
// comment would swallow the rows after it. The long named Reserved at 162 is an ordinary field
// that is read, written and found by name, unlike the 16 reserved bytes at 48. AvailableObjective
// ends at 88 + 50 = 138, which is why the zoom doubles start at offsets not divisible by 8.
#define MAVIK_RECORDING_FIELDS(X)                                                                  \
    X(LONG, SamplesPerLine, 0)                                                                     \
    X(LONG, LinesPerPlane, 4)                                                                      \
    X(LONG, PlanesPerVolume, 8)                                                                    \
    X(LONG, StacksPerRecord, 12)                                                                   \
    X(DOUBLE, SampleSpacing, 16)                                                                   \
    X(DOUBLE, LineSpacing, 24)                                                                     \
    X(DOUBLE, PlaneSpacing, 32)                                                                    \
    X(DOUBLE, Rotation, 40) /* degrees */                                                          \
    X(RESERVED, "reserved", 48, 16)                                                                \
    X(DOUBLE, Sample0X, 64)                                                                        \
    X(DOUBLE, Sample0Y, 72)                                                                        \
    X(DOUBLE, Sample0Z, 80)                                                                        \
    X(TEXT, AvailableObjective, 88)                                                                \
    X(DOUBLE, ZoomX, 138)                                                                          \
    X(DOUBLE, ZoomY, 146)                                                                          \
    X(DOUBLE, ZoomZ, 154)                                                                          \
    X(LONG, Reserved, 162)                                                                         \
    X(LONG, ScanMode, 166)                                                                         \
    X(LONG, SpecialScanMode, 170)                                                                  \
    X(FLAG, TimeSeries, 174)                                                                       \
    X(LONG, ScanDirection, 178)                                                                    \
    X(FLAG, UseROIs, 182)                                                                          \
    X(FLAG, ScanToDisk, 186)                                                                       \
    X(TRIGGER, StartScanTriggerIn, 190)                                                            \
    X(TRIGGER, StopScanTriggerIn, 194)                                                             \
    X(TRIGGER, StartScanTriggerOut, 198)                                                           \
    X(TRIGGER, StopScanTriggerOut, 202)                                                            \
    X(LONG, StartScanEvent, 206)                                                                   \
    X(LONG, StopScanEvent, 210)                                                                    \
    X(DOUBLE, StartScanTime, 214)                                                                  \
    X(DOUBLE, StopScanTime, 222)

// ScanMode and SpecialScanMode are raw longs; ScanModeOf and SpecialScanModeOf turn them into the
// enumerations. Keeping the raw number preserves the upper bits of ScanMode through a read and a
// write. Inside this struct the member name hides the enumeration mavik::ScanMode.
struct ScanRecordingRecord {
    // Each member has a zero or empty default, so a default record is written as 230 zero bytes.
    MAVIK_RECORD_MEMBERS(MAVIK_RECORDING_FIELDS)
    bool operator==(const ScanRecordingRecord&) const = default;
};

// To add or widen a field, move every later offset and the size given to MAVIK_RECORD_LAYOUT by
// the same amount. A new long after SamplingNumber, for example, would take offset 70, push
// SampleObservationTime to 74 and make the record 230 bytes instead of 226.
#define MAVIK_TRACK_FIELDS(X)                                                                      \
    X(TEXT, Name, 0)                                                                               \
    X(LONG, MultiplexType, 50)                                                                     \
    X(LONG, MultiplexOrder, 54)                                                                    \
    X(LONG, SamplingMode, 58)                                                                      \
    X(LONG, SamplingMethod, 62)                                                                    \
    X(LONG, SamplingNumber, 66)                                                                    \
    X(DOUBLE, SampleObservationTime, 70)                                                           \
    X(TEXT, IDAvailableCollimator1, 78)                                                            \
    X(LONG, CollimatorPosition1, 128)                                                              \
    X(TEXT, IDAvailableCollimator2, 132)                                                           \
    X(LONG, CollimatorPosition2, 182)                                                              \
    X(FLAG, Acquire, 186)                                                                          \
    X(TRIGGER, TriggerIn, 190)                                                                     \
    X(TRIGGER, TriggerOut, 194)                                                                    \
    X(FLAG, IsBleachTrack, 198)                                                                    \
    X(FLAG, IsBleachAfterScanNumber, 202)                                                          \
    X(FLAG, UseBleachParameters, 206)                                                              \
    X(LONG, BleachScanNumber, 210)                                                                 \
    X(LONG, BleachCount, 214)                                                                      \
    X(DOUBLE, TimeBetweenStacks, 218)

// Equality compares member by member, doubles included, so a record holding a NaN is not equal
// even to its own copy.
struct ScanTrackRecord {
    MAVIK_RECORD_MEMBERS(MAVIK_TRACK_FIELDS)
    bool operator==(const ScanTrackRecord&) const = default;
};

// The names mix Id and ID, and recordFieldIndex compares them exactly, so clients must use the
// spelling of each row: IdAvailablePinhole but IDAvailableFilterSet. Nine texts come first, which
// puts the first double at 9 * 50 = 450.
#define MAVIK_DETECTION_CHANNEL_FIELDS(X)                                                          \
    X(TEXT, Name, 0)                                                                               \
    X(TEXT, IdAvailablePointDetector, 50)                                                          \
    X(TEXT, IdAvailableAmplifier, 100)                                                             \
    X(TEXT, IdAvailablePinhole, 150)                                                               \
    X(TEXT, IDAvailableFilterSet, 200)                                                             \
    X(TEXT, IDPotentialFilter, 250)                                                                \
    X(TEXT, IDAvailableFilterSet1, 300)                                                            \
    X(TEXT, IDPotentialFilter1, 350)                                                               \
    X(TEXT, IDAvailableIntegrator, 400)                                                            \
    X(DOUBLE, DetectorGainFirstImage, 450)                                                         \
    X(DOUBLE, DetectorGainLastImage, 458)                                                          \
    X(DOUBLE, AmplifierGainFirstImage, 466)                                                        \
    X(DOUBLE, AmplifierGainLastImage, 474)                                                         \
    X(DOUBLE, AmplifierOffsetFirstImage, 482)                                                      \
    X(DOUBLE, AmplifierOffsetLastImage, 490)                                                       \
    X(DOUBLE, PinholeDiameter, 498)                                                                \
    X(DOUBLE, CountingTrigger, 506)                                                                \
    X(LONG, IntegratorMode, 514)                                                                   \
    X(FLAG, Acquire, 518)

// Texts compare byte for byte, so a record in Windows-1252 and the same record in UTF-8 differ as
// soon as a text goes beyond ASCII.
struct ScanDetectionChannelRecord {
    MAVIK_RECORD_MEMBERS(MAVIK_DETECTION_CHANNEL_FIELDS)
    bool operator==(const ScanDetectionChannelRecord&) const = default;
};

// The first text is followed by a single long, so the four ratio constants start at 54 and the
// channel texts at 54 + 4 * 8 = 86.
#define MAVIK_DATA_CHANNEL_FIELDS(X)                                                               \
    X(TEXT, Name, 0)                                                                               \
    X(LONG, RatioType, 50)                                                                         \
    X(DOUBLE, RatioConstant1, 54)                                                                  \
    X(DOUBLE, RatioConstant2, 62)                                                                  \
    X(DOUBLE, RatioConstant3, 70)                                                                  \
    X(DOUBLE, RatioConstant4, 78)                                                                  \
    X(TEXT, RatioChannel1, 86)                                                                     \
    X(TEXT, RatioChannel2, 136)                                                                    \
    X(LONG, RatioTrack1, 186)                                                                      \
    X(LONG, RatioTrack2, 190)                                                                      \
    X(LONG, MMFIndex, 194)                                                                         \
    X(LONG, BitsPerSample, 198)                                                                    \
    X(LONG, SampleType, 202)                                                                       \
    X(FLAG, Acquire, 206)

// Field names are unique only within a record. Acquire lies at 206 here, at 186 in a track and at
// 518 in a detection channel, so a position found for one record type must not be used with
// another.
struct ScanDataChannelRecord {
    MAVIK_RECORD_MEMBERS(MAVIK_DATA_CHANNEL_FIELDS)
    bool operator==(const ScanDataChannelRecord&) const = default;
};

// Both fields are texts, so the second starts where the first one's 50 bytes end, however short
// the text is.
#define MAVIK_BEAM_SPLITTER_FIELDS(X)                                                              \
    X(TEXT, IDAvailableFilterSet, 0)                                                               \
    X(TEXT, IDPotentialFilter, 50)

struct ScanBeamSplitterRecord {
    MAVIK_RECORD_MEMBERS(MAVIK_BEAM_SPLITTER_FIELDS)
    bool operator==(const ScanBeamSplitterRecord&) const = default;
};

// Name has to keep its row although it carries nothing, because its 50 bytes put Wavelength at 50.
// The generic code treats it like any text: an empty string is written as 50 zero bytes.
#define MAVIK_ILLUMINATION_CHANNEL_FIELDS(X)                                                       \
    X(TEXT, Name, 0)          /* unused by the scan controller: sent as zeros, returned empty */   \
    X(DOUBLE, Wavelength, 50) /* nanometres */                                                     \
    X(DOUBLE, Power, 58)                                                                           \
    X(FLAG, Acquire, 66)

struct ScanIlluminationChannelRecord {
    MAVIK_RECORD_MEMBERS(MAVIK_ILLUMINATION_CHANNEL_FIELDS)
    bool operator==(const ScanIlluminationChannelRecord&) const = default;
};

// The record ends right after the last long, at 24 + 4 = 28. Where doubles are aligned to 8 bytes
// the struct in memory takes 32, so sizeof must not stand in for RecordLayout's kSize.
#define MAVIK_TIMER_FIELDS(X)                                                                      \
    X(TRIGGER, TriggerIn, 0)                                                                       \
    X(TRIGGER, TriggerOut, 4)                                                                      \
    X(DOUBLE, TimeInterval, 8)                                                                     \
    X(DOUBLE, ActivationTime, 16)                                                                  \
    X(LONG, ActivationNumber, 24)

// Unlike most of the other records it has no text, so converting its texts between code pages
// leaves it unchanged.
struct ScanTimerRecord {
    MAVIK_RECORD_MEMBERS(MAVIK_TIMER_FIELDS)
    bool operator==(const ScanTimerRecord&) const = default;
};

// Two longs and nothing else, 8 bytes in all.
#define MAVIK_MARKER_FIELDS(X)                                                                     \
    X(TRIGGER, TriggerIn, 0)                                                                       \
    X(TRIGGER, TriggerOut, 4)

struct ScanMarkerRecord {
    MAVIK_RECORD_MEMBERS(MAVIK_MARKER_FIELDS)
    bool operator==(const ScanMarkerRecord&) const = default;
};

#undef MAVIK_RECORD_MEMBER_LONG
#undef MAVIK_RECORD_MEMBER_FLAG
#undef MAVIK_RECORD_MEMBER_TRIGGER
#undef MAVIK_RECORD_MEMBER_DOUBLE
#undef MAVIK_RECORD_MEMBER_TEXT
#undef MAVIK_RECORD_MEMBER_RESERVED
#undef MAVIK_RECORD_MEMBER
#undef MAVIK_RECORD_MEMBERS

// ---- their layouts ----

template <class R>
struct RecordLayout;

// The row's name is made from the member's own identifier, so the name clients look up cannot
// drift from the member. R is the alias that each RecordLayout specialization sets up before its
// table.
#define MAVIK_LONG(name, offset)                                                                   \
    RecordField<R> {                                                                               \
        {#name, offset, 4, FieldType::Int32}, &R::name                                             \
    }
// On the wire the same as a long; only the meaning differs, for clients that walk the table.
#define MAVIK_FLAG(name, offset)                                                                   \
    RecordField<R> {                                                                               \
        {#name, offset, 4, FieldType::Int32}, &R::name, FieldMeaning::Flag                         \
    }
// Also four bytes like a long, marked so that a client can tell a trigger line from a count.
#define MAVIK_TRIGGER(name, offset)                                                                \
    RecordField<R> {                                                                               \
        {#name, offset, 4, FieldType::Int32}, &R::name, FieldMeaning::Trigger                      \
    }
// Takes 8 bytes at whatever offset the list gives, aligned or not.
#define MAVIK_DOUBLE(name, offset)                                                                 \
    RecordField<R> {                                                                               \
        {#name, offset, 8, FieldType::Float64}, &R::name                                           \
    }
// The size stored in the row is what later bounds both the search for the NUL and the cut when
// writing.
#define MAVIK_TEXT(name, offset)                                                                   \
    RecordField<R> {                                                                               \
        {#name, offset, kRecordTextBytes, FieldType::Text}, &R::name                               \
    }
// The label is already a string and is not turned into one. Holding monostate makes the reader and
// writer pass over the range and hides it from recordFieldIndex.
#define MAVIK_RESERVED(name, offset, size)                                                         \
    RecordField<R> {                                                                               \
        {name, offset, size, FieldType::Text}, std::monostate {}                                   \
    }

// The comma after each row separates the array's elements; the one left after the last row is
// allowed in a braced list.
#define MAVIK_RECORD_FIELD(kind, ...) MAVIK_##kind(__VA_ARGS__),
// Every row expands to the same type, RecordField<R>, which lets std::array deduce its element
// type and count from the list.
#define MAVIK_RECORD_FIELDS(list) list(MAVIK_RECORD_FIELD)

// One record's layout: its size on the wire and its fields from the record's list, which must
// cover that size exactly, without a gap or an overlap.
#define MAVIK_RECORD_LAYOUT(Record, size, list)                                                    \
    template <>                                                                                    \
    struct RecordLayout<Record> {                                                                  \
        using R = Record;                                                                          \
        static constexpr std::size_t kSize = size;                                                 \
        static constexpr std::array kFields{MAVIK_RECORD_FIELDS(list)};                            \
        static_assert(isPackedRecord(kFields, kSize));                                             \
    }

// The size is also the least number of bytes readRecord accepts and the exact number writeRecord
// returns. Here the last double starts at 222 and ends at 230.
MAVIK_RECORD_LAYOUT(ScanRecordingRecord, 230, MAVIK_RECORDING_FIELDS);
// Three texts, two doubles and fifteen longs: 150 + 16 + 60 = 226.
MAVIK_RECORD_LAYOUT(ScanTrackRecord, 226, MAVIK_TRACK_FIELDS);
// Nine texts, eight doubles and two longs: 450 + 64 + 8 = 522.
MAVIK_RECORD_LAYOUT(ScanDetectionChannelRecord, 522, MAVIK_DETECTION_CHANNEL_FIELDS);
// Three texts, four doubles and seven longs: 150 + 32 + 28 = 210.
MAVIK_RECORD_LAYOUT(ScanDataChannelRecord, 210, MAVIK_DATA_CHANNEL_FIELDS);
MAVIK_RECORD_LAYOUT(ScanBeamSplitterRecord, 100, MAVIK_BEAM_SPLITTER_FIELDS);
// One text, two doubles and one long: 50 + 16 + 4 = 70.
MAVIK_RECORD_LAYOUT(ScanIlluminationChannelRecord, 70, MAVIK_ILLUMINATION_CHANNEL_FIELDS);
MAVIK_RECORD_LAYOUT(ScanTimerRecord, 28, MAVIK_TIMER_FIELDS);
MAVIK_RECORD_LAYOUT(ScanMarkerRecord, 8, MAVIK_MARKER_FIELDS);

#undef MAVIK_LONG
#undef MAVIK_FLAG
#undef MAVIK_TRIGGER
#undef MAVIK_DOUBLE
#undef MAVIK_TEXT
#undef MAVIK_RESERVED
#undef MAVIK_RECORD_FIELD
#undef MAVIK_RECORD_FIELDS
#undef MAVIK_RECORD_LAYOUT
#undef MAVIK_RECORDING_FIELDS
#undef MAVIK_TRACK_FIELDS
#undef MAVIK_DETECTION_CHANNEL_FIELDS
#undef MAVIK_DATA_CHANNEL_FIELDS
#undef MAVIK_BEAM_SPLITTER_FIELDS
#undef MAVIK_ILLUMINATION_CHANNEL_FIELDS
#undef MAVIK_TIMER_FIELDS
#undef MAVIK_MARKER_FIELDS

// The position of the field called `name` in R's layout (reserved ranges are not found). Meant
// for constant expressions, where a name the record lacks is a compile error.
template <class R>
constexpr std::size_t recordFieldIndex(std::string_view name) {
    // The result is an index into this table, not a byte offset. In the recording record Sample0X
    // has index 9 and offset 64; the reserved range before it is counted although it cannot be
    // found.
    const auto& fields = RecordLayout<R>::kFields;
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (fields[i].layout.name == name &&
            !std::holds_alternative<std::monostate>(fields[i].member))
            return i;
    // Reaching a throw ends constant evaluation, which is what turns a wrong name into a compile
    // error. In a call made at run time it throws a C string, which a handler for std::exception
    // does not catch.
    throw "the record has no field of that name";
}

// ---- reading and writing ----

// A text field: the bytes up to the first NUL, never past the field.
inline std::string readRecordText(const std::byte* field, std::size_t size) {
    // Viewed as chars so that the bytes can be searched and copied straight into a string; no
    // character conversion takes place.
    const auto* begin = reinterpret_cast<const char*>(field);
    // With no NUL in the field, the search returns its end and all 50 bytes are taken, one more
    // than the writer ever puts there. A NUL in the first byte gives an empty string.
    return std::string(begin, std::find(begin, begin + size, '\0'));
}

// At most size - 1 bytes and a NUL; the rest of the field zero.
inline void writeRecordText(std::byte* field, std::size_t size, const std::string& text) {
    // Clearing the whole field first provides both the closing NUL and the zero tail, so the copy
    // below needs to add neither.
    std::fill(field, field + size, std::byte{0});
    // `size` must be at least 1, since 0 - 1 would wrap to a huge limit. With 50, a text of 60
    // bytes is cut to 49 and one of 20 is kept whole.
    const std::size_t n = std::min(text.size(), size - 1);
    // The cut counts bytes, so the text should already be Windows-1252, with one byte per
    // character; UTF-8 could be split inside a character. recordTextsToWire makes that conversion.
    // A NUL within the text is copied, but reading stops there.
    std::copy_n(reinterpret_cast<const std::byte*>(text.data()), n, field);
}

// Fills `record` from the first RecordLayout<R>::kSize bytes; false (record untouched) when
// fewer bytes are given.
template <class R>
bool readRecord(std::span<const std::byte> bytes, R& record) {
    // This one check covers every field, because the layout assertion has proved that the rows
    // fill exactly kSize bytes. It comes before the first assignment so that a refused record
    // stays as it was.
    if (bytes.size() < RecordLayout<R>::kSize)
        return false;
    // A reserved range matches none of the three branches and is skipped.
    for (const RecordField<R>& field : RecordLayout<R>::kFields) {
        // The address may be unaligned, so the value is loaded through a byte pointer and not by
        // casting to a double or long.
        const std::byte* at = bytes.data() + field.layout.offset;
        // get_if yields a pointer to the stored member pointer, or null for another alternative;
        // hence one dereference to get the member pointer and `.*` to reach the field in `record`.
        if (auto m = std::get_if<std::int32_t R::*>(&field.member))
            record.*(*m) = loadLittleEndian<std::int32_t>(at);
        else if (auto d = std::get_if<double R::*>(&field.member))
            record.*(*d) = loadLittleEndian<double>(at);
        else if (auto t = std::get_if<std::string R::*>(&field.member))
            record.*(*t) = readRecordText(at, field.layout.size);
    }
    // True says that there were enough bytes and all fields were set; the values themselves, such
    // as modes and trigger numbers, are not judged here.
    return true;
}

// The counterpart of readRecord, driven by the same table. Reading its result gives back an equal
// record provided that each text has at most 49 bytes and no NUL inside, and no double is a NaN.
template <class R>
std::vector<std::byte> writeRecord(const R& record) {
    // Starting from zeros is what makes reserved ranges go out as zeros, as no branch below writes
    // to them. Nonzero reserved bytes in a received record are therefore not sent back.
    std::vector<std::byte> bytes(RecordLayout<R>::kSize, std::byte{0});
    // Each row writes only within its own range, so the order of the rows does not affect the
    // result.
    for (const RecordField<R>& field : RecordLayout<R>::kFields) {
        std::byte* at = bytes.data() + field.layout.offset;
        if (auto m = std::get_if<std::int32_t R::*>(&field.member))
            storeLittleEndian(at, record.*(*m));
        else if (auto d = std::get_if<double R::*>(&field.member))
            storeLittleEndian(at, record.*(*d));
        else if (auto t = std::get_if<std::string R::*>(&field.member))
            writeRecordText(at, field.layout.size, record.*(*t));
    }
    // Exactly kSize bytes, however long the texts were, which is the length readRecord needs.
    return bytes;
}

} // namespace mavik::wire
