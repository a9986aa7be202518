// A small automation class written the way product classes are: an interface of rows shared
// with clients, and a serving class that binds each row to a typed member in one line.
#pragma once

#include <platform/automation/dispatch_map.h>
#include <platform/automation/event_sink.h>
#include <platform/automation/safe_array.h>

#include <array>
#include <atomic>
#include <stdexcept>
#include <string>
#include <vector>

namespace platform::sample {

// Supplies a small automation server and a recording client. ISample's rows give DISPID, name,
// kind, result type and parameters; Sample's dispatch map ties them to C++ members, so a call by
// DISPID ends in typed code. Sample also owns an EventSink: setEventHandler connects a client's
// sink to it, and Notify fires event 2 through it with the code and the object's name.
// RecordingSink is the receiving end and keeps what the last call brought.
inline constexpr HResult kSampleError = hresult(0x80040201u);

struct ISample {
    static constexpr MemberInfo strName{1, "strName", kProperty, VarType::Bstr};
    // lB may be left out and then counts as 10, so lA = 5 alone gives 15.
    static constexpr MemberInfo lAdd{
        2,
        "lAdd",
        kMethod,
        VarType::I4,
        {param("lA", VarType::I4), optionalParam("lB", VarType::I4, 10)}};
    static constexpr MemberInfo dGain{
        3, "dGain", kProperty, VarType::R8, {param("Index", VarType::I4)}};
    // Both parameters are outputs, which is why readPair takes them as non-const references.
    static constexpr MemberInfo bReadPair{
        4,
        "bReadPair",
        kMethod,
        VarType::I2,
        {outParam("plFirst", VarType::I4), outParam("pvSecond", VarType::Variant)}};
    static constexpr MemberInfo strDescribe{
        5, "strDescribe", kMethod, VarType::Bstr, {optionalParam("vWhat", VarType::Variant)}};
    static constexpr MemberInfo Fail{
        6, "Fail", kMethod, VarType::Empty, {param("lHow", VarType::I4)}};
    // Read-only: the map binds it with a null setter.
    static constexpr MemberInfo lCount{7, "lCount", kPropertyGet, VarType::I4};
    static constexpr MemberInfo bSetEventHandler{
        8, "bSetEventHandler", kMethod, VarType::I2, {param("pSink", VarType::Dispatch)}};
    static constexpr MemberInfo Notify{
        9, "Notify", kMethod, VarType::Empty, {param("lCode", VarType::I4)}};
    static constexpr MemberInfo vBytes{
        10, "vBytes", kMethod, VarType::Variant, {param("lCount", VarType::I4)}};
};

class Sample : public DispatchObject<Sample> {
public:
    static std::atomic<int>& liveCount() {
        // One counter serves the whole process, so tests compare it with a value taken beforehand
        // instead of with 0.
        static std::atomic<int> count{0};
        return count;
    }
    Sample() { ++liveCount(); }
    ~Sample() override { --liveCount(); }

    static const DispatchMap& dispatchMap() {
        // Built on the first call and shared by all Sample objects. The bindings therefore hold no
        // instance; the lambdas get theirs as s.
        static const DispatchMap map(
            "ISample",
            {
                bindProperty<ISample::strName>(&Sample::getName, &Sample::setName),
                bind<ISample::lAdd>(&Sample::add),
                bindProperty<ISample::dGain>(&Sample::gain, &Sample::setGain),
                bind<ISample::bReadPair>(&Sample::readPair),
                bind<ISample::strDescribe>(&Sample::describe),
                bind<ISample::Fail>(&Sample::fail),
                bindProperty<ISample::lCount>([](Sample& s) { return s.m_count; }, nullptr),
                bind<ISample::bSetEventHandler>(&Sample::setEventHandler),
                bind<ISample::Notify>(
                    [](Sample& s, std::int32_t code) { (void)s.m_events.fire(2, code, s.m_name); }),
                bind<ISample::vBytes>(&Sample::bytes),
            });
        return map;
    }

    std::string getName() const { return m_name; }
    void setName(const std::string& name) { m_name = name; }
    std::int32_t add(std::int32_t a, std::int32_t b) { return a + b; }
    double gain(std::int32_t index) const {
        // The size is cast to signed so that a negative index is not turned into a large unsigned
        // one. Valid indices are 0 to 2.
        if (index < 0 || index >= static_cast<std::int32_t>(m_gains.size())) {
            throw DispatchException(kSampleError, "Gain request out of range", "Sample");
        }
        return m_gains[static_cast<std::size_t>(index)];
    }
    // Calls gain for its range check alone: index 3 throws there, before m_gains is written.
    void setGain(std::int32_t index, double value) {
        (void)gain(index);
        m_gains[static_cast<std::size_t>(index)] = value;
    }
    std::int16_t readPair(std::int32_t& first, Variant& second) {
        first = 42;
        second = Variant("second");
        return 1;
    }
    std::string describe(const Variant& what) {
        // An omitted optional argument arrives as a Variant marked missing, which is told apart
        // from one that was passed, whatever its type.
        return what.isMissing() ? std::string("missing") : std::string(varTypeName(what.type()));
    }
    // Never returns normally: 1 throws a standard exception, 2 an int that no handler for
    // std::exception catches, and other values, 0 included, a DispatchException with kSampleError.
    void fail(std::int32_t how) {
        if (how == 1) {
            throw std::runtime_error("disk on fire");
        }
        if (how == 2) {
            throw 7;
        }
        throw DispatchException(kSampleError, "Sample failure");
    }
    std::int16_t setEventHandler(ComPtr<IDispatch> sink) {
        // Passed on without a move, because the pointer is still tested below. A null sink goes to
        // advise too and makes the result 0.
        m_events.advise(sink);
        return sink ? 1 : 0;
    }
    Variant bytes(std::int32_t count) {
        auto array = SafeArray::create1D(VarType::UI1, static_cast<std::uint32_t>(count));
        // A failed creation gives an empty Variant to the caller instead of an exception.
        if (!array) {
            return Variant();
        }
        auto data = array->data<std::uint8_t>();
        for (std::size_t i = 0; i < data.size(); ++i) {
            // The pattern starts again after 255: element 256 holds 0.
            data[i] = static_cast<std::uint8_t>(i);
        }
        return Variant(std::move(*array));
    }

    EventSink& events() { return m_events; }

private:
    std::string m_name = "sample";
    std::array<double, 3> m_gains{1.0, 2.0, 3.0};
    // Read through lCount and changed by no member. It equals the length of m_gains but is not
    // tied to it.
    std::int32_t m_count = 3;
    EventSink m_events;
};

// An event sink as a client writes one: it records the calls it gets, or fails on purpose.
class RecordingSink : public IDispatch {
public:
    // S_OK lets calls succeed; another code is returned from each Invoke until the test changes
    // it.
    HResult failWith = S_OK;
    int calls = 0;
    DispId lastId = 0;
    std::vector<Variant> lastArgs;

    Expected<DispId> GetIDsOfNames(std::string_view name) override {
        // This sink resolves no names, so it can be called by DISPID alone.
        return automationError(DISP_E_UNKNOWNNAME, std::string(name));
    }
    Status Invoke(DispId id, InvokeKind, std::span<Variant> args, Variant*) override {
        ++calls;
        lastId = id;
        // Copies the Variants, since the span is just a view of storage that may be gone after the
        // call.
        lastArgs.assign(args.begin(), args.end());
        // Checked after recording, so a call that fails on purpose still counts in calls and
        // leaves its arguments.
        if (failWith != S_OK) {
            return automationError(failWith, "sink failed");
        }
        return {};
    }
};

} // namespace platform::sample
