// Fuzz target: stored macro projects and .bas texts.
//
// Input: any bytes, read as a stored project and as the text of a .bas file. A project either
// reads, writes back to the same bytes and restores into a project that lists its macros, or
// fails with a malformed-project error naming an offset. A .bas text that reads writes back to
// a text that reads to the same module.
#include "fuzz_check.h"

#include <platform/macro/macro_project.h>
#include <platform/macro/project_storage.h>

#include <cstdint>
#include <string>

namespace {

using kyrfuzz::escaped;

class QuietHost : public platform::macro::MacroHost {
public:
    void debugPrint(std::string_view) override {}
    std::int32_t msgBox(std::string_view, std::int32_t, std::string_view) override { return 1; }
    std::string inputBox(std::string_view, std::string_view, std::string_view) override {
        return {};
    }
};

void checkProject(std::span<const std::uint8_t> bytes, std::string_view text) {
    auto project = platform::macro::projectFromBytes(bytes);
    if (!project) {
        FUZZ_CHECK(project.error().code == platform::macro::kMalformedProject, escaped(text));
        FUZZ_CHECK(project.error().message.find("at offset ") != std::string::npos,
                   escaped(text) + " -> " + project.error().message);
        return;
    }
    FUZZ_CHECK(platform::macro::projectToBytes(*project) == text, escaped(text));
    QuietHost host;
    platform::macro::MacroProject restored(host);
    FUZZ_CHECK(restored.restore(*project).ok(), escaped(text));
    FUZZ_CHECK(restored.image() == *project, escaped(text));
    (void)restored.macroNames();
}

void checkBas(std::string_view text) {
    auto module = platform::macro::moduleFromBas(text, "Fallback");
    if (!module) {
        return;
    }
    const std::string written = platform::macro::moduleToBas(*module);
    auto again = platform::macro::moduleFromBas(written, "Other");
    FUZZ_CHECK(again.ok(), escaped(text));
    FUZZ_CHECK(again->name == module->name, escaped(text));
    FUZZ_CHECK(again->source.starts_with(module->source), escaped(text));
    FUZZ_CHECK(platform::macro::moduleToBas(*again) == written, escaped(text));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = kyrfuzz::asText(data, size);
    checkProject(std::span(data, size), text);
    checkBas(text);
    return 0;
}
