// The integrator panel's tests' common ground: three integrators and the first signal processor,
// which gives at each calibration step the mean of a detector of known slopes and offsets and
// answers the pixel clock with the time it gives; the panel's model over them.
#pragma once

#include <user-interface/hardware-admin/integrator_panel_model.h>
#include <user-interface/hardware-admin/tests/admin_fixture.h>

#include <hardware-control/interface/dsp_interface.h>
#include <hardware-control/interface/integrator_interface.h>

#include <platform/base/vb.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace kyr710::test_support {

using Strings = std::vector<std::string>;

// Slopes and offsets of a detector whose means the fake DSP gives: 1e6 / gain, rounded, so that
// the fit recovers them to the second decimal.
constexpr double kTrueK[kIntegratorRanges] = {3.6, 9.92, 32.6, 97.68};
constexpr double kTrueB[kIntegratorRanges] = {0.05, -0.02, 0.01, 1.0 / 1.1 - 99.0 / 97.68};

class IntegratorPanelFixture : public AdminFixture {
protected:
    IntegratorPanelFixture() {
        shared.adminPanelReady = true;
        state.kyr7 = Object(platform::makeCom<FakeDevice>(log, "Kyr7", mavik::kDspInterface.rows));
        state.bootMode = 1;
        for (const char* name : {"Integrator1", "IntegratorM", "Integrator3"}) {
            auto item = hardware->Item(mavik::kIntegratorInterface, name);
            item->values["dIntegrationTime"] = platform::Variant(99e-6);
            item->values["dGainCorrection"] = platform::Variant(0.98765);
            item->values["lModeBits"] = platform::Variant(std::int32_t{12});
            item->values["lCount"] = platform::Variant(std::int32_t{3});
            item->values["bStoreCallibrationData"] = platform::Variant(std::int16_t{1});
            integrators.push_back(item);
        }
        dsp = hardware->Item(mavik::kDspInterface, "DSP0");
        dsp->values["dMeanPixelValue"] = platform::Variant(12.34567);
        dsp->handlers["dSetFixedPixelClockScan"] = [this](std::span<platform::Variant> args) {
            modes.push_back(args[1].deref().toI4().value());
            const double microseconds = 700000.0 / args[0].deref().toR8().value();
            const std::size_t n = modes.size() - 1;
            if (n < means.size())
                dsp->values["dMeanPixelValue"] = platform::Variant(means[n]);
            return platform::Variant(microseconds * 1e-6);
        };
        FillMeans();
    }
    // The means of the true detector at the eight steps' times.
    void FillMeans() {
        constexpr double kTimes[] = {99.0, 32.0, 32.0, 9.0, 9.0, 3.3, 3.3, 1.0};
        means.clear();
        for (std::size_t n = 0; n < 8; ++n) {
            const std::size_t range = 3 - n / 2;
            const double gain = 1.0 / (kTimes[n] / kTrueK[range] + kTrueB[range]);
            means.push_back(std::round(1e6 / gain));
        }
    }
    void Choose(const char* name = "Integrator1") {
        const FlagCleared refreshing(shared.adminPanelReady);
        for (auto& item : integrators)
            if (item->name() == name)
                model.Choose({Object(item), name});
    }
    int Count(const std::string& object, const std::string& member) const {
        return static_cast<int>(std::count_if(log->begin(), log->end(), [&](const auto& call) {
            return call.object == object && call.member == member;
        }));
    }
    std::vector<const FakeCall*> CallsOf(const std::string& member) const {
        std::vector<const FakeCall*> calls;
        for (const auto& call : *log)
            if (call.member == member)
                calls.push_back(&call);
        return calls;
    }
    Strings K() const {
        const auto& k = model.Shown().k;
        return {k.begin(), k.end()};
    }
    Strings B() const {
        const auto& b = model.Shown().b;
        return {b.begin(), b.end()};
    }
    static Strings Formatted(const double (&values)[kIntegratorRanges]) {
        Strings texts;
        for (double v : values)
            texts.push_back(platform::vb::Format(v, "0.00"));
        return texts;
    }

    std::vector<platform::ComPtr<FakeDevice>> integrators;
    platform::ComPtr<FakeDevice> dsp;
    std::vector<std::int32_t> modes;
    std::vector<double> means;
    IntegratorPanelModel model{state, shared};
};

} // namespace kyr710::test_support
