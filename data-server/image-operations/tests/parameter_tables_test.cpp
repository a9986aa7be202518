// The profile tables of the parameter blocks: each one checked once for keys that could not be
// told apart, defaults the range would change, and doubles written with other decimals.
#include <data-server/image-operations/parameter_tables.h>

#include <data-server/image-operations/operation_parameters.h>

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <ostream>
#include <set>
#include <string>

namespace ostra {
namespace {

std::string lowerCase(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

} // namespace

// Test names show the block, not the table's address.
void PrintTo(const ParameterTable* table, std::ostream* out) {
    *out << table->name;
}

namespace {

class ParameterTableTest : public ::testing::TestWithParam<const ParameterTable*> {};

TEST_P(ParameterTableTest, KeysAreUniqueDefaultsLieInTheirRangesAndDecimalsAreOneToThree) {
    const ParameterTable& table = *GetParam();
    std::set<std::string> keys;
    for (const KeyGroup& group : table.groups) {
        std::set<std::size_t> offsets;
        std::set<std::size_t> loadedBefore;
        for (const StoredKey& key : group.keys) {
            SCOPED_TRACE(key.key);
            EXPECT_TRUE(offsets.insert(key.offset).second) << "two keys fill one field";
            for (std::int32_t element = 0; element < key.count; ++element) {
                // The profile tells names apart without regard to case.
                EXPECT_TRUE(keys.insert(lowerCase(KeyText(key, element))).second)
                    << "key " << KeyText(key, element) << " twice in " << table.section;
            }
            EXPECT_LE(key.minimum, key.defaultValue);
            EXPECT_LE(key.defaultValue, key.maximum);
            if (key.type == StoredType::Double) {
                EXPECT_TRUE(key.decimals >= 1 && key.decimals <= 3) << key.decimals;
            } else {
                EXPECT_EQ(key.fallbackKey, nullptr) << "only doubles tell a missing key";
                for (const double v : {key.defaultValue, key.minimum, key.maximum})
                    EXPECT_EQ(v, std::trunc(v)) << "integer key with a fraction";
            }
            // An array bounded by a count must find the count loaded already.
            if (key.countOffset != kNoCountField) {
                EXPECT_TRUE(loadedBefore.count(key.countOffset) != 0) << "count loaded after";
            }
            loadedBefore.insert(key.offset);
        }
    }
    std::set<std::uint8_t> saved(table.saveOrder.begin(), table.saveOrder.end());
    EXPECT_EQ(saved.size(), table.saveOrder.size()) << "a key saved twice";
    if (!table.saveOrder.empty()) {
        EXPECT_EQ(saved.size(), table.groups[0].keys.size()) << "a key never saved";
        EXPECT_LT(*saved.rbegin(), table.groups[0].keys.size());
    }
}

INSTANTIATE_TEST_SUITE_P(EveryBlock, ParameterTableTest,
                         ::testing::ValuesIn(AllParameterTables().begin(),
                                             AllParameterTables().end()),
                         [](const ::testing::TestParamInfo<const ParameterTable*>& info) {
                             std::string name = info.param->section;
                             return name;
                         });

TEST(ParameterTables, EveryOperationHasASectionOfItsOwn) {
    std::set<std::string> sections;
    for (const ParameterTable* table : AllParameterTables())
        EXPECT_TRUE(sections.insert(lowerCase(table->section)).second) << table->section;
    EXPECT_EQ(sections.size(), 12u);
}

} // namespace
} // namespace ostra
