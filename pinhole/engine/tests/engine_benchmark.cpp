// The engine's parts of pinhole_benchmark: one ReadLine through the document's instrument on an
// in-process recording document beside the bare ScanLine call, a full adjustment on the
// simulated instrument (test clock, no sleeps) beside its line reads alone, and the program's
// settled GetIntensity and its channel sequence on the simulated instrument, each beside its
// line reads alone, in the same run.
#include <pinhole/engine/tests/engine_bench.h>

#include <pinhole/library/tolven_instrument.h>

#include <platform/automation/safe_array.h>
#include <platform/automation/unknown.h>

#include <chrono>
#include <cstdio>
#include <limits>
#include <vector>

namespace pinhole::benchmark {

namespace {

using Clock = std::chrono::steady_clock;
using platform::Variant;

// A double of microseconds keeps the fraction, which matters for calls that take less than one.
double Micros(Clock::duration d) {
    return std::chrono::duration<double, std::micro>(d).count();
}

// A recording document and scan controller in the process: ScanLine answers a fresh line of
// 512 bytes, as the data server hands one out; IsScanning answers true.
class InProcessScan : public platform::IDispatch {
public:
    platform::Expected<platform::DispId> GetIDsOfNames(std::string_view name) override {
        return platform::automationError(platform::DISP_E_UNKNOWNNAME, std::string(name));
    }
    platform::Status Invoke(platform::DispId id, platform::InvokeKind, std::span<Variant> args,
                            Variant* result) override {
        if (id == ostra::IRecordingDocument::ScanLine.id) {
            // Index 4 is the sample count that the caller passes by reference; deref writes
            // through to its variable. A call with fewer than five arguments gets the line without
            // the count.
            if (args.size() > 4)
                args[4].deref() = Variant(std::int32_t{512});
            ++m_line;
            std::vector<std::uint8_t> bytes(512);
            // The values stay within 20 to 219, so no sample is 0 or 255. The line counter shifts
            // the pattern by one sample per call: the first sample is 21 in the first line and 22
            // in the second.
            for (std::size_t i = 0; i < bytes.size(); ++i)
                bytes[i] = static_cast<std::uint8_t>((i + m_line) % 200 + 20);
            if (result != nullptr)
                *result = Variant(platform::SafeArray::fromBytes(bytes));
        } else if (result != nullptr) {
            *result = Variant(std::int16_t{1});
        }
        return {};
    }

private:
    std::size_t m_line = 0;
};

} // namespace

// Returns false when a goal is missed.
bool RunEngineBenchmarks(int rounds) {
    // A missed goal is only noted here, so the later parts still run and print their figures; an
    // engine call that fails ends the whole run with false at once.
    bool met = true;
    // ---- one ReadLine beside the bare ScanLine ----
    {
        // One object serves as document and controller, since Invoke tells the calls apart by
        // their id. The other drivers are left without an object.
        auto scan = platform::makeCom<InProcessScan>();
        CRecordingDocumentDriver document(platform::ComPtr<platform::IDispatch>{scan});
        CScanControllerDriver controller(platform::ComPtr<platform::IDispatch>{scan});
        CMavikDriver mavik;
        CPhotoDetectorDriver detector;
        CPinholeDriver pinhole;
        CFocusDriver focus;
        tolven::CDocumentInstrument instrument(
            {document, controller, mavik, detector, pinhole, focus});
        test_support::EngineBench bench;
        // Has to be set before the engine below is made from these settings; the ratio sets one
        // ReadLine against one ScanLine.
        bench.settings.bDoubleScan = false;
        AdjustEngine engine(instrument, bench.host, bench.settings, bench.line, bench.call);

        // Both in turns of a few thousand calls, each figure the best turn's: on a loaded
        // machine a turn that another process interrupts says nothing about either.
        const int turns = 20;
        // 100000 rounds make 5000 calls a turn. Without the lower bound, 10 rounds would make 10 /
        // 20 = 0 calls and a division by zero in the figures per call.
        const int calls = std::max(1, rounds / turns);
        // The results are summed and printed as a checksum, so the compiler cannot drop the
        // measured work as unused.
        double sink = 0.0;
        double bare = std::numeric_limits<double>::infinity();
        double read = bare;
        for (int turn = 0; turn < turns; ++turn) {
            const auto bareStart = Clock::now();
            for (int r = 0; r < calls; ++r) {
                // Made anew for each call, so the bare figure includes setting up the arguments as
                // well as the handing out of a fresh line.
                Variant samples(std::int32_t{0}), bytes(std::int32_t{1});
                const Variant line = document.Call<ostra::IRecordingDocument::ScanLine>(
                    0, 0, 0, 0, Variant::byRef(samples), Variant::byRef(bytes));
                sink += static_cast<double>(line.array()->elementCount());
            }
            bare = std::min(bare, Micros(Clock::now() - bareStart) / calls);
            const auto readStart = Clock::now();
            for (int r = 0; r < calls; ++r) {
                if (!engine.ReadLine())
                    return false;
                sink += engine.MiddleOfLine();
            }
            read = std::min(read, Micros(Clock::now() - readStart) / calls);
        }
        std::printf("ScanLine, in-process, 512 bytes:       %9.3f us per call (best of %d turns)\n",
                    bare, turns);
        std::printf("ReadLine (ScanLine, copy, smoothing):  %9.3f us per call (best of %d turns)\n",
                    read, turns);
        std::printf("ratio ReadLine / ScanLine:             %9.3f (goal <= 2) (checksum %g)\n",
                    read / bare, sink);
        met = met && read <= 2.0 * bare;
    }
    // ---- a full adjustment beside its line reads ----
    {
        const int adjustments = std::max(1, rounds / 2000);
        double adjustMicros = 0.0;
        long reads = 0;
        for (int a = 0; a < adjustments; ++a) {
            test_support::EngineBench bench;
            // The engine made with the bench works on the bench's own sim, so a change of the
            // light needs no Remake, unlike a change of the settings or the call.
            bench.sim.light.brightness = 400.0;
            bench.sim.light.centreX = 131.0;
            bench.sim.light.centreY = 117.0;
            bench.sim.light.focus = 4.0;
            bench.sim.gain = 0.5;
            // The clock starts after the bench is built and set up, so neither the buffers nor the
            // making of the engine count.
            const auto start = Clock::now();
            if (!bench.engine->AdjustLoop())
                return false;
            adjustMicros += Micros(Clock::now() - start);
            // The reads are added up over all adjustments, because the loop below repeats just
            // this number and the goal compares the two totals.
            reads += bench.sim.lineReads;
        }
        // The same number of line reads alone: the instrument's line, copied, smoothed.
        test_support::EngineBench lines;
        double sink = 0.0;
        const auto start = Clock::now();
        for (long r = 0; r < reads; ++r) {
            (void)lines.sim.ScanLine(0, std::span<std::uint8_t>(lines.line.pRawLine.get(), 512));
            // As ReadLine converts them.
            double* samples = lines.line.vLine.Elements();
            // The vectors count from 1 and the raw line from 0, hence the k - 1.
            for (std::int32_t k = 1; k <= 512; ++k)
                samples[k] = lines.line.pRawLine[static_cast<std::size_t>(k - 1)];
            SmoothData(lines.line.vLine, lines.line.vWeights, lines.line.vSmoothed, 512,
                       lines.settings.dSmoothFactor);
            sink += lines.line.vSmoothed[256];
            // X runs from 100 to 149 and begins again, so that the reads alone do not all measure
            // one position, just as those of an adjustment do not.
            lines.sim.x = 100 + static_cast<std::int32_t>(r % 50);
        }
        const double readMicros = Micros(Clock::now() - start);
        std::printf("full adjustment, simulated instrument: %9.1f us (%ld line reads)\n",
                    adjustMicros / adjustments, reads / adjustments);
        std::printf("its line reads alone:                  %9.1f us\n", readMicros / adjustments);
        std::printf("ratio adjustment / line reads:         %9.3f (goal <= 1.3) (checksum %g)\n",
                    adjustMicros / readMicros, sink);
        // Both sides cover the same number of reads, so 1.3 leaves the engine's own work 30 % on
        // top of reading, converting and smoothing.
        met = met && adjustMicros <= 1.3 * readMicros;
    }
    // ---- the program's settled GetIntensity beside its line reads ----
    {
        const int measurements = std::max(1, rounds / 20);
        test_support::EngineBench bench;
        // Program ties the scan to the test clock, which moves on at each pump, so waiting for a
        // new line does not have to pass in real time.
        bench.Program();
        bench.sim.uniform = std::uint8_t{140};
        double sink = 0.0;
        const auto start = Clock::now();
        for (int m = 0; m < measurements; ++m)
            sink += bench.engine->GetIntensity(1);
        const double measureMicros = Micros(Clock::now() - start);
        const long reads = bench.sim.lineReads;
        // The same reads alone: the instrument's line, converted, smoothed as the program does.
        test_support::EngineBench lines;
        // Needed here too: SmoothLine belongs to the engine, and Program rebuilds that with the
        // program's settings, so that both sides smooth alike.
        lines.Program();
        lines.sim.uniform = std::uint8_t{140};
        const auto readStart = Clock::now();
        for (long r = 0; r < reads; ++r) {
            (void)lines.sim.ScanLine(0, std::span<std::uint8_t>(lines.line.pRawLine.get(), 512));
            double* samples = lines.line.vLine.Elements();
            for (std::int32_t k = 1; k <= 512; ++k)
                samples[k] = lines.line.pRawLine[static_cast<std::size_t>(k - 1)];
            lines.engine->SmoothLine(lines.line.vLine, lines.line.vWeights, lines.line.vSmoothed,
                                     512);
            sink += lines.line.vSmoothed[256];
        }
        const double readMicros = Micros(Clock::now() - readStart);
        std::printf("settled GetIntensity, simulated:       %9.2f us (%ld line reads)\n",
                    measureMicros / measurements, reads / measurements);
        std::printf("its line reads alone:                  %9.2f us\n", readMicros / measurements);
        std::printf("ratio GetIntensity / line reads:       %9.3f (goal <= 1.3) (checksum %g)\n",
                    measureMicros / readMicros, sink);
        met = met && measureMicros <= 1.3 * readMicros;
    }
    // ---- the program's channel sequence beside its line reads ----
    {
        const int sequences = std::max(1, rounds / 4000);
        double adjustMicros = 0.0;
        long reads = 0;
        // A fresh bench per sequence gives each the same off-centre spot to find; a second run on
        // one bench would begin where the first had ended.
        for (int a = 0; a < sequences; ++a) {
            test_support::EngineBench bench;
            bench.Program();
            bench.sim.light.brightness = 400.0;
            bench.sim.light.centreX = 131.0;
            bench.sim.light.centreY = 117.0;
            bench.sim.light.focus = 6.0;
            bench.sim.gain = 0.5;
            const auto start = Clock::now();
            // Any result but Passed ends the benchmark, since a sequence broken off would be timed
            // over a different course of work.
            if (bench.engine->AdjustChannel({}) != AdjustEngine::ChannelResult::Passed)
                return false;
            adjustMicros += Micros(Clock::now() - start);
            reads += bench.sim.lineReads;
        }
        test_support::EngineBench lines;
        lines.Program();
        double sink = 0.0;
        const auto start = Clock::now();
        for (long r = 0; r < reads; ++r) {
            (void)lines.sim.ScanLine(0, std::span<std::uint8_t>(lines.line.pRawLine.get(), 512));
            double* samples = lines.line.vLine.Elements();
            for (std::int32_t k = 1; k <= 512; ++k)
                samples[k] = lines.line.pRawLine[static_cast<std::size_t>(k - 1)];
            // The baseline has to smooth the way the program's sequence does, through SmoothLine
            // and not SmoothData as for the full adjustment, or the ratio would count a difference
            // in smoothing as engine work.
            lines.engine->SmoothLine(lines.line.vLine, lines.line.vWeights, lines.line.vSmoothed,
                                     512);
            sink += lines.line.vSmoothed[256];
            lines.sim.x = 100 + static_cast<std::int32_t>(r % 50);
        }
        const double readMicros = Micros(Clock::now() - start);
        std::printf("program's AdjustChannel, simulated:    %9.1f us (%ld line reads)\n",
                    adjustMicros / sequences, reads / sequences);
        std::printf("its line reads alone:                  %9.1f us\n", readMicros / sequences);
        std::printf("ratio AdjustChannel / line reads:      %9.3f (goal <= 1.3) (checksum %g)\n",
                    adjustMicros / readMicros, sink);
        // An earlier miss is kept: once met is false it stays false, whatever this part finds.
        met = met && adjustMicros <= 1.3 * readMicros;
    }
    return met;
}

} // namespace pinhole::benchmark
