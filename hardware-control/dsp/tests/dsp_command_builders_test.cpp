// The command table and the golden bytes of every command builder.
#include <hardware-control/dsp/dsp_command_builders.h>
#include <hardware-control/dsp/dsp_command_codes.h>

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace mavik {
namespace {

// The 32 bytes of a record given as its eight little-endian words.
std::array<std::byte, 32> Golden(std::array<std::uint32_t, 8> words) {
    std::array<std::byte, 32> bytes{};
    // The shifts pick the bytes by value, low byte first, so the result does not depend on the
    // byte order of the machine that runs the test: the word 0x00020001 gives 01 00 02 00.
    for (std::size_t w = 0; w < 8; ++w)
        for (std::size_t b = 0; b < 4; ++b)
            bytes[w * 4 + b] = std::byte((words[w] >> (8 * b)) & 0xFFu);
    return bytes;
}

// First word of a record: the code from bit 16 up, the subcode in the low 16 bits, the tag bits
// left at zero. W0(11, 3) is 0x000B0003. A subcode above 0xFFFF would run into the code.
constexpr std::uint32_t W0(std::uint32_t code, std::uint32_t subcode = 0) {
    return (code << 16) | subcode;
}
constexpr std::uint32_t kMinus1 = 0xFFFFFFFFu;
// IEEE single precision of the floats the cases use.
constexpr std::uint32_t kF0_25 = 0x3E800000u;
constexpr std::uint32_t kF0_7 = 0x3F333333u;
constexpr std::uint32_t kF1 = 0x3F800000u;
constexpr std::uint32_t kF1_5 = 0x3FC00000u;
constexpr std::uint32_t kF2_5 = 0x40200000u;
constexpr std::uint32_t kF400 = 0x43C80000u;
constexpr std::uint32_t kF90DegInRad = 0x3FC90FDBu; // 1.5707964

// A built record and the words it must hold. A case may list fewer than eight words; aggregate
// initialization sets the others to zero, so a short list also demands that the rest of the record
// is zero.
struct GoldenCase {
    const char* name;
    DspCommand built;
    std::array<std::uint32_t, 8> words;
};

// Apart from the four values set below the loop, a parameter holds its own one-based number, so
// two swapped parameters show up in the golden words. The three fractions are exact in binary, so
// narrowing them from double to float loses nothing.
DspScanParameters CountingParameters() {
    DspScanParameters p{};
    for (std::size_t i = 0; i < p.size(); ++i)
        p[i] = static_cast<double>(i + 1);
    p[6] = 0.25; // p7 float
    p[13] = 1.5; // p14 float
    p[18] = 2.5; // p19 float
    p[16] = 0.0; // p17 planes: 0 goes out as 1
    return p;
}

TEST(DspCommandTableTest, CodesAreUniqueAscendingNamedAndFitTenBits) {
    std::set<std::string> names;
    std::uint32_t previous = 0;
    bool first = true;
    for (const DspCommandInfo& info : DspCommandTable()) {
        const std::uint32_t code = ToUnderlying(info.code);
        SCOPED_TRACE(info.name);
        // Ten bits is the width of the code field in the record; DspCommand::SetCode cuts anything
        // wider.
        EXPECT_LT(code, 1024u);
        // The lowest code is 0, that of halt, so comparing the first entry with the initial
        // previous of 0 would fail.
        if (!first) {
            EXPECT_GT(code, previous);
        }
        first = false;
        previous = code;
        EXPECT_TRUE(names.insert(info.name).second);
        EXPECT_NE(std::string(info.layout), "");
        // Compares addresses, not contents: both lookups must hand out the entry of the table
        // itself.
        EXPECT_EQ(FindDspCommand(code), &info);
        EXPECT_EQ(FindDspCommand(std::string_view(info.name)), &info);
    }
    EXPECT_EQ(FindDspCommand(std::string_view("scanspeed"))->answerBytes, 12);
    // Code 12 is a gap in the table and yields null, while 81 has an entry that is marked as not
    // sent.
    EXPECT_EQ(FindDspCommand(12u), nullptr);
    EXPECT_FALSE(FindDspCommand(81u)->sent);
}

TEST(DspCommandBuildersTest, EveryBuilderLaysOutItsRecordByteForByte) {
    // The parameters spread over seven records that share code 11 and are told apart by subcodes 0
    // to 6. The float parameters p7, p14 and p19 land in word 7 of the first three; the two floats
    // passed here fill words 6 and 7 of subcode 3.
    const auto setup = MakeScanSetup(CountingParameters(), true, 0.25f, 1.0f);
    // The angle is given in degrees and goes out in radians, 90 becoming 1.5707964. The other
    // values are split over two records, the second of which has zeros in words 1 and 4.
    DspScanRotation rotation{90.0, 2, 3, 4, 5, 6, 7, 8};
    const auto rot = MakeScanRotation(rotation);
    // A record takes six values behind their count, so 13 values need records of 6, 6 and 1,
    // followed by a closing one with count 0.
    const std::int32_t values13[13] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
    const auto list = MakeValueList(values13);
    // The pair with the negative first member is left out of the record. The two others are packed
    // with the first member in the low half: {1, 2} becomes 0x00020001. Their count goes into the
    // upper half of word 1, above the start value: 5 + 2 * 65536.
    const std::pair<std::int32_t, std::int32_t> pairs[] = {{1, 2}, {-1, 9}, {3, 0x7FFF}};
    // Some builders do not pass their arguments straight through. The gate and the scan table
    // selection send 0 for 1, multiplex entries beyond the count go out as -1, and the bleach
    // start drops the 256 and 1024 it is given. The inputs true, false, true of the FCS case set
    // bits 0 and 11, which makes 0x801.
    const GoldenCase cases[] = {
        {"halt", MakeHalt(), {W0(0)}},
        {"reset", MakeResetInterfaces(), {W0(1), 101}},
        {"acknowledge", MakeAcknowledgeError(), {W0(2)}},
        {"identification", MakeIdentification(), {W0(3), 512}},
        {"start",
         MakeStartScan(0x0181, 1, 2500, true, 256, 1024),
         {W0(5), 0x181, 1, 2500, 0, 0, 256, 1024}},
        {"bleach start", MakeStartScan(0x0040, 1, 0, false, 256, 1024), {W0(5), 0x40, 1}},
        {"continue", MakeContinueScan(), {W0(6), 1}},
        {"stop", MakeStopScan(), {W0(7), 0}},
        {"gate on", MakeTimeIntervalGate(1), {W0(8), 0}},
        {"gate off", MakeTimeIntervalGate(0), {W0(8), 1}},
        {"interval", MakeTimeInterval(2.5f), {W0(9), kF2_5}},
        {"sampling",
         MakeSampling(SamplingWords(1, 4, 0), 2, 4, 1),
         {W0(10), 2, 4080, 2, 4, 255, 1}},
        {"sampling method 1",
         MakeSampling(SamplingWords(2, 8, 1), 1, 8, 2),
         {W0(10), 0, 4095, 1, 8, 0, 2}},
        {"setup 0", setup[0], {W0(11, 0), 1, 2, 3, 4, 5, 6, kF0_25}},
        {"setup 1", setup[1], {W0(11, 1), 8, 9, 10, 11, 12, 13, kF1_5}},
        {"setup 2", setup[2], {W0(11, 2), 15, 16, 1, 18, 0, 0, kF2_5}},
        {"setup 3", setup[3], {W0(11, 3), 0, 0, 20, 21, 1, kF0_25, kF1}},
        {"setup 4", setup[4], {W0(11, 4), 0, 22}},
        {"setup 5", setup[5], {W0(11, 5), 23, 24, 25, 1}},
        {"setup 6", setup[6], {W0(11, 6), 0, 0, 26, 1, 1}},
        {"information", MakeProcessorInformation(), {W0(13)}},
        {"time", MakeProcessorTime(), {W0(14)}},
        {"port", MakeWritePort(112, 112), {W0(20), 112, 112}},
        {"register", MakeWriteRegister(2, 4095), {W0(21), 2, 4095}},
        {"offset value", MakeOffsetValue(1, -7), {W0(22), 1, static_cast<std::uint32_t>(-7)}},
        {"gain", MakeAmplifierGain(4, 3, 1234), {W0(23), 4, 3, 1234}},
        {"amplifier offset", MakeAmplifierOffset(0, 1, 99), {W0(24), 0, 1, 99}},
        {"user dac", MakeUserDac(2047), {W0(27), 2047}},
        {"aotf value", MakeAotfValue(1, 2, 3), {W0(28), 1, 2, 3}},
        {"aotf mode", MakeAotfMode(2), {W0(29), 2}},
        {"aotf line", MakeAotfLine(1, 3, true), {W0(30), 1, 3, 1}},
        {"aotf blanking", MakeAotfBlanking(4, 5), {W0(32), 4, 5}},
        {"input-8 switch", MakeTriggerSwitch(1), {W0(33), 1}},
        {"start-up switch", MakeStartupSwitch(), {W0(35), 0}},
        {"routing", MakeChannelRouting(2, {0, -1, 3, -1}), {W0(36), 2, 2, 0, kMinus1, 3, kMinus1}},
        {"multiplex", MakeLineMultiplex(2, {7, 8, 9, 10}), {W0(37), 2, 7, 8, kMinus1, kMinus1}},
        {"trigger entry",
         MakeTriggerTableEntry(8, 63, true, -1, 1.0f, 0xF0),
         {W0(38), 8, 63, 1, kMinus1, 0, kF1, 0xF0}},
        {"trigger command", MakeTriggerCommand(0x1234, 0xF), {W0(39), 0x1234, 0xF}},
        {"trigger out", MakeTriggerOutTime(7, 2.5f), {W0(40), 7, kF2_5}},
        {"fine z parameters", MakeFineZParameters(0.25f, 1.0f, 2.5f), {W0(42), kF0_25, kF1, kF2_5}},
        {"fine z position", MakeFineZPosition(-3), {W0(43), static_cast<std::uint32_t>(-3)}},
        {"scanner offsets", MakeScannerOffsets(2047, 2047, kMinus1), {W0(44), 2047, 2047, kMinus1}},
        {"bidirectional", MakeBiDirectional(true), {W0(51), 1}},
        {"line averaging", MakeLineAveraging(4, 2, 3, 255), {W0(52), 4, 2, 3, 255}},
        {"phase", MakePhaseCorrection(0.25f, 1.5f), {W0(53), kF0_25, kF1_5}},
        {"scan speed", MakeScanSpeed(400.0f, 0.7f, 1), {W0(54), kF400, kF0_7, 1}},
        {"rotation 0", rot[0], {W0(55, 0), kF90DegInRad, 2, 3, 4, 5}},
        {"rotation 1", rot[1], {W0(55, 1), 0, 6, 7, 0, 8}},
        {"run list",
         MakeRunListRecord(false, 5, pairs, 3),
         {W0(57, 3), 5 + 2 * 65536, 0x00020001u, 0x7FFF0003u}},
        {"second run list",
         MakeRunListRecord(true, 0, pairs, 0),
         {W0(58, 0), 2 * 65536, 0x00020001u, 0x7FFF0003u}},
        {"bleach count", MakeBleachCount(12), {W0(59), 12}},
        {"values 0", list[0], {W0(60, 0), 6, 1, 2, 3, 4, 5, 6}},
        {"values 1", list[1], {W0(60, 1), 6, 7, 8, 9, 10, 11, 12}},
        {"values 2", list[2], {W0(60, 2), 1, 13}},
        {"values closing", list[3], {W0(60, 3), 0}},
        {"scan table", MakeScanTableSelection(1), {W0(61), 0}},
        {"beam",
         MakeBeamPosition({1, 4095, 4095, -1, 600, 600, -1}),
         {W0(74), 1, 4095, 4095, kMinus1, 600, 600, kMinus1}},
        {"enter fcs", MakeEnterFcsMode(), {W0(76)}},
        {"leave fcs", MakeLeaveFcsMode(), {W0(77)}},
        {"fcs block", MakeFcsBlockSize(8192), {W0(78), 8192}},
        {"start fcs", MakeStartFcs(), {W0(79)}},
        {"stop fcs", MakeStopFcs(), {W0(80)}},
        {"fcs inputs", MakeFcsInputs(true, false, true), {W0(82), 0x801}},
        {"fcs pair", MakeFcsPair(3, 4), {W0(83), 3, 4}},
    };
    for (const GoldenCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The comparison covers the whole record, so it also shows that the builders leave the tag
        // at zero.
        EXPECT_EQ(c.built.ToBytes(), Golden(c.words));
        const DspCommandInfo* info = FindDspCommand(c.built.GetCode());
        // Has to be an ASSERT, because the next line dereferences the pointer.
        ASSERT_NE(info, nullptr);
        EXPECT_TRUE(info->sent);
    }
    EXPECT_EQ(setup.size(), 7u);
    EXPECT_EQ(list.size(), 4u);
}

TEST(DspCommandBuildersTest, RunListTakesAtMostSixPairsAndValueListOfNothingOnlyCloses) {
    // Words 2 to 7 have room for six packed pairs, so the last two of these eight are cut off and
    // the count in word 1 says 6.
    std::vector<std::pair<std::int32_t, std::int32_t>> pairs(8, {1, 1});
    EXPECT_EQ(MakeRunListRecord(false, 0, pairs, 0).GetInt(1), 6 * 65536);
    const auto closing = MakeValueList({});
    ASSERT_EQ(closing.size(), 1u);
    EXPECT_EQ(closing[0].GetSubcode(), 0u);
    EXPECT_EQ(closing[0].GetInt(1), 0);
}

// With method 0 the shift is 4 for one byte or 0 for two, less the base-2 logarithm of the count:
// one byte and count 16 give 4 - 4 = 0, two bytes and count 4 give 0 - 2 = -2. With method 1 the
// count has no effect and clip is 0. The mask 4080 drops the low four of twelve bits, which one
// byte cannot hold.
TEST(DspCommandBuildersTest, SamplingShiftFollowsBytesPerPixelAndAveragingCount) {
    struct Case {
        std::int32_t bytes, count, method, shift, mask, clip;
    } cases[] = {
        {1, 1, 0, 4, 4080, 255}, {1, 16, 0, 0, 4080, 255}, {2, 4, 0, -2, 4095, 4095},
        {2, 4, 1, 0, 4095, 0},   {1, 8, 1, 4, 4080, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bytes << " bytes, count " << c.count);
        const DspSamplingWords w = SamplingWords(c.bytes, c.count, c.method);
        EXPECT_EQ(w.shift, c.shift);
        EXPECT_EQ(w.inputMask, c.mask);
        EXPECT_EQ(w.clip, c.clip);
    }
}

} // namespace
} // namespace mavik
