// Fuzz target: the frame decoder of cross-process automation calls, as the server reads a body.
//
// Input: a frame body (the frame without its 4-byte length). What decodes must encode again and
// decode to the same bytes, and decoding may hold no more memory than a small multiple of the
// body's size, however the counts inside it lie.
#include "fuzz_check.h"

#include <platform/automation/dispatch.h>
#include <platform/automation/remote/wire_format.h>

#include <sanitizer/allocator_interface.h>

#include <algorithm>
#include <cstdint>
#include <map>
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

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    __sanitizer_install_malloc_and_free_hooks(onMalloc, onFree);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > platform::remote::kMaxFrameBody)
        return 0;
    const std::span<const std::uint8_t> body(data, size);
    RememberingMarshaller marshaller;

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
