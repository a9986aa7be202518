// EveryBlock: the twelve stored parameter blocks side by side, loaded and saved together, with
// the checks that must hold for whatever texts the profile held. Shared by the tests and the
// fuzz target of the block loader.
#pragma once

#include <data-server/image-operations/parameter_persistence.h>
#include <data-server/image-operations/parameter_tables.h>

#include <array>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace ostra::testing {

struct EveryBlock {
    RatioParameters ratio;
    std::array<ArithmeticParameters, kArithmeticOperationCount> arithmetic;
    FilterParameters filter;
    ProjectionParameters projection;
    DepthCodingParameters depthCoding;
    StereoParameters stereo;
    InterpolateParameters interpolate;
    GalleryExtractParameters galleryExtract;
    ChannelShiftParameters channelShift;

    void Load(const ParameterProfile& profile) {
        LoadParameters(ratio, profile);
        for (std::int32_t op = 0; op < kArithmeticOperationCount; ++op)
            LoadParameters(arithmetic[op], static_cast<ArithmeticOperation>(op), profile);
        LoadParameters(filter, profile);
        LoadParameters(projection, profile);
        LoadParameters(depthCoding, profile);
        LoadParameters(stereo, profile);
        LoadParameters(interpolate, profile);
        LoadParameters(galleryExtract, profile);
        LoadParameters(channelShift, profile);
    }
    void Save(ParameterProfile& profile) const {
        SaveParameters(ratio, profile);
        for (std::int32_t op = 0; op < kArithmeticOperationCount; ++op)
            SaveParameters(arithmetic[op], static_cast<ArithmeticOperation>(op), profile);
        SaveParameters(filter, profile);
        SaveParameters(projection, profile);
        SaveParameters(depthCoding, profile);
        SaveParameters(stereo, profile);
        SaveParameters(interpolate, profile);
        SaveParameters(galleryExtract, profile);
        SaveParameters(channelShift, profile);
    }

    // Each block with its table, in the order of AllParameterTables.
    std::vector<std::pair<const ParameterTable*, const void*>> WithTables() const {
        std::vector<std::pair<const ParameterTable*, const void*>> out = {{&RatioTable(), &ratio}};
        for (std::int32_t op = 0; op < kArithmeticOperationCount; ++op)
            out.emplace_back(&ArithmeticTable(static_cast<ArithmeticOperation>(op)),
                             &arithmetic[op]);
        out.emplace_back(&FilterTable(), &filter);
        out.emplace_back(&ProjectionTable(), &projection);
        out.emplace_back(&DepthCodingTable(), &depthCoding);
        out.emplace_back(&StereoTable(), &stereo);
        out.emplace_back(&InterpolateTable(), &interpolate);
        out.emplace_back(&GalleryExtractTable(), &galleryExtract);
        out.emplace_back(&ChannelShiftTable(), &channelShift);
        return out;
    }

    bool operator==(const EveryBlock&) const = default;
};

// Every key of every table, arrays with all their elements: {section, key}.
inline std::vector<std::pair<std::string, std::string>> EveryStoredKey() {
    std::vector<std::pair<std::string, std::string>> keys;
    for (const ParameterTable* table : AllParameterTables()) {
        for (const KeyGroup& group : table->groups) {
            for (const StoredKey& key : group.keys) {
                for (std::int32_t element = 0; element < key.count; ++element)
                    keys.emplace_back(table->section, KeyText(key, element));
                if (key.fallbackKey)
                    keys.emplace_back(table->section, key.fallbackKey);
            }
        }
    }
    return keys;
}

// One line for every loaded field outside the values it can hold, NaN among them, and for any
// kernel size that is not odd or not matched in y.
inline std::vector<std::string> FieldsOutOfRange(const EveryBlock& blocks) {
    std::vector<std::string> bad;
    for (const auto& [table, block] : blocks.WithTables()) {
        for (const KeyGroup& group : table->groups) {
            for (const StoredKey& key : group.keys) {
                const FieldRange range = LoadedFieldRange(key);
                const std::int32_t count = StoredElementCount(key, block, group.baseOffset);
                for (std::int32_t element = 0; element < count; ++element) {
                    const double value = StoredFieldValue(block, group.baseOffset, key, element);
                    if (!(value >= range.minimum && value <= range.maximum))
                        bad.push_back(std::string(table->section) + "/" + KeyText(key, element) +
                                      " = " + std::to_string(value));
                }
            }
        }
    }
    const FilterParameters& f = blocks.filter;
    if (f.KernelSizeX % 2 == 0 || f.KernelSizeY != f.KernelSizeX)
        bad.push_back("kernel size " + std::to_string(f.KernelSizeX) + " x " +
                      std::to_string(f.KernelSizeY));
    return bad;
}

} // namespace ostra::testing
