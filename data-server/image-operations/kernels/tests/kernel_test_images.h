// Small images for the tests of the image-operation kernels and job: channels of any sample type
// filled from a function of (c, t, z, y, x) or from a vector, read back whole, in memory or paged,
// and a progress object to run a kernel on the test's thread. The boxes reported are recorded.
#pragma once

#include <data-server/core/tests/fake_error_box_host.h>
#include <data-server/core/worker_thread.h>
#include <data-server/recording/image_container.h>

#include <platform/mapping/tests/private_runtime_folder.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace ostra::testing {

inline constexpr std::int32_t k8 = SampleType::k8Bit;
inline constexpr std::int32_t k12 = SampleType::k12Bit;
inline constexpr std::int32_t kF = SampleType::kFloat;

// A progress object for running a kernel on the test's thread.
class KernelProgress : public CProgressThread {
public:
    static KernelProgress* Make() { return new KernelProgress; }

private:
    ~KernelProgress() override = default;
};

struct KernelProgressHold {
    KernelProgress* job = KernelProgress::Make();
    KernelProgressHold() = default;
    KernelProgressHold(const KernelProgressHold&) = delete;
    KernelProgressHold& operator=(const KernelProgressHold&) = delete;
    ~KernelProgressHold() { (void)job->Release(); }
};

class KernelImagesTest : public platform::testing::PrivateRuntimeFolderTest {
protected:
    void TearDown() override {
        for (CImageContainer* image : m_images)
            image->Release();
        m_images.clear();
        PrivateRuntimeFolderTest::TearDown();
    }

    // An image whose sample (c, t, z, y, x) is value(c, t, z, y, x), of the sample types given
    // (one per channel).
    template <class Value>
    CImageContainer& Image(const std::vector<std::int32_t>& types, std::uint32_t stacks,
                           std::uint32_t planes, std::uint32_t lines, std::uint32_t samples,
                           Value value, std::int32_t kind = AllocationKind::kCommitted) {
        auto* image = new CImageContainer;
        m_images.push_back(image);
        EXPECT_TRUE(image->Allocate(static_cast<std::uint32_t>(types.size()), stacks, planes, lines,
                                    samples, types, kind, nullptr));
        for (std::uint32_t c = 0; c < types.size(); ++c)
            for (std::uint32_t t = 0; t < stacks; ++t)
                for (std::uint32_t z = 0; z < planes; ++z)
                    for (std::uint32_t y = 0; y < lines; ++y) {
                        std::vector<double> line(samples);
                        for (std::uint32_t x = 0; x < samples; ++x)
                            line[x] = static_cast<double>(value(c, t, z, y, x));
                        WriteLine(*image, c, t, z, y, line);
                    }
        return *image;
    }
    // An image that holds nothing yet.
    CImageContainer& EmptyImage() {
        auto* image = new CImageContainer;
        m_images.push_back(image);
        return *image;
    }

    static void WriteLine(CImageContainer& image, std::uint32_t c, std::uint32_t t, std::uint32_t z,
                          std::uint32_t y, const std::vector<double>& values) {
        const std::int32_t type = image.GetDimensions().GetSampleType(c);
        std::vector<std::uint8_t> bytes(values.begin(), values.end());
        std::vector<std::uint16_t> words(values.begin(), values.end());
        std::vector<float> floats(values.begin(), values.end());
        const void* line = type == SampleType::k8Bit    ? static_cast<const void*>(bytes.data())
                           : type == SampleType::kFloat ? static_cast<const void*>(floats.data())
                                                        : static_cast<const void*>(words.data());
        EXPECT_TRUE(
            image.WriteLine(c, t, z, y, static_cast<std::int64_t>(values.size()), type, line));
    }

    // Every sample of a channel in its own type's bytes, x fastest, then y, z, t.
    static std::vector<std::byte> ChannelBytes(CImageContainer& image, std::uint32_t c) {
        const ImageDimensions d = image.GetDimensions();
        const std::int32_t type = d.GetSampleType(c);
        const std::size_t lineBytes = std::size_t(d.samples) * SampleTypeToBytes(type);
        std::vector<std::byte> out;
        std::vector<std::byte> line(lineBytes);
        for (std::uint32_t t = 0; t < d.stacks; ++t)
            for (std::uint32_t z = 0; z < d.planes; ++z)
                for (std::uint32_t y = 0; y < d.lines; ++y) {
                    EXPECT_TRUE(image.ReadLine(c, t, z, y, d.samples, type, line.data()));
                    out.insert(out.end(), line.begin(), line.end());
                }
        return out;
    }
    template <class T>
    static std::vector<T> ChannelValues(CImageContainer& image, std::uint32_t c) {
        const std::vector<std::byte> bytes = ChannelBytes(image, c);
        std::vector<T> values(bytes.size() / sizeof(T));
        std::memcpy(values.data(), bytes.data(), values.size() * sizeof(T));
        return values;
    }

    std::vector<std::string> Texts() const { return m_app.host.texts(); }

    RegisteredFakeHost m_app;
    std::vector<CImageContainer*> m_images;
};

} // namespace ostra::testing
