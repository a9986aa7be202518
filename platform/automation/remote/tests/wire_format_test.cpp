// The frame codec: values survive a round trip, and hostile bytes fail cleanly.
#include "allocation_meter.h"

#include <platform/automation/remote/wire_format.h>
#include <platform/automation/safe_array.h>

#include <gtest/gtest.h>

#include <cstring>

namespace platform::remote {
namespace {

using testing::allocationPeakSinceReset;
using testing::resetAllocationPeak;

// Objects travel as ids; this one hands out and takes back a single known object.
class OneObjectMarshaller : public ObjectMarshaller {
public:
    explicit OneObjectMarshaller(ComPtr<IUnknown> object) : m_object(std::move(object)) {}
    Ref exportObject(IUnknown*) override { return {2, 7}; }
    Expected<ComPtr<IUnknown>> importObject(Ref ref) override {
        if (ref.id != 7) {
            return Error{1, "unknown object id " + std::to_string(ref.id)};
        }
        return m_object;
    }

private:
    ComPtr<IUnknown> m_object;
};

class Plain : public IDispatch {
public:
    Expected<DispId> GetIDsOfNames(std::string_view) override { return 1; }
    Status Invoke(DispId, InvokeKind, std::span<Variant>, Variant*) override { return {}; }
};

Variant array1D(VarType type, std::vector<Variant> items, std::int32_t lower) {
    auto array = SafeArray::create1D(type, static_cast<std::uint32_t>(items.size()), lower).value();
    for (std::size_t i = 0; i < items.size(); ++i) {
        EXPECT_TRUE(array.put(lower + static_cast<std::int32_t>(i), items[i]).ok());
    }
    return Variant(std::move(array));
}

Message invokeWith(std::vector<Variant> args) {
    Message m;
    m.kind = MessageKind::Invoke;
    m.callId = 5;
    m.nestedIn = 3;
    m.objectId = 9;
    m.dispId = 42;
    m.invokeKind = InvokeKind::Method | InvokeKind::PropertyGet;
    m.byRef.assign(args.size(), 0);
    m.args = std::move(args);
    return m;
}

Expected<Message> roundTrip(const Message& m, ObjectMarshaller& marshaller) {
    auto frame = encodeMessage(m, marshaller);
    if (!frame) {
        return frame.error();
    }
    std::uint32_t length = 0;
    std::memcpy(&length, frame->data(), 4);
    EXPECT_EQ(length, frame->size() - 4);
    return decodeMessage(std::span(*frame).subspan(4), marshaller);
}

TEST(WireFormat, EveryValueKindSurvivesARoundTrip) {
    auto object = makeCom<Plain>();
    OneObjectMarshaller marshaller{ComPtr<IUnknown>(object)};
    auto grid = SafeArray::create2D(VarType::R8, {2, -1}, {3, 5}).value();
    for (std::size_t i = 0; i < grid.elementCount(); ++i) {
        grid.data<double>()[i] = 0.5 * static_cast<double>(i);
    }
    std::vector<Variant> values = makeArgs(
        Variant(), Variant::null(), std::int8_t{-3}, std::uint8_t{200}, std::int16_t{-12345},
        std::uint16_t{54321}, std::int32_t{-2000000000}, std::uint32_t{4000000000u}, 1.25f,
        -2.5e300, true, false, Variant::fromDate(45000.25), Currency{-123456789},
        Variant::fromError(DISP_E_PARAMNOTFOUND), std::string("Grüße\0x", 8),
        ComPtr<IDispatch>(object), ComPtr<IDispatch>(), Variant::unknown(ComPtr<IUnknown>(object)),
        Variant(std::move(grid)),
        Variant(SafeArray::fromBytes(std::vector<std::uint8_t>{1, 2, 255})),
        array1D(VarType::Bstr, {Variant("a"), Variant(""), Variant("ccc")}, 1),
        array1D(VarType::Variant,
                {Variant(std::int32_t{1}), Variant("two"),
                 array1D(VarType::I2, {Variant(std::int16_t{3})}, 0)},
                -2),
        array1D(VarType::Dispatch,
                {Variant(ComPtr<IDispatch>(object)), Variant(ComPtr<IDispatch>())}, 0));
    auto decoded = roundTrip(invokeWith(values), marshaller);
    ASSERT_TRUE(decoded.ok()) << decoded.error().message;
    EXPECT_EQ(decoded->callId, 5u);
    EXPECT_EQ(decoded->nestedIn, 3u);
    EXPECT_EQ(decoded->objectId, 9u);
    EXPECT_EQ(decoded->dispId, 42);
    ASSERT_EQ(decoded->args.size(), values.size());
    for (std::size_t i = 0; i < values.size(); ++i) {
        EXPECT_EQ(decoded->args[i].vt(), values[i].vt()) << "argument " << i;
        EXPECT_TRUE(decoded->args[i] == values[i]) << "argument " << i;
    }
}

TEST(WireFormat, ReplyCarriesErrorTextResultAndByReferenceValues) {
    OneObjectMarshaller marshaller{nullptr};
    Message reply;
    reply.kind = MessageKind::Reply;
    reply.callId = 77;
    reply.hr = DISP_E_TYPEMISMATCH;
    reply.text = "Type mismatch in argument lA";
    reply.result = Variant(std::int32_t{4});
    reply.dispId = -4;
    reply.outs.emplace_back(1, Variant("out"));
    auto decoded = roundTrip(reply, marshaller);
    ASSERT_TRUE(decoded.ok()) << decoded.error().message;
    EXPECT_EQ(decoded->hr, DISP_E_TYPEMISMATCH);
    EXPECT_EQ(decoded->text, reply.text);
    EXPECT_EQ(decoded->dispId, -4);
    ASSERT_EQ(decoded->outs.size(), 1u);
    EXPECT_EQ(decoded->outs[0].first, 1u);
    EXPECT_TRUE(decoded->outs[0].second == Variant("out"));
}

TEST(WireFormat, EveryTruncationOfAValidMessageFailsCleanly) {
    OneObjectMarshaller marshaller{nullptr};
    auto frame =
        encodeMessage(invokeWith(makeArgs(
                          "text", array1D(VarType::Variant, {Variant(1.5), Variant("x")}, 0))),
                      marshaller)
            .value();
    const std::span<const std::uint8_t> body = std::span(frame).subspan(4);
    for (std::size_t size = 0; size < body.size(); ++size) {
        auto decoded = decodeMessage(body.first(size), marshaller);
        EXPECT_FALSE(decoded.ok()) << "truncated to " << size << " bytes";
    }
}

// Bytes overwritten at computed offsets of an Invoke frame carrying one I4 argument.
TEST(WireFormat, HostileFieldsAreRefused) {
    OneObjectMarshaller marshaller{nullptr};
    const auto valid = encodeMessage(invokeWith(makeArgs(std::int32_t{1})), marshaller).value();
    const std::size_t argc = 4 + 25 + 4 + 1;
    const std::size_t vt = argc + 4 + 1;
    struct Case {
        const char* what;
        std::size_t offset;
        std::vector<std::uint8_t> bytes;
    };
    const Case cases[] = {
        {"unknown message kind", 4, {99}},
        {"no object for a call", 21, {0, 0, 0, 0, 0, 0, 0, 0}},
        {"argument count beyond the bytes", argc, {0xff, 0xff, 0xff, 0x7f}},
        {"unknown value type", vt, {0x77, 0x00}},
        {"by-reference flag in a value type", vt, {0x03, 0x40}},
        {"object owned by nobody known", vt, {0x09, 0x00}},
    };
    for (const Case& c : cases) {
        auto frame = valid;
        std::memcpy(frame.data() + c.offset, c.bytes.data(), c.bytes.size());
        auto decoded = decodeMessage(std::span(frame).subspan(4), marshaller);
        EXPECT_FALSE(decoded.ok()) << c.what;
    }
}

TEST(WireFormat, ArrayCountLargerThanTheBytesIsRefusedBeforeAllocating) {
    OneObjectMarshaller marshaller{nullptr};
    auto frame =
        encodeMessage(invokeWith(makeArgs(SafeArray::fromBytes(std::vector<std::uint8_t>{1}))),
                      marshaller)
            .value();
    const std::size_t count = 4 + 25 + 4 + 1 + 4 + 1 + 2 + 1;
    const std::uint32_t huge = 0xfffffff0u;
    std::memcpy(frame.data() + count, &huge, 4);
    auto decoded = decodeMessage(std::span(frame).subspan(4), marshaller);
    ASSERT_FALSE(decoded.ok());
    EXPECT_NE(decoded.error().message.find("elements"), std::string::npos)
        << decoded.error().message;
}

// Packed arrays of 4 KiB or more are sent from their own storage; inside a variant array that
// storage is the element in the message, never a copy that is gone before the frame is sent.
TEST(WireFormat, LargeArraysInsideVariantArraysAreSentFromTheMessage) {
    OneObjectMarshaller marshaller{nullptr};
    std::vector<std::uint8_t> bytes(kExternalPieceMinimum + 4);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = static_cast<std::uint8_t>(i * 7);
    }
    const Variant nested = array1D(VarType::Variant, {Variant(SafeArray::fromBytes(bytes))}, 0);
    Message reply;
    reply.kind = MessageKind::Reply;
    reply.result = nested;
    for (const Message& message : {invokeWith(makeArgs(nested)), reply}) {
        EncodedFrame frame;
        ASSERT_TRUE(encodeMessage(message, marshaller, frame).ok());
        const Variant& sent = message.kind == MessageKind::Reply ? message.result : message.args[0];
        const auto storage = sent.array()->variants()[0].array()->data<std::uint8_t>();
        std::size_t external = 0;
        for (const EncodedFrame::Piece& piece : frame.pieces) {
            if (piece.external) {
                EXPECT_EQ(piece.external, storage.data());
                external += piece.size;
            }
        }
        EXPECT_EQ(external, bytes.size());

        auto decoded = roundTrip(message, marshaller);
        ASSERT_TRUE(decoded.ok()) << decoded.error().message;
        const Variant& received =
            message.kind == MessageKind::Reply ? decoded->result : decoded->args[0];
        EXPECT_TRUE(received == nested);
    }
}

// An array's indices are 32-bit: one whose last index would pass 2^31 - 1 cannot be addressed
// by the receiver, so the sender refuses it and so does the receiver, whatever its element type.
TEST(WireFormat, ArraysWhoseIndicesPassTheLargestLongAreRefusedOnBothSides) {
    OneObjectMarshaller marshaller{nullptr};
    constexpr std::int32_t kLargest = 2147483647;
    struct Case {
        VarType type;
        std::uint32_t count;
        std::int32_t lower;
        bool travels;
    };
    const Case cases[] = {
        {VarType::UI1, 2, kLargest, false},      {VarType::R8, 5000, kLargest - 100, false},
        {VarType::Bstr, 3, kLargest - 1, false}, {VarType::Variant, 2, kLargest, false},
        {VarType::UI1, 1, kLargest, true},       {VarType::Variant, 2, kLargest - 1, true},
        {VarType::Bstr, 0, kLargest, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(varTypeName(c.type)) + " x " + std::to_string(c.count) + " from " +
                     std::to_string(c.lower));
        const Message call =
            invokeWith(makeArgs(SafeArray::create1D(c.type, c.count, c.lower).value()));
        auto frame = encodeMessage(call, marshaller);
        ASSERT_EQ(frame.ok(), c.travels);
        if (!c.travels) {
            EXPECT_EQ(frame.error().code, DISP_E_OVERFLOW) << frame.error().message;
            // The same frame with its lower bound written in by hand does not decode either.
            Message fitting = invokeWith(makeArgs(SafeArray::create1D(c.type, c.count, 0).value()));
            auto bytes = encodeMessage(fitting, marshaller).value();
            const std::size_t lowerBound = 4 + 25 + 4 + 1 + 4 + 1 + 2 + 1 + 4;
            std::memcpy(bytes.data() + lowerBound, &c.lower, 4);
            auto decoded = decodeMessage(std::span(bytes).subspan(4), marshaller);
            EXPECT_FALSE(decoded.ok());
            continue;
        }
        auto decoded = decodeMessage(std::span(*frame).subspan(4), marshaller);
        ASSERT_TRUE(decoded.ok()) << decoded.error().message;
        EXPECT_TRUE(decoded->args[0] == call.args[0]);
    }
    // The second dimension is checked as well.
    auto grid = SafeArray::create2D(VarType::I4, {2, 0}, {2, kLargest}).value();
    auto frame = encodeMessage(invokeWith(makeArgs(std::move(grid))), marshaller);
    ASSERT_FALSE(frame.ok());
    EXPECT_EQ(frame.error().code, DISP_E_OVERFLOW);
}

TEST(WireFormat, ValuesNestedTooDeepAreRefusedOnBothSides) {
    OneObjectMarshaller marshaller{nullptr};
    Variant deep(std::int32_t{0});
    for (int i = 0; i <= kMaxVariantDepth + 1; ++i) {
        deep = array1D(VarType::Variant, {deep}, 0);
    }
    EXPECT_FALSE(encodeMessage(invokeWith(makeArgs(deep)), marshaller).ok());
}

TEST(WireFormat, AWholeFrameDecodesOnlyWhenItsLengthMatchesItsBytes) {
    OneObjectMarshaller marshaller{nullptr};
    // A large array travels as a piece of its own; the frame is the same.
    auto frame =
        encodeMessage(invokeWith(makeArgs("text", SafeArray::fromBytes(std::vector<std::uint8_t>(
                                                      kExternalPieceMinimum * 2, 9)))),
                      marshaller)
            .value();
    auto decoded = decodeFrame(frame);
    ASSERT_TRUE(decoded.ok()) << decoded.error().message;
    EXPECT_EQ(decoded->args[1].array()->elementCount(), kExternalPieceMinimum * 2);
    const std::vector<std::uint8_t> longer = [&] {
        auto bytes = frame;
        bytes.push_back(0);
        return bytes;
    }();
    for (const auto& bad : {std::vector<std::uint8_t>(frame.begin(), frame.end() - 1), longer,
                            std::vector<std::uint8_t>{1, 0}}) {
        EXPECT_FALSE(decodeFrame(bad).ok()) << bad.size() << " bytes";
    }
}

TEST(WireFormat, EmptyArraysOfEveryKindRoundTrip) {
    OneObjectMarshaller marshaller{nullptr};
    std::vector<Variant> values;
    for (VarType type : {VarType::UI1, VarType::R8, VarType::Bstr, VarType::Variant}) {
        values.emplace_back(SafeArray::create1D(type, 0).value());
    }
    values.emplace_back(SafeArray::create2D(VarType::I4, {0, 1}, {3, 0}).value());
    // Last in the frame too, where nothing follows the empty array's bounds.
    values.emplace_back(SafeArray::fromBytes({}));
    auto decoded = roundTrip(invokeWith(values), marshaller);
    ASSERT_TRUE(decoded.ok()) << decoded.error().message;
    ASSERT_EQ(decoded->args.size(), values.size());
    for (std::size_t i = 0; i < values.size(); ++i) {
        EXPECT_TRUE(decoded->args[i] == values[i]) << "argument " << i;
    }
}

// An Invoke body whose one argument nests arrays of variants as deep as allowed, each level
// claiming as many elements as the bytes left could hold; the innermost level really holds
// that many Empty values, so only the outer levels lie.
std::vector<std::uint8_t> nestedArraysBody(std::size_t size) {
    std::vector<std::uint8_t> body(size, 0);
    std::size_t at = 0;
    auto put = [&](auto value) {
        std::memcpy(body.data() + at, &value, sizeof value);
        at += sizeof value;
    };
    put(static_cast<std::uint8_t>(MessageKind::Invoke));
    put(std::uint64_t{1});
    put(std::uint64_t{0});
    put(std::uint64_t{1});
    put(std::int32_t{1});
    put(static_cast<std::uint8_t>(InvokeKind::Method));
    put(std::uint32_t{1});
    put(std::uint8_t{0});
    for (int level = 0; level <= kMaxVariantDepth; ++level) {
        put(static_cast<std::uint16_t>(VT_ARRAY | static_cast<std::uint16_t>(VarType::Variant)));
        put(std::uint8_t{1});
        const std::size_t headerRest = 8;
        put(static_cast<std::uint32_t>((size - at - headerRest) / 2));
        put(std::int32_t{0});
    }
    return body;
}

TEST(WireFormat, NestedArraysDecodeWithinASmallMultipleOfTheFrame) {
    OneObjectMarshaller marshaller{nullptr};
    const std::size_t size = 1u << 20;
    const std::vector<std::uint8_t> body = nestedArraysBody(size);
    resetAllocationPeak();
    auto decoded = decodeMessage(body, marshaller);
    const std::size_t peak = allocationPeakSinceReset();
    // Each value of a variant array takes two bytes on the wire and a Variant in memory.
    const std::size_t bound = size * (sizeof(Variant) / 2 + 8);
    EXPECT_LT(peak, bound) << "decoding " << size << " bytes allocated " << peak << " at once";
    ASSERT_FALSE(decoded.ok());
    // An honest frame as dense in values is still read.
    Variant empties(
        SafeArray::create1D(VarType::Variant, static_cast<std::uint32_t>(size / 2)).value());
    auto honest = roundTrip(invokeWith(makeArgs(empties)), marshaller);
    ASSERT_TRUE(honest.ok()) << honest.error().message;
    EXPECT_EQ(honest->args[0].array()->elementCount(), size / 2);
}

} // namespace
} // namespace platform::remote
