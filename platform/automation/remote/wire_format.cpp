// Encoding and decoding of the frames of cross-process automation calls.
#include <platform/automation/remote/wire_format.h>

#include <platform/automation/safe_array.h>

#include <array>
#include <bit>
#include <cstring>
#include <limits>
#include <new>

namespace platform::remote {

// Turns a Message into a length-prefixed frame and back. Encoding runs through a Writer, which
// collects small values in one buffer and refers to large array blocks where they lie, so the
// message must outlive the sending of the frame. Decoding runs through a Reader, which checks
// counts against the bytes left and charges memory to a budget before allocating. Objects cross as
// references that an ObjectMarshaller exports and imports. The two sides mirror each other field
// by field, so a change to the order or width of a field has to be made in both. Numbers travel in
// little-endian order.
static_assert(std::endian::native == std::endian::little,
              "the wire format copies numbers as they lie in memory");

namespace {

Error malformed(std::size_t offset, const std::string& what) {
    return automationError(RPC_E_SERVERFAULT,
                           "Malformed message at offset " + std::to_string(offset) + ": " + what);
}

// Bytes of one value in a packed array. Zero means that the type has no fixed-size form, and the
// array code uses that as its test for encoding element by element.
std::size_t packedSize(VarType type) {
    switch (type) {
    case VarType::I1:
    case VarType::UI1:
        return 1;
    case VarType::I2:
    case VarType::UI2:
    case VarType::Bool:
        return 2;
    case VarType::I4:
    case VarType::UI4:
    case VarType::Error:
    case VarType::R4:
        return 4;
    case VarType::R8:
    case VarType::Date:
    case VarType::Cy:
        return 8;
    default:
        return 0;
    }
}

bool isObjectType(VarType type) {
    return type == VarType::Dispatch || type == VarType::Unknown;
}

// Empty, Null and Array are thereby refused as element types: an array inside an array has to be
// wrapped in a Variant element.
bool isArrayElementType(VarType type) {
    return packedSize(type) != 0 || type == VarType::Bstr || type == VarType::Variant ||
           isObjectType(type);
}

// Whether every index of the dimension is a 32-bit value, as an array's indices are: a lower
// bound near the top of the range with a count that runs past it makes elements no index
// reaches.
bool indicesFit(const SafeArray::Bound& bound) {
    // From lower bound 2147483646 two elements fit, the last at 2147483647, and a third does not.
    // The sum is done in 64 bits so that it cannot wrap. An empty dimension has no last index, so
    // its lower bound does not matter.
    return bound.count == 0 || std::int64_t{bound.lowerBound} + bound.count - 1 <=
                                   std::numeric_limits<std::int32_t>::max();
}

std::string boundsText(const SafeArray::Bound& bound) {
    return std::to_string(bound.count) + " elements from index " + std::to_string(bound.lowerBound);
}

// The packed storage of a numeric array as bytes, whatever its element type.
std::span<std::uint8_t> packedBytes(SafeArray& array) {
    // Viewing the elements as bytes through std::uint8_t is allowed whatever their type. The span
    // refers to the array's own storage and is valid only while that storage is.
    auto bytes = [](auto span) {
        return std::span<std::uint8_t>(reinterpret_cast<std::uint8_t*>(span.data()),
                                       span.size_bytes());
    };
    // The typed access follows how elements are stored: Bool as 16-bit, Error as 32-bit integers,
    // Date as a double. Types without a packed form give an empty span. The cases have to match
    // those of packedSize.
    switch (array.elementType()) {
    case VarType::I1:
        return bytes(array.data<std::int8_t>());
    case VarType::UI1:
        return bytes(array.data<std::uint8_t>());
    case VarType::I2:
    case VarType::Bool:
        return bytes(array.data<std::int16_t>());
    case VarType::UI2:
        return bytes(array.data<std::uint16_t>());
    case VarType::I4:
    case VarType::Error:
        return bytes(array.data<std::int32_t>());
    case VarType::UI4:
        return bytes(array.data<std::uint32_t>());
    case VarType::R4:
        return bytes(array.data<float>());
    case VarType::R8:
    case VarType::Date:
        return bytes(array.data<double>());
    case VarType::Cy:
        return bytes(array.data<std::int64_t>());
    default:
        return {};
    }
}

// Builds a frame as a list of pieces: stretches of the own buffer, and blocks that lie elsewhere.
// m_closed marks how far the buffer is already covered by pieces, m_external counts the bytes
// outside it. finish has to be called last, since bytes written after the last external block are
// in no piece until then.
class Writer {
public:
    Writer(ObjectMarshaller& marshaller, EncodedFrame& frame)
        : m_marshaller(marshaller), m_frame(frame), m_out(frame.bytes) {
        // The caller's frame may hold an earlier message. Clearing keeps the capacity of its
        // buffer for this one.
        m_out.clear();
        m_frame.pieces.clear();
    }

