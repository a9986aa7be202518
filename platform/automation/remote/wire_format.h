// The messages of cross-process automation calls and their one encoder/decoder pair.
//
// Every message is one frame on a Unix stream socket. All numbers are little-endian.
//
// Frame
// | offset | size | type | meaning                                                        |
// |--------|------|------|----------------------------------------------------------------|
// | 0      | 4    | u32  | body length n (bytes after this field), 25 <= n <= 64 MiB      |
// | 4      | 1    | u8   | kind (MessageKind)                                             |
// | 5      | 8    | u64  | call id: chosen by the side that sends a request, echoed back  |
// |        |      |      | in its reply; 0 for Release                                    |
// | 13     | 8    | u64  | nested in: the receiver's own call id that this request is     |
// |        |      |      | made on behalf of (the receiver's thread waiting on it serves  |
// |        |      |      | it), 0 for a top-level request                                 |
// | 21     | 8    | u64  | object id in the receiver's export table (0 for activation)    |
// | 29     | ...  |      | the rest, by kind (below)                                      |
//
// Rest by kind
// | kind           | fields                                                                  |
// |----------------|-------------------------------------------------------------------------|
// | 1 Invoke       | i32 dispid, u8 invoke kind, u32 argc, argc x (u8 by-ref flag, Variant)  |
// | 2 GetIdOfName  | String name                                                             |
// | 3 CreateObject | String class ID                                                         |
// | 4 GetActive    | String class ID or ProgID                                               |
// | 5 Release      | u32 count of references the sender gives back                           |
// | 6 Reply        | i32 HRESULT, String error text, Variant result, i32 dispid (GetIdOfName)|
// |                | u32 outc, outc x (u32 argument index, Variant new value)                |
//
// String: u32 length, then that many bytes of UTF-8.
//
// Variant: u16 VARTYPE (never VT_BYREF: by-reference travels as the flag above), then
// | type                   | payload                                                        |
// |------------------------|----------------------------------------------------------------|
// | EMPTY, NULL            | none                                                           |
// | I1, UI1                | 1 byte                                                         |
// | I2, UI2, BOOL          | 2 bytes (BOOL as -1/0)                                         |
// | I4, UI4, ERROR, R4     | 4 bytes (R4 as IEEE single)                                    |
// | R8, DATE, CY           | 8 bytes (R8/DATE IEEE double, CY the scaled i64)               |
// | BSTR                   | String                                                         |
// | DISPATCH, UNKNOWN      | ObjectRef                                                      |
// | ARRAY (0x2000 | elem)  | u8 dims (1 or 2), dims x (u32 count, i32 lower bound, the last |
// |                        | index lower bound + count - 1 at most 2^31 - 1), then          |
// |                        | the elements in storage order: packed numbers raw; BSTR as     |
// |                        | Strings; VARIANT as Variants (nested at most 8 deep);          |
// |                        | DISPATCH/UNKNOWN as ObjectRefs                                 |
//
// ObjectRef: u8 owner (0 nothing, 1 the sender's object, 2 the receiver's object), then u64
// object id unless owner is 0. Each owner-1 reference hands the receiver one reference, which
// it gives back with Release when its proxy goes away.
//
// Decoding reads from a span, checks every length and count against the bytes left before it
// allocates, counts what the decoded message will take against a budget of a fixed multiple
// of the frame's size (so nested arrays cannot multiply it), and fails with a message naming
// the offset. Objects are resolved through an
// ObjectMarshaller, so the codec itself is pure and can be fed any bytes.
#pragma once

#include <platform/automation/dispatch.h>
#include <platform/automation/variant.h>

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace platform::remote {

inline constexpr std::size_t kMaxFrameBody = 64u * 1024u * 1024u;
inline constexpr std::size_t kFrameHeaderSize = 4;
inline constexpr std::size_t kFixedBodySize = 29 - 4;
inline constexpr int kMaxVariantDepth = 8;

enum class MessageKind : std::uint8_t {
    Invoke = 1,
    GetIdOfName = 2,
    CreateObject = 3,
    GetActive = 4,
    Release = 5,
    Reply = 6,
};

struct Message {
    MessageKind kind = MessageKind::Reply;
    std::uint64_t callId = 0;
    std::uint64_t nestedIn = 0;
    std::uint64_t objectId = 0;
    // Invoke
    DispId dispId = 0;
    InvokeKind invokeKind = InvokeKind::Method;
    std::vector<Variant> args;
    std::vector<std::uint8_t> byRef; // one flag per argument
    // When set, encoded in place of args and byRef: the caller's own arguments, each by the
    // value it refers to and with its by-reference flag, so that none is copied to be sent.
    std::span<const Variant> callerArgs;
    // GetIdOfName, CreateObject, GetActive: the name; Reply: the error text
    std::string text;
    // Release
    std::uint32_t count = 0;
    // Reply
    HResult hr = S_OK;
    Variant result;
    std::vector<std::pair<std::uint32_t, Variant>> outs;
};

// How object references become ids and back; the connection implements it.
class ObjectMarshaller {
public:
    struct Ref {
        std::uint8_t owner = 0; // 0 nothing, 1 the sender's object, 2 the receiver's object
        std::uint64_t id = 0;
    };
    virtual Ref exportObject(IUnknown* object) = 0;
    // Fails for an id the receiver does not know (a protocol violation).
    virtual Expected<ComPtr<IUnknown>> importObject(Ref ref) = 0;

protected:
    // Never destroyed through this interface; virtual so that every marshaller class is sound
    // to destroy through its own bases.
    virtual ~ObjectMarshaller() = default;
};

// A frame ready to send: the bytes encoded here, with large packed arrays left in their own
// storage between them, in order. `bytes` keeps its capacity from frame to frame.
struct EncodedFrame {
    struct Piece {
        const std::uint8_t* external = nullptr; // null: bytes[offset, offset + size)
        std::size_t offset = 0;
        std::size_t size = 0;
    };
    std::vector<std::uint8_t> bytes;
    std::vector<Piece> pieces;
    std::size_t size = 0; // the whole frame, length field included

    std::span<const std::uint8_t> piece(const Piece& p) const {
        return p.external ? std::span(p.external, p.size)
                          : std::span(bytes).subspan(p.offset, p.size);
    }
};

// Packed arrays of at least this many bytes are sent from their own storage.
inline constexpr std::size_t kExternalPieceMinimum = 4096;

// The whole frame, length field included. Fails when the body would exceed kMaxFrameBody or
// a value cannot travel (a SafeArray of more than two dimensions, or one whose indices pass
// 2^31 - 1). The external pieces of `out` point into `message` and live as long as it does.
Status encodeMessage(const Message& message, ObjectMarshaller& marshaller, EncodedFrame& out);
// The same frame in one buffer.
Expected<std::vector<std::uint8_t>> encodeMessage(const Message& message,
                                                  ObjectMarshaller& marshaller);
// `body` is the frame without its 4-byte length field.
Expected<Message> decodeMessage(std::span<const std::uint8_t> body, ObjectMarshaller& marshaller);
// One whole frame as it arrives, length field included: the length must match the bytes.
Expected<Message> decodeFrame(std::span<const std::uint8_t> frame, ObjectMarshaller& marshaller);
// The same without a connection (for checking bytes): every object reference decodes as
// Nothing.
Expected<Message> decodeFrame(std::span<const std::uint8_t> frame);

} // namespace platform::remote
