// A scan's position from the hardware's byte count: time points, planes and lines, the two
// cycle placements, the two ways track groups interleave, and counts beyond 32 bits.
#include <data-server/recording/scan_job.h>

#include <gtest/gtest.h>

#include <vector>

namespace ostra {
namespace {

using Position = CScanJob::ByteCountPosition;

struct Shape {
    std::uint64_t x, y, z, t, cycles;
    bool perVolume;
    std::vector<std::int32_t> bytes;
    std::vector<std::int32_t> groups;
    std::int32_t mode;
};

TEST(ScanByteCount, TheCountNamesTheLineBeingFilled) {
    const Shape plain{10, 4, 3, 2, 1, false, {1, 1}, {2}, 0};
    const Shape volumes{10, 4, 3, 2, 3, true, {1, 1}, {2}, 0};
    const Shape planes{10, 4, 3, 2, 3, false, {1, 1}, {2}, 0};
    const Shape lineGroups{10, 4, 1, 1, 1, false, {1, 2}, {1, 1}, 2};
    const Shape frameGroups{10, 4, 2, 1, 1, false, {1, 1}, {1, 1}, 3};
    // Two groups of one 8-bit channel on 4 x 4: the first group's plane is 16 bytes.
    const Shape smallLineGroups{4, 4, 1, 1, 1, false, {1, 1}, {1, 1}, 2};
    // Groups that name fewer channels than the scan has: the walk ends at the last group.
    const Shape shortGroups{10, 4, 1, 1, 1, false, {1, 1, 1}, {1, 1}, 2};
    const Shape large{4096, 4096, 100, 1, 1, false, {2, 2}, {2}, 0};
    struct Case {
        const char* what;
        const Shape& shape;
        std::uint64_t count;
        Position expected; // completed, time point, plane, line, cycle, track
    } cases[] = {
        {"nothing yet", plain, 0, {0, 0, 0, 0, 0}},
        {"one line of both channels", plain, 20, {0, 0, 0, 1, 0}},
        {"into the third plane", plain, 170, {0, 0, 2, 0, 0}},
        {"into the second time point", plain, 250, {0, 1, 0, 0, 0}},
        {"exactly one acquisition", plain, 480, {1, 0, 0, 0, 0}},
        {"cycles of volumes", volumes, 500, {0, 0, 0, 1, 2}},
        {"cycles of planes", planes, 500, {0, 0, 2, 1, 0}},
        {"line interleaved groups", lineGroups, 65, {0, 0, 0, 1, 0}},
        {"frame interleaved groups: the second track", frameGroups, 110, {0, 0, 0, 1, 0, 1}},
        {"second group's first line", smallLineGroups, 20, {0, 0, 0, 1, 0}},
        {"second group's last line", smallLineGroups, 31, {0, 0, 0, 3, 0}},
        {"past the named groups", shortGroups, 100, {0, 0, 0, 2, 0}},
        {"beyond four gigabytes", large, 5000000000u, {0, 0, 74, 2071, 0}},
    };
    for (const Case& c : cases) {
        const CScanJob::ByteCountShape shape{c.shape.x,     c.shape.y,      c.shape.z,
                                             c.shape.t,     c.shape.cycles, c.shape.perVolume,
                                             c.shape.bytes, c.shape.groups, c.shape.mode};
        EXPECT_EQ(CScanJob::DecomposeByteCount(c.count, shape), c.expected) << c.what;
    }
}

TEST(ScanByteCount, AShapeWithoutBytesOrExtentGivesZero) {
    const std::vector<std::int32_t> none;
    const std::vector<std::int32_t> one{1};
    const CScanJob::ByteCountShape noChannels{10, 4, 1, 1, 1, false, none, none, 0};
    const CScanJob::ByteCountShape noLines{10, 0, 1, 1, 1, false, one, one, 0};
    const CScanJob::ByteCountShape overflowing{1u << 31, 1u << 31, 1u << 31, 1, 1,
                                               false,    one,      one,      0};
    for (const auto* shape : {&noChannels, &noLines, &overflowing})
        EXPECT_EQ(CScanJob::DecomposeByteCount(12345, *shape), Position{});
}

} // namespace
} // namespace ostra
