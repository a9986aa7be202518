// Fuzz target: the image operations' parameter blocks loaded from a per-user profile that anyone
// may have edited.
//
// Input: lines of text; line i (taken in turn) becomes the stored text of key i of every block's
// table, written into the profile file. Whatever the texts, every loaded field lies in the values
// it can hold (no NaN); saving and loading again moves no value by more than the decimals it is
// written with, and a second round changes nothing. The save's texts are written with the
// profile's formats in one change; the tests check the saving itself key by key.
#include "fuzz_check.h"
#include "profile_fuzz_input.h"

#include <data-server/core/profile.h>
#include <data-server/core/tests/profile_file_text.h>
#include <data-server/image-operations/tests/every_block.h>

#include <platform/base/cformat.h>
#include <platform/registry/registry.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace ostra;
using kyrfuzz::escaped;
using testing::EveryBlock;

std::string profileFile(const std::vector<std::string>& lines) {
    testing::ProfileFileText file;
    std::size_t next = 0;
    for (const auto& [section, key] : testing::EveryStoredKey())
        file.Add(section, key, lines[next++ % lines.size()]);
    return file.Text();
}

const std::filesystem::path& folder() {
    static const std::filesystem::path path = kyrfuzz::makeScratchFolder("parameters");
    return path;
}

// Saves gathered into one profile file, written at once: a write of its own for every key would
// cost the fuzzer most of its time. The texts are those of the profile's writers.
class GatheringProfile final : public ParameterProfile {
public:
    std::int32_t GetLong(const char*, const char*, std::int32_t defaultValue, std::int32_t,
                         std::int32_t) const override {
        return defaultValue;
    }
    double GetDouble(const char*, const char*, double defaultValue, double, double) const override {
        return defaultValue;
    }
    bool WriteLong(const char* section, const char* key, std::int32_t value) override {
        m_file.Add(section, key, platform::formatC("%ld", static_cast<long>(value)));
        return true;
    }
    bool WriteDouble(const char* section, const char* key, double value,
                     std::int32_t decimals) override {
        m_file.Add(section, key, platform::formatC("%.*lf", decimals, value));
        return true;
    }
    const testing::ProfileFileText& File() const { return m_file; }

private:
    testing::ProfileFileText m_file;
};

// Saves the blocks over the profile file as it stands.
void save(const EveryBlock& blocks) {
    GatheringProfile gathered;
    blocks.Save(gathered);
    const auto path = folder() / "saved.reg";
    std::ofstream(path, std::ios::binary) << gathered.File().Text();
    const auto store = std::make_shared<platform::RegistryStore>(folder());
    FUZZ_CHECK(platform::importFile(*store, path).ok(), "the saved texts could not be imported");
}

EveryBlock loadFresh() {
    // A store of its own each time, so that no cached copy of an earlier file is read.
    SetProfileStore(std::make_shared<platform::RegistryStore>(folder()));
    EveryBlock blocks;
    blocks.Load(ApplicationParameterProfile());
    return blocks;
}

void checkInRange(const EveryBlock& blocks, const std::string& what) {
    const auto bad = testing::FieldsOutOfRange(blocks);
    FUZZ_CHECK(bad.empty(), bad.front() + " after " + what);
}

// Each stored value of `after` lies within half a unit of its last decimal of `before`.
void checkMovedByRounding(const EveryBlock& before, const EveryBlock& after,
                          const std::string& input) {
    const auto first = before.WithTables();
    const auto second = after.WithTables();
    for (std::size_t b = 0; b < first.size(); ++b) {
        const ParameterTable& table = *first[b].first;
        for (const KeyGroup& group : table.groups) {
            for (const StoredKey& key : group.keys) {
                const std::int32_t count =
                    StoredElementCount(key, first[b].second, group.baseOffset);
                const double tolerance =
                    key.type == StoredType::Double ? 0.5 * std::pow(10.0, -key.decimals) + 1e-9 : 0;
                for (std::int32_t e = 0; e < count; ++e) {
                    const double was = StoredFieldValue(first[b].second, group.baseOffset, key, e);
                    const double is = StoredFieldValue(second[b].second, group.baseOffset, key, e);
                    FUZZ_CHECK(std::fabs(was - is) <= tolerance,
                               std::string(table.section) + "/" + KeyText(key, e) + " was " +
                                   std::to_string(was) + ", is " + std::to_string(is) + " from " +
                                   input);
                }
            }
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string> lines = kyrfuzz::inputLines(data, size);
    const std::string input = escaped(kyrfuzz::asText(data, size));
    kyrfuzz::writeOnlyProfileFile(folder(), profileFile(lines));

    const EveryBlock first = loadFresh();
    checkInRange(first, "loading " + input);
    save(first);
    const EveryBlock second = loadFresh();
    checkInRange(second, "saving and loading " + input);
    checkMovedByRounding(first, second, input);
    save(second);
    FUZZ_CHECK(loadFresh() == second, "a second save and load changed values from " + input);
    SetProfileStore(nullptr);
    return 0;
}
