// The carriage of the scan set-up records in VARIANT byte arrays, as both servers use it: which
// VARIANTs carry a record, what a refusal leaves, and the record texts' encoding; and which long
// fields of the layouts are flags and trigger numbers.
#include <hardware-control/interface/scan_record_carriage.h>

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace mavik::wire {
namespace {

using platform::SafeArray;
using platform::Variant;
using platform::VarType;
using Fault = RecordVariantFault;

// Byte i holds i + 1, so eight bytes read 1 to 8. No byte is zero, and a shifted or partial copy
// shows up at once.
std::vector<std::uint8_t> counting(std::size_t n) {
    std::vector<std::uint8_t> bytes(n);
    for (std::size_t i = 0; i < n; ++i)
        bytes[i] = static_cast<std::uint8_t>(i + 1);
    return bytes;
}

// Unwraps an array that is expected to be created. The check is an EXPECT because ASSERT needs a
// function that returns void.
Variant arrayOf(platform::Expected<SafeArray> array) {
    EXPECT_TRUE(array.ok());
    return Variant(std::move(*array));
}

TEST(ScanRecordCarriage, OnlyAByValueByteArrayFromZeroOfTheRecordsLengthCarriesIt) {
    // The by-reference case below refers to this variant, so it must outlive the table. It is
    // checked again after the loop.
    Variant held(SafeArray::fromBytes(counting(8)));
    // The text, the shorts, the 4 by 2 array and the array from 1 each have eight elements, so
    // their length alone cannot explain the refusal; each fault comes from the property named in
    // the case.
    struct Case {
        const char* what;
        Variant variant;
        Fault fault;
    } cases[] = {
        {"by reference", Variant::byRef(held), Fault::ByReference},
        {"empty", Variant(), Fault::NotAByteArray},
        {"a text", Variant("12345678"), Fault::NotAByteArray},
        {"an array of shorts", arrayOf(SafeArray::create1D(VarType::I2, 8)), Fault::NotAByteArray},
        {"two dimensions", arrayOf(SafeArray::create2D(VarType::UI1, {4, 0}, {2, 0})),
         Fault::NotOneDimensional},
        {"lower bound 1", arrayOf(SafeArray::create1D(VarType::UI1, 8, 1)),
         Fault::LowerBoundNotZero},
        {"7 bytes", Variant(SafeArray::fromBytes(counting(7))), Fault::TooShort},
        {"8 bytes", Variant(SafeArray::fromBytes(counting(8))), Fault::None},
        {"9 bytes", Variant(SafeArray::fromBytes(counting(9))), Fault::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(recordVariantBytes(c.variant, 8).fault, c.fault);
        std::array<std::byte, 8> record;
        // 0xEE lies outside the values 1 to 8 that a carried record holds, so an untouched byte
        // can be told from a copied one. With nine bytes the record takes the first eight and the
        // ninth is ignored.
        record.fill(std::byte{0xEE});
        const bool carried = variantToRecord(c.variant, record);
        EXPECT_EQ(carried, c.fault == Fault::None);
        for (std::size_t i = 0; i < record.size(); ++i)
            EXPECT_EQ(record[i], carried ? std::byte(i + 1) : std::byte{0xEE}) << "byte " << i;
    }
    EXPECT_EQ(recordVariantBytes(held, 8).bytes.size(), 8u) << "the refusals changed nothing";
}

TEST(ScanRecordCarriage, ARecordTravelsWholeAndItsTextsAreWindows1252) {
    ScanMarkerRecord marker{3, -1};
    const Variant packed = writeRecordVariant(marker);
    // 0x2000 marks an array and 0x11 unsigned bytes, which together give 0x2011.
    EXPECT_EQ(packed.vt(), 0x2011) << "VT_ARRAY | VT_UI1";
    const RecordVariantBytes bytes = recordVariantBytes(packed);
    ASSERT_TRUE(bytes);
    // Two 32-bit fields, low byte first: 3 becomes 3, 0, 0, 0 and -1 becomes four bytes of 0xFF.
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.bytes.begin(), bytes.bytes.end()),
              (std::vector<std::uint8_t>{3, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}));
    ScanMarkerRecord back{};
    ASSERT_TRUE(readRecordVariant(packed, back));
    EXPECT_EQ(back, marker);

    Variant shortRecord(SafeArray::fromBytes(counting(7)));
    // Values unlike the marker read above, so that both a partial read and a cleared record would
    // be noticed.
    back = {9, 9};
    EXPECT_FALSE(readRecordVariant(shortRecord, back));
    EXPECT_EQ(back, (ScanMarkerRecord{9, 9})) << "a refused record changes nothing";

    // The two UTF-8 bytes C3 A4 become the single byte E4. The literals are split because a hex
    // escape takes in every hex digit that follows, and the "c" of "ck" is one.
    EXPECT_EQ(utf8ToRecordText("Tr\xC3\xA4"
                               "ck"),
              "Tr\xE4"
              "ck");
    EXPECT_EQ(recordTextToUtf8("\xE9"), "\xC3\xA9");
}

// The long fields that carry a flag or a trigger number, record by record.
template <class R>
void expectMeanings(const std::set<std::string>& flags, const std::set<std::string>& triggers) {
    // The names are collected from the layout and compared as whole sets, so a field marked by
    // mistake fails just like one that lost its mark.
    std::set<std::string> seenFlags, seenTriggers;
    for (const RecordField<R>& field : RecordLayout<R>::kFields) {
        if (field.meaning == FieldMeaning::Flag)
            seenFlags.emplace(field.layout.name);
        if (field.meaning == FieldMeaning::Trigger)
            seenTriggers.emplace(field.layout.name);
    }
    EXPECT_EQ(seenFlags, flags) << typeid(R).name();
    EXPECT_EQ(seenTriggers, triggers) << typeid(R).name();
}

TEST(ScanSetupRecordLayouts, FlagsAndTriggerNumbersAreMarked) {
    expectMeanings<ScanRecordingRecord>(
        {"TimeSeries", "UseROIs", "ScanToDisk"},
        {"StartScanTriggerIn", "StopScanTriggerIn", "StartScanTriggerOut", "StopScanTriggerOut"});
    expectMeanings<ScanTrackRecord>(
        {"Acquire", "IsBleachTrack", "IsBleachAfterScanNumber", "UseBleachParameters"},
        {"TriggerIn", "TriggerOut"});
    expectMeanings<ScanDetectionChannelRecord>({"Acquire"}, {});
    expectMeanings<ScanDataChannelRecord>({"Acquire"}, {});
    expectMeanings<ScanBeamSplitterRecord>({}, {});
    expectMeanings<ScanIlluminationChannelRecord>({"Acquire"}, {});
    expectMeanings<ScanTimerRecord>({}, {"TriggerIn", "TriggerOut"});
    expectMeanings<ScanMarkerRecord>({}, {"TriggerIn", "TriggerOut"});

    // Looks the field up by name at compile time, so a shifted BleachCount stops the build.
    static_assert(
        RecordLayout<ScanTrackRecord>::kFields[recordFieldIndex<ScanTrackRecord>("BleachCount")]
            .layout.offset == 214);
}

} // namespace
} // namespace mavik::wire
