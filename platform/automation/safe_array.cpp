// SafeArray storage, bounds checking and element conversion.
#include <platform/automation/safe_array.h>

#include <cstring>
#include <limits>

namespace platform {
namespace {

// Arrays beyond this are refused rather than attempted: no record or image the system moves
// comes near it, and a corrupt count must not exhaust memory.
constexpr std::size_t kMaxArrayBytes = std::size_t{1} << 32;

// Bytes per element for types kept as raw numbers in m_packed. Zero means "not packed", and
// create, isPacked and at rely on that to choose the storage. A new numeric type needs its size
// here and a case in both at and put.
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
    case VarType::R4:
    case VarType::Error:
        return 4;
    case VarType::R8:
    case VarType::Date:
    case VarType::Cy:
        return 8;
    case VarType::Empty:
    case VarType::Null:
    case VarType::Bstr:
    case VarType::Dispatch:
    case VarType::Variant:
    case VarType::Unknown:
    case VarType::Array:
        return 0;
    }
    return 0;
}

bool isObjectType(VarType type) {
    return type == VarType::Dispatch || type == VarType::Unknown;
}

Error badIndex(const std::string& detail) {
    return automationError(DISP_E_BADINDEX, "Subscript out of range: " + detail);
}

} // namespace

Expected<SafeArray> SafeArray::create(VarType elementType, std::span<const Bound> bounds) {
    const std::size_t size = packedSize(elementType);
    // Strings, variants and objects have no packed size but have their own vectors. That leaves
    // Empty, Null and Array itself as refused element types.
    const bool supported = size != 0 || elementType == VarType::Bstr ||
                           elementType == VarType::Variant || isObjectType(elementType);
    if (!supported) {
        return automationError(DISP_E_BADVARTYPE,
                               std::string("No array of element type ") + varTypeName(elementType));
    }
    if (bounds.empty() || bounds.size() > 2) {
        return automationError(E_INVALIDARG, "An array has 1 or 2 dimensions, not " +
                                                 std::to_string(bounds.size()));
    }
    std::size_t count = 1;
    for (const Bound& b : bounds) {
        // Dividing the limit tests the product before it is formed, so the multiplication cannot
        // wrap. 65536 x 65536 gives exactly 2^32 and passes; 65536 x 65537 is refused. The zero
        // test avoids dividing by zero, and a zero dimension makes the whole count 0.
        if (b.count != 0 && count > kMaxArrayBytes / b.count) {
            return automationError(E_OUTOFMEMORY, "Array too large");
        }
        count *= b.count;
    }
    // The first limit counted elements, this one counts bytes. 2^31 elements of I4 pass the loop
    // but are refused here, since 2^32 / 4 is 2^30. Types that are not packed are all charged at
    // the size of a Variant.
    const std::size_t unit = size != 0 ? size : sizeof(Variant);
    if (count > kMaxArrayBytes / unit) {
        return automationError(E_OUTOFMEMORY,
                               "Array too large: " + std::to_string(count) + " elements");
    }
    SafeArray array;
    array.m_elementType = elementType;
    array.m_bounds.assign(bounds.begin(), bounds.end());
    array.m_count = count;
    // Exactly one of the four vectors is filled, chosen by element type, and the others stay
    // empty. Accessors index that vector without looking at the rest, so its length must match
    // m_count (times the element size when packed).
    if (size != 0) {
        array.m_packed.assign(count * size, 0);
    } else if (elementType == VarType::Bstr) {
        array.m_strings.resize(count);
    } else if (elementType == VarType::Variant) {
        array.m_variants.resize(count);
    } else {
        array.m_objects.resize(count);
    }
    return array;
}

Expected<SafeArray> SafeArray::create1D(VarType elementType, std::uint32_t count,
                                        std::int32_t lowerBound) {
    const Bound bound{count, lowerBound};
    return create(elementType, std::span<const Bound>(&bound, 1));
}

Expected<SafeArray> SafeArray::create2D(VarType elementType, Bound first, Bound second) {
    const Bound bounds[] = {first, second};
    return create(elementType, bounds);
}

// The bytes are copied, so the array does not depend on the caller's buffer. An empty span gives
// zero elements and an upper bound of -1.
SafeArray SafeArray::fromBytes(std::span<const std::uint8_t> bytes) {
    SafeArray array;
    array.m_elementType = VarType::UI1;
    array.m_bounds = {Bound{static_cast<std::uint32_t>(bytes.size()), 0}};
    array.m_count = bytes.size();
    array.m_packed.assign(bytes.begin(), bytes.end());
    return array;
}

