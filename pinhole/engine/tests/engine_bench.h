// One adjustment engine on the simulated instrument and the recording host, with the line
// buffers of a 512-sample scan, for the engine's tests.
#pragma once

#include <pinhole/engine/adjust_engine.h>
#include <pinhole/engine/tests/recording_host.h>
#include <pinhole/engine/tests/simulated_instrument.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace pinhole::test_support {

struct EngineBench {
    explicit EngineBench(std::int32_t samples = 512) {
        line.n = samples;
        line.pRawLine = std::make_unique<std::uint8_t[]>(static_cast<std::size_t>(samples));
        line.vLine = CreateVector(1, samples);
        line.vWeights = CreateVector(1, samples);
        line.vSmoothed = CreateVector(1, samples);
        for (std::int32_t k = 1; k <= samples; ++k)
            line.vWeights[k] = 1.0;
        ClearVector(line.vSmoothed, 1, samples);
        Remake();
    }
    ~EngineBench() { line.Free(); }
    EngineBench(const EngineBench&) = delete;
    EngineBench& operator=(const EngineBench&) = delete;

    // After a change of the settings or the call.
    void Remake() { engine = std::make_unique<AdjustEngine>(sim, host, settings, line, call); }

    // The pinhole adjustment program's settings, error flag and wavelength, on a scan that grabs
    // a line every two milliseconds of the clock, which moves one millisecond at every pump.
    void Program() {
        settings = ProgramSettings();
        call.pError = &error;
        call.dWavelength = 0.633;
        sim.scanClock = &host.clock;
        host.onPump = [this] { host.clock.advance(1); };
        Remake();
    }

    bool WarnedWith(const std::string& text) const {
        const auto w = host.Warnings();
        return std::find(w.begin(), w.end(), text) != w.end();
    }
    bool TitleShown(const std::string& text) const {
        return std::find(sim.titles.begin(), sim.titles.end(), text) != sim.titles.end();
    }
    std::int64_t Now() const { return host.clock.tickMilliseconds(); }

    SimulatedInstrument sim;
    RecordingHost host;
    AdjustSettings settings;
    LineBuffers line;
    std::atomic<bool> cancel{false};
    bool error = false;
    std::int16_t status = 0;
    bool fast = false;
    AdjustCall call{cancel, status, fast};
    std::unique_ptr<AdjustEngine> engine;
};

// A history file of this name in a folder of the test process, not there yet.
inline std::filesystem::path TempHistory(const std::string& name) {
    const auto folder =
        std::filesystem::temp_directory_path() / ("pinhole_engine_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const auto file = folder / name;
    std::filesystem::remove(file);
    return file;
}

// The lines of a file, each with what stands before its LF (the CR included).
inline std::vector<std::string> LinesOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line))
        lines.push_back(line);
    return lines;
}

} // namespace pinhole::test_support
