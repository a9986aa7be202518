// Tests of the processor record, the exchange blocks and the small text edits.
#include <hardware-control/core/dsp_command.h>
#include <hardware-control/dsp/dsp_blocks.h>
#include <hardware-control/dsp/dsp_text.h>

#include <gtest/gtest.h>

#include <cstring>

namespace mavik {
namespace {

TEST(DspCommandTest, EachSetterChangesOnlyItsOwnBits) {
    struct Case {
        const char* name;
        void (*apply)(DspCommand&);
        std::uint32_t expected;
    };
    // The start word 0xABCDFFCD holds tag 42 in bits 26 to 31, code 0x3CD in bits 16 to 25 and
    // subcode 0xFFCD below. Code 0x401 loses its bit 10 and is stored as 1; without the cut it
    // would spill into the tag.
    const Case cases[] = {
        {"code", [](DspCommand& c) { c.SetCode(0x3FF); }, 0xABFFFFCDu},
        {"code wider than 10 bits is cut", [](DspCommand& c) { c.SetCode(0x401); }, 0xA801FFCDu},
        {"subcode", [](DspCommand& c) { c.SetSubcode(0x1234); }, 0xABCD1234u},
        {"tag", [](DspCommand& c) { c.SetTag(49); }, 0xC7CDFFCDu},
    };
    for (const Case& c : cases) {
        DspCommand command;
        command.word0 = 0xABCDFFCDu;
        c.apply(command);
        EXPECT_EQ(command.word0, c.expected) << c.name;
    }
}

TEST(DspCommandTest, RecordBytesAreLittleEndianWordsInOrder) {
    DspCommand command(37);
    command.SetTag(5);
    command.SetSubcode(2);
    command.SetInt(1, -2);
    command.SetFloat(7, 1.5f);
    const auto bytes = command.ToBytes();
    EXPECT_EQ(std::to_integer<int>(bytes[0]), 0x02);
    EXPECT_EQ(std::to_integer<int>(bytes[2]), 37);
    // The tag starts at bit 26, which is bit 2 of byte 3. The two bits below it are the top of the
    // code, zero for 37.
    EXPECT_EQ(std::to_integer<int>(bytes[3]), 5 << 2);
    EXPECT_EQ(std::to_integer<int>(bytes[4]), 0xFE);
    float last = 0;
    std::memcpy(&last, bytes.data() + 28, 4);
    EXPECT_EQ(last, 1.5f);
    EXPECT_EQ(DspCommand::FromBytes(bytes), command);
    EXPECT_EQ(command.GetTag(), 5u);
    EXPECT_EQ(command.GetCode(), 37u);
}

TEST(DspCommandTest, EventRecordsReadBackBehindTheAnswersAndMissingOnesReadAsDefaults) {
    DspAnswerBlock block;
    // Events follow the answers directly: with 18 answers, event 1 is record 19. Record 20 was
    // never filled, so event 2 reads as the defaults, with integer -1 rather than 0.
    block.answerCount = 18;
    DspEvent event;
    event.kind = 11;
    // Needs more than 32 bits, so a record that kept just the low word of the time would fail.
    event.time = 0x1'0000'0002ull;
    event.integer = 7;
    event.value = 2.5f;
    block.records[19] = event.ToRecord();
    const DspEvent read = block.EventOrDefault(1);
    EXPECT_EQ(read.kind, 11);
    EXPECT_EQ(read.time, 0x1'0000'0002ull);
    EXPECT_EQ(read.integer, 7);
    EXPECT_EQ(read.value, 2.5f);
    const DspEvent missing = block.EventOrDefault(2);
    EXPECT_EQ(missing.kind, 0);
    EXPECT_EQ(missing.integer, -1);
    EXPECT_EQ(missing.value, 0.0f);
}

TEST(DspTextTest, RemovesBlanksOrOneCharacterKeepingTheOrder) {
    std::string text = " V 1. 0 3 ";
    RemoveBlanks(text);
    EXPECT_EQ(text, "V1.03");
    // Two commas in a row catch a loop that skips the character after a removed one.
    std::string other = "a,b,,c";
    RemoveCharacter(other, ',');
    EXPECT_EQ(other, "abc");
}

} // namespace
} // namespace mavik