// Computed in 64 bits because the lower bound plus the count can pass the 32-bit range. Lower
// bound 1 with 5 elements gives 5; an empty dimension gives one less than its lower bound.
std::int64_t SafeArray::upperBound(int dimension) const {
    const Bound b = bound(dimension);
    return static_cast<std::int64_t>(b.lowerBound) + b.count - 1;
}

bool SafeArray::isPacked() const {
    return packedSize(m_elementType) != 0;
}
std::size_t SafeArray::elementSize() const {
    return packedSize(m_elementType);
}

// Tells whether elements may be viewed as type `asked` of `size` bytes. The sharing goes one way:
// a Bool array may be read as I2, but an I2 array does not match Bool.
bool SafeArray::packedTypeMatches(VarType asked, std::size_t size) const {
    if (asked == m_elementType) {
        return true;
    }
    // BOOL, ERROR and DATE share their storage with I2, I4 and R8.
    return isPacked() && size == elementSize() &&
           ((asked == VarType::I2 && m_elementType == VarType::Bool) ||
            (asked == VarType::I4 && m_elementType == VarType::Error) ||
            (asked == VarType::R8 && m_elementType == VarType::Date));
}

Expected<std::size_t> SafeArray::offsetOf(std::span<const std::int32_t> indices) const {
    if (indices.size() != m_bounds.size()) {
        return badIndex(std::to_string(indices.size()) + " indices given for an array of " +
                        std::to_string(m_bounds.size()) + " dimensions");
    }
    // The first index varies fastest. With dimension 1 running 1 to 3 and dimension 2 running 0 to
    // 3, indices (2, 3) become positions 1 and 3, and the offset is 1 * 1 + 3 * 3 = 10. Changing
    // this order would change what a flat position means to at.
    std::size_t offset = 0;
    std::size_t stride = 1;
    for (std::size_t d = 0; d < indices.size(); ++d) {
        // The subtraction is done in 64 bits, since a large index minus a negative lower bound can
        // overflow 32. A position below zero or at the count is out of range, so an empty
        // dimension refuses every index.
        const std::int64_t position =
            static_cast<std::int64_t>(indices[d]) - m_bounds[d].lowerBound;
        if (position < 0 || position >= static_cast<std::int64_t>(m_bounds[d].count)) {
            return badIndex("index " + std::to_string(indices[d]) + " of dimension " +
                            std::to_string(d + 1) + " is outside " +
                            std::to_string(m_bounds[d].lowerBound) + " to " +
                            std::to_string(upperBound(static_cast<int>(d))));
        }
        offset += static_cast<std::size_t>(position) * stride;
        stride *= m_bounds[d].count;
    }
    return offset;
}

// For any other element type the span is empty, which looks the same as a Variant array without
// elements.
std::span<const Variant> SafeArray::variants() const {
    if (m_elementType != VarType::Variant) {
        return {};
    }
    return m_variants;
}

// An estimate by content: strings add their text length to the size of the string object, while
// variants and object pointers count only at their own fixed size, without what they refer to.
std::size_t SafeArray::storageBytes() const {
    if (isPacked()) {
        return m_count * elementSize();
    }
    switch (m_elementType) {
    case VarType::Bstr: {
        std::size_t bytes = m_strings.size() * sizeof(std::string);
        for (const std::string& text : m_strings) {
            bytes += text.size();
        }
        return bytes;
    }
    case VarType::Variant:
        return m_variants.size() * sizeof(Variant);
    default:
        return m_objects.size() * sizeof(ComPtr<IUnknown>);
    }
}

