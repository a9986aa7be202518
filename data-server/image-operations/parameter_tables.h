// The profile tables of the parameter blocks: for every block its section and, in the order of
// loading, the keys with the field each one fills, its default, the range a stored value is
// clamped to and the decimals it is written with. Loading and saving (parameter_persistence.h)
// are derived from these tables.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace ostra {

enum class ArithmeticOperation : std::int32_t;

inline constexpr const char* kRatioSection = "Ratio";
inline constexpr const char* kRatioTypeKey = "Type";

enum class StoredType : std::uint8_t { Long, Double };

// How a stored number becomes the field's value and back.
enum class KeyCoding : std::uint8_t {
    AsStored,
    AxisLetter,     // the field holds 'X' plus the stored number
    OddKernelSize,  // an even stored size becomes the odd size below
    FilterKindCode, // stored 0, 1, 2, 3 are the kinds 3, 1, 2, 0; kinds without a code keep the
                    // stored one
};

// One key, or one key per element of an array field.
struct StoredKey {
    const char* key; // the key, or the printf format of an array's keys
    StoredType type;
    std::size_t offset;      // of the field (its first element) in the block
    std::int32_t count;      // elements of the field; 1 for a single value under `key`
    std::int32_t columns;    // arrays: 0 formats the key with the element index ("%ld"), else with
                             // the row and column of a grid this wide ("%d", "%d")
    std::size_t countOffset; // arrays whose keys reach only to the count held in this int32 field
    double defaultValue;
    double minimum;
    double maximum;
    std::int32_t decimals; // doubles are written with these
    KeyCoding coding;
    const char* fallbackKey; // read (with the same range) when `key` has no readable value
};
inline constexpr std::size_t kNoCountField = static_cast<std::size_t>(-1);

// Keys of one struct that lies at `baseOffset` in the block (a rendering block's transparency
// head lies at the offset of its head member).
struct KeyGroup {
    std::span<const StoredKey> keys;
    std::size_t baseOffset;
};

struct ParameterTable {
    const char* name; // of the block, for messages
    const char* section;
    std::span<const KeyGroup> groups; // in the order of loading
    // Indices into the first group's keys in the order of saving; empty: the order of loading.
    std::span<const std::uint8_t> saveOrder;
};

const ParameterTable& RatioTable();
const ParameterTable& ArithmeticTable(ArithmeticOperation operation);
const ParameterTable& FilterTable();
const ParameterTable& ProjectionTable();
const ParameterTable& DepthCodingTable();
const ParameterTable& StereoTable();
const ParameterTable& InterpolateTable();
const ParameterTable& GalleryExtractTable();
const ParameterTable& ChannelShiftTable();
// The twelve tables: ratio, the four arithmetic ones, filter, projection, depth coding, stereo,
// interpolation, slice extraction, channel shift.
std::span<const ParameterTable* const> AllParameterTables();

// The key of element `element` of the key's field.
std::string KeyText(const StoredKey& key, std::int32_t element);
// The elements stored for the key in this block: `count`, or the block's count field clamped to
// 0 .. count.
std::int32_t StoredElementCount(const StoredKey& key, const void* block, std::size_t baseOffset);

// The smallest and largest value the field can hold after loading (the range carried through
// the key's coding).
struct FieldRange {
    double minimum;
    double maximum;
};
FieldRange LoadedFieldRange(const StoredKey& key);

// The value of one element of the key's field in a block laid out as the table says.
double StoredFieldValue(const void* block, std::size_t baseOffset, const StoredKey& key,
                        std::int32_t element);
void SetStoredFieldValue(void* block, std::size_t baseOffset, const StoredKey& key,
                         std::int32_t element, double value);

} // namespace ostra
