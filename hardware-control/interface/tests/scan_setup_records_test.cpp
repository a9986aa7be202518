// The eight scan set-up records: byte-exact round trips and the text rules.
#include <hardware-control/interface/scan_setup_records.h>

#include <gtest/gtest.h>

#include <random>

namespace mavik::fuzz {
// Declared by hand, so namespace, name and parameters must stay the same as in the definition, or
// the test will not link.
int ScanSetupRecordsOneInput(const std::uint8_t* data, std::size_t size);
}

namespace mavik::wire {
namespace {

// Random bytes in every numeric field and texts that end in a NUL with zeros after them:
// what a well-formed record from the data server looks like.
template <class R>
std::vector<std::byte> wellFormedRecord(std::uint32_t seed) {
    // The generator yields the same sequence for the same seed, so the seed printed with a failure
    // is enough to rebuild the record.
    std::mt19937 random(seed);
    std::vector<std::byte> bytes(RecordLayout<R>::kSize);
    for (auto& b : bytes)
        b = static_cast<std::byte>(random());
    // Texts are laid over the random bytes afterwards. Writing a record puts zeros behind a text,
    // so random bytes after its NUL would not come back and the comparison would fail.
    for (const auto& field : RecordLayout<R>::kFields) {
        if (field.layout.type != FieldType::Text)
            continue;
        std::byte* at = bytes.data() + field.layout.offset;
        std::fill(at, at + field.layout.size, std::byte{0});
        // Such a field has no member in the record to keep its bytes, so only zeros survive the
        // round trip.
        if (std::holds_alternative<std::monostate>(field.member))
            continue;                                            // reserved: zeros
        // The remainder is at most the field size less one, which leaves room for at least one
        // NUL.
        const std::size_t length = random() % field.layout.size; // 0 .. 49 characters
        for (std::size_t i = 0; i < length; ++i)
            at[i] = static_cast<std::byte>('A' + random() % 26);
    }
    return bytes;
}

template <class R>
void expectByteExactRoundTrip() {
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        const auto bytes = wellFormedRecord<R>(seed);
        R record;
        // ASSERT leaves only this function, so the other record types are still checked after a
        // failure.
        ASSERT_TRUE(readRecord(std::span<const std::byte>(bytes), record));
        EXPECT_EQ(writeRecord(record), bytes) << typeid(R).name() << " seed " << seed;
    }
}

TEST(ScanSetupRecordsTest, AllEightRecordsRoundTripByteForByte) {
    expectByteExactRoundTrip<ScanRecordingRecord>();
    expectByteExactRoundTrip<ScanTrackRecord>();
    expectByteExactRoundTrip<ScanDetectionChannelRecord>();
    expectByteExactRoundTrip<ScanDataChannelRecord>();
    expectByteExactRoundTrip<ScanBeamSplitterRecord>();
    expectByteExactRoundTrip<ScanIlluminationChannelRecord>();
    expectByteExactRoundTrip<ScanTimerRecord>();
    expectByteExactRoundTrip<ScanMarkerRecord>();
}

TEST(ScanSetupRecordsTest, FieldsSitAtTheirFixedOffsets) {
    ScanRecordingRecord recording;
    recording.ZoomX = 2.5;
    recording.StopScanTime = -1.0;
    recording.AvailableObjective = "Plan 40x";
    const auto bytes = writeRecord(recording);
    // StopScanTime is the last field: offset 222 plus 8 bytes gives 230.
    ASSERT_EQ(bytes.size(), 230u);
    EXPECT_EQ(loadLittleEndian<double>(bytes.data() + 138), 2.5);
    EXPECT_EQ(loadLittleEndian<double>(bytes.data() + 222), -1.0);
    EXPECT_EQ(readRecordText(bytes.data() + 88, 50), "Plan 40x");

    ScanDataChannelRecord data;
    data.MMFIndex = 7;
    // The temporary vector lives until the end of the full expression, so the pointer into it is
    // still valid during the load.
    EXPECT_EQ(loadLittleEndian<std::int32_t>(writeRecord(data).data() + 194), 7);
}

TEST(ScanSetupRecordsTest, ShortRecordsAreRefusedAndLongerOnesReadTheirFirstBytes) {
    ScanRecordingRecord record;
    record.SamplesPerLine = 99;
    // One byte short of the 230 needed. A read that began anyway would replace the 99 with bytes
    // of 1.
    const std::vector<std::byte> short229(229, std::byte{1});
    EXPECT_FALSE(readRecord(std::span<const std::byte>(short229), record));
    EXPECT_EQ(record.SamplesPerLine, 99);
    ScanRecordingRecord sent;
    sent.SamplesPerLine = 512;
    std::vector<std::byte> long231 = writeRecord(sent);
    long231.push_back(std::byte{0x7F});
    ASSERT_TRUE(readRecord(std::span<const std::byte>(long231), record));
    EXPECT_EQ(record.SamplesPerLine, 512);
}

TEST(ScanSetupRecordsTest, TextsStopAtTheFieldAndAreWrittenWithAtMostFortyNineCharacters) {
    // With no zero byte anywhere, the field size is the only thing that ends the text.
    std::vector<std::byte> bytes(RecordLayout<ScanBeamSplitterRecord>::kSize, std::byte{'x'});
    ScanBeamSplitterRecord record;
    ASSERT_TRUE(readRecord(std::span<const std::byte>(bytes), record));
    EXPECT_EQ(record.IDAvailableFilterSet, std::string(50, 'x')) << "no NUL: all 50 bytes";
    const auto written = writeRecord(record);
    // Writing keeps byte 49 for the NUL, so the 50 characters read above lose their last one.
    EXPECT_EQ(readRecordText(written.data(), 50), std::string(49, 'x'));
    EXPECT_EQ(written[49], std::byte{0});
}

TEST(ScanSetupRecordsTest, RandomBytesOfEverySizeReadAndWriteBackStably) {
    // The fixed seed repeats the same 400 inputs in each run. Their sizes go from 0 to 599, so
    // both refused and accepted lengths can occur.
    std::mt19937 random(99);
    for (int run = 0; run < 400; ++run) {
        std::vector<std::uint8_t> input(static_cast<std::size_t>(random() % 600));
        // About one byte in three is forced to zero, so that many texts end inside their field.
        for (auto& b : input)
            b = random() % 3 == 0 ? 0 : static_cast<std::uint8_t>(random());
        // A broken rule aborts the whole process inside the call rather than returning another
        // value.
        EXPECT_EQ(mavik::fuzz::ScanSetupRecordsOneInput(input.data(), input.size()), 0);
    }
}

} // namespace
} // namespace mavik::wire
