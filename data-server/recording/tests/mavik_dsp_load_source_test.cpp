// Signal-processor loads read through the hardware control program's tree: the walk to the
// first signal processor, its three loads, and a tree without one.
#include <data-server/recording/mavik_dsp_load_source.h>

#include <platform/automation/dispatch_map.h>
#include <platform/automation/variant.h>

#include <gtest/gtest.h>

namespace ostra {
namespace {

using platform::ComPtr;
using platform::IDispatch;
using platform::Variant;

// The signal-processor collection and its first processor in one object.
class FakeDsps : public platform::DispatchObject<FakeDsps> {
public:
    static const platform::DispatchMap& dispatchMap() {
        using F = FakeDsps;
        static const platform::DispatchMap map(
            "IDsp", {platform::bind<MavikDspFace::pItem>([](F& f, const Variant& which) {
                         f.askedFor = which.toI4().valueOr(-1);
                         return ComPtr<IDispatch>(f.askedFor == 0 ? &f : nullptr);
                     }),
                     platform::bind<mavik::IDsp::GetSystemLoad>([](F& f) { return f.system; }),
                     platform::bind<mavik::IDsp::GetIQueueLoad>([](F& f) { return f.input; }),
                     platform::bind<mavik::IDsp::GetOQueueLoad>([](F& f) { return f.output; })});
        return map;
    }
    double system = 0.25, input = 0.0, output = 1.5;
    std::int32_t askedFor = -1;
};

class FakeHardware : public platform::DispatchObject<FakeHardware> {
public:
    static const platform::DispatchMap& dispatchMap() {
        static const platform::DispatchMap map(
            "IHardware", {platform::bind<mavik::IHardware::pDsps>([](FakeHardware& f) {
                return f.dsps ? ComPtr<IDispatch>(f.dsps) : nullptr;
            })});
        return map;
    }
    ComPtr<FakeDsps> dsps = platform::makeCom<FakeDsps>();
};

class FakeMavik : public platform::DispatchObject<FakeMavik> {
public:
    static const platform::DispatchMap& dispatchMap() {
        static const platform::DispatchMap map(
            "IMavik", {platform::bind<mavik::IMavik::pHardwareObjects>(
                          [](FakeMavik& f) { return ComPtr<IDispatch>(f.hardware); })});
        return map;
    }
    ComPtr<FakeHardware> hardware = platform::makeCom<FakeHardware>();
};

TEST(MavikDspLoadSource, ReadsTheThreeLoadsOfTheFirstSignalProcessor) {
    auto mavik = platform::makeCom<FakeMavik>();
    CMavikDspLoadSource source(
        [&]() -> platform::Expected<ComPtr<IDispatch>> { return ComPtr<IDispatch>(mavik); });
    ASSERT_TRUE(source.Connect());
    EXPECT_EQ(mavik->hardware->dsps->askedFor, 0);
    EXPECT_EQ(source.Read(), (DspLoads{0.25, 0.0, 1.5}));
    mavik->hardware->dsps->system = 0.75;
    EXPECT_EQ(source.Read(), (DspLoads{0.75, 0.0, 1.5}));
}

TEST(MavikDspLoadSource, WithoutASignalProcessorOrProgramItDoesNotConnect) {
    auto mavik = platform::makeCom<FakeMavik>();
    mavik->hardware->dsps.reset();
    CMavikDspLoadSource noDsp(
        [&]() -> platform::Expected<ComPtr<IDispatch>> { return ComPtr<IDispatch>(mavik); });
    EXPECT_FALSE(noDsp.Connect());
    EXPECT_FALSE(noDsp.Read());

    CMavikDspLoadSource noProgram(
        []() -> platform::Expected<ComPtr<IDispatch>> { return ComPtr<IDispatch>(); });
    EXPECT_FALSE(noProgram.Connect());
    EXPECT_FALSE(CMavikDspLoadSource({}).Connect());
}

} // namespace
} // namespace ostra
