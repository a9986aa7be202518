// Loading and saving the parameter blocks through their profile tables.
#include <data-server/image-operations/parameter_persistence.h>

#include <data-server/image-operations/parameter_tables.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

namespace ostra {

namespace {

// The filter kinds of the stored "Mode" codes 0 .. 3.
constexpr std::int32_t kKindOfModeCode[] = {kKernelUser, kKernelLowpass, kKernelSharpness,
                                            kKernelMedian};

// Turns the number read from the profile into the field's value; loadTable calls it for each
// element, also when the number is the key's default. Defaults in the tables are therefore written
// in the stored form: TurningAxis has default 1, which becomes 'Y'.
double decodeStored(const StoredKey& key, double stored) {
    switch (key.coding) {
    case KeyCoding::AsStored:
        return stored;
    case KeyCoding::AxisLetter:
        return stored + 'X';
    // An even size is lowered to the odd one below it, so 4 gives 3 and 6 gives 5. With the key's
    // range of 3 to 7 the result stays in that range.
    case KeyCoding::OddKernelSize: {
        const auto size = static_cast<std::int32_t>(stored);
        return size % 2 == 0 ? size - 1 : size;
    }
    case KeyCoding::FilterKindCode: {
        // The clamp keeps the array index within 0 to 3 whatever number arrives, as a default is
        // not clamped by the profile.
        const auto code = std::clamp(static_cast<std::int32_t>(stored), 0, 3);
        return kKindOfModeCode[static_cast<std::size_t>(code)];
    }
    }
    return stored;
}

// The number stored for the field's value; none when the value has no code.
std::optional<double> encodeField(const StoredKey& key, double value) {
    // The reverse of decodeStored, used by saveKey. An axis 'Z' becomes 2 again. A kernel size is
    // written as it stands, so an even one is made odd only by the next load.
    switch (key.coding) {
    case KeyCoding::AsStored:
    case KeyCoding::OddKernelSize:
        return value;
    case KeyCoding::AxisLetter:
        return value - 'X';
    case KeyCoding::FilterKindCode:
        // The code is the position of the kind in the array, so its order fixes the meaning of
        // stored "Mode" numbers and must not change. A median kernel is found at position 3 and
        // stored as 3.
        for (std::size_t code = 0; code < std::size(kKindOfModeCode); ++code) {
            if (kKindOfModeCode[code] == value)
                return static_cast<double>(code);
        }
        return std::nullopt;
    }
    return value;
}

// Reads one number with the key's default and range. The result is still in the stored form and
// has to go through decodeStored before it reaches a field.
double readStored(const ParameterProfile& profile, const char* section, const std::string& name,
                  const StoredKey& key) {
    switch (key.type) {
    case StoredType::Long:
        // The table holds default and limits as doubles for both stored types, so they are
        // converted here for the integer read.
        return profile.GetLong(section, name.c_str(), static_cast<std::int32_t>(key.defaultValue),
                               static_cast<std::int32_t>(key.minimum),
                               static_cast<std::int32_t>(key.maximum));
    case StoredType::Double:
        if (key.fallbackKey) {
            // The default is handed back unclamped, so NaN tells that the key had no number.
            const double value =
                profile.GetDouble(section, name.c_str(), std::numeric_limits<double>::quiet_NaN(),
                                  key.minimum, key.maximum);
            if (!std::isnan(value))
                return value;
            // The older key is read with the range of the new one. For "DepthBrightness" a
            // "Brightness" text of 2.0 therefore comes back as 1.0, and if neither key has a
            // number the result is the default 0.0.
            return profile.GetDouble(section, key.fallbackKey, key.defaultValue, key.minimum,
                                     key.maximum);
        }
        return profile.GetDouble(section, name.c_str(), key.defaultValue, key.minimum, key.maximum);
    }
    return key.defaultValue;
}

// Fills the block key by key in table order, whatever save order the table has. The block must
// already hold valid values, since a key may take its element count from a field of the block.
void loadTable(const ParameterTable& table, void* block, const ParameterProfile& profile) {
    for (const KeyGroup& group : table.groups) {
        for (const StoredKey& key : group.keys) {
            // A count field is loaded before the array that it bounds.
            const std::int32_t count = StoredElementCount(key, block, group.baseOffset);
            for (std::int32_t element = 0; element < count; ++element) {
                const double stored =
                    readStored(profile, table.section, KeyText(key, element), key);
                SetStoredFieldValue(block, group.baseOffset, key, element,
                                    decodeStored(key, stored));
            }
        }
    }
}

// Writes the elements of one key, formatted according to its stored type. The element count comes
// from the block as it is now, so array elements beyond a count field are not written and their
// older texts stay in the profile.
void saveKey(const ParameterTable& table, const KeyGroup& group, const StoredKey& key,
             const void* block, ParameterProfile& profile) {
    const std::int32_t count = StoredElementCount(key, block, group.baseOffset);
    for (std::int32_t element = 0; element < count; ++element) {
        const auto stored =
            encodeField(key, StoredFieldValue(block, group.baseOffset, key, element));
        // Without a code nothing is written, and the text already stored under this key remains as
        // the value for the next load.
        if (!stored)
            continue;
        const std::string name = KeyText(key, element);
        // A write that fails is let go: the block keeps its values and the next save tries again.
        switch (key.type) {
        case StoredType::Long:
            (void)profile.WriteLong(table.section, name.c_str(),
                                    static_cast<std::int32_t>(*stored));
            break;
        case StoredType::Double:
            (void)profile.WriteDouble(table.section, name.c_str(), *stored, key.decimals);
            break;
        }
    }
}

// Writes all groups of the table in turn, the first one in the table's save order if there is one.
// The order affects only the sequence of writes, as each key is written under its own name.
void saveTable(const ParameterTable& table, const void* block, ParameterProfile& profile) {
    for (std::size_t g = 0; g < table.groups.size(); ++g) {
        const KeyGroup& group = table.groups[g];
        // The save order holds indices into the first group only; later groups are written as
        // listed. A key whose index is absent from the order would be loaded but not saved.
        if (g == 0 && !table.saveOrder.empty()) {
            for (const std::uint8_t index : table.saveOrder)
                saveKey(table, group, group.keys[index], block, profile);
            continue;
        }
        for (const StoredKey& key : group.keys)
            saveKey(table, group, key, block, profile);
    }
}

// Common part of the LoadParameters functions. The address of the block is passed on untyped, so
// the table given must be one built for this Block type; otherwise its offsets would point at the
// wrong bytes.
template <class Block>
void loadBlock(Block& block, const ParameterTable& table, const ParameterProfile& profile) {
    // The reset comes first so that fields without a key, and array elements beyond a loaded
    // count, do not keep values from an earlier use of the block.
    block = Block{};
    loadTable(table, &block, profile);
}

} // namespace

void LoadParameters(RatioParameters& block, const ParameterProfile& profile) {
    loadBlock(block, RatioTable(), profile);
}
void SaveParameters(const RatioParameters& block, ParameterProfile& profile) {
    saveTable(RatioTable(), &block, profile);
}

// The operation selects the profile section, so one block type has separate stored values for each
// operation. Saving with another operation than the one loaded would overwrite that other
// operation's coefficients.
void LoadParameters(ArithmeticParameters& block, ArithmeticOperation operation,
                    const ParameterProfile& profile) {
    loadBlock(block, ArithmeticTable(operation), profile);
}
void SaveParameters(const ArithmeticParameters& block, ArithmeticOperation operation,
                    ParameterProfile& profile) {
    saveTable(ArithmeticTable(operation), &block, profile);
}

void LoadParameters(FilterParameters& block, const ParameterProfile& profile) {
    loadBlock(block, FilterTable(), profile);
    // This must follow loadBlock, which resets KernelSizeY and makes KernelSizeX odd. A stored
    // size of 6 thus gives 5 in both directions.
    block.KernelSizeY = block.KernelSizeX;
}
void SaveParameters(const FilterParameters& block, ParameterProfile& profile) {
    saveTable(FilterTable(), &block, profile);
}

void LoadParameters(ProjectionParameters& block, const ParameterProfile& profile) {
    loadBlock(block, ProjectionTable(), profile);
}
void SaveParameters(const ProjectionParameters& block, ParameterProfile& profile) {
    saveTable(ProjectionTable(), &block, profile);
}

void LoadParameters(DepthCodingParameters& block, const ParameterProfile& profile) {
    loadBlock(block, DepthCodingTable(), profile);
}
void SaveParameters(const DepthCodingParameters& block, ParameterProfile& profile) {
    saveTable(DepthCodingTable(), &block, profile);
}

void LoadParameters(StereoParameters& block, const ParameterProfile& profile) {
    loadBlock(block, StereoTable(), profile);
}
void SaveParameters(const StereoParameters& block, ParameterProfile& profile) {
    saveTable(StereoTable(), &block, profile);
}

void LoadParameters(InterpolateParameters& block, const ParameterProfile& profile) {
    loadBlock(block, InterpolateTable(), profile);
}
void SaveParameters(const InterpolateParameters& block, ParameterProfile& profile) {
    saveTable(InterpolateTable(), &block, profile);
}

void LoadParameters(GalleryExtractParameters& block, const ParameterProfile& profile) {
    loadBlock(block, GalleryExtractTable(), profile);
}
void SaveParameters(const GalleryExtractParameters& block, ParameterProfile& profile) {
    saveTable(GalleryExtractTable(), &block, profile);
}

void LoadParameters(ChannelShiftParameters& block, const ParameterProfile& profile) {
    loadBlock(block, ChannelShiftTable(), profile);
}
// Only flags below NumberChannels are written. If the count goes from 4 to 2, the texts of
// "UseChannel2" and "UseChannel3" stay in the profile unchanged.
void SaveParameters(const ChannelShiftParameters& block, ParameterProfile& profile) {
    saveTable(ChannelShiftTable(), &block, profile);
}

} // namespace ostra
