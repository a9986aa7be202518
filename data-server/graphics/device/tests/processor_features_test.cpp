// The processor feature flags: the decision table row by row over made-up records, the
// detect-once cache from several threads, and this process's answers.
#include <data-server/graphics/device/processor_features.h>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace ostra {
namespace {

// Feeds DetectProcessorFeatures and CProcessorFeatureCache made-up systems through a
// SystemInformation whose cpuid is a plain callable, so the answers do not depend on the machine
// running the test. In a row, the fields up to leaf1Edx describe the system, and the last three
// hold the expected result. Only the last test asks the real process-wide functions.
struct FlagRow {
    const char* what;
    ProcessorArchitecture architecture;
    bool windowsNt;
    std::uint32_t type, level;
    // What the fake instruction returns: highestLeaf in EAX for leaf 0, leaf1Edx in EDX for leaf
    // 1.
    std::uint32_t highestLeaf, leaf1Edx;
    int hasMmx, level6;
    // Whether detection may run the instruction at all; the 386 and 486 rows expect that it does
    // not.
    bool executesCpuid;
};

TEST(ProcessorFeatures, TheDecisionTableGivesTheTwoFlagsForEachKindOfSystem) {
    constexpr auto x86 = ProcessorArchitecture::kIntelX86;
    constexpr std::uint32_t mmx = kCpuidEdxMmx;
    // Rows expecting no CPUID call still offer the MMX bit, so a detection that asked anyway would
    // also give a wrong hasMmx. Level 6 counts only under NT (the 95/98 row with level 6 expects
    // 0) and only when equal: level 15 expects 0.
    const FlagRow rows[] = {
        {"another architecture", ProcessorArchitecture::kOther, true, 0, 6, 1, mmx, 0, 0, false},
        {"95/98 on a 386", x86, false, kProcessorIntel386, 0, 1, mmx, 0, 0, false},
        {"95/98 on a 486", x86, false, kProcessorIntel486, 0, 1, mmx, 0, 0, false},
        {"95/98 on a Pentium with MMX", x86, false, kProcessorIntelPentium, 6, 1, mmx, 1, 0, true},
        {"95/98 on a Pentium without MMX", x86, false, kProcessorIntelPentium, 0, 1, 0, 0, 0, true},
        {"NT level 4", x86, true, kProcessorIntel486, 4, 1, mmx, 0, 0, false},
        {"NT level 5", x86, true, kProcessorIntelPentium, 5, 1, mmx, 1, 0, true},
        {"NT level 6", x86, true, kProcessorIntelPentium, 6, 1, mmx, 1, 1, true},
        {"NT level 15", x86, true, kProcessorIntelPentium, 15, 1, mmx, 1, 0, true},
        {"NT level 6, highest leaf 0", x86, true, kProcessorIntelPentium, 6, 0, mmx, 0, 1, true},
        {"NT level 6, only other EDX bits", x86, true, kProcessorIntelPentium, 6, 2, ~mmx, 0, 1,
         true},
    };
    for (const FlagRow& row : rows) {
        int calls = 0;
        SystemInformation info;
        info.architecture = row.architecture;
        info.windowsNt = row.windowsNt;
        info.processorType = row.type;
        info.processorLevel = row.level;
        info.cpuid = [&](std::uint32_t leaf) {
            ++calls;
            CpuidRegisters r;
            // Leaf 1 may be read only after leaf 0 has reported at least 1; any other request
            // fails the row by name.
            if (leaf == 0)
                r.eax = row.highestLeaf;
            else if (leaf == 1 && row.highestLeaf >= 1)
                r.edx = row.leaf1Edx;
            else
                ADD_FAILURE() << row.what << ": leaf " << leaf << " beyond the highest";
            return r;
        };
        const ProcessorFeatures f = DetectProcessorFeatures(info);
        EXPECT_EQ(f.hasMmx, row.hasMmx) << row.what;
        EXPECT_EQ(f.level6, row.level6) << row.what;
        // Only whether the instruction ran is checked, not how many times.
        EXPECT_EQ(calls > 0, row.executesCpuid) << row.what;
    }
}

TEST(ProcessorFeatures, TheCacheDetectsOnceWhicheverThreadsAskAndHowOften) {
    std::atomic<int> detections{0};
    CProcessorFeatureCache cache([&] {
        ++detections;
        SystemInformation info;
        info.architecture = ProcessorArchitecture::kIntelX86;
        info.processorLevel = 6;
        info.cpuid = [](std::uint32_t leaf) {
            CpuidRegisters r;
            // EAX is 1 for both leaves, so leaf 0 announces leaf 1 as available.
            r.eax = 1;
            r.edx = leaf == 1 ? kCpuidEdxMmx : 0;
            return r;
        };
        return info;
    });
    std::vector<std::thread> threads;
    // The threads count mismatches here, and the main thread checks the total once they have all
    // been joined.
    std::atomic<int> wrong{0};
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 100; ++i) {
                const ProcessorFeatures& f = cache.Get();
                if (f.hasMmx != 1 || f.level6 != 1)
                    ++wrong;
            }
        });
    for (std::thread& t : threads)
        t.join();
    EXPECT_EQ(detections.load(), 1);
    EXPECT_EQ(wrong.load(), 0);
}

// The expected values follow the build target, not what the processor itself reports.
TEST(ProcessorFeatures, ThisProcessorHasMmxAndCountsAsLevelSix) {
#if defined(__i386__) || defined(__x86_64__)
    EXPECT_EQ(ProcessorHasMmx(), 1);
    EXPECT_EQ(IsProcessorFamily6(), 1);
#else
    EXPECT_EQ(ProcessorHasMmx(), 0);
    EXPECT_EQ(IsProcessorFamily6(), 0);
#endif
    EXPECT_EQ(ProcessorHasMmx(), ProcessorHasMmx());
}

} // namespace
} // namespace ostra
