// The specialised sample scaling of the 16-bit TIFF import against a plain per-sample oracle.
#include <data-server/files/formats/table/tiff16_samples.h>

#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

namespace ostra {
namespace {

// The scale rule written out: right by a positive shift, left by a negative one, 12 bits kept.
std::uint16_t Expected(std::uint16_t value, int shift) {
    const unsigned scaled = shift >= 0 ? unsigned{value} >> shift : unsigned{value} << -shift;
    return static_cast<std::uint16_t>(scaled & 0x0FFF);
}

TEST(Tiff16SamplesTest, EveryShiftAndStrideMatchesThePlainRule) {
    // 37 samples: whole chunks of the vector loop and a rest for the plain one.
    // Their OR leaves bits 13 and 14 clear, which the other channels' 0xFFFF would set.
    const std::uint16_t kinds[] = {0, 1, 0x00FF, 0x0800, 0x0FFF, 0x1234, 0x8001, 0x9FF0};
    std::vector<std::uint16_t> values;
    for (std::size_t i = 0; i < 37; ++i)
        values.push_back(static_cast<std::uint16_t>(kinds[i % std::size(kinds)] ^ (i & 1)));
    for (const std::size_t step : {1u, 3u}) {
        for (int shift = kTiff16MinShift; shift <= kTiff16MaxShift; ++shift) {
            SCOPED_TRACE(::testing::Message() << "step " << step << ", shift " << shift);
            // The other channels of a chunky row hold values that must not leak into the result
            // or its OR; the target starts at an odd address, as a container line may.
            std::vector<std::uint8_t> file(2 * step * values.size(), 0xFF);
            for (std::size_t x = 0; x < values.size(); ++x) {
                file[2 * step * x] = static_cast<std::uint8_t>(values[x]);
                file[2 * step * x + 1] = static_cast<std::uint8_t>(values[x] >> 8);
            }
            std::vector<std::byte> target(2 * values.size() + 1);
            const std::uint16_t any =
                ScaleTiff16Samples(file.data(), step, values.size(), shift, target.data() + 1);
            unsigned expectedAny = 0;
            for (std::size_t x = 0; x < values.size(); ++x) {
                std::uint16_t got = 0;
                std::memcpy(&got, target.data() + 1 + 2 * x, sizeof got);
                EXPECT_EQ(got, Expected(values[x], shift)) << "value " << values[x];
                expectedAny |= values[x];
            }
            EXPECT_EQ(any, expectedAny);
        }
    }
}

// Bytes that end where an unreadable page begins, so that reading past them stops the test.
class BytesBeforeAGuardPage {
public:
    explicit BytesBeforeAGuardPage(std::size_t size) : m_size(size) {
        m_page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
        m_length = (size + m_page - 1) / m_page * m_page + m_page;
        void* mapped =
            ::mmap(nullptr, m_length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (mapped == MAP_FAILED)
            return;
        m_mapped = static_cast<std::uint8_t*>(mapped);
        if (::mprotect(m_mapped + m_length - m_page, m_page, PROT_NONE) != 0) {
            ::munmap(m_mapped, m_length);
            m_mapped = nullptr;
        }
    }
    ~BytesBeforeAGuardPage() {
        if (m_mapped != nullptr)
            ::munmap(m_mapped, m_length);
    }
    BytesBeforeAGuardPage(const BytesBeforeAGuardPage&) = delete;
    BytesBeforeAGuardPage& operator=(const BytesBeforeAGuardPage&) = delete;
    std::uint8_t* data() const {
        return m_mapped == nullptr ? nullptr : m_mapped + m_length - m_page - m_size;
    }

private:
    std::size_t m_size;
    std::size_t m_page = 0;
    std::size_t m_length = 0;
    std::uint8_t* m_mapped = nullptr;
};

TEST(Tiff16SamplesTest, AChunkyRowsLastChannelIsReadUpToTheRowsEndAndNoFurther) {
    // Two whole chunks of three-channel samples; the row ends at an unreadable page.
    constexpr std::size_t kSamples = 32;
    constexpr std::size_t kRowBytes = 2 * 3 * kSamples;
    BytesBeforeAGuardPage row(kRowBytes);
    ASSERT_NE(row.data(), nullptr);
    for (std::size_t i = 0; i < kRowBytes; ++i)
        row.data()[i] = static_cast<std::uint8_t>(i);
    for (std::size_t channel = 0; channel < 3; ++channel) {
        std::vector<std::byte> target(2 * kSamples);
        ScaleTiff16Samples(row.data() + 2 * channel, 3, kSamples, 0, target.data());
        std::uint16_t last = 0;
        std::memcpy(&last, target.data() + 2 * (kSamples - 1), sizeof last);
        const std::size_t at = 2 * (3 * (kSamples - 1) + channel);
        EXPECT_EQ(last, Expected(std::uint16_t(row.data()[at] | row.data()[at + 1] << 8), 0))
            << "channel " << channel;
    }
}

} // namespace
} // namespace ostra
