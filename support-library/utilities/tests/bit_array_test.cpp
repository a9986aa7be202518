// The bit array: its bits and growth, and its file form read back by Python's struct module and
// by the array itself, hostile counts included.
#include <support-library/core/file_table.h>
#include <support-library/interface/calivox_errors.h>
#include <support-library/testing/expect_error.h>
#include <support-library/testing/temp_folder.h>
#include <support-library/utilities/bit_array.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace calivox {
namespace {

using testing::raisedBy;

class TempDir {
public:
    TempDir() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "calivox-bits-XXXXXX").string();
        m_path = ::mkdtemp(pattern.data());
    }
    ~TempDir() { std::filesystem::remove_all(m_path); }
    std::filesystem::path file(const char* name) const { return m_path / name; }

private:
    std::filesystem::path m_path;
};

std::string run(const std::string& command) {
    std::string output;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, pipe) != nullptr)
            output += buffer;
        ::pclose(pipe);
    }
    return output;
}

void writeBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

TEST(BitArray, ANewArrayHas816ClearBitsAndGrowsButNeverShrinks) {
    cBitArray bits;
    for (std::int32_t i = 0; i <= 815; ++i)
        ASSERT_FALSE(bits.IsBitSet(i));
    const std::int32_t subscript = runTimeErrorCode(runtime_error::kSubscript);
    EXPECT_EQ(raisedBy([&] { (void)bits.IsBitSet(816); }).code, subscript);
    EXPECT_EQ(raisedBy([&] { bits.SetBit(816, true); }).code, subscript);
    EXPECT_EQ(raisedBy([&] { (void)bits.IsBitSet(-1); }).code, subscript);

    bits.SetBit(3, true);
    bits.SetBit(815, true);
    bits.RedimArray(1000);
    EXPECT_EQ(bits.words().size(), 63U);
    bits.SetBit(1007, true);
    EXPECT_TRUE(bits.IsBitSet(1007));
    EXPECT_TRUE(bits.IsBitSet(3));
    EXPECT_TRUE(bits.IsBitSet(815));
    EXPECT_EQ(raisedBy([&] { bits.SetBit(1008, true); }).code, subscript);
    bits.RedimArray(10);
    EXPECT_EQ(bits.words().size(), 63U);
}

TEST(BitArray, BitFifteenOfAWordIsItsSignBitAndTheOthersStay) {
    cBitArray bits;
    for (std::int32_t i = 16; i < 32; ++i)
        if (i != 31)
            bits.SetBit(i, true);
    EXPECT_EQ(bits.words()[1], 0x7FFF);
    bits.SetBit(31, true);
    EXPECT_EQ(bits.words()[1], -1);
    EXPECT_TRUE(bits.IsBitSet(31));
    bits.SetBit(15, true);
    EXPECT_EQ(bits.words()[0], std::int16_t{-32768});
    bits.SetBit(31, false);
    EXPECT_EQ(bits.words()[1], 0x7FFF);
    EXPECT_FALSE(bits.IsBitSet(31));
    EXPECT_TRUE(bits.IsBitSet(30));
}

TEST(BitArray, ItsFileFormIsTheHighestPlaceAndTheWordsLittleEndian) {
    TempDir dir;
    const auto path = dir.file("bits.bin");
    FileTable& files = fileTable();
    cBitArray bits;
    bits.SetBit(0, true);
    bits.SetBit(31, true);
    bits.SetBit(815, true);
    auto out = files.open(path, FileMode::Write);
    ASSERT_TRUE(out.ok()) << out.error().message;
    bits.FileWrite(static_cast<std::int16_t>(*out));
    EXPECT_EQ(files.position(*out).valueOr(-1), 106);
    ASSERT_TRUE(files.close(*out).ok());
    EXPECT_EQ(std::filesystem::file_size(path), 106U);

    const std::string read =
        run("python3 -c \"import struct,sys; d=open(sys.argv[1],'rb').read(); "
            "n=struct.unpack_from('<i',d)[0]; w=struct.unpack_from('<%dh'%(n+1),d,4); "
            "print(n, len(w), w[0], w[1], w[50])\" " +
            path.string());
    EXPECT_EQ(read, "50 51 1 -32768 -32768\n");

    auto in = files.open(path, FileMode::Read);
    ASSERT_TRUE(in.ok());
    cBitArray copy;
    copy.FileRead(static_cast<std::int16_t>(*in));
    EXPECT_EQ(files.position(*in).valueOr(-1), 106);
    ASSERT_TRUE(files.close(*in).ok());
    EXPECT_TRUE(std::equal(copy.words().begin(), copy.words().end(), bits.words().begin(),
                           bits.words().end()));
}

TEST(BitArray, FileReadTakesTheStoredSizeAndRefusesCountsTheFileCannotHold) {
    TempDir dir;
    FileTable& files = fileTable();
    // A larger array, then a short one behind it in the same file.
    const auto path = dir.file("two.bin");
    cBitArray large;
    large.RedimArray(1600);
    large.SetBit(1600, true);
    auto out = files.open(path, FileMode::Write);
    ASSERT_TRUE(out.ok());
    large.FileWrite(static_cast<std::int16_t>(*out));
    ASSERT_TRUE(files.close(*out).ok());

    cBitArray grown;
    auto in = files.open(path, FileMode::Read);
    ASSERT_TRUE(in.ok());
    grown.FileRead(static_cast<std::int16_t>(*in));
    EXPECT_EQ(grown.words().size(), 101U);
    EXPECT_TRUE(grown.IsBitSet(1600));
    grown.RedimArray(5);
    EXPECT_EQ(grown.words().size(), 101U);
    ASSERT_TRUE(files.close(*in).ok());

    struct Hostile {
        const char* what;
        std::vector<std::uint8_t> bytes;
    };
    const Hostile hostile[] = {
        {"a count of -1", {0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 2, 0, 3, 0}},
        {"a count of 1,000,000", {0x40, 0x42, 0x0F, 0x00, 1, 0, 2, 0, 3, 0}},
        {"words cut short", {2, 0, 0, 0, 1, 0, 2, 0, 3}},
        {"a count cut short", {2, 0}},
    };
    for (const Hostile& test : hostile) {
        SCOPED_TRACE(test.what);
        const auto bad = dir.file("bad.bin");
        writeBytes(bad, test.bytes);
        cBitArray bits;
        bits.SetBit(7, true);
        auto number = files.open(bad, FileMode::Read);
        ASSERT_TRUE(number.ok());
        EXPECT_EQ(raisedBy([&] { bits.FileRead(static_cast<std::int16_t>(*number)); }).code,
                  runTimeErrorCode(runtime_error::kInputPastEnd));
        EXPECT_EQ(files.position(*number).valueOr(-1), 0);
        EXPECT_EQ(bits.words().size(), 51U);
        EXPECT_TRUE(bits.IsBitSet(7));
        ASSERT_TRUE(files.close(*number).ok());
    }
    cBitArray bits;
    EXPECT_EQ(raisedBy([&] { bits.FileRead(400); }).code,
              runTimeErrorCode(runtime_error::kBadFileNumber));
    EXPECT_EQ(raisedBy([&] { bits.FileWrite(400); }).code,
              runTimeErrorCode(runtime_error::kBadFileNumber));
}

} // namespace
} // namespace calivox
