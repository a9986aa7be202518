// The profile tables of the parameter blocks, and the access to the fields they name.
#include <data-server/image-operations/parameter_tables.h>

#include <data-server/image-operations/operation_parameters.h>

#include <platform/base/cformat.h>

#include <algorithm>
#include <cstring>
#include <type_traits>

namespace ostra {

namespace {

// Describes each parameter block as constant data: which profile key belongs to which field, with
// its offset, default, range and coding. Keys are collected into groups, groups into one table per
// block or arithmetic operation, and the table functions hand these out by reference. The loading
// and saving code walks a table, asks StoredElementCount and KeyText for the elements and their
// names, and moves values through StoredFieldValue and SetStoredFieldValue. Those two work on raw
// bytes, so a key is only valid together with the block type and base offset it was built for. The
// field type, which must be a 32-bit integer or a double, selects the stored type at compile time.
template <class T>
constexpr StoredType storedTypeOf() {
    static_assert(std::is_same_v<T, std::int32_t> || std::is_same_v<T, double>,
                  "stored fields are 32-bit integers or doubles");
    return std::is_same_v<T, double> ? StoredType::Double : StoredType::Long;
}

// Builds one table entry. Block serves only the layout check and Field only the stored type, so a
// direct call must name the field's element type correctly; the macros below derive it from the
// field itself. A count above 1 makes the key text a format for the element's name, and columns
// above 0 gives that name a row and a column.
template <class Block, class Field>
constexpr StoredKey makeKey(const char* key, std::size_t offset, std::int32_t count,
                            std::int32_t columns, double defaultValue, double minimum,
                            double maximum, std::int32_t decimals, KeyCoding coding,
                            const char* fallbackKey = nullptr,
                            std::size_t countOffset = kNoCountField) {
    // offsetof is only guaranteed to work for standard-layout types, so a block that gains virtual
    // functions, for example, stops the build here.
    static_assert(std::is_standard_layout_v<Block>, "fields are found by their offset");
    return {.key = key,
            .type = storedTypeOf<Field>(),
            .offset = offset,
            .count = count,
            .columns = columns,
            .countOffset = countOffset,
            .defaultValue = defaultValue,
            .minimum = minimum,
            .maximum = maximum,
            .decimals = decimals,
            .coding = coding,
            .fallbackKey = fallbackKey};
}

// Array fields are found by the offset of their first element.
static_assert(sizeof(KernelGrid) == sizeof(std::int32_t) * kKernelSide * kKernelSide);
// The 14 coefficients are 4 for type 1, 4 for type 2 and 6 for type 3, each with a key of its own
// in kRatioKeys. If the array changes size, the build stops until that list is brought into line.
static_assert(sizeof(RatioParameters::RatioCoefficients) == 14 * sizeof(double));
// The flags must lie side by side as 32-bit integers, because elementOffset steps through them by
// that size.
static_assert(sizeof(ChannelShiftParameters::UseChannel) ==
              ChannelShiftParameters::kMaximumChannels * sizeof(std::int32_t));

} // namespace

// One value: the field's type decides how it is read and written.
#define OSTRA_KEY(Block, field, key, def, lo, hi, decimals)                                        \
    makeKey<Block, std::remove_cvref_t<decltype(std::declval<Block&>().field)>>(                   \
        key, offsetof(Block, field), 1, 0, def, lo, hi, decimals, KeyCoding::AsStored)
// For a field whose stored number differs from its value. Default and limits are given in the
// stored form, before decoding, and the coding is given as the bare name of a KeyCoding value.
#define OSTRA_CODED_KEY(Block, field, key, def, lo, hi, coding)                                    \
    makeKey<Block, std::remove_cvref_t<decltype(std::declval<Block&>().field)>>(                   \
        key, offsetof(Block, field), 1, 0, def, lo, hi, 0, KeyCoding::coding)
// One element of an array field under a key of its own.
#define OSTRA_ELEMENT_KEY(Block, array, index, key, def, lo, hi, decimals)                         \
    makeKey<Block, std::remove_cvref_t<decltype(std::declval<Block&>().array[index])>>(            \
        key,                                                                                       \
        offsetof(Block, array) +                                                                   \
            (index) * sizeof(std::remove_cvref_t<decltype(std::declval<Block&>().array[index])>),  \
        1, 0, def, lo, hi, decimals, KeyCoding::AsStored)

namespace {

// --- Transparency head, in the order of loading and saving --------------------------------------
constexpr StoredKey kTransparencyKeys[] = {
    OSTRA_KEY(TransparencyParameters, Transparent, "Transparent", 0, 0, 1, 0),
    OSTRA_KEY(TransparencyParameters, KeepMaximum, "KeepMaximum", 0, 0, 1, 0),
    OSTRA_KEY(TransparencyParameters, Treshold, "Treshold", 0.1, 0, 1, 3),
    OSTRA_KEY(TransparencyParameters, Ramp, "Ramp", 0.5, 0, 1, 3),
    OSTRA_KEY(TransparencyParameters, MaximumLevel, "MaximumLevel", 0.5, 0, 1, 3),
    OSTRA_KEY(TransparencyParameters, Brightness, "Brightness", 1.0, 0.2, 5.0, 3),
};

// --- Ratio ---------------------------------------------------------------------------------------
#define OSTRA_RATIO(index, key, def)                                                               \
    OSTRA_ELEMENT_KEY(RatioParameters, RatioCoefficients, index, key, def, -4096, 4096, 2)
// The indices run through one flat array: type 1 starts at 0, type 2 at 4 and type 3 at 8.
// "Coeff3Type2" is therefore element 6. Coefficients are written with two decimals, so finer
// digits are lost on saving: 1.236 is stored as 1.24.
constexpr StoredKey kRatioKeys[] = {
    OSTRA_RATIO(0, "Coeff1Type1", 1.0),
    OSTRA_RATIO(1, "Coeff2Type1", 1.0),
    OSTRA_RATIO(2, "Coeff3Type1", 64.0),
    OSTRA_RATIO(3, "Coeff4Type1", 0.0),
    OSTRA_RATIO(4, "Coeff1Type2", 1.0),
    OSTRA_RATIO(5, "Coeff2Type2", 1.0),
    OSTRA_RATIO(6, "Coeff3Type2", 1.0),
    OSTRA_RATIO(7, "Coeff4Type2", 128.0),
    OSTRA_RATIO(8, "Coeff1Type3", 1.0),
    OSTRA_RATIO(9, "Coeff2Type3", 0.0),
    OSTRA_RATIO(10, "Coeff3Type3", 1.0),
    OSTRA_RATIO(11, "Coeff4Type3", 0.0),
    OSTRA_RATIO(12, "Coeff5Type3", 256.0),
    OSTRA_RATIO(13, "Coeff6Type3", 128.0),
    OSTRA_KEY(RatioParameters, Type, kRatioTypeKey, 0, 0, 2, 0),
};
#undef OSTRA_RATIO

// --- Arithmetic: one section per operation, each with defaults of its own -----------------------
#define OSTRA_ARITHMETIC(name, c1, c2, c3, c4)                                                     \
    constexpr StoredKey name[] = {                                                                 \
        OSTRA_KEY(ArithmeticParameters, Coeff1, "Coeff1", c1, -4096, 4096, 2),                     \
        OSTRA_KEY(ArithmeticParameters, Coeff2, "Coeff2", c2, -4096, 4096, 2),                     \
        OSTRA_KEY(ArithmeticParameters, Coeff3, "Coeff3", c3, -4096, 4096, 2),                     \
        OSTRA_KEY(ArithmeticParameters, Coeff4, "Coeff4", c4, -4096, 4096, 2),                     \
    }
// The four lists use the same key names and the same fields. Only the section of their tables
// keeps the stored values apart.
OSTRA_ARITHMETIC(kAddKeys, 1.0, 1.0, 2.0, 0.0);
OSTRA_ARITHMETIC(kSubtractKeys, 1.0, 1.0, 1.0, 128.0);
OSTRA_ARITHMETIC(kMultiplyKeys, 0.0, 0.0, 64.0, 0.0);
OSTRA_ARITHMETIC(kDivideKeys, 0.0, 1.0, 64.0, 0.0);
#undef OSTRA_ARITHMETIC

// --- Filter: the user kernel row by row, then the sizes and the kind ----------------------------
constexpr StoredKey kFilterKeys[] = {
    makeKey<FilterParameters, std::int32_t>("Coeff_%d_%d", offsetof(FilterParameters, UserKernel),
                                            kKernelSide* kKernelSide, kKernelSide, 0, -999, 999, 0,
                                            KeyCoding::AsStored),
    OSTRA_CODED_KEY(FilterParameters, KernelSizeX, "KernelSizeX", 3, 3, 7, OddKernelSize),
    OSTRA_KEY(FilterParameters, Factor, "Factor", 1, -10000, 10000, 0),
    OSTRA_KEY(FilterParameters, Divisor, "Divisor", 1, -10000, 10000, 0),
    OSTRA_KEY(FilterParameters, Offset, "Offset", 0, -10000, 10000, 0),
    OSTRA_KEY(FilterParameters, Subtract, "Subtract", 0, 0, 1, 0),
    OSTRA_KEY(FilterParameters, SharpnessDivisor, "SharpnessDivisor", 1, 1, 78, 0),
    OSTRA_CODED_KEY(FilterParameters, FilterKernelKind, "Mode", 1, 0, 3, FilterKindCode),
};

// --- Rendering blocks: their own keys, then the transparency head -------------------------------
constexpr StoredKey kProjectionKeys[] = {
    OSTRA_CODED_KEY(ProjectionParameters, TurningAxis, "TurningAxis", 1, 0, 2, AxisLetter),
    OSTRA_KEY(ProjectionParameters, FirstAngle, "FirstAngle", 0.0, -360, 360, 1),
    OSTRA_KEY(ProjectionParameters, DifferenceAngle, "DifferenceAngle", 10.0, -360, 360, 1),
    OSTRA_KEY(ProjectionParameters, NumberAngles, "NumberAngles", 8, 1, 1000, 0),
    OSTRA_KEY(ProjectionParameters, SingleTimeIndex, "SingleTimeIndex", 1, 0, 1, 0),
    OSTRA_KEY(ProjectionParameters, TimeIndex, "TimeIndex", 1, 1, 1, 0),
};

// The depth brightness has a key of its own: under the head's "Brightness" one of the two values
// was lost on every save. A profile written before keeps it only under "Brightness".
constexpr StoredKey kDepthCodingKeys[] = {
    OSTRA_KEY(DepthCodingParameters, RearView, "RearView", 0, 0, 1, 0),
    OSTRA_KEY(DepthCodingParameters, Threshold, "Threshold", 0.0, 0, 1, 3),
    OSTRA_KEY(DepthCodingParameters, Contrast, "Contrast", 1.0, 0, 10, 3),
    makeKey<DepthCodingParameters, double>("DepthBrightness",
                                           offsetof(DepthCodingParameters, DepthBrightness), 1, 0,
                                           0.0, 0, 1, 3, KeyCoding::AsStored, "Brightness"),
    OSTRA_KEY(DepthCodingParameters, ScaleBar, "ScaleBar", 0, 0, 1, 0),
    OSTRA_KEY(DepthCodingParameters, SingleTimeIndex, "SingleTimeIndex", 1, 0, 1, 0),
    OSTRA_KEY(DepthCodingParameters, TimeIndex, "TimeIndex", 1, 1, 1, 0),
};

// Angles are kept with one decimal, so 4.25 does not survive a save and load exactly. TimeIndex
// has the range 1 to 1 and therefore loads as 1 whatever number is stored.
constexpr StoredKey kStereoKeys[] = {
    OSTRA_KEY(StereoParameters, NumberAngles, "NumberAngles", 1, 1, 1000, 0),
    OSTRA_KEY(StereoParameters, Splitted, "Splitted", 0, 0, 1, 0),
    OSTRA_KEY(StereoParameters, BasicAngle, "BasicAngle", 0.0, -360, 360, 1),
    OSTRA_KEY(StereoParameters, RightLeftAngle, "RightLeftAngle", 4.0, -360, 360, 1),
    OSTRA_KEY(StereoParameters, DifferenceAngle, "DifferenceAngle", 10.0, -360, 360, 1),
    OSTRA_KEY(StereoParameters, SingleTimeIndex, "SingleTimeIndex", 1, 0, 1, 0),
    OSTRA_KEY(StereoParameters, TimeIndex, "TimeIndex", 1, 1, 1, 0),
};

// --- Interpolation, slice extraction, channel shift ----------------------------------------------
constexpr StoredKey kInterpolateKeys[] = {
    OSTRA_KEY(InterpolateParameters, Overwrite, "Overwrite", 0, 0, 1, 0),
    OSTRA_KEY(InterpolateParameters, IgnoreOutside, "IgnoreOutside", 0, 0, 1, 0),
};

// This is the order of loading. The save order below refers to these entries by position, so
// inserting, removing or moving one means adapting that list too.
constexpr StoredKey kGalleryExtractKeys[] = {
    OSTRA_KEY(GalleryExtractParameters, ForceCurrentTime, "ForceCurrentTime", 1, 0, 1, 0),
    OSTRA_KEY(GalleryExtractParameters, ForceCurrentZ, "ForceCurrentZ", 1, 0, 1, 0),
    OSTRA_KEY(GalleryExtractParameters, EveryNthZ, "EveryNthZ", 1, 1, 10, 0),
    OSTRA_KEY(GalleryExtractParameters, EveryNthTime, "EveryNthTime", 1, 1, 10, 0),
    OSTRA_KEY(GalleryExtractParameters, Force8Bit, "Force8Bit", 0, 0, 1, 0),
};
// "EveryNthZ", "EveryNthTime", "Force8Bit", "ForceCurrentTime", "ForceCurrentZ".
constexpr std::uint8_t kGalleryExtractSaveOrder[] = {2, 3, 4, 0, 1};

// The channel count comes before the flags, whose keys reach only to it.
constexpr StoredKey kChannelShiftKeys[] = {
    OSTRA_KEY(ChannelShiftParameters, ShiftX, "ShiftX", 0, -20, 20, 0),
    OSTRA_KEY(ChannelShiftParameters, ShiftY, "ShiftY", 0, -20, 20, 0),
    OSTRA_KEY(ChannelShiftParameters, NumberChannels, "NumberChannels", 0, 0,
              ChannelShiftParameters::kMaximumChannels, 0),
    makeKey<ChannelShiftParameters, std::int32_t>(
        "UseChannel%0ld", offsetof(ChannelShiftParameters, UseChannel),
        ChannelShiftParameters::kMaximumChannels, 0, 0, 0, 1, 0, KeyCoding::AsStored, nullptr,
        offsetof(ChannelShiftParameters, NumberChannels)),
};

#undef OSTRA_KEY
#undef OSTRA_CODED_KEY
#undef OSTRA_ELEMENT_KEY

// Wraps a key array for use in a table. The base offset is added to the offset of each key and
// stays 0 for keys that belong to the block itself.
template <std::size_t N>
constexpr KeyGroup group(const StoredKey (&keys)[N], std::size_t baseOffset = 0) {
    return {keys, baseOffset};
}

constexpr KeyGroup kRatioGroups[] = {group(kRatioKeys)};
constexpr KeyGroup kAddGroups[] = {group(kAddKeys)};
constexpr KeyGroup kSubtractGroups[] = {group(kSubtractKeys)};
constexpr KeyGroup kMultiplyGroups[] = {group(kMultiplyKeys)};
constexpr KeyGroup kDivideGroups[] = {group(kDivideKeys)};
constexpr KeyGroup kFilterGroups[] = {group(kFilterKeys)};
// The transparency keys hold offsets within TransparencyParameters. Adding the place of the
// Transparency member lets the same key list serve the three rendering blocks, although the member
// may lie elsewhere in each of them.
constexpr KeyGroup kProjectionGroups[] = {
    group(kProjectionKeys), group(kTransparencyKeys, offsetof(ProjectionParameters, Transparency))};
constexpr KeyGroup kDepthCodingGroups[] = {
    group(kDepthCodingKeys),
    group(kTransparencyKeys, offsetof(DepthCodingParameters, Transparency))};
constexpr KeyGroup kStereoGroups[] = {
    group(kStereoKeys), group(kTransparencyKeys, offsetof(StereoParameters, Transparency))};
constexpr KeyGroup kInterpolateGroups[] = {group(kInterpolateKeys)};
constexpr KeyGroup kGalleryExtractGroups[] = {group(kGalleryExtractKeys)};
constexpr KeyGroup kChannelShiftGroups[] = {group(kChannelShiftKeys)};

// A table names its block, its profile section, its key groups and its save order. An empty save
// order means that keys are saved in the order in which they are loaded.
constexpr ParameterTable kRatioTable{"RatioParameters", kRatioSection, kRatioGroups, {}};
// ArithmeticTable uses the number of the operation as the index into these rows, so their order
// must match the values of ArithmeticOperation.
constexpr ParameterTable kArithmeticTables[kArithmeticOperationCount] = {
    {"ArithmeticParameters (add)", "ArithAdd", kAddGroups, {}},
    {"ArithmeticParameters (subtract)", "ArithSubtract", kSubtractGroups, {}},
    {"ArithmeticParameters (multiply)", "ArithMultiply", kMultiplyGroups, {}},
    {"ArithmeticParameters (divide)", "ArithDivide", kDivideGroups, {}},
};
constexpr ParameterTable kFilterTable{"FilterParameters", "Filter", kFilterGroups, {}};
constexpr ParameterTable kProjectionTable{
    "ProjectionParameters", "Projection", kProjectionGroups, {}};
constexpr ParameterTable kDepthCodingTable{
    "DepthCodingParameters", "DepthCoding", kDepthCodingGroups, {}};
constexpr ParameterTable kStereoTable{"StereoParameters", "StereoImage", kStereoGroups, {}};
constexpr ParameterTable kInterpolateTable{
    "InterpolateParameters", "InterpolateCB", kInterpolateGroups, {}};
// The only table with a save order of its own; it loads "ForceCurrentTime" first but writes
// "EveryNthZ" first.
constexpr ParameterTable kGalleryExtractTable{"GalleryExtractParameters", "GalleryExtract",
                                              kGalleryExtractGroups, kGalleryExtractSaveOrder};
constexpr ParameterTable kChannelShiftTable{
    "ChannelShiftParameters", "PixelShift", kChannelShiftGroups, {}};

// The list behind AllParameterTables. It is kept by hand, so a new table has to be added here as
// well to be seen by code that goes through all tables.
constexpr const ParameterTable* kAllTables[] = {
    &kRatioTable,          &kArithmeticTables[0], &kArithmeticTables[1], &kArithmeticTables[2],
    &kArithmeticTables[3], &kFilterTable,         &kProjectionTable,     &kDepthCodingTable,
    &kStereoTable,         &kInterpolateTable,    &kGalleryExtractTable, &kChannelShiftTable,
};

// The step from one array element to the next; it relies on storedTypeOf admitting no field types
// but these two.
std::size_t elementBytes(const StoredKey& key) {
    return key.type == StoredType::Double ? sizeof(double) : sizeof(std::int32_t);
}

// Byte position of an element from the start of the whole block. For element 3 of the channel
// flags this is the offset of UseChannel plus 3 * 4 = 12 bytes, with a base offset of 0.
std::size_t elementOffset(std::size_t baseOffset, const StoredKey& key, std::int32_t element) {
    return baseOffset + key.offset + static_cast<std::size_t>(element) * elementBytes(key);
}

} // namespace

const ParameterTable& RatioTable() {
    return kRatioTable;
}
const ParameterTable& ArithmeticTable(ArithmeticOperation operation) {
    // A number outside the enumeration is moved to the nearest row instead of reading past the
    // array: -1 gives the add table and a number that is too high gives the last one.
    const auto index =
        std::clamp(static_cast<std::int32_t>(operation), 0, kArithmeticOperationCount - 1);
    return kArithmeticTables[index];
}
const ParameterTable& FilterTable() {
    return kFilterTable;
}
const ParameterTable& ProjectionTable() {
    return kProjectionTable;
}
const ParameterTable& DepthCodingTable() {
    return kDepthCodingTable;
}
const ParameterTable& StereoTable() {
    return kStereoTable;
}
const ParameterTable& InterpolateTable() {
    return kInterpolateTable;
}
const ParameterTable& GalleryExtractTable() {
    return kGalleryExtractTable;
}
const ParameterTable& ChannelShiftTable() {
    return kChannelShiftTable;
}
// The span refers to constant static data, so it and the tables it points to can be kept for as
// long as the program runs.
std::span<const ParameterTable* const> AllParameterTables() {
    return kAllTables;
}

// Gives the profile key of one element, counted from 0. Loading and saving both take the name from
// here, so they agree on it.
std::string KeyText(const StoredKey& key, std::int32_t element) {
    // A key with a single element is used as it is, without formatting.
    if (key.count == 1)
        return key.key;
    // Elements are numbered row by row. If columns were 5, element 7 would be row 1, column 2 and
    // "Coeff_%d_%d" would become "Coeff_1_2".
    if (key.columns > 0)
        return platform::formatC(key.key, element / key.columns, element % key.columns);
    // The cast to long matches the "%0ld" in the "UseChannel" key; an argument of another size
    // would not fit the format.
    return platform::formatC(key.key, static_cast<long>(element));
}

// The number of elements to load or save: fixed, or read from a count field in the block. In the
// second case the count field has to be filled first, which is why its key precedes the array's
// key in the table.
std::int32_t StoredElementCount(const StoredKey& key, const void* block, std::size_t baseOffset) {
    if (key.countOffset == kNoCountField)
        return key.count;
    std::int32_t count = 0;
    std::memcpy(&count, static_cast<const std::byte*>(block) + baseOffset + key.countOffset,
                sizeof count);
    // The count comes from the block and may hold any number, so it is limited to the array's
    // size. A negative count gives 0, and then no element is read or written.
    return std::clamp(count, 0, key.count);
}

// The range of the field after decoding, in contrast to the key's minimum and maximum, which apply
// to the stored number.
FieldRange LoadedFieldRange(const StoredKey& key) {
    switch (key.coding) {
    case KeyCoding::AsStored:
    case KeyCoding::OddKernelSize:
        // Lowering an even size does not leave this range as long as the minimum is odd, as the 3
        // of "KernelSizeX" is.
        return {key.minimum, key.maximum};
    case KeyCoding::AxisLetter:
        // The stored limits 0 and 2 become 'X' and 'Z'.
        return {key.minimum + 'X', key.maximum + 'X'};
    case KeyCoding::FilterKindCode:
        // The limits here are filter kinds, not the stored codes 0 to 3, so the key's own minimum
        // and maximum do not apply.
        return {kKernelMedian, kKernelUser};
    }
    return {key.minimum, key.maximum};
}

// Reads one element as a double, whatever its type in the block. A 32-bit integer fits into a
// double exactly, so nothing is lost on the way. The element must be below StoredElementCount,
// since no bounds are checked here.
double StoredFieldValue(const void* block, std::size_t baseOffset, const StoredKey& key,
                        std::int32_t element) {
    const auto* at = static_cast<const std::byte*>(block) + elementOffset(baseOffset, key, element);
    switch (key.type) {
    case StoredType::Long: {
        std::int32_t value = 0;
        // Copying the bytes reads the field without treating the untyped address as a pointer to
        // an integer or a double.
        std::memcpy(&value, at, sizeof value);
        return value;
    }
    case StoredType::Double: {
        double value = 0;
        std::memcpy(&value, at, sizeof value);
        return value;
    }
    }
    return 0;
}

// The counterpart of StoredFieldValue, with the same demands on block, base offset and element.
// The value must already be decoded, as it goes into the field without any range check.
void SetStoredFieldValue(void* block, std::size_t baseOffset, const StoredKey& key,
                         std::int32_t element, double value) {
    auto* at = static_cast<std::byte*>(block) + elementOffset(baseOffset, key, element);
    switch (key.type) {
    case StoredType::Long: {
        // The conversion drops a fraction toward zero, so 2.9 would become 2. Values read and
        // decoded for integer fields are whole numbers and pass unchanged.
        const auto number = static_cast<std::int32_t>(value);
        std::memcpy(at, &number, sizeof number);
        return;
    }
    case StoredType::Double:
        std::memcpy(at, &value, sizeof value);
        return;
    }
}

} // namespace ostra
