// Builders of the signal-processor command records: each takes the values of one command and
// returns its records, laid out as the command table says. They keep no state; the rules of
// when a command is sent live with the processor object.
#pragma once

#include <hardware-control/core/dsp_command.h>
#include <hardware-control/core/dsp_scan_values.h>
#include <hardware-control/dsp/dsp_command_codes.h>

#include <array>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace mavik {

// Values per record of a value list, pairs per record of a run list.
inline constexpr std::size_t kDspValuesPerRecord = 6;
inline constexpr std::size_t kDspPairsPerRecord = 6;
inline constexpr double kDegreesToRadians = 0.017453292519944444;

// What the sampling rules give for a pixel format and an averaging method.
struct DspSamplingWords {
    std::int32_t shift = 0;
    std::int32_t inputMask = 0;
    std::int32_t clip = 0;
};
// One byte per pixel: mask 4080 and clip 255, else 4095 and 4095; the shift is 4 (one byte) or
// 0, less log2(count) unless the method is 1; with method 1 the clip sent is 0.
DspSamplingWords SamplingWords(std::int32_t bytesPerPixel, std::int32_t count, std::int32_t method);
// Averaging counts the processor takes: 1, 2, 4, 8 and 16.
bool IsValidAveragingCount(std::int32_t count);

// A record of `code` with the given integer words 1..n.
DspCommand MakeDspCommand(DspCode code, std::initializer_list<std::int32_t> words = {});

DspCommand MakeHalt();
DspCommand MakeResetInterfaces();
DspCommand MakeAcknowledgeError();
DspCommand MakeIdentification();
// Words 6 and 7 only when `withLineWords` (not for a bleach start).
DspCommand MakeStartScan(std::int32_t flags, std::int32_t value, std::int32_t startTimeMs,
                         bool withLineWords, std::int32_t word6, std::int32_t word7);
DspCommand MakeContinueScan();
DspCommand MakeStopScan();
DspCommand MakeTimeIntervalGate(std::int32_t gate);
DspCommand MakeTimeInterval(float seconds);
DspCommand MakeSampling(const DspSamplingWords& words, std::int32_t subdivision, std::int32_t count,
                        std::int32_t bytesPerPixel);
// Seven records, subcodes 0-6; planes (p17) of 0 go out as 1.
std::vector<DspCommand> MakeScanSetup(const DspScanParameters& p, bool bidirectional, float phaseX,
                                      float phaseY);
DspCommand MakeProcessorInformation();
DspCommand MakeProcessorTime();
DspCommand MakeWritePort(std::int32_t value, std::int32_t mask);
DspCommand MakeWriteRegister(std::int32_t index, std::int32_t value);
DspCommand MakeOffsetValue(std::int32_t kind, std::int32_t value);
DspCommand MakeAmplifierGain(std::int32_t setting, std::int32_t channel, std::int32_t raw);
DspCommand MakeAmplifierOffset(std::int32_t setting, std::int32_t channel, std::int32_t raw);
DspCommand MakeUserDac(std::int32_t value);
DspCommand MakeAotfValue(std::int32_t channel, std::int32_t line, std::int32_t value);
DspCommand MakeAotfMode(std::int32_t mode);
DspCommand MakeAotfLine(std::int32_t channel, std::int32_t line, bool on);
DspCommand MakeAotfBlanking(std::int32_t line, std::int32_t value);
DspCommand MakeTriggerSwitch(std::int32_t flag);
DspCommand MakeStartupSwitch();
// Word 2 counts the inputs that are not -1.
DspCommand MakeChannelRouting(std::int32_t track, const std::array<std::int32_t, 4>& inputs);
// Values beyond `count` go out as -1.
DspCommand MakeLineMultiplex(std::int32_t count, const std::array<std::int32_t, 4>& values);
DspCommand MakeTriggerTableEntry(std::int32_t entry, std::int32_t flags, bool set,
                                 std::int32_t integer, float value, std::int32_t mask);
DspCommand MakeTriggerCommand(std::int32_t command, std::int32_t lineMask);
DspCommand MakeTriggerOutTime(std::int32_t index, float seconds);
DspCommand MakeFineZParameters(float a, float b, float c);
DspCommand MakeFineZPosition(std::int32_t position);
DspCommand MakeScannerOffsets(std::int32_t w1, std::int32_t w2, std::int32_t w3);
DspCommand MakeBiDirectional(bool on);
DspCommand MakeLineAveraging(std::int32_t lineAverages, std::int32_t count, std::int32_t shift,
                             std::int32_t clip);
DspCommand MakePhaseCorrection(float x, float y);
DspCommand MakeScanSpeed(float lineRate, float windowShare, std::int32_t mode);

// Two records, subcodes 0 and 1.
std::array<DspCommand, 2> MakeScanRotation(const DspScanRotation& r);

// One record of a region run list (`second` false: code 57, true: 58). Pairs whose first value
// is negative are left out; at most six are taken.
DspCommand MakeRunListRecord(bool second, std::int32_t b,
                             std::span<const std::pair<std::int32_t, std::int32_t>> pairs,
                             std::uint32_t recordNumber);
DspCommand MakeBleachCount(std::int32_t count);
// Records of at most six values (subcode = record index) and the closing record (subcode =
// number of records, w1 = 0).
std::vector<DspCommand> MakeValueList(std::span<const std::int32_t> values);
DspCommand MakeScanTableSelection(std::int32_t flag);
DspCommand MakeBeamPosition(const std::array<std::int32_t, 7>& words);
DspCommand MakeEnterFcsMode();
DspCommand MakeLeaveFcsMode();
DspCommand MakeFcsBlockSize(std::int32_t bytes);
DspCommand MakeStartFcs();
DspCommand MakeStopFcs();
DspCommand MakeFcsInputs(bool a, bool b, bool c);
DspCommand MakeFcsPair(std::int32_t a, std::int32_t b);

} // namespace mavik
