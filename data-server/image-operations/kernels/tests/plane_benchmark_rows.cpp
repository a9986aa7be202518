// The channel shift, interpolation, slice and region rows of image_operations_benchmark.
#include <data-server/image-operations/kernels/tests/plane_benchmark_rows.h>

#include <data-server/image-operations/kernels/channel_shift.h>
#include <data-server/image-operations/kernels/contrast_interpolation.h>
#include <data-server/image-operations/kernels/region_extraction.h>
#include <data-server/image-operations/kernels/slice_extraction.h>
#include <data-server/image-operations/kernels/tests/benchmark_turns.h>

#include <data-server/recording/image_container.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace ostra::benchmark {

namespace {

// Times four image operations on 8-bit and 12-bit images, each against a simple loop or memcpy
// over buffers of matching size. PlaneOperationFigures calls one row function after another. A row
// takes its source from Planes, prepares the destination and the baseline's buffers, and only then
// hands two lambdas to BestOfTurns, so allocation and filling stay out of the timed code. Print
// receives the outcome, and the row releases its images last, since the lambdas refer to them. The
// baselines leave a value of their output in g_planeSink.
constexpr std::uint32_t kPlaneBenchmarkRowsSide = 2048;
// The cast comes first so that the product is formed in size_t. It is 4,194,304 samples, which is
// 4 MiB as bytes and 8 MiB as 16-bit words.
constexpr std::size_t kPlaneBenchmarkRowsPlane =
    std::size_t(kPlaneBenchmarkRowsSide) * kPlaneBenchmarkRowsSide;
constexpr std::uint32_t kPlaneBenchmarkRowsPlanes = 8; // of the slice extraction's source

// Keeps a result alive so that the optimiser cannot drop a baseline loop.
volatile std::uint32_t g_planeSink;

// An image of one channel of `type`, `planes` planes of 2048 x 2048 samples of a pattern.
CImageContainer* Planes(std::int32_t type, std::uint32_t planes) {
    auto* image = new CImageContainer;
    const std::vector<std::int32_t> types{type};
    // A failed allocation ends the whole process, so a caller gets a usable image and needs no
    // null check.
    if (!image->Allocate(1, 1, planes, kPlaneBenchmarkRowsSide, kPlaneBenchmarkRowsSide, types,
                         AllocationKind::kCommitted, nullptr)) {
        std::fprintf(stderr, "no memory for the planes\n");
        std::exit(1);
    }
    // One 16-bit line serves both sample types; 8-bit images get a narrowed copy of it below.
    std::vector<std::uint16_t> line(kPlaneBenchmarkRowsSide);
    for (std::uint32_t z = 0; z < planes; ++z)
        for (std::uint32_t y = 0; y < kPlaneBenchmarkRowsSide; ++y) {
            // The mask keeps each value within the sample type. For x = 100, y = 10, z = 1 the sum
            // is 831, stored as 831 in a 12-bit image and as 63 in an 8-bit one.
            for (std::uint32_t x = 0; x < kPlaneBenchmarkRowsSide; ++x)
                line[x] = static_cast<std::uint16_t>((x * 7 + y * 13 + z) &
                                                     (type == SampleType::k8Bit ? 0xFF : 0xFFF));
            // Narrowing loses nothing for 8-bit images, whose values were already masked to 0xFF.
            // The pointer passed below has to match `type`, because WriteLine sees only a void
            // pointer.
            std::vector<std::uint8_t> bytes(line.begin(), line.end());
            (void)image->WriteLine(
                0, 0, z, y, kPlaneBenchmarkRowsSide, type,
                type == SampleType::k8Bit ? static_cast<const void*>(bytes.data()) : line.data());
        }
    // The caller owns the image and has to Release it.
    return image;
}

const char* Bits(std::int32_t type) {
    // Anything but 8-bit is labelled 12-bit, which is enough for the two types
    // PlaneOperationFigures passes.
    return type == SampleType::k8Bit ? "8-bit" : "12-bit";
}

void ShiftRow(int rounds, CProgressThread& job, std::int32_t type) {
    CImageContainer* from = Planes(type, 1);
    // The destination gets the same pattern as the source, so its memory has been written once
    // before the first timed turn.
    CImageContainer* into = Planes(type, 1);
    const std::size_t bytes = kPlaneBenchmarkRowsPlane * std::size_t(SampleTypeToBytes(type));
    // Both vectors are filled on construction, so the memcpy too works on memory that was written
    // before.
    std::vector<std::byte> a(bytes, std::byte{3});
    std::vector<std::byte> b(bytes);
    const ChannelShift shift{5, -3, 1};
    const std::string what = std::string("ShiftChannels 5, -3, ") + Bits(type);
    // BestOfTurns is an argument of Print, so both sides are measured before the row is printed.
    // The named string keeps the characters behind c_str() alive meanwhile.
    Print(what.c_str(), "memcpy of the plane",
          BestOfTurns(
              rounds,
              [&] { (void)ShiftChannels(shift, job, false, OperandOf(*into), OperandOf(*from)); },
              [&] {
                  std::memcpy(b.data(), a.data(), bytes);
                  g_planeSink = std::to_integer<std::uint32_t>(b[bytes / 2]);
              }));
    (void)from->Release();
    (void)into->Release();
}

void InterpolationRow(int rounds, CProgressThread& job, std::int32_t type) {
    CImageContainer* from = Planes(type, 1);
    CImageContainer* into = Planes(type, 1);
    ContrastInterpolation block;
    // The callback ignores its arguments, so one pair of levels holds wherever the kernel asks.
    block.levels = [](std::int32_t, std::int32_t) { return ChannelLevels{0.6, 0.45}; };
    const ImageDimensions d = into->GetDimensions();
    // The baseline's table comes from the same block as the kernel's run. `table` points into what
    // `luts` holds, so `luts` has to stay alive until the timing is over.
    const auto luts = BuildInterpolatedLuts(block, 0, d, d);
    const std::uint16_t* table = luts->Channel(0).data();
    std::vector<std::uint8_t> eight(kPlaneBenchmarkRowsPlane);
    std::vector<std::uint16_t> words(kPlaneBenchmarkRowsPlane);
    for (std::size_t i = 0; i < kPlaneBenchmarkRowsPlane; ++i) {
        // The cast keeps the low eight bits, so i = 40 gives 280 and is stored as 24.
        eight[i] = static_cast<std::uint8_t>(i * 7);
        // The mask keeps the index within the 12-bit range: i = 400 gives 5200, stored as 1104.
        words[i] = static_cast<std::uint16_t>((i * 13) & 0xFFF);
    }
    std::vector<std::uint8_t> eightOut(kPlaneBenchmarkRowsPlane);
    std::vector<std::uint16_t> wordsOut(kPlaneBenchmarkRowsPlane);
    const std::string what = std::string("InterpolateContrastBrightness ") + Bits(type);
    Print(what.c_str(), "plain table loop",
          BestOfTurns(
              rounds,
              [&] {
                  (void)InterpolateContrastBrightness(block, job, false, OperandOf(*into),
                                                      OperandOf(*from));
              },
              [&] {
                  // Pointers of their own, which the byte stores cannot change.
                  if (type == SampleType::k8Bit) {
                      // A byte can index only entries 0 to 255 of the table, so this branch needs
                      // no mask.
                      const std::uint8_t* in = eight.data();
                      std::uint8_t* out = eightOut.data();
                      for (std::size_t i = 0; i < kPlaneBenchmarkRowsPlane; ++i)
                          out[i] = static_cast<std::uint8_t>(table[in[i]]);
                      g_planeSink = out[kPlaneBenchmarkRowsPlane / 2];
                  } else {
                      // The mask in the loop bounds the index to 0 .. 4095 for any 16-bit input,
                      // although the words were already masked when filled.
                      const std::uint16_t* in = words.data();
                      std::uint16_t* out = wordsOut.data();
                      for (std::size_t i = 0; i < kPlaneBenchmarkRowsPlane; ++i)
                          out[i] = table[in[i] & 0xFFF];
                      g_planeSink = out[kPlaneBenchmarkRowsPlane / 2];
                  }
              }));
    (void)from->Release();
    (void)into->Release();
}

void SlicesRow(int rounds, CProgressThread& job, std::int32_t type) {
    CImageContainer* from = Planes(type, kPlaneBenchmarkRowsPlanes);
    SliceExtraction block;
    // Planes are counted from 1 with both ends included, so 1 .. 8 in steps of 2 takes planes 1,
    // 3, 5 and 7, and the result has four planes.
    block.firstZ = 1;
    block.lastZ = kPlaneBenchmarkRowsPlanes;
    block.everyNthZ = 2;
    ImageDimensions result;
    (void)GetExtractSlicesDimensions(result, block, from->GetDimensions(), false);
    // The destination follows the computed dimensions, as it has fewer planes than the source.
    // `result` must therefore be filled before this and before the byte count below.
    auto* into = new CImageContainer;
    (void)into->AllocateLike(result);
    // For the four planes taken this is 16 MiB of 8-bit or 32 MiB of 12-bit samples, so the memcpy
    // moves as much as the extraction writes.
    const std::size_t bytes = kPlaneBenchmarkRowsPlane * std::size_t(SampleTypeToBytes(type)) *
                              std::size_t(result.planes);
    std::vector<std::byte> a(bytes, std::byte{3});
    std::vector<std::byte> b(bytes);
    const std::string what = std::string("ExtractSlices every 2nd of 8, ") + Bits(type);
    Print(what.c_str(), "memcpy of the planes taken",
          BestOfTurns(
              rounds, [&] { (void)ExtractSlices(block, job, OperandOf(*into), OperandOf(*from)); },
              [&] {
                  std::memcpy(b.data(), a.data(), bytes);
                  g_planeSink = std::to_integer<std::uint32_t>(b[bytes / 2]);
              }));
    (void)from->Release();
    (void)into->Release();
}

// The plain per-bit loop of a masked copy.
template <class T>
void PerBit(T* to, const T* from, const std::uint8_t* mask, std::size_t n) {
    // Bits are numbered from the lowest of each byte: sample 10 is bit 2 of byte 1. A sample whose
    // bit is clear keeps its old value in `to`.
    for (std::size_t i = 0; i < n; ++i)
        if ((mask[i / 8] >> (i % 8)) & 1u)
            to[i] = from[i];
}

void RegionRow(int rounds, CProgressThread& job, std::int32_t type) {
    CImageContainer* from = Planes(type, 1);
    const std::int64_t rowBytes = MaskedRegionRowBytes(kPlaneBenchmarkRowsSide);
    std::vector<std::uint8_t> bits(std::size_t(rowBytes) * kPlaneBenchmarkRowsSide);
    // The fixed seed gives the same mask in each run. About half the bits are set with no pattern,
    // so the baseline's branch is hard to predict.
    std::mt19937 random(2194);
    for (std::uint8_t& bit : bits)
        bit = static_cast<std::uint8_t>(random());
    // Right and bottom are exclusive, so this rectangle covers the whole plane. The mask refers to
    // `bits`, which has to outlive it.
    const MaskedRegion mask{0, 0, std::int32_t(kPlaneBenchmarkRowsSide),
                            std::int32_t(kPlaneBenchmarkRowsSide), bits};
    ImageDimensions result;
    (void)GetExtractRegionDimensions(result, mask, from->GetDimensions());
    auto* into = new CImageContainer;
    (void)into->AllocateLike(result);
    std::vector<std::uint8_t> eight(kPlaneBenchmarkRowsPlane, 3),
        eightOut(kPlaneBenchmarkRowsPlane);
    std::vector<std::uint16_t> words(kPlaneBenchmarkRowsPlane, 3),
        wordsOut(kPlaneBenchmarkRowsPlane);
    const std::string what = std::string("ExtractRegion 2048 x 2048, ") + Bits(type);
    Print(what.c_str(), "plain per-bit loop",
          BestOfTurns(
              rounds, [&] { (void)ExtractRegion(mask, job, OperandOf(*into), OperandOf(*from)); },
              [&] {
                  for (std::uint32_t y = 0; y < kPlaneBenchmarkRowsSide; ++y) {
                      const std::uint8_t* row = bits.data() + std::size_t(rowBytes) * y;
                      const std::size_t at = std::size_t(y) * kPlaneBenchmarkRowsSide;
                      if (type == SampleType::k8Bit)
                          PerBit(eightOut.data() + at, eight.data() + at, row,
                                 kPlaneBenchmarkRowsSide);
                      else
                          PerBit(wordsOut.data() + at, words.data() + at, row,
                                 kPlaneBenchmarkRowsSide);
                  }
                  // Only the output of the row's own type was written. The other is still zero, so
                  // the sum carries the written value for both types.
                  g_planeSink = eightOut[kPlaneBenchmarkRowsPlane / 2] +
                                wordsOut[kPlaneBenchmarkRowsPlane / 2];
              }));
    (void)from->Release();
    (void)into->Release();
}

} // namespace

void PlaneOperationFigures(int rounds, CProgressThread& job) {
    // The type is the outer loop, so the four 8-bit rows are printed together, followed by the
    // four 12-bit ones.
    for (const std::int32_t type : {SampleType::k8Bit, SampleType::k12Bit}) {
        ShiftRow(rounds, job, type);
        InterpolationRow(rounds, job, type);
        SlicesRow(rounds, job, type);
        RegionRow(rounds, job, type);
    }
}

} // namespace ostra::benchmark
