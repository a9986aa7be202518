// Fuzz target: the pinhole adjustment program's reading of the data server's scan lines.
//
// Input: byte 0 says whether the line is an array at all (odd) and byte 1 and 2 the samples the
// server reports (little-endian); the rest is the line's bytes. A line is read only when the
// array holds at least the reported samples, never beyond the engine's vectors, and the
// intensity read from it lies in the samples' range (or is a failure value).
#include "fuzz_check.h"

#include <pinhole/program/engine/pinhole_adjuster.h>
#include <pinhole/program/engine/tests/fake_servers.h>

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3)
        return 0;
    irisett::ProgramState program;
    platform::ManualClock clock;
    irisett::CPinholeAdjuster engine(irisett::HeadlessAdjustReport(), program,
                                     irisett::ProcessServerBinding(), clock);
    if (!engine.AllocateBuffers())
        return 0;
    irisett::test_support::FakeScan scan;
    scan.clock = &clock;
    if ((data[0] & 1) != 0)
        scan.line = std::vector<std::uint8_t>(data + 3, data + size);
    else
        scan.line.reset();
    scan.reported = data[1] | (data[2] << 8);
    scan.Attach(engine);

    const std::size_t bytes = scan.line ? scan.line->size() : 0;
    const bool read = engine.ReadScanLine();
    const std::string what =
        "reported " + std::to_string(scan.reported) + ", " + std::to_string(bytes) + " bytes";
    FUZZ_CHECK(!read || (scan.line && bytes >= static_cast<std::size_t>(scan.reported)), what);
    FUZZ_CHECK(engine.m_Buffers.samples <= engine.m_Buffers.Capacity(), what);
    const std::int32_t intensity = engine.GetIntensity(1);
    FUZZ_CHECK(intensity >= -1 && intensity <= 255, what + " gave " + std::to_string(intensity));
    return 0;
}
