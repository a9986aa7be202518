// The engine's part of pinhole_benchmark: AttachObjects on an in-process object model of both
// servers (fake_servers.h) beside the same number of bare by-DISPID calls on one object of it,
// in the same run.
#include <pinhole/program/engine/pinhole_adjuster.h>
#include <pinhole/program/engine/tests/fake_servers.h>

#include <chrono>
#include <cstdio>
#include <vector>

namespace pinhole::benchmark {

namespace {

struct RecordedCall {
    platform::ComPtr<irisett::test_support::FakeObject> object;
    platform::DispId id;
    platform::InvokeKind kind;
    std::vector<platform::Variant> values;
    std::vector<bool> byRef;
};

} // namespace

bool RunAttachObjectsBenchmark(int rounds) {
    using Clock = std::chrono::steady_clock;
    rounds = std::max(1, rounds / 100);
    using irisett::test_support::FakeObject;
    irisett::ProgramState program;
    irisett::test_support::FakeBinding binding;
    // One attachment recorded call by call, with its arguments, to be replayed bare.
    std::vector<RecordedCall> recorded;
    irisett::test_support::FakeInstrument replayed;
    {
        binding.created_object = platform::ComPtr<platform::IDispatch>(replayed.ostra);
        irisett::CPinholeAdjuster engine(irisett::HeadlessAdjustReport(), program, binding);
        if (!engine.AllocateBuffers() || !engine.ConnectServers())
            return false;
        FakeObject::observer() = [&](FakeObject& object, platform::DispId id,
                                     platform::InvokeKind kind, std::span<platform::Variant> args) {
            RecordedCall call{platform::ComPtr<FakeObject>(&object), id, kind, {}, {}};
            for (platform::Variant& arg : args) {
                call.values.push_back(arg.deref());
                call.byRef.push_back(arg.isByRef());
            }
            recorded.push_back(std::move(call));
        };
        const bool attached = engine.AttachObjects();
        FakeObject::observer() = nullptr;
        if (!attached)
            return false;
    }
    double attach = 0.0;
    for (int r = 0; r < rounds; ++r) {
        irisett::test_support::FakeInstrument instrument;
        binding.created_object = platform::ComPtr<platform::IDispatch>(instrument.ostra);
        irisett::CPinholeAdjuster engine(irisett::HeadlessAdjustReport(), program, binding);
        if (!engine.AllocateBuffers() || !engine.ConnectServers())
            return false;
        const Clock::time_point start = Clock::now();
        if (!engine.AttachObjects())
            return false;
        attach += std::chrono::duration<double, std::micro>(Clock::now() - start).count();
    }
    double bare = 0.0;
    for (int r = 0; r < rounds; ++r) {
        const Clock::time_point start = Clock::now();
        for (RecordedCall& call : recorded) {
            std::vector<platform::Variant> values = call.values;
            std::vector<platform::Variant> args;
            args.reserve(values.size());
            for (std::size_t i = 0; i < values.size(); ++i)
                args.push_back(call.byRef[i] ? platform::Variant::byRef(values[i]) : values[i]);
            platform::Variant result;
            (void)call.object->Invoke(call.id, call.kind, args, &result);
        }
        bare += std::chrono::duration<double, std::micro>(Clock::now() - start).count();
    }
    const std::size_t calls = recorded.size();
    attach /= rounds;
    bare /= rounds;
    std::printf("AttachObjects, %zu calls, in-process:   %9.1f us per call\n", calls, attach);
    std::printf("the same number of bare DISPID calls:   %9.1f us\n", bare);
    std::printf("ratio AttachObjects / bare calls:       %9.3f (goal <= 1.5)\n", attach / bare);
    return attach <= 1.5 * bare;
}

} // namespace pinhole::benchmark