    // The type of the argument decides how many bytes are written, which is why callers cast
    // counts and flags to an exact width before passing them.
    template <class T>
    void put(T value) {
        const auto* p = reinterpret_cast<const std::uint8_t*>(&value);
        m_out.insert(m_out.end(), p, p + sizeof(T));
    }
    void putBytes(std::span<const std::uint8_t> bytes) {
        m_out.insert(m_out.end(), bytes.begin(), bytes.end());
    }
    // Large blocks stay where they are and are sent from there.
    void putBlock(std::span<const std::uint8_t> bytes) {
        // Below the threshold a copy is cheaper than a piece of its own. At or above it only the
        // pointer is kept, so the block must stay unchanged and in place until the frame has been
        // sent.
        if (bytes.size() < kExternalPieceMinimum) {
            putBytes(bytes);
            return;
        }
        // Closing first keeps the order of the bytes. Forty buffered bytes, a large block and ten
        // more bytes become three pieces: buffer 0 to 40, the block, buffer 40 to 50.
        closePiece();
        m_frame.pieces.push_back({bytes.data(), 0, bytes.size()});
        m_external += bytes.size();
    }
    // Ends the encoding: the pieces cover the whole frame.
    void finish() {
        // The bytes behind the last external block become the final piece; without one, the whole
        // buffer is a single piece.
        closePiece();
        m_frame.size = m_out.size() + m_external;
    }
    void putString(const std::string& text) {
        // The length counts bytes, not characters, and no terminator is written, so a zero byte
        // inside the text survives.
        put(static_cast<std::uint32_t>(text.size()));
        putBytes({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
    }
    void putObject(IUnknown* object) {
        const ObjectMarshaller::Ref ref =
            object ? m_marshaller.exportObject(object) : ObjectMarshaller::Ref{};
        // Owner 0 stands for no object and has no ID behind it. getObject relies on this and stops
        // after the owner byte.
        put(ref.owner);
        if (ref.owner != 0) {
            put(ref.id);
        }
    }

    Status putVariant(const Variant& value, int depth);
    Status putArray(const SafeArray& array, int depth);

    // Counts the external blocks too, so an array that was not copied still weighs against the
    // limit.
    std::size_t size() const { return m_out.size() + m_external; }
    // The placeholder for the length is already in the buffer, so the limit for the body is raised
    // by the header's size.
    bool tooLarge() const { return size() > kMaxFrameBody + kFrameHeaderSize; }
    std::vector<std::uint8_t>& bytes() { return m_out; }

private:
    void closePiece() {
        if (m_out.size() > m_closed) {
            // Recorded as an offset with a null pointer, because the buffer may move when it grows
            // and a pointer into it would then dangle.
            m_frame.pieces.push_back({nullptr, m_closed, m_out.size() - m_closed});
            m_closed = m_out.size();
        }
    }

    ObjectMarshaller& m_marshaller;
    EncodedFrame& m_frame;
    std::vector<std::uint8_t>& m_out;
    std::size_t m_closed = 0;   // bytes of m_out already in a piece
    std::size_t m_external = 0; // bytes in external pieces
};

Status Writer::putVariant(const Variant& value, int depth) {
    // Arguments and results start at depth 0, and only elements of a Variant array go one deeper.
    // The Reader applies the same limit, so what passes here is not refused there for its depth.
    if (depth > kMaxVariantDepth) {
        return automationError(DISP_E_BADVARTYPE, "Values nested more than " +
                                                      std::to_string(kMaxVariantDepth) +
                                                      " deep cannot be passed to another process");
    }
    const VarType type = value.type();
    if (type == VarType::Array) {
        const SafeArray* array = value.array();
        // An array is announced by its element type with the VT_ARRAY bit set, and VarType::Array
        // itself is not written. The element type is therefore not repeated in the array's own
        // data.
        put(static_cast<std::uint16_t>(VT_ARRAY |
                                       static_cast<std::uint16_t>(array->elementType())));
        return putArray(*array, depth);
    }
    put(static_cast<std::uint16_t>(type));
    switch (type) {
    case VarType::Empty:
    case VarType::Null:
        return {};
    case VarType::I1:
    case VarType::UI1:
        // Signed and unsigned types share the low bits; the type word tells the reader how to take
        // them. An I1 of -1 goes out as 0xFF and comes back through int8_t as -1.
        put(static_cast<std::uint8_t>(value.integerValue()));
        return {};
    case VarType::I2:
    case VarType::UI2:
    case VarType::Bool:
        put(static_cast<std::uint16_t>(value.integerValue()));
        return {};
    case VarType::I4:
    case VarType::UI4:
    case VarType::Error:
        put(static_cast<std::uint32_t>(value.integerValue()));
        return {};
    case VarType::R4:
        put(static_cast<float>(value.realValue()));
        return {};
    case VarType::R8:
    case VarType::Date:
        put(value.realValue());
        return {};
    case VarType::Cy:
        put(value.currencyValue().scaled);
        return {};
    case VarType::Bstr:
        putString(value.stringValue());
        return {};
    case VarType::Dispatch:
    case VarType::Unknown:
        putObject(value.object().get());
        return {};
    // Arrays have been dealt with above, and Variant is meaningful only as an element type. Both
    // end in the error below.
    case VarType::Variant:
    case VarType::Array:
        break;
    }
    return automationError(DISP_E_BADVARTYPE, std::string("A value of type ") + varTypeName(type) +
                                                  " cannot be passed to another process");
}

Status Writer::putArray(const SafeArray& array, int depth) {
    if (array.dimensions() < 1 || array.dimensions() > 2) {
        return automationError(DISP_E_BADVARTYPE, "Arrays of " +
                                                      std::to_string(array.dimensions()) +
                                                      " dimensions cannot be passed");
    }
    // The reader refuses such bounds as a malformed message. Testing them here gives the caller an
    // error that names the array instead.
    for (int d = 0; d < array.dimensions(); ++d) {
        if (!indicesFit(array.bound(d))) {
            return automationError(DISP_E_OVERFLOW,
                                   "An array of " + boundsText(array.bound(d)) +
                                       " cannot be passed: its indices pass " +
                                       std::to_string(std::numeric_limits<std::int32_t>::max()));
        }
    }
    // The layout is the number of dimensions, then count and lower bound for each of them, then
    // the elements.
    put(static_cast<std::uint8_t>(array.dimensions()));
    for (int d = 0; d < array.dimensions(); ++d) {
        put(array.bound(d).count);
        put(array.bound(d).lowerBound);
    }
    const VarType element = array.elementType();
    if (packedSize(element) != 0) {
        // packedBytes takes a mutable array because the Reader fills arrays through it. Here the
        // bytes are only read, so the const_cast changes nothing in the caller's array.
        putBlock(packedBytes(const_cast<SafeArray&>(array)));
        return {};
    }
    if (element == VarType::Variant) {
        // Encoded where they lie: a large array inside an element is sent from its own storage,
        // which lives as long as the message, where a copy of the element would be gone.
        for (const Variant& item : array.variants()) {
            if (Status s = putVariant(item, depth + 1); !s) {
                return s;
            }
            // Tested after each element, so an oversized array stops early instead of being
            // encoded to its end. In nested arrays the enclosing loops meet the same condition and
            // return as well.
            if (tooLarge()) {
                return {}; // the caller reports the size
            }
        }
        return {};
    }
    // Strings and objects are written in the array's flat order. The reader rebuilds the indices
    // with the first dimension running fastest, so at(i) has to count the same way.
    for (std::size_t i = 0; i < array.elementCount(); ++i) {
        const Variant item = array.at(i);
        if (element == VarType::Bstr) {
            putString(item.stringValue());
        } else {
            putObject(item.object().get());
        }
        if (tooLarge()) {
            return {};
        }
    }
    return {};
}

// Every value of a variant array takes two bytes on the wire and a whole Variant in memory: a
// frame may honestly decode to that many times its size, and no more.
constexpr std::size_t kDecodedBytesPerFrameByte = sizeof(Variant) / 2 + 1;
// A flat allowance on top of the proportional one, so that a tiny frame can still pay for fixed
// costs such as the SafeArray object of an empty array.
constexpr std::size_t kDecodedBytesSlack = 64 * 1024;
// What a proxy of an imported object costs, counted once per reference.
constexpr std::size_t kObjectReferenceCost = 128;

// A cursor over a received body. A read that fails for want of bytes leaves the position where it
// was, so errors can report it. Errors are returned as values, and whoever receives one gives up
// the message.
class Reader {
public:
    Reader(std::span<const std::uint8_t> bytes, ObjectMarshaller& marshaller)
        : m_bytes(bytes), m_marshaller(marshaller),
          m_budget(bytes.size() * kDecodedBytesPerFrameByte + kDecodedBytesSlack) {}

    std::size_t offset() const { return m_pos; }
    // Cannot wrap below zero: the position moves on only after a check that the bytes are there.
    std::size_t left() const { return m_bytes.size() - m_pos; }

    // Counts memory the decoded message will hold before it is allocated, so that counts which
    // each fit the bytes left cannot add up, level by level, to far more than the frame.
    Status charge(std::size_t bytes, std::size_t at) {
        // Compared before subtracting, since the unsigned budget would wrap. Nothing is ever paid
        // back: the budget covers the message as a whole, not one nesting level.
        if (bytes > m_budget) {
            return malformed(at, "the message would decode to more than " +
                                     std::to_string(m_bytes.size() * kDecodedBytesPerFrameByte +
                                                    kDecodedBytesSlack) +
                                     " bytes");
        }
        m_budget -= bytes;
        return {};
    }

    template <class T>
    Expected<T> get() {
        if (left() < sizeof(T)) {
            return malformed(m_pos, "needs " + std::to_string(sizeof(T)) + " bytes, " +
                                        std::to_string(left()) + " left");
        }
        T value;
        // Copied rather than read through a cast pointer, as values are not aligned on the wire:
        // the call ID starts at offset 1 of the body.
        std::memcpy(&value, m_bytes.data() + m_pos, sizeof(T));
        m_pos += sizeof(T);
        return value;
    }
    Expected<std::string> getString() {
        auto length = get<std::uint32_t>();
        if (!length) {
            return length.error();
        }
        // Tested before the string is built, so a short message that announces gigabytes of text
        // is refused without allocating them.
        if (*length > left()) {
            return malformed(m_pos, "text of " + std::to_string(*length) + " bytes, " +
                                        std::to_string(left()) + " left");
        }
        if (Status s = charge(*length, m_pos); !s) {
            return s.error();
        }
        std::string text(reinterpret_cast<const char*>(m_bytes.data() + m_pos), *length);
        m_pos += *length;
        return text;
    }
    Expected<ComPtr<IUnknown>> getObject() {
        // Remembered so that a bad reference is reported where it begins, not behind the owner and
        // ID already consumed.
        const std::size_t at = m_pos;
        auto owner = get<std::uint8_t>();
        if (!owner) {
            return owner.error();
        }
        if (*owner == 0) {
            return ComPtr<IUnknown>();
        }
        if (*owner > 2) {
            return malformed(at, "object owner " + std::to_string(*owner));
        }
        auto id = get<std::uint64_t>();
        if (!id) {
            return id.error();
        }
        // Nine bytes on the wire can create a proxy, so its cost is charged before the marshaller
        // is asked to make one.
        if (Status s = charge(kObjectReferenceCost, at); !s) {
            return s.error();
        }
        auto object = m_marshaller.importObject({*owner, *id});
        if (!object) {
            return malformed(at, object.error().message);
        }
        return object;
    }
    Expected<Variant> getVariant(int depth);
    Expected<Variant> getArray(VarType element, int depth);

private:
    std::span<const std::uint8_t> m_bytes;
    ObjectMarshaller& m_marshaller;
    std::size_t m_budget; // bytes the decoded message may still take
    std::size_t m_pos = 0;
};

// The C++ type chooses the Variant constructor and with it the resulting type. Bool, Error and
// Date do not come through here: their raw values have the same C++ types as I2, I4 and R8 and
// would lose their meaning.
template <class T>
Expected<Variant> scalar(Reader& reader) {
    auto value = reader.get<T>();
    if (!value) {
        return value.error();
    }
    return Variant(*value);
}

// Takes the result of getObject unopened, so that both callers can pass it on without testing it;
// an error goes straight through.
Expected<Variant> objectVariant(Expected<ComPtr<IUnknown>> object, VarType type) {
    if (!object) {
        return object.error();
    }
    if (type == VarType::Unknown) {
        return Variant::unknown(*object);
    }
    return Variant(comCast<IDispatch>(*object));
}

Expected<Variant> Reader::getVariant(int depth) {
    const std::size_t at = m_pos;
    if (depth > kMaxVariantDepth) {
        return malformed(at, "values nested too deep");
    }
    auto vt = get<std::uint16_t>();
    if (!vt) {
        return vt.error();
    }
    if ((*vt & VT_ARRAY) != 0) {
        const auto element = static_cast<VarType>(*vt & ~VT_ARRAY);
        // By-reference is not part of a type word here: for arguments it travels as a separate
        // flag byte, so an array type with that bit is refused.
        if ((*vt & VT_BYREF) != 0 || !isArrayElementType(element)) {
            return malformed(at, "array type " + std::to_string(*vt));
        }
        return getArray(element, depth);
    }
    const auto type = static_cast<VarType>(*vt);
    switch (type) {
    case VarType::Empty:
        return Variant();
    case VarType::Null:
        return Variant::null();
    case VarType::I1:
        return scalar<std::int8_t>(*this);
    case VarType::UI1:
        return scalar<std::uint8_t>(*this);
    case VarType::I2:
        return scalar<std::int16_t>(*this);
    case VarType::UI2:
        return scalar<std::uint16_t>(*this);
    case VarType::Bool: {
        auto value = get<std::int16_t>();
        if (!value) {
            return value.error();
        }
        // Any nonzero value counts as true, whichever bits the sender set.
        return Variant(*value != 0);
    }
    case VarType::I4:
        return scalar<std::int32_t>(*this);
    case VarType::UI4:
        return scalar<std::uint32_t>(*this);
    case VarType::Error: {
        auto value = get<std::int32_t>();
        if (!value) {
            return value.error();
        }
        return Variant::fromError(*value);
    }
    case VarType::R4:
        return scalar<float>(*this);
    case VarType::R8:
        return scalar<double>(*this);
    case VarType::Date: {
        auto value = get<double>();
        if (!value) {
            return value.error();
        }
        return Variant::fromDate(*value);
    }
    case VarType::Cy: {
        auto value = get<std::int64_t>();
        if (!value) {
            return value.error();
        }
        return Variant(Currency{*value});
    }
    case VarType::Bstr: {
        auto text = getString();
        if (!text) {
            return text.error();
        }
        return Variant(std::move(*text));
    }
    case VarType::Dispatch:
    case VarType::Unknown:
        // Both types have the same bytes on the wire; the type only decides which interface the
        // resulting Variant holds.
        return objectVariant(getObject(), type);
    case VarType::Variant:
    case VarType::Array:
        break;
    }
    return malformed(at, "unknown value type " + std::to_string(*vt));
}

Expected<Variant> Reader::getArray(VarType element, int depth) {
    const std::size_t at = m_pos;
    auto dims = get<std::uint8_t>();
    if (!dims) {
        return dims.error();
    }
    if (*dims < 1 || *dims > 2) {
        return malformed(at, std::to_string(*dims) + " array dimensions");
    }
    std::array<SafeArray::Bound, 2> bounds{};
    // Two 32-bit counts multiplied cannot overflow 64 bits, so the product is exact when it is
    // compared with the bytes left.
    std::uint64_t count = 1;
    for (int d = 0; d < *dims; ++d) {
        auto n = get<std::uint32_t>();
        auto lower = get<std::int32_t>();
        if (!n || !lower) {
            return malformed(m_pos, "truncated array bounds");
        }
        // With one dimension the second bound stays zero. It enters the index calculation below,
        // but the span passed on leaves it out.
        bounds[static_cast<std::size_t>(d)] = {*n, *lower};
        if (!indicesFit(bounds[static_cast<std::size_t>(d)])) {
            return malformed(at, "array of " + boundsText(bounds[static_cast<std::size_t>(d)]));
        }
        count *= *n;
    }
    // Every element takes at least one byte on the wire (an ObjectRef or Variant at least 1,
    // a String 4), so a count beyond the bytes left is a lie and is refused before allocating.
    const std::size_t minSize = packedSize(element) != 0      ? packedSize(element)
                                : element == VarType::Bstr    ? 4
                                : element == VarType::Variant ? 2
                                                              : 1;
    // Dividing the bytes left avoids a product that could overflow. With 100 bytes left, at most
    // 25 strings are believed, each needing at least its 4-byte length. An empty array passes.
    if (count > left() / minSize) {
        return malformed(at, "array of " + std::to_string(count) + " elements, " +
                                 std::to_string(left()) + " bytes left");
    }
    // Memory per element can far exceed its wire size: an empty string takes 4 bytes in the frame
    // but a whole std::string here. The characters are charged separately by getString.
    const std::size_t elementMemory = packedSize(element) != 0      ? packedSize(element)
                                      : element == VarType::Bstr    ? sizeof(std::string)
                                      : element == VarType::Variant ? sizeof(Variant)
                                                                    : sizeof(ComPtr<IUnknown>);
    // The SafeArray itself is charged too, so a message full of empty nested arrays also uses up
    // the budget. The product cannot overflow, because count has just been bounded by the bytes
    // left.
    if (Status s = charge(sizeof(SafeArray) + count * elementMemory, at); !s) {
        return s.error();
    }
    auto array = SafeArray::create(element, std::span(bounds.data(), *dims));
    if (!array) {
        return malformed(at, array.error().message);
    }
    if (packedSize(element) != 0) {
        // The test of count against the bytes left covers this copy: count times packedSize bytes
        // are known to be there.
        std::span<std::uint8_t> target = packedBytes(*array);
        if (!target.empty()) { // an empty array has no storage to copy into
            std::memcpy(target.data(), m_bytes.data() + m_pos, target.size());
            m_pos += target.size();
        }
        return Variant(std::move(*array));
    }
    // If this is zero, count is zero too and the loop does not run, so the divisions by rows below
    // are never by zero.
    const std::uint32_t rows = bounds[0].count;
    for (std::uint64_t i = 0; i < count; ++i) {
        Expected<Variant> item = Variant();
        if (element == VarType::Bstr) {
            auto text = getString();
            item = text ? Expected<Variant>(Variant(std::move(*text))) : text.error();
        } else if (element == VarType::Variant) {
            // The recursion of nested arrays runs through here, and the depth limit in getVariant
            // is what bounds the stack it uses.
            item = getVariant(depth + 1);
        } else {
            item = objectVariant(getObject(), element);
        }
        if (!item) {
            return item.error();
        }
        // The first index runs fastest. With 3 rows and lower bounds 1 and 0, element 4 gets the
        // indices 1 + 4 % 3 = 2 and 0 + 4 / 3 = 1. indicesFit has made sure that the narrowing to
        // 32 bits loses nothing.
        std::array<std::int32_t, 2> index{
            static_cast<std::int32_t>(bounds[0].lowerBound + static_cast<std::int64_t>(i % rows)),
            static_cast<std::int32_t>(bounds[1].lowerBound + static_cast<std::int64_t>(i / rows))};
        if (Status s = array->put(std::span(index.data(), *dims), *item); !s) {
            return malformed(m_pos, s.message());
        }
    }
    return Variant(std::move(*array));
}

// Declared ahead because decodeMessage, outside the unnamed namespace, calls it before its
// definition at the end.
Expected<Message> decodeBody(std::span<const std::uint8_t> body, ObjectMarshaller& marshaller);

// The kinds addressed to an existing object. CreateObject and GetActive carry a text instead, and
// a Reply is matched to no object, so an ID of 0 is accepted for them.
bool hasObjectId(MessageKind kind) {
    return kind == MessageKind::Invoke || kind == MessageKind::GetIdOfName ||
           kind == MessageKind::Release;
}

} // namespace

// On success the frame may point into arrays held by m, so m has to stay alive and unchanged until
// the frame is sent. On failure the frame is left half built and must not be used.
Status encodeMessage(const Message& m, ObjectMarshaller& marshaller, EncodedFrame& out) {
    Writer w(marshaller, out);
    // Goes through the buffer, so the length lies at its very start and can be overwritten there
    // later. The fields after it follow the order in which decodeBody reads them.
    w.put(std::uint32_t{0}); // the length, filled in at the end
    w.put(static_cast<std::uint8_t>(m.kind));
    w.put(m.callId);
    w.put(m.nestedIn);
    w.put(m.objectId);
    Status status;
    switch (m.kind) {
    case MessageKind::Invoke:
        w.put(m.dispId);
        w.put(static_cast<std::uint8_t>(m.invokeKind));
        // callerArgs, when present, take the place of args and byRef. The bytes have the same form
        // either way, so the receiver finds the values in args whichever was used.
        if (!m.callerArgs.empty()) {
            w.put(static_cast<std::uint32_t>(m.callerArgs.size()));
            for (std::size_t i = 0; i < m.callerArgs.size() && status.ok(); ++i) {
                w.put(static_cast<std::uint8_t>(m.callerArgs[i].isByRef() ? 1 : 0));
                // The value behind a reference is sent, not the reference; the flag byte before it
                // tells the receiver that the argument was by reference.
                status = w.putVariant(m.callerArgs[i].deref(), 0);
            }
            break;
        }
        w.put(static_cast<std::uint32_t>(m.args.size()));
        for (std::size_t i = 0; i < m.args.size() && status.ok(); ++i) {
            // byRef may be shorter than args; arguments beyond its end count as passed by value.
            w.put(static_cast<std::uint8_t>(i < m.byRef.size() && m.byRef[i] ? 1 : 0));
            status = w.putVariant(m.args[i], 0);
        }
        break;
    case MessageKind::GetIdOfName:
    case MessageKind::CreateObject:
    case MessageKind::GetActive:
        w.putString(m.text);
        break;
    case MessageKind::Release:
        w.put(m.count);
        break;
    case MessageKind::Reply:
        w.put(m.hr);
        w.putString(m.text);
        status = w.putVariant(m.result, 0);
        w.put(m.dispId);
        w.put(static_cast<std::uint32_t>(m.outs.size()));
        // The condition also keeps a failure from encoding m.result: the loop then does not run
        // and cannot overwrite the status.
        for (std::size_t i = 0; i < m.outs.size() && status.ok(); ++i) {
            w.put(m.outs[i].first);
            status = w.putVariant(m.outs[i].second, 0);
        }
        break;
    }
    if (!status) {
        return status;
    }
    // An array that stopped early at the limit returned success, so this test is what turns an
    // oversized message into an error.
    if (w.tooLarge()) {
        return automationError(E_OUTOFMEMORY, "A call of " + std::to_string(w.size()) +
                                                  " bytes exceeds the limit of " +
                                                  std::to_string(kMaxFrameBody) + " bytes");
    }
    w.finish();
    // The length leaves out its own four bytes but includes the external blocks, which are not in
    // out.bytes.
    const auto length = static_cast<std::uint32_t>(out.size - kFrameHeaderSize);
    // Overwrites the placeholder in place. The buffer keeps its size, so the pieces recorded by
    // finish stay right.
    std::memcpy(out.bytes.data(), &length, sizeof length);
    return {};
}

Expected<std::vector<std::uint8_t>> encodeMessage(const Message& m, ObjectMarshaller& marshaller) {
    EncodedFrame frame;
    if (Status s = encodeMessage(m, marshaller, frame); !s) {
        return s.error();
    }
    std::vector<std::uint8_t> flat;
    flat.reserve(frame.size);
    // Copies buffer stretches and external blocks in their order, so the result no longer depends
    // on the storage of m.
    for (const EncodedFrame::Piece& piece : frame.pieces) {
        const auto bytes = frame.piece(piece);
        flat.insert(flat.end(), bytes.begin(), bytes.end());
    }
    return flat;
}

Expected<Message> decodeFrame(std::span<const std::uint8_t> frame) {
    // Stands in when there is nobody to resolve references: each object in the frame decodes to a
    // null pointer. Decoding does not call exportObject; it is there to complete the interface.
    class NoObjects final : public ObjectMarshaller {
    public:
        Ref exportObject(IUnknown*) override { return {}; }
        Expected<ComPtr<IUnknown>> importObject(Ref) override { return ComPtr<IUnknown>(); }
    };
    NoObjects marshaller;
    return decodeFrame(frame, marshaller);
}

Expected<Message> decodeFrame(std::span<const std::uint8_t> frame, ObjectMarshaller& marshaller) {
    std::uint32_t length = 0;
    if (frame.size() < kFrameHeaderSize) {
        return malformed(0, "a frame needs its 4-byte length, it has " +
                                std::to_string(frame.size()) + " bytes");
    }
    std::memcpy(&length, frame.data(), sizeof length);
    if (length < kFixedBodySize || length > kMaxFrameBody) {
        return malformed(0, "message length " + std::to_string(length) + " out of range");
    }
    // The span must hold exactly one frame, neither cut short nor followed by more. The
    // subtraction cannot wrap, since the size was tested first.
    if (length != frame.size() - kFrameHeaderSize) {
        return malformed(0, "message length " + std::to_string(length) + ", " +
                                std::to_string(frame.size() - kFrameHeaderSize) + " bytes follow");
    }
    return decodeMessage(frame.subspan(kFrameHeaderSize), marshaller);
}

Expected<Message> decodeMessage(std::span<const std::uint8_t> body, ObjectMarshaller& marshaller) {
    // The budget bounds what a message may claim, but memory can still run out below it. That
    // becomes an error value here, while other exceptions pass through.
    try {
        return decodeBody(body, marshaller);
    } catch (const std::bad_alloc&) {
        return automationError(E_OUTOFMEMORY, "Out of memory decoding a message of " +
                                                  std::to_string(body.size()) + " bytes");
    }
}

namespace {

Expected<Message> decodeBody(std::span<const std::uint8_t> body, ObjectMarshaller& marshaller) {
    Reader r(body, marshaller);
    Message m;
    // The four reads are tested together: a read that fails does not move the position, so going
    // on to the next does no harm. decodeMessage can be called without decodeFrame, so a body that
    // is too short has to be caught here.
    auto kind = r.get<std::uint8_t>();
    auto callId = r.get<std::uint64_t>();
    auto nestedIn = r.get<std::uint64_t>();
    auto objectId = r.get<std::uint64_t>();
    if (!kind || !callId || !nestedIn || !objectId) {
        return malformed(r.offset(), "a header needs " + std::to_string(kFixedBodySize) +
                                         " bytes, the message has " + std::to_string(body.size()));
    }
    // Tested before the cast, so the switch below sees only the kinds 1 to 6.
    if (*kind < 1 || *kind > 6) {
        return malformed(0, "unknown message kind " + std::to_string(*kind));
    }
    m.kind = static_cast<MessageKind>(*kind);
    m.callId = *callId;
    m.nestedIn = *nestedIn;
    m.objectId = *objectId;
    if (hasObjectId(m.kind) && m.objectId == 0) {
        return malformed(21, "a call needs an object");
    }
    switch (m.kind) {
    case MessageKind::Invoke: {
        auto dispId = r.get<std::int32_t>();
        auto invokeKind = r.get<std::uint8_t>();
        auto argc = r.get<std::uint32_t>();
        if (!dispId || !invokeKind || !argc) {
            return malformed(r.offset(), "truncated call");
        }
        // Accepts the values that fit in the low four bits, except none at all.
        if (*invokeKind == 0 || *invokeKind > 15) {
            return malformed(r.offset(), "invoke kind " + std::to_string(*invokeKind));
        }
        // With 30 bytes left, at most 10 arguments are believed. The test comes before reserve,
        // which would otherwise allocate whatever the message claims.
        if (*argc > r.left() / 3) { // a flag and the smallest Variant take 3 bytes
            return malformed(r.offset(), std::to_string(*argc) + " arguments, " +
                                             std::to_string(r.left()) + " bytes left");
        }
        // One Variant in args and one byte in byRef for each argument. Text and arrays inside the
        // values are charged when they are read.
        if (Status s = r.charge(*argc * (sizeof(Variant) + 1), r.offset()); !s) {
            return s.error();
        }
        m.dispId = *dispId;
        m.invokeKind = static_cast<InvokeKind>(*invokeKind);
        m.args.reserve(*argc);
        for (std::uint32_t i = 0; i < *argc; ++i) {
            auto flag = r.get<std::uint8_t>();
            if (!flag) {
                return flag.error();
            }
            auto value = r.getVariant(0);
            if (!value) {
                return value.error();
            }
            // Normalised to 0 or 1 and added for each argument, so after decoding byRef is as long
            // as args.
            m.byRef.push_back(*flag != 0 ? 1 : 0);
            m.args.push_back(std::move(*value));
        }
        break;
    }
    case MessageKind::GetIdOfName:
    case MessageKind::CreateObject:
    case MessageKind::GetActive: {
        auto text = r.getString();
        if (!text) {
            return text.error();
        }
        m.text = std::move(*text);
        break;
    }
    case MessageKind::Release: {
        auto count = r.get<std::uint32_t>();
        if (!count) {
            return count.error();
        }
        m.count = *count;
        break;
    }
    case MessageKind::Reply: {
        // Reads in the order the encoder writes: status, text, result, dispatch ID, then the
        // indexed outputs.
        auto hr = r.get<std::int32_t>();
        if (!hr) {
            return hr.error();
        }
        auto text = r.getString();
        if (!text) {
            return text.error();
        }
        auto result = r.getVariant(0);
        if (!result) {
            return result.error();
        }
        auto dispId = r.get<std::int32_t>();
        auto outc = r.get<std::uint32_t>();
        if (!dispId || !outc) {
            return malformed(r.offset(), "truncated reply");
        }
        // Four bytes of index and two of type word: 60 bytes left allow at most 10 outputs.
        if (*outc > r.left() / 6) { // an index and the smallest Variant take 6 bytes
            return malformed(r.offset(), std::to_string(*outc) + " results, " +
                                             std::to_string(r.left()) + " bytes left");
        }
        // sizeof does not evaluate its operand, so naming the first element of the still empty
        // vector is fine.
        if (Status s = r.charge(*outc * sizeof(m.outs[0]), r.offset()); !s) {
            return s.error();
        }
        m.hr = *hr;
        m.text = std::move(*text);
        m.result = std::move(*result);
        m.dispId = *dispId;
        for (std::uint32_t i = 0; i < *outc; ++i) {
            auto index = r.get<std::uint32_t>();
            if (!index) {
                return index.error();
            }
            auto value = r.getVariant(0);
            if (!value) {
                return value.error();
            }
            m.outs.emplace_back(*index, std::move(*value));
        }
        break;
    }
    }
    // A valid message uses up its body to the last byte. Leftovers mean that the two sides
    // disagree about the layout, so the values already read are not handed out.
    if (r.left() != 0) {
        return malformed(r.offset(), std::to_string(r.left()) + " bytes after the message");
    }
    return m;
}

} // namespace

} // namespace platform::remote