// Takes a flat position in storage order, not an index with lower bounds. Past the end it returns
// a default Variant instead of an error; get checks the indices before it comes here.
Variant SafeArray::at(std::size_t position) const {
    if (position >= m_count) {
        return Variant();
    }
    if (m_elementType == VarType::Bstr) {
        return Variant(m_strings[position]);
    }
    if (m_elementType == VarType::Variant) {
        return m_variants[position];
    }
    if (isObjectType(m_elementType)) {
        // Both object types share m_objects, so the element type has to choose the constructor, or
        // an Unknown element would lose its type.
        return m_elementType == VarType::Unknown ? Variant::unknown(m_objects[position])
                                                 : Variant(m_objects[position]);
    }
    const std::uint8_t* p = m_packed.data() + position * elementSize();
    // The argument only selects T. Copying with memcpy avoids reading the byte buffer through a
    // pointer of another type, which could break aliasing and alignment rules.
    auto read = [p]<class T>(T) {
        T value;
        std::memcpy(&value, p, sizeof value);
        return value;
    };
    switch (m_elementType) {
    case VarType::I1:
        return Variant(read(std::int8_t{}));
    case VarType::UI1:
        return Variant(read(std::uint8_t{}));
    case VarType::I2:
        return Variant(read(std::int16_t{}));
    case VarType::UI2:
        return Variant(read(std::uint16_t{}));
    case VarType::Bool:
        // Any nonzero stored value reads as true, not only -1.
        return Variant(read(std::int16_t{}) != 0);
    case VarType::I4:
        return Variant(read(std::int32_t{}));
    case VarType::UI4:
        return Variant(read(std::uint32_t{}));
    case VarType::Error:
        return Variant::fromError(read(std::int32_t{}));
    case VarType::R4:
        return Variant(read(float{}));
    case VarType::R8:
        return Variant(read(double{}));
    case VarType::Date:
        return Variant::fromDate(read(double{}));
    case VarType::Cy:
        return Variant(Currency{read(std::int64_t{})});
    case VarType::Empty:
    case VarType::Null:
    case VarType::Bstr:
    case VarType::Dispatch:
    case VarType::Variant:
    case VarType::Unknown:
    case VarType::Array:
        break;
    }
    return Variant();
}

Expected<Variant> SafeArray::get(std::span<const std::int32_t> indices) const {
    auto offset = offsetOf(indices);
    if (!offset) {
        return offset.error();
    }
    return at(*offset);
}

Status SafeArray::put(std::span<const std::int32_t> indices, const Variant& value) {
    auto offset = offsetOf(indices);
    if (!offset) {
        return offset.error();
    }
    // The index check and the conversion both come before the first write, so a failed put leaves
    // the array as it was.
    auto converted = value.changeType(m_elementType);
    if (!converted) {
        return converted.error();
    }
    // From here on the value has been converted to the element type, which the casts below rely on
    // when they narrow it.
    const Variant& v = *converted;
    const std::size_t i = *offset;
    if (m_elementType == VarType::Bstr) {
        m_strings[i] = v.stringValue();
        return {};
    }
    if (m_elementType == VarType::Variant) {
        m_variants[i] = v;
        return {};
    }
    if (isObjectType(m_elementType)) {
        m_objects[i] = v.object();
        return {};
    }
    std::uint8_t* p = m_packed.data() + i * elementSize();
    // The number of bytes written is that of the argument's type, so each case must cast to the
    // width packedSize gives. A wider type would overwrite the next element, or run past the
    // buffer at the last one.
    auto write = [p](auto stored) { std::memcpy(p, &stored, sizeof stored); };
    switch (m_elementType) {
    case VarType::I1:
        write(static_cast<std::int8_t>(v.integerValue()));
        break;
    case VarType::UI1:
        write(static_cast<std::uint8_t>(v.integerValue()));
        break;
    case VarType::I2:
    case VarType::Bool:
        write(static_cast<std::int16_t>(v.integerValue()));
        break;
    case VarType::UI2:
        write(static_cast<std::uint16_t>(v.integerValue()));
        break;
    case VarType::I4:
    case VarType::Error:
        write(static_cast<std::int32_t>(v.integerValue()));
        break;
    case VarType::UI4:
        write(static_cast<std::uint32_t>(v.integerValue()));
        break;
    case VarType::R4:
        write(static_cast<float>(v.realValue()));
        break;
    case VarType::R8:
    case VarType::Date:
        write(v.realValue());
        break;
    case VarType::Cy:
        write(v.currencyValue().scaled);
        break;
    case VarType::Empty:
    case VarType::Null:
    case VarType::Bstr:
    case VarType::Dispatch:
    case VarType::Variant:
    case VarType::Unknown:
    case VarType::Array:
        break;
    }
    return {};
}

// Lower bounds count, so the same elements based at 0 and at 1 are unequal. Packed numbers compare
// as bytes: 0.0 and -0.0 differ, while NaNs with the same bits are equal. m_count needs no test,
// as vectors of different length already differ.
bool operator==(const SafeArray& a, const SafeArray& b) {
    return a.m_elementType == b.m_elementType && a.m_bounds == b.m_bounds &&
           a.m_packed == b.m_packed && a.m_strings == b.m_strings && a.m_variants == b.m_variants &&
           a.m_objects == b.m_objects;
}

} // namespace platform
