// Builders of the signal-processor command records.
#include <hardware-control/dsp/dsp_command_builders.h>

#include <algorithm>
#include <bit>

namespace mavik {

namespace {
std::int32_t asInt(double value) {
    return static_cast<std::int32_t>(value);
}

// p1 is parameter 1.
struct Params {
    const DspScanParameters& p;
    std::int32_t i(int n) const { return asInt(p[static_cast<std::size_t>(n - 1)]); }
    float f(int n) const { return static_cast<float>(p[static_cast<std::size_t>(n - 1)]); }
};

DspCommand record(DspCode code, std::uint32_t subcode) {
    DspCommand c(ToUnderlying(code));
    c.SetSubcode(subcode);
    return c;
}
} // namespace

bool IsValidAveragingCount(std::int32_t count) {
    return count == 1 || count == 2 || count == 4 || count == 8 || count == 16;
}

DspSamplingWords SamplingWords(std::int32_t bytesPerPixel, std::int32_t count,
                               std::int32_t method) {
    DspSamplingWords w;
    const bool oneByte = bytesPerPixel == 1;
    w.inputMask = oneByte ? 4080 : 4095;
    w.clip = oneByte ? 255 : 4095;
    w.shift = oneByte ? 4 : 0;
    if (method != 1)
        w.shift -= std::bit_width(static_cast<std::uint32_t>(std::max(count, 1))) - 1;
    else
        w.clip = 0;
    return w;
}

DspCommand MakeDspCommand(DspCode code, std::initializer_list<std::int32_t> words) {
    DspCommand c(ToUnderlying(code));
    int word = 1;
    for (std::int32_t value : words)
        c.SetInt(word++, value);
    return c;
}

DspCommand MakeHalt() {
    return MakeDspCommand(DspCode::Halt);
}
DspCommand MakeResetInterfaces() {
    return MakeDspCommand(DspCode::ResetInterfaces, {101});
}
DspCommand MakeAcknowledgeError() {
    return MakeDspCommand(DspCode::AcknowledgeError);
}
DspCommand MakeIdentification() {
    return MakeDspCommand(DspCode::Identification, {512});
}

DspCommand MakeStartScan(std::int32_t flags, std::int32_t value, std::int32_t startTimeMs,
                         bool withLineWords, std::int32_t word6, std::int32_t word7) {
    DspCommand c = MakeDspCommand(DspCode::StartScan, {flags, value, startTimeMs});
    if (withLineWords) {
        c.SetInt(6, word6);
        c.SetInt(7, word7);
    }
    return c;
}

DspCommand MakeContinueScan() {
    return MakeDspCommand(DspCode::ContinueScan, {1});
}
DspCommand MakeStopScan() {
    return MakeDspCommand(DspCode::StopScan, {0});
}
DspCommand MakeTimeIntervalGate(std::int32_t gate) {
    return MakeDspCommand(DspCode::TimeIntervalGate, {1 - gate});
}
DspCommand MakeTimeInterval(float seconds) {
    DspCommand c = MakeDspCommand(DspCode::TimeInterval);
    c.SetFloat(1, seconds);
    return c;
}

DspCommand MakeSampling(const DspSamplingWords& words, std::int32_t subdivision, std::int32_t count,
                        std::int32_t bytesPerPixel) {
    return MakeDspCommand(DspCode::Sampling, {words.shift, words.inputMask, subdivision, count,
                                              words.clip, bytesPerPixel});
}

std::vector<DspCommand> MakeScanSetup(const DspScanParameters& values, bool bidirectional,
                                      float phaseX, float phaseY) {
    const Params p{values};
    const std::int32_t bidir = bidirectional ? 1 : 0;
    const std::int32_t planes = p.i(17) == 0 ? 1 : p.i(17);
    std::vector<DspCommand> records;
    records.reserve(7);
    for (std::uint32_t sub = 0; sub < 7; ++sub)
        records.push_back(record(DspCode::ScanSetup, sub));
    auto set = [&](std::size_t r, std::initializer_list<std::int32_t> words) {
        int w = 1;
        for (std::int32_t v : words)
            records[r].SetInt(w++, v);
    };
    set(0, {p.i(1), p.i(2), p.i(3), p.i(4), p.i(5), p.i(6)});
    records[0].SetFloat(7, p.f(7));
    set(1, {p.i(8), p.i(9), p.i(10), p.i(11), p.i(12), p.i(13)});
    records[1].SetFloat(7, p.f(14));
    set(2, {p.i(15), p.i(16), planes, p.i(18), 0, 0});
    records[2].SetFloat(7, p.f(19));
    set(3, {0, 0, p.i(20), p.i(21), bidir});
    records[3].SetFloat(6, phaseX);
    records[3].SetFloat(7, phaseY);
    set(4, {0, p.i(22)});
    set(5, {p.i(23), p.i(24), p.i(25), 1});
    set(6, {0, 0, p.i(26), 1, bidir});
    return records;
}

DspCommand MakeProcessorInformation() {
    return MakeDspCommand(DspCode::ProcessorInformation);
}
DspCommand MakeProcessorTime() {
    return MakeDspCommand(DspCode::ProcessorTime);
}
DspCommand MakeWritePort(std::int32_t value, std::int32_t mask) {
    return MakeDspCommand(DspCode::WritePort, {value, mask});
}
DspCommand MakeWriteRegister(std::int32_t index, std::int32_t value) {
    return MakeDspCommand(DspCode::WriteRegister, {index, value});
}
DspCommand MakeOffsetValue(std::int32_t kind, std::int32_t value) {
    return MakeDspCommand(DspCode::OffsetValue, {kind, value});
}
DspCommand MakeAmplifierGain(std::int32_t setting, std::int32_t channel, std::int32_t raw) {
    return MakeDspCommand(DspCode::AmplifierGain, {setting, channel, raw});
}
DspCommand MakeAmplifierOffset(std::int32_t setting, std::int32_t channel, std::int32_t raw) {
    return MakeDspCommand(DspCode::AmplifierOffset, {setting, channel, raw});
}
DspCommand MakeUserDac(std::int32_t value) {
    return MakeDspCommand(DspCode::UserDac, {value});
}
DspCommand MakeAotfValue(std::int32_t channel, std::int32_t line, std::int32_t value) {
    return MakeDspCommand(DspCode::AotfValue, {channel, line, value});
}
DspCommand MakeAotfMode(std::int32_t mode) {
    return MakeDspCommand(DspCode::AotfMode, {mode});
}
DspCommand MakeAotfLine(std::int32_t channel, std::int32_t line, bool on) {
    return MakeDspCommand(DspCode::AotfLine, {channel, line, on ? 1 : 0});
}
DspCommand MakeAotfBlanking(std::int32_t line, std::int32_t value) {
    return MakeDspCommand(DspCode::AotfBlanking, {line, value});
}
DspCommand MakeTriggerSwitch(std::int32_t flag) {
    return MakeDspCommand(DspCode::TriggerSwitch, {flag});
}
DspCommand MakeStartupSwitch() {
    return MakeDspCommand(DspCode::StartupSwitch, {0});
}

DspCommand MakeChannelRouting(std::int32_t track, const std::array<std::int32_t, 4>& inputs) {
    const auto used = static_cast<std::int32_t>(std::count_if(
        inputs.begin(), inputs.end(), [](std::int32_t input) { return input != -1; }));
    return MakeDspCommand(DspCode::ChannelRouting,
                          {track, used, inputs[0], inputs[1], inputs[2], inputs[3]});
}

DspCommand MakeLineMultiplex(std::int32_t count, const std::array<std::int32_t, 4>& values) {
    DspCommand c = MakeDspCommand(DspCode::LineMultiplex, {count});
    for (int i = 0; i < 4; ++i)
        c.SetInt(2 + i, i < count ? values[static_cast<std::size_t>(i)] : -1);
    return c;
}

DspCommand MakeTriggerTableEntry(std::int32_t entry, std::int32_t flags, bool set,
                                 std::int32_t integer, float value, std::int32_t mask) {
    DspCommand c = MakeDspCommand(DspCode::TriggerTableEntry, {entry, flags, set ? 1 : 0, integer});
    c.SetFloat(6, value);
    c.SetInt(7, mask);
    return c;
}

DspCommand MakeTriggerCommand(std::int32_t command, std::int32_t lineMask) {
    return MakeDspCommand(DspCode::TriggerCommand, {command, lineMask});
}

DspCommand MakeTriggerOutTime(std::int32_t index, float seconds) {
    DspCommand c = MakeDspCommand(DspCode::TriggerOutTime, {index});
    c.SetFloat(2, seconds);
    return c;
}

DspCommand MakeFineZParameters(float a, float b, float c) {
    DspCommand r = MakeDspCommand(DspCode::FineZParameters);
    r.SetFloat(1, a);
    r.SetFloat(2, b);
    r.SetFloat(3, c);
    return r;
}

DspCommand MakeFineZPosition(std::int32_t position) {
    return MakeDspCommand(DspCode::FineZPosition, {position});
}
DspCommand MakeScannerOffsets(std::int32_t w1, std::int32_t w2, std::int32_t w3) {
    return MakeDspCommand(DspCode::ScannerOffsets, {w1, w2, w3});
}
DspCommand MakeBiDirectional(bool on) {
    return MakeDspCommand(DspCode::BiDirectional, {on ? 1 : 0});
}
DspCommand MakeLineAveraging(std::int32_t lineAverages, std::int32_t count, std::int32_t shift,
                             std::int32_t clip) {
    return MakeDspCommand(DspCode::LineAveraging, {lineAverages, count, shift, clip});
}

DspCommand MakePhaseCorrection(float x, float y) {
    DspCommand c = MakeDspCommand(DspCode::PhaseCorrection);
    c.SetFloat(1, x);
    c.SetFloat(2, y);
    return c;
}

DspCommand MakeScanSpeed(float lineRate, float windowShare, std::int32_t mode) {
    DspCommand c = MakeDspCommand(DspCode::ScanSpeed);
    c.SetFloat(1, lineRate);
    c.SetFloat(2, windowShare);
    c.SetInt(3, mode);
    return c;
}

std::array<DspCommand, 2> MakeScanRotation(const DspScanRotation& r) {
    std::array<DspCommand, 2> records{record(DspCode::ScanRotation, 0),
                                      record(DspCode::ScanRotation, 1)};
    records[0].SetFloat(1, static_cast<float>(r.angleDegrees * kDegreesToRadians));
    records[0].SetInt(2, r.bandY);
    records[0].SetInt(3, r.bandX);
    records[0].SetInt(4, r.lineAmplitude);
    records[0].SetInt(5, r.frameAmplitude);
    records[1].SetInt(2, r.bleachY);
    records[1].SetInt(3, r.bleachX);
    records[1].SetInt(5, r.bleachAmplitude);
    return records;
}

DspCommand MakeRunListRecord(bool second, std::int32_t b,
                             std::span<const std::pair<std::int32_t, std::int32_t>> pairs,
                             std::uint32_t recordNumber) {
    DspCommand c = record(second ? DspCode::RunListB : DspCode::RunListA, recordNumber);
    std::int32_t taken = 0;
    for (const auto& [first, last] : pairs) {
        if (taken == static_cast<std::int32_t>(kDspPairsPerRecord))
            break;
        if (first < 0)
            continue;
        const auto packed = (static_cast<std::uint32_t>(first) & 0xFFFFu) |
                            (static_cast<std::uint32_t>(last) << 16);
        c.SetInt(2 + taken, static_cast<std::int32_t>(packed));
        ++taken;
    }
    c.SetInt(1, b + taken * 65536);
    return c;
}

DspCommand MakeBleachCount(std::int32_t count) {
    return MakeDspCommand(DspCode::BleachCount, {count});
}

std::vector<DspCommand> MakeValueList(std::span<const std::int32_t> values) {
    std::vector<DspCommand> records;
    std::uint32_t index = 0;
    for (std::size_t first = 0; first < values.size(); first += kDspValuesPerRecord, ++index) {
        const std::size_t n = std::min(kDspValuesPerRecord, values.size() - first);
        DspCommand c = record(DspCode::ValueList, index);
        c.SetInt(1, static_cast<std::int32_t>(n));
        for (std::size_t k = 0; k < n; ++k)
            c.SetInt(2 + static_cast<int>(k), values[first + k]);
        records.push_back(c);
    }
    DspCommand closing = record(DspCode::ValueList, index);
    closing.SetInt(1, 0);
    records.push_back(closing);
    return records;
}

DspCommand MakeScanTableSelection(std::int32_t flag) {
    return MakeDspCommand(DspCode::ScanTableSelection, {1 - flag});
}

DspCommand MakeBeamPosition(const std::array<std::int32_t, 7>& words) {
    DspCommand c = MakeDspCommand(DspCode::BeamPosition);
    for (int i = 0; i < 7; ++i)
        c.SetInt(i + 1, words[static_cast<std::size_t>(i)]);
    return c;
}

DspCommand MakeEnterFcsMode() {
    return MakeDspCommand(DspCode::EnterFcsMode);
}
DspCommand MakeLeaveFcsMode() {
    return MakeDspCommand(DspCode::LeaveFcsMode);
}
DspCommand MakeFcsBlockSize(std::int32_t bytes) {
    return MakeDspCommand(DspCode::FcsBlockSize, {bytes});
}
DspCommand MakeStartFcs() {
    return MakeDspCommand(DspCode::StartFcs);
}
DspCommand MakeStopFcs() {
    return MakeDspCommand(DspCode::StopFcs);
}
DspCommand MakeFcsInputs(bool a, bool b, bool c) {
    return MakeDspCommand(DspCode::FcsInputs, {(a ? 1 : 0) + (b ? 2 : 0) + (c ? 0x800 : 0)});
}
DspCommand MakeFcsPair(std::int32_t a, std::int32_t b) {
    return MakeDspCommand(DspCode::FcsPair, {a, b});
}

} // namespace mavik
