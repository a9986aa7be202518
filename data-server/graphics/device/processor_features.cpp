// The processor feature flags: the decision table, this process's record and the cached answers.
#include <data-server/graphics/device/processor_features.h>

#if defined(__i386__) || defined(__x86_64__)
#include <cpuid.h>
#endif

namespace ostra {

// Settles the two flags by ruling cases out in order, so an early return hands back whatever is
// decided so far, zeros at first. The public questions share one process-wide cache, which fetches
// this process's record and runs the table when first asked. Later calls read the stored flags.
ProcessorFeatures DetectProcessorFeatures(const SystemInformation& info) {
    ProcessorFeatures features;
    if (info.architecture != ProcessorArchitecture::kIntelX86)
        return features;
    if (!info.windowsNt) {
        // Windows 95/98 reports no level: the level-6 flag stays 0 there.
        if (info.processorType == kProcessorIntel386 || info.processorType == kProcessorIntel486)
            return features;
    } else {
        if (info.processorLevel < 5)
            return features;
        features.level6 = info.processorLevel == 6 ? 1 : 0;
    }
    // level6 is already settled here, so a level 6 record without a CPUID function yields level6 1
    // and hasMmx 0.
    if (!info.cpuid)
        return features;
    const CpuidRegisters leaf0 = info.cpuid(0);
    // Leaf 0 reports the highest basic leaf in eax, so leaf 1 is read only where it exists.
    if (leaf0.eax >= 1)
        features.hasMmx = (info.cpuid(1).edx & kCpuidEdxMmx) != 0 ? 1 : 0;
    return features;
}

SystemInformation CurrentSystemInformation() {
    SystemInformation info;
#if defined(__i386__) || defined(__x86_64__)
    info.architecture = ProcessorArchitecture::kIntelX86;
    info.windowsNt = true;
    info.processorType = kProcessorIntelPentium;
    info.processorLevel = 6;
    info.cpuid = [](std::uint32_t leaf) {
        CpuidRegisters r;
        __cpuid(leaf, r.eax, r.ebx, r.ecx, r.edx);
        return r;
    };
#endif
    return info;
}

const ProcessorFeatures& CProcessorFeatureCache::Get() {
    // If the source throws, call_once stays unfinished and the next caller detects again.
    std::call_once(m_once, [this] { m_features = DetectProcessorFeatures(m_source()); });
    return m_features;
}

namespace {
CProcessorFeatureCache& processCache() {
    static CProcessorFeatureCache cache(CurrentSystemInformation);
    return cache;
}
} // namespace

int ProcessorHasMmx() {
    return processCache().Get().hasMmx;
}

int IsProcessorFamily6() {
    return processCache().Get().level6;
}

} // namespace ostra
