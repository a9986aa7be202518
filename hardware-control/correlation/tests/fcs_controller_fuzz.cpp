// Fuzz entry: a client's calls to IFcsController read from bytes (which member, which kind,
// which arguments), made on a controller over fake devices whose stream is held, so that any
// sequence of settings, counts, indexed properties, byte arrays and starts runs without harm.
#include "fcs_fake_devices.h"

#include <hardware-control/correlation/fcs_controller_parts.h>

#include <hardware-control/interface/fcs_controller_interface.h>
#include <hardware-control/testing/fake_root.h>

#include <platform/automation/dispatch_client.h>
#include <platform/automation/safe_array.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace mavik::fuzz {

namespace {

// Turns a byte string into at most 64 dispatch calls on a correlation controller. Reader hands out
// the bytes front to back and valueOf shapes them into arguments of the declared type;
// FcsControllerOneInput picks a member, fills its parameters, invokes it and then stops whatever
// it started. The same bytes give the same choices, so a failing input can be replayed.
class Reader {
public:
    Reader(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}
    bool empty() const { return m_at >= m_size; }
    // Past the end this yields 0 without advancing, so the wider readers need no length checks and
    // a call begun on the last byte still gets all its arguments.
    std::uint8_t byte() { return m_at < m_size ? m_data[m_at++] : 0; }
    std::int32_t i32() {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i) {
            // The first byte read ends up highest: 00 00 01 02 gives 258.
            v = v << 8 | byte();
        }
        return static_cast<std::int32_t>(v);
    }
    double r8() {
        std::uint64_t bits = 0;
        for (int i = 0; i < 8; ++i) {
            bits = bits << 8 | byte();
        }
        double v = 0.0;
        // Copying the bits lets any pattern through, including NaN and the infinities.
        std::memcpy(&v, &bits, sizeof v);
        return v;
    }
    std::vector<std::uint8_t> bytes() {
        // The first byte is the length, so at most 255 bytes follow; those beyond the input are
        // zeros.
        std::vector<std::uint8_t> out(byte());
        for (auto& b : out) {
            b = byte();
        }
        return out;
    }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_at = 0;
};

platform::Variant valueOf(platform::VarType type, Reader& in) {
    switch (type) {
    case platform::VarType::I2:
        return platform::Variant(static_cast<std::int16_t>(in.i32()));
    case platform::VarType::I4:
        // Small values mostly, so that lists and indices meet.
        return platform::Variant(in.byte() < 200 ? std::int32_t{in.byte() % 8} : in.i32());
    case platform::VarType::R8:
        // Below 200 the result is 0 to 15 millionths; otherwise eight bytes form an arbitrary
        // double.
        return platform::Variant(in.byte() < 200 ? (in.byte() % 16) * 1e-6 : in.r8());
    case platform::VarType::Bstr: {
        const std::vector<std::uint8_t> text = in.bytes();
        return platform::Variant(std::string(text.begin(), text.end()));
    }
    default:
        return platform::Variant(platform::SafeArray::fromBytes(in.bytes()));
    }
}

} // namespace

int FcsControllerOneInput(const std::uint8_t* data, std::size_t size) {
    // Root and bench are built anew for each input, so no setting carries over from one to the
    // next.
    test_support::FakeRoot root;
    fcs_test::FcsBench bench;
    bench.devices->dsp->manual = true;
    bench.create();
    Reader in(data, size);
    for (int step = 0; step < 64 && !in.empty(); ++step) {
        const platform::MemberInfo& row =
            *kIFcsControllerRows[in.byte() % kIFcsControllerRows.size()];
        // Starts run workers; they are ended again at once so that inputs stay quick.
        std::vector<platform::Variant> outs(row.paramCount);
        std::vector<platform::Variant> args;
        for (std::size_t i = 0; i < row.paramCount; ++i) {
            outs[i] = valueOf(row.params[i].type, in);
            // A by-reference argument refers to its element of outs, which therefore has its full
            // size before the loop; growing it here could move the elements.
            args.push_back(row.params[i].byRef ? platform::Variant::byRef(outs[i]) : outs[i]);
        }
        const auto has = [&](platform::InvokeKind kind) {
            return (static_cast<unsigned>(row.kinds) & static_cast<unsigned>(kind)) != 0;
        };
        // The choosing byte is read only for members that can be put, which matters when working
        // out by hand what an input does. Without a put, the call is a method if the row has that
        // kind, else a property get.
        const bool put = has(platform::InvokeKind::PropertyPut) && in.byte() % 2 == 0;
        if (put) {
            // The new value goes last, behind any index arguments.
            args.push_back(valueOf(row.result, in));
        }
        (void)platform::invokeDispatch(bench.controller.get(), row.id,
                                       put ? platform::InvokeKind::PropertyPut
                                       : has(platform::InvokeKind::Method)
                                           ? platform::InvokeKind::Method
                                           : platform::InvokeKind::PropertyGet,
                                       args);
        bench.controller->StopOperations();
        bench.controller->Parts().initialization.AbortStage();
        bench.controller->Parts().initialization.AbortFocus();
    }
    return 0;
}

} // namespace mavik::fuzz

#ifndef KYR_FUZZ_REPLAY
// libFuzzer finds its entry by this unmangled C name. With KYR_FUZZ_REPLAY defined it is left out,
// and the replay test calls FcsControllerOneInput directly.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return mavik::fuzz::FcsControllerOneInput(data, size);
}
#endif
