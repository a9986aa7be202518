// Fuzz target: a client driving a recording document's automation object with calls of any
// shape.
//
// Input: a sequence of calls, each a member byte (the row's place in the interface), a kind
// byte (a put for ScanLine when odd) and eight bytes per argument, read as the row's type asks
// (arrays take their length from the first two bytes and their elements from the input that
// follows). Whatever the calls, the object keeps serving its document, voxel sizes stay within
// the container's limits, origins and event times stay numbers, and events stay in time order.
#include "fuzz_check.h"

#include <data-server/display/time_stamps_and_events.h>
#include <data-server/interface/recording_document_interface.h>
#include <data-server/recording/image_container.h>
#include <data-server/recording/ole_recording_document.h>
#include <data-server/recording/recording_document.h>

#include <platform/automation/dispatch_client.h>
#include <platform/automation/safe_array.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <vector>

namespace {

using namespace ostra;
using platform::Variant;
using platform::VarType;

// Two documents of two channels (8- and 16-bit), 2 time points, 2 planes, 4 lines of 8.
CRecordingDocument* NewDocument() {
    auto* document = new CRecordingDocument();
    const std::int32_t types[] = {1, 3};
    // The shape is fixed and owes nothing to the input, so a refused allocation is a broken setup
    // and aborts. The caller has to give the document up with Release.
    if (!document->GetImageContainer()->Allocate(2, 2, 2, 4, 8, types, AllocationKind::kCommitted,
                                                 nullptr))
        std::abort();
    return document;
}

struct Input {
    std::span<const std::uint8_t> bytes;
    // All or nothing: when fewer than n bytes are left it returns false and changes neither the
    // input nor out. The pointer handed out goes straight into the fuzzer's buffer, so it stays
    // usable after later takes.
    bool Take(std::size_t n, const std::uint8_t*& out) {
        if (bytes.size() < n)
            return false;
        out = bytes.data();
        bytes = bytes.subspan(n);
        return true;
    }
};

Variant ArrayArgument(std::uint16_t length, Input& input) {
    // The count is in bytes and is taken from the whole number, top bit included. A length of
    // 0x8003 is 32771, which leaves 871 bytes; the top bit then selects 16-bit elements, so 435
    // are made and the last byte goes unused.
    const std::size_t count = length % 1100;
    std::vector<std::uint8_t> elements(count);
    // Input that runs out here does not end the call: the missing elements stay zero.
    const std::size_t given = std::min(count, input.bytes.size());
    const std::uint8_t* from = nullptr;
    if (given > 0 && input.Take(given, from))
        std::copy(from, from + given, elements.begin());
    if (length & 0x8000) {
        auto shorts = platform::SafeArray::create1D(VarType::I2, std::uint32_t(count / 2));
        if (!shorts)
            return {};
        const auto words = shorts->data<std::int16_t>();
        // Low byte first: 0x34, 0x12 becomes 0x1234. With count / 2 words, index 2 * i + 1 stays
        // inside elements even for an odd count.
        for (std::size_t i = 0; i < words.size(); ++i)
            words[i] = std::int16_t(elements[2 * i] | (elements[2 * i + 1] << 8));
        return Variant(std::move(*shorts));
    }
    return Variant(platform::SafeArray::fromBytes(elements));
}

Variant Argument(VarType type, const std::uint8_t* bytes, Input& input,
                 platform::ComPtr<platform::IDispatch> objects[3]) {
    std::int64_t raw = 0;
    std::memcpy(&raw, bytes, sizeof raw);
    switch (type) {
    case VarType::I2:
        return Variant(std::int16_t(raw));
    case VarType::I4:
        return Variant(std::int32_t(raw));
    case VarType::R8: {
        // Any bit pattern goes through, NaN and infinities included, which puts the finiteness
        // checks of CheckDocument to the test.
        double real = 0;
        std::memcpy(&real, bytes, sizeof real);
        return Variant(real);
    }
    case VarType::Bstr:
        // The explicit length keeps zero bytes inside the text.
        return Variant(std::string(reinterpret_cast<const char*>(bytes), 8));
    case VarType::Dispatch:
        // The remainder is taken unsigned, since a negative raw would otherwise give a negative
        // index: -1 picks 0 here. Index 0 is the null object, 1 the driven document's own, 2 the
        // other document's.
        return Variant(objects[std::uint64_t(raw) % 3]);
    case VarType::Variant:
        return ArrayArgument(std::uint16_t(raw), input);
    default:
        return {};
    }
}

void CheckDocument(CRecordingDocument& document, COleRecordingDocument& object) {
    FUZZ_CHECK(object.Document() == &document, "the object lost its document");
    CImageContainer* container = document.GetImageContainer();
    FUZZ_CHECK(container != nullptr, "no container");
    double sizes[3] = {};
    container->GetVoxelSize(sizes[0], sizes[1], sizes[2]);
    double origin[3] = {};
    container->GetOrigin(origin[0], origin[1], origin[2]);
    for (int axis = 0; axis < 3; ++axis) {
        // A NaN fails both comparisons, so it is caught here too.
        FUZZ_CHECK(sizes[axis] >= 1e-20 && sizes[axis] <= 1, std::to_string(sizes[axis]));
        FUZZ_CHECK(std::isfinite(origin[axis]), std::to_string(origin[axis]));
    }
    const CTimeStampsAndEvents& events = container->GetTimeStamps();
    // Starting below every finite time lets the first event pass; equal times are in order as
    // well.
    double previous = -INFINITY;
    for (std::int32_t i = 0; i < events.GetEventCount(); ++i) {
        const double time = events.GetEventAbsoluteTime(i);
        FUZZ_CHECK(std::isfinite(time) && time >= previous, std::to_string(time));
        previous = time;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CRecordingDocument* document = NewDocument();
    CRecordingDocument* other = NewDocument();
    // Held until the end, because the object is still asked for its validity after the document
    // has been released.
    const auto object = document->GetOleRecordingDocument();
    platform::ComPtr<platform::IDispatch> objects[3] = {
        {},
        platform::ComPtr<platform::IDispatch>(object.get()),
        platform::ComPtr<platform::IDispatch>(other->GetOleRecordingDocument().get())};

    Input input{std::span(data, size)};
    const std::uint8_t* head = nullptr;
    int calls = 0;
    while (calls++ < 64 && input.Take(2, head)) {
        const platform::MemberInfo& row =
            *kIRecordingDocumentRows[head[0] % std::size(kIRecordingDocumentRows)];
        const bool put = row.answers(platform::kPropertyPut) && (head[1] & 1);
        // A put carries one more argument, the new value, after the row's own. It has no entry in
        // params, hence the index tests below, and is read as an array.
        const std::size_t count = row.paramCount + (put ? 1 : 0);
        std::vector<Variant> values(count);
        bool complete = true;
        for (std::size_t i = 0; i < count && complete; ++i) {
            const std::uint8_t* bytes = nullptr;
            complete = input.Take(8, bytes);
            if (complete)
                values[i] = Argument(i < row.paramCount ? row.params[i].type : VarType::Variant,
                                     bytes, input, objects);
        }
        // A call whose arguments are cut short is dropped, not made with empty ones.
        if (!complete)
            break;
        // Filled only once values is complete, and values outlives the call, so the by-reference
        // arguments have a stable variable behind them.
        std::vector<Variant> arguments;
        for (std::size_t i = 0; i < count; ++i)
            arguments.push_back(
                i < row.paramCount && row.params[i].byRef ? Variant::byRef(values[i]) : values[i]);
        const platform::InvokeKind kind =
            put ? platform::InvokeKind::PropertyPut
                : (row.answers(platform::kMethod) ? platform::InvokeKind::Method
                                                  : platform::InvokeKind::PropertyGet);
        (void)platform::invokeDispatch(objects[1].get(), row.id, kind, std::move(arguments));
        // Checking after each call ties a broken rule to the call that broke it.
        CheckDocument(*document, *object);
    }
    other->Release();
    document->Release();
    FUZZ_CHECK(object->IsValid() == 0, "the object outlived its document as valid");
    return 0;
}
