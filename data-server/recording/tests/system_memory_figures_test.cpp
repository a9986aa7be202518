// The system's free memory rows: RAM and swap from /proc/meminfo text, disks from a mount table
// and the filesystems' sizes.
#include <data-server/recording/system_memory_figures.h>

#include <gtest/gtest.h>

#include <map>

namespace ostra {
namespace {

// Checks ParseMemInfo and DiskRows against fixed texts with exact expected numbers, then
// ReadSystemMemory against the running machine, where just ranges can be asserted. The first two
// take their input as arguments, and DiskRows also takes a callback that stands for the filesystem
// query, so their results don't depend on the host.
TEST(SystemMemoryFigures, RamAndSwapComeFromMemInfo) {
    const char* text = "MemTotal:        8388608 kB\n"
                       "MemFree:          524288 kB\n"
                       "MemAvailable:    2097152 kB\n"
                       "SwapTotal:       4194304 kB\n"
                       "SwapFree:        1048576 kB\n";
    StatusMemory ram, swap;
    ASSERT_TRUE(ParseMemInfo(text, ram, swap));
    // 2097152 kB / 1024 = 2048 MB. The used share is 1 - 2097152 / 8388608 = 0.75; counting from
    // MemFree would give 512 MB instead.
    EXPECT_DOUBLE_EQ(ram.freeMegabytes, 2048.0) << "available, not merely free";
    EXPECT_DOUBLE_EQ(ram.usedFraction, 0.75);
    EXPECT_DOUBLE_EQ(swap.freeMegabytes, 1024.0);
    EXPECT_DOUBLE_EQ(swap.usedFraction, 0.75);

    // Older kernels without MemAvailable; no swap at all.
    ASSERT_TRUE(ParseMemInfo("MemTotal: 1024 kB\nMemFree: 256 kB\nSwapTotal: 0 kB\n"
                             "SwapFree: 0 kB\n",
                             ram, swap));
    EXPECT_DOUBLE_EQ(ram.freeMegabytes, 0.25);
    EXPECT_DOUBLE_EQ(ram.usedFraction, 0.75);
    // A total of zero must give a used share of 0, not the result of 0 / 0.
    EXPECT_DOUBLE_EQ(swap.freeMegabytes, 0.0);
    EXPECT_DOUBLE_EQ(swap.usedFraction, 0.0);

    // In turn: no text, no total, a zero total, a total that is no number, and a key that merely
    // starts with MemTotal.
    for (const char* bad :
         {"", "MemFree: 10 kB\n", "MemTotal: 0 kB\n", "MemTotal: x kB\n", "MemTotalX: 5 kB\n"})
        EXPECT_FALSE(ParseMemInfo(bad, ram, swap)) << bad;
}

TEST(SystemMemoryFigures, OneDiskRowPerLocalFilesystem) {
    const char* mounts = "sysfs /sys sysfs rw 0 0\n"
                         "/dev/sda2 / ext4 rw,relatime 0 0\n"
                         "tmpfs /run tmpfs rw 0 0\n"
                         "/dev/sdb1 /mnt/data\\040disk xfs rw 0 0\n"
                         "server:/export /mnt/net nfs4 rw 0 0\n"
                         "host:/ /mnt/ssh fuse.sshfs rw 0 0\n"
                         "/dev/sda2 /srv/bound ext4 rw 0 0\n"
                         "/dev/sdc1 /mnt/empty ext4 rw 0 0\n"
                         "/dev/sdd1 /mnt/gone ext4 rw 0 0\n"
                         "short line\n";
    // Each entry holds block size, total blocks, free blocks and a filesystem id. /mnt/gone is
    // left out on purpose, so its query yields nullopt.
    const std::map<std::string, DiskSpace> sizes = {
        {"/", {4096, 1000, 250, 7}},          {"/mnt/data disk", {1024, 2048, 2048, 8}},
        {"/srv/bound", {4096, 1000, 250, 7}}, // the root filesystem again
        {"/mnt/empty", {4096, 0, 0, 9}},      {"/sys", {4096, 0, 0, 1}},
        {"/run", {4096, 100, 100, 2}},        {"/mnt/net", {4096, 100, 100, 3}},
        {"/mnt/ssh", {4096, 100, 100, 4}}};
    const auto rows = DiskRows(mounts, [&](const std::string& at) -> std::optional<DiskSpace> {
        const auto found = sizes.find(at);
        if (found == sizes.end())
            return std::nullopt;
        return found->second;
    });
    // Two rows remain: /srv/bound repeats id 7, /mnt/empty has no blocks, /mnt/gone has no size,
    // and the sysfs, tmpfs, nfs4 and sshfs mounts are dropped although sizes exist for them.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].name, "/");
    EXPECT_DOUBLE_EQ(rows[0].freeMegabytes, 250.0 * 4096 / 1048576);
    EXPECT_DOUBLE_EQ(rows[0].usedFraction, 0.75);
    // The mount table writes a space as \040; the name must be decoded before the size query, or
    // the lookup would miss.
    EXPECT_EQ(rows[1].name, "/mnt/data disk");
    // 2048 free blocks of 1024 bytes are 2 MB, and all are free.
    EXPECT_DOUBLE_EQ(rows[1].freeMegabytes, 2.0);
    EXPECT_DOUBLE_EQ(rows[1].usedFraction, 0.0);
}

TEST(SystemMemoryFigures, ThisSystemHasRam) {
    StatusFigures figures;
    ReadSystemMemory(figures);
    EXPECT_GT(figures.ram.freeMegabytes, 0.0);
    EXPECT_GE(figures.ram.usedFraction, 0.0);
    EXPECT_LE(figures.ram.usedFraction, 1.0);
    for (const StatusMemory& disk : figures.disks) {
        EXPECT_FALSE(disk.name.empty());
        EXPECT_GE(disk.usedFraction, 0.0) << disk.name;
        EXPECT_LE(disk.usedFraction, 1.0) << disk.name;
    }
}

} // namespace
} // namespace ostra
