// Fuzz target: what a person types on the Method Optimization window's analysis procedure and
// result handling pages — the timing edits and the fit start-value cells of one correlation —
// checked by the pages' Apply before anything reaches the data server.
//
// Input: lines of text: bleach time, measure time, repeat count, kinetics duration, kinetics
// number, a line whose first byte switches kinetics on when odd, then up to 14 cells of the
// first fit column. What must hold: a refused page writes nothing; an accepted analysis page
// writes times and counts within their ranges; an accepted result page writes only finite values
// within the rows' ranges and leaves every checked cell a plain number again.
#include "fuzz_check.h"

#include <correlation-module/develop_conf.h>
#include <correlation-module/develop_evaluate.h>
#include <correlation-module/develop_meas.h>
#include <correlation-module/tests/fake_method_database.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using platform::Variant;
using Parameters = ostra::IOleFcsMeasureParameters;

class QuietHost final : public fluctor::IDevelopHost {
public:
    void ShowMessage(int, std::string_view) override {}
    bool AskOkCancel(int, std::string_view) override { return false; }
    void ShowInputError(int, int, std::string_view) override {}
    void PageChanged(int) override {}
    void SetCaptionSuffix(const std::string&) override {}
    void OpenAdjust() override {}
    void OpenPinhole() override {}
    void OpenLaser() override {}
    std::string DocumentBeamPath() override { return {}; }
    fluctor::CDevelopConf* Instrumentation() override { return conf; }
    fluctor::CDevelopEvaluate* ResultHandling() override { return nullptr; }
    fluctor::CDevelopConf* conf = nullptr;
};

std::vector<std::string> Lines(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> lines(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == '\n')
            lines.emplace_back();
        else
            lines.back().push_back(static_cast<char>(data[i]));
    }
    return lines;
}

// -1 for a value never written.
double Real(const fluctor::test_support::FakeObject& object, const platform::MemberInfo& row,
            std::int32_t index = fluctor::test_support::FakeObject::kNoIndex) {
    const auto it = object.values.find({row.id, index});
    return it == object.values.end() ? -1.0 : it->second.toR8().valueOr(-1.0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string> lines = Lines(data, size);
    const auto line = [&](std::size_t i) { return i < lines.size() ? lines[i] : std::string(); };
    fluctor::test_support::FakeMethodDatabase fake;
    fake.SetChannels(1);
    auto& p = *fake.current;
    p.Set(Parameters::CorrelationCount.id, Variant(std::int32_t{3}));
    p.Set(Parameters::MeasureTime.id, Variant(-1.0));
    QuietHost host;
    fluctor::CDevelopConf conf(*fake.server, host, {});
    conf.values.correlation = {true, false, false};
    host.conf = &conf;

    fluctor::CDevelopMeas meas(*fake.server, host);
    meas.Init();
    meas.values.bleachTime = line(0);
    meas.values.measureTime = line(1);
    meas.values.repeatCount = line(2);
    meas.values.duration = line(3);
    meas.values.number = line(4);
    meas.values.kinetics = !line(5).empty() && (static_cast<unsigned char>(line(5)[0]) & 1) != 0;
    const std::string input =
        kyrfuzz::escaped(std::string(reinterpret_cast<const char*>(data), size));
    if (meas.Apply(fluctor::kApplyAfterChange)) {
        const double measure = Real(p, Parameters::MeasureTime);
        FUZZ_CHECK(measure >= 1 && measure <= 32000, input);
        const double bleach = Real(p, Parameters::BleachTime);
        FUZZ_CHECK(bleach >= 0 && bleach <= 32000, input);
        if (meas.values.kinetics) {
            const double duration = Real(p, Parameters::KineticsMeasureDuration);
            FUZZ_CHECK(duration >= 60 && duration <= 600000, input);
        }
    } else {
        FUZZ_CHECK(Real(p, Parameters::MeasureTime) == -1.0, input);
    }

    fluctor::CDevelopEvaluate result(*fake.server, host);
    result.SetChannels(1);
    result.Init();
    for (std::size_t r = 0; r < fluctor::kFitParameterRows && 6 + r < lines.size(); ++r)
        result.cells[r][0] = line(6 + r);
    const std::size_t before = p.values.size();
    if (!result.Apply(fluctor::kApplyAfterChange)) {
        FUZZ_CHECK(p.values.size() == before, input);
        return 0;
    }
    for (const auto& [key, value] : p.values) {
        const auto number = value.toR8();
        FUZZ_CHECK(!number || std::isfinite(*number), input);
    }
    const double time = Real(p, Parameters::FitDiffusionTime1, 0);
    FUZZ_CHECK(time == -1.0 || (time >= 1e-6 * 0.999 && time <= 1e-2 * 1.001), input);
    const double fraction = Real(p, Parameters::FitFraction1, 0);
    FUZZ_CHECK(fraction == -1.0 || (fraction >= 0 && fraction <= 1.0), input);
    const auto written = p.values.find({Parameters::FitNumberComponents.id, 0});
    const std::int32_t components =
        written == p.values.end() ? 0 : written->second.toI4().valueOr(0);
    FUZZ_CHECK(components >= 1 && components <= 3, input);
    // Rows 12 and 13 are read-only, and the disabled cell of the column is not read.
    for (int r = 0; r < 12; ++r) {
        if (!fluctor::CDevelopEvaluate::CellEnabled(r, 0))
            continue;
        const std::string& cell = result.cells[static_cast<std::size_t>(r)][0];
        double value = 0;
        FUZZ_CHECK(cell.empty() ||
                       fluctor::ReadCellNumber(cell, value) == fluctor::CellNumber::Number,
                   input);
    }
    return 0;
}
