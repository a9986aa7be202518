// Fuzz target: the frame decoder of cross-process automation calls, as the server reads a body,
// and the encoder of arrays.
//
// Input: a frame body (the frame without its 4-byte length). What decodes must encode again and
// decode to the same bytes, and decoding may hold no more memory than a small multiple of the
// body's size, however the counts inside it lie. The first six bytes also shape an array (element
// type, count, lower bound) that is encoded: what encodes must decode.
#include "fuzz_check.h"

#include <platform/automation/dispatch.h>
#include <platform/automation/remote/wire_format.h>
#include <platform/automation/safe_array.h>

#include <sanitizer/allocator_interface.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace {

using platform::remote::ObjectMarshaller;

// Live heap bytes while `counting` is set, and their peak.
struct HeapMeter {
    bool counting = false;
    std::size_t live = 0;
    std::size_t peak = 0;
};
HeapMeter g_heap;

void onMalloc(const volatile void*, std::size_t size) {
    if (!g_heap.counting)
        return;
    g_heap.live += size;
    g_heap.peak = std::max(g_heap.peak, g_heap.live);
}

void onFree(const volatile void* pointer) {
    if (!g_heap.counting)
        return;
    const std::size_t size = __sanitizer_get_allocated_size(const_cast<const void*>(pointer));
    g_heap.live -= std::min(size, g_heap.live);
}

class Stub : public platform::IDispatch {
public:
    platform::Expected<platform::DispId> GetIDsOfNames(std::string_view) override { return 1; }
    platform::Status Invoke(platform::DispId, platform::InvokeKind, std::span<platform::Variant>,
                            platform::Variant*) override {
        return {};
    }
};

// Every reference imports as an object of its own, which exports again as the same reference,
// so that a decoded message encodes back to the bytes it came from.
class RememberingMarshaller : public ObjectMarshaller {
public:
    Ref exportObject(platform::IUnknown* object) override {
        const auto found = m_refs.find(object);
        return found == m_refs.end() ? Ref{1, 0xFFFF} : found->second;
    }
    platform::Expected<platform::ComPtr<platform::IUnknown>> importObject(Ref ref) override {
        if (ref.owner == 0)
            return platform::ComPtr<platform::IUnknown>();
        auto object = platform::makeCom<Stub>();
        platform::ComPtr<platform::IUnknown> unknown(object);
        m_refs[unknown.get()] = ref;
        m_objects.push_back(unknown);
        return unknown;
    }

private:
    std::map<platform::IUnknown*, Ref> m_refs;
    std::vector<platform::ComPtr<platform::IUnknown>> m_objects;
};

std::string describe(std::span<const std::uint8_t> bytes) {
    return std::to_string(bytes.size()) + " bytes";
}

// Bodies whose arrays are sent from their own storage start at 4 KiB, past the input length
// libFuzzer tries by default: longer ones are asked for, unless the command line says otherwise.
void askForLongInputs(int* argc, char*** argv) {
    static char maxLen[] = "-max_len=262144";
    static std::vector<char*> arguments;
    arguments.assign(*argv, *argv + *argc);
    // After the program name, so that a -max_len given on the command line still wins.
    arguments.insert(arguments.begin() + 1, maxLen);
    arguments.push_back(nullptr);
    *argc += 1;
    *argv = arguments.data();
}

// An array shaped by the first bytes of the input; empty when there are too few.
std::optional<platform::Variant> shapedArray(std::span<const std::uint8_t> input) {
    static constexpr platform::VarType kElements[] = {
        platform::VarType::UI1,  platform::VarType::I2,      platform::VarType::R8,
        platform::VarType::Bstr, platform::VarType::Variant, platform::VarType::Dispatch};
    if (input.size() < 6)
        return std::nullopt;
    const platform::VarType element = kElements[input[0] % std::size(kElements)];
    const std::uint32_t count = input[1] % 8;
    std::int32_t lower = 0;
    std::memcpy(&lower, input.data() + 2, sizeof lower);
    auto array = platform::SafeArray::create1D(element, count, lower);
    if (!array)
        return std::nullopt;
    return platform::Variant(std::move(*array));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    askForLongInputs(argc, argv);
    __sanitizer_install_malloc_and_free_hooks(onMalloc, onFree);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > platform::remote::kMaxFrameBody)
        return 0;
    const std::span<const std::uint8_t> body(data, size);
    RememberingMarshaller marshaller;

    if (auto array = shapedArray(body)) {
        platform::remote::Message call;
        call.kind = platform::remote::MessageKind::Invoke;
        call.objectId = 1;
        call.args.push_back(std::move(*array));
        call.byRef.push_back(0);
        if (auto frame = platform::remote::encodeMessage(call, marshaller)) {
            auto decoded = platform::remote::decodeFrame(*frame, marshaller);
            FUZZ_CHECK(decoded.ok(), describe(body) + ": an encoded array does not decode: " +
                                         decoded.error().message);
        }
    }

    g_heap = HeapMeter{true, 0, 0};
    auto message = platform::remote::decodeMessage(body, marshaller);
    const std::size_t peak = g_heap.peak;
    g_heap.counting = false;
    // A Variant costs tens of bytes for the two bytes of an empty one on the wire.
    FUZZ_CHECK(peak <= 128 * size + (1u << 20),
               describe(body) + " held " + std::to_string(peak) + " bytes while decoding");
    if (!message)
        return 0;

    auto frame = platform::remote::encodeMessage(*message, marshaller);
    FUZZ_CHECK(frame.ok(), describe(body) + ": " + frame.error().message);
    const std::span<const std::uint8_t> again =
        std::span<const std::uint8_t>(*frame).subspan(platform::remote::kFrameHeaderSize);
    auto second = platform::remote::decodeMessage(again, marshaller);
    FUZZ_CHECK(second.ok(), describe(body) + ": " + second.error().message);
    auto frameAgain = platform::remote::encodeMessage(*second, marshaller);
    FUZZ_CHECK(frameAgain.ok() && *frameAgain == *frame, describe(body));
    return 0;
}
