// The two processor questions that the pixel and voxel loops ask before they pick a plain or a
// faster build of the same computation: does the processor have MMX, and is it of level 6.
//
// The answers come from a system-information record (what the operating system reports about
// the processor, and a way to execute CPUID) through DetectProcessorFeatures, a pure function,
// so that every row of its decision table can be checked with a record made up for it. The
// process-wide answers are detected once, on first use from any thread, and cached.
//
// The record of this process describes an x86 processor (x86-64 included: its MMX unit is there)
// of level 6 on a Windows NT kind of system, with CPUID read for real: level 6 is the newest
// family whose build the loops take as their reference, so its builds run on every processor
// this system runs on. On another architecture both answers are 0.
#pragma once

#include <cstdint>
#include <functional>
#include <mutex>

namespace ostra {

// The processor architecture as the operating system reports it.
enum class ProcessorArchitecture : std::uint16_t {
    kIntelX86 = 0, // PROCESSOR_ARCHITECTURE_INTEL
    kOther = 0xFFFF,
};

// Processor types of the Windows 95/98 system-information record.
inline constexpr std::uint32_t kProcessorIntel386 = 386;
inline constexpr std::uint32_t kProcessorIntel486 = 486;
inline constexpr std::uint32_t kProcessorIntelPentium = 586;

// The MMX flag of CPUID leaf 1, EDX.
inline constexpr std::uint32_t kCpuidEdxMmx = 1u << 23;

struct CpuidRegisters {
    std::uint32_t eax = 0, ebx = 0, ecx = 0, edx = 0;
};

struct SystemInformation {
    ProcessorArchitecture architecture = ProcessorArchitecture::kOther;
    // A Windows NT kind of system (false: Windows 95/98).
    bool windowsNt = true;
    // The processor type (386, 486, 586) that Windows 95/98 reports.
    std::uint32_t processorType = 0;
    // The processor level that Windows NT reports (4, 5, 6, 15 ...).
    std::uint32_t processorLevel = 0;
    // Executes CPUID with the leaf in EAX. Called only when the table asks for it.
    std::function<CpuidRegisters(std::uint32_t leaf)> cpuid;
};

struct ProcessorFeatures {
    int hasMmx = 0;
    int level6 = 0;
};

// The decision table of the two flags for one record.
ProcessorFeatures DetectProcessorFeatures(const SystemInformation& info);

// The record of this process (see the file comment).
SystemInformation CurrentSystemInformation();

// Features detected once from a source of records, whichever thread asks first; the others wait
// for that detection and then read the cached flags.
class CProcessorFeatureCache {
public:
    explicit CProcessorFeatureCache(std::function<SystemInformation()> source)
        : m_source(std::move(source)) {}
    CProcessorFeatureCache(const CProcessorFeatureCache&) = delete;
    CProcessorFeatureCache& operator=(const CProcessorFeatureCache&) = delete;

    const ProcessorFeatures& Get();

private:
    std::function<SystemInformation()> m_source;
    std::once_flag m_once;
    ProcessorFeatures m_features;
};

// 1 when the processor has MMX (CPUID leaf 1, EDX bit 23), else 0; detected on first use.
int ProcessorHasMmx();
// 1 when the processor is of level 6, else 0; detected on first use.
int IsProcessorFamily6();

} // namespace ostra
