// The fuzz entries of the correlation files, replayed over their seeds and the hostile files.
#include <data-server/correlation/files/fcs_data_file.h>
#include <data-server/correlation/files/jcamp_file.h>
#include <data-server/correlation/files/tests/fcs_file_test_support.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace ostra {
namespace fuzz {
int FcsFileOneInput(const std::uint8_t* data, std::size_t size);
int JcampFileOneInput(const std::uint8_t* data, std::size_t size);
} // namespace fuzz

namespace {

// Each directory entry is read in binary mode, so line ends and zero bytes reach the parser as
// stored. A missing folder makes directory_iterator throw, which fails the test.
std::vector<std::string> seedsOf(const char* target) {
    std::vector<std::string> seeds;
    const auto folder = std::filesystem::path(KYR_TEST_SOURCE_DIR) / "fuzz" / "corpus" / target;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::ifstream in(entry.path(), std::ios::binary);
        seeds.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return seeds;
}

// The length goes along with the pointer, so a zero byte inside a seed does not end the input.
int replay(int (*entry)(const std::uint8_t*, std::size_t), const std::string& input) {
    return entry(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
}

TEST(CorrelationFilesFuzz, SeedsAndTheirCutsReplay) {
    const std::vector<std::string> fcs = seedsOf("fcs_file");
    // Without this check an empty corpus would pass with nothing replayed.
    ASSERT_GE(fcs.size(), 2u);
    // substr stops at the end of the string, so a seed shorter than 57 bytes is replayed whole for
    // that cut.
    for (const std::string& seed : fcs) {
        // Each seed whole, cut at a few places and with a byte flipped.
        for (const std::size_t cut :
             {seed.size(), seed.size() / 2, std::size_t(57), std::size_t(3)})
            EXPECT_EQ(replay(fuzz::FcsFileOneInput, seed.substr(0, cut)), 0);
        std::string flipped = seed;
        // XOR with a nonzero mask changes the byte whatever its value, so this input differs from
        // the seed.
        flipped[flipped.size() / 3] ^= 0x5A;
        EXPECT_EQ(replay(fuzz::FcsFileOneInput, flipped), 0);
    }
    const std::vector<std::string> jcamp = seedsOf("jcamp_file");
    ASSERT_GE(jcamp.size(), 1u);
    for (const std::string& seed : jcamp)
        for (const std::size_t cut : {seed.size(), seed.size() / 2, std::size_t(10)})
            EXPECT_EQ(replay(fuzz::JcampFileOneInput, seed.substr(0, cut)), 0);
}

} // namespace
} // namespace ostra
