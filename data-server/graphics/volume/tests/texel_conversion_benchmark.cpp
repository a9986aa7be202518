// The texel conversion's figures: an RGBA Z slice of a 512 x 512 8-bit plane through the vector
// routine beside the base routine, and a slice mixed from two channels beside one channel's.
#include <data-server/graphics/volume/tests/texel_vector_renderer.h>
#include <data-server/graphics/volume/tests/volume_benchmark_support.h>

#include <data-server/recording/image_container.h>

#include <random>
#include <vector>

namespace ostra::benchmark {

namespace {

volatile std::uint8_t g_texelSink;

// A 512 x 512 plane of random 8-bit samples in each of `channels` channels.
CImageContainer* randomPlane(int channels) {
    auto* image = new CImageContainer;
    const std::vector<std::int32_t> types(std::size_t(channels), SampleType::k8Bit);
    if (!image->Allocate(std::uint32_t(channels), 1, 1, 512, 512, types, 0, nullptr))
        return image;
    std::mt19937 random(3);
    std::vector<std::uint8_t> line(512);
    for (int c = 0; c < channels; ++c)
        for (int y = 0; y < 512; ++y) {
            for (auto& v : line)
                v = std::uint8_t(random());
            (void)image->WriteLine(c, 0, 0, y, 512, SampleType::k8Bit, line.data());
        }
    return image;
}

void prepare(CTextureBrickRenderer& r, CImageContainer* image, int channels) {
    r.SetTexelType(kTexelRgba);
    for (int c = 0; c < channels; ++c)
        (void)r.SetTransparency(c, 1.0f, -0.2f, 1.0f);
    (void)r.PrepareChannelTables(image);
    (void)r.BuildReciprocalTable(channels);
}

} // namespace

void TexelFigures() {
    CImageContainer* one = randomPlane(1);
    CImageContainer* two = randomPlane(2);
    CTextureBrickRenderer base;
    CTexelVectorRenderer vector, mixed;
    prepare(base, one, 1);
    prepare(vector, one, 1);
    prepare(mixed, two, 2);
    std::vector<std::uint8_t> texels(512 * 512 * 4);
    const auto slice = [&](CTextureBrickRenderer& r, CImageContainer* image) {
        if (!r.ExtractZSlice(texels.data(), 0, kTexelRgba, 0, 512, 0, 512, 0, 0, image))
            std::printf("the slice failed\n");
        g_texelSink = texels[texels.size() / 2];
    };
    print("RGBA Z slice 512 x 512, vector / base",
          alternating(
              9, [&] { slice(vector, one); }, [&] { slice(base, one); }),
          1.0);
    print("Two-channel mixed slice / one channel",
          alternating(
              9, [&] { slice(mixed, two); }, [&] { slice(vector, one); }),
          4.0);
    one->Release();
    two->Release();
}

} // namespace ostra::benchmark
