// Fuzz target: the task name and the auto-save directory a person types into the Method
// Measurement dialog, as its Start checks them before anything reaches the data server.
//
// Input: the task, a '\n', the directory. What must hold: an accepted task is trimmed, holds no
// separator, colon, control character or "..", and is accepted again unchanged; an accepted
// directory is absolute, uses "/" only, has no empty level and no trailing separator (but "/"),
// and is accepted again unchanged; the file the two name lies directly in that directory.
#include "fuzz_check.h"

#include <correlation-module/measurement_rules.h>

#include <cstdint>
#include <filesystem>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t split = input.find('\n');
    const std::string_view typedTask = input.substr(0, split);
    const std::string_view typedDirectory =
        split == std::string_view::npos ? std::string_view() : input.substr(split + 1);

    const auto task = fluctor::CheckTaskName(typedTask);
    if (task) {
        FUZZ_CHECK(!task->empty(), kyrfuzz::escaped(typedTask));
        FUZZ_CHECK(task->front() != ' ' && task->back() != ' ', kyrfuzz::escaped(*task));
        FUZZ_CHECK(task->find_first_of("/\\:") == std::string::npos, kyrfuzz::escaped(*task));
        FUZZ_CHECK(task->find("..") == std::string::npos, kyrfuzz::escaped(*task));
        for (const char c : *task)
            FUZZ_CHECK(static_cast<unsigned char>(c) >= 0x20 && c != 0x7F, kyrfuzz::escaped(*task));
        FUZZ_CHECK(fluctor::CheckTaskName(*task) == task, kyrfuzz::escaped(*task));
    }

    const auto directory = fluctor::NormaliseAutoSaveDirectory(typedDirectory);
    if (directory) {
        FUZZ_CHECK(!directory->empty() && directory->front() == '/', kyrfuzz::escaped(*directory));
        FUZZ_CHECK(directory->find('\\') == std::string::npos, kyrfuzz::escaped(*directory));
        FUZZ_CHECK(directory->find("//") == std::string::npos, kyrfuzz::escaped(*directory));
        FUZZ_CHECK(*directory == "/" || directory->back() != '/', kyrfuzz::escaped(*directory));
        FUZZ_CHECK(fluctor::NormaliseAutoSaveDirectory(*directory) == directory,
                   kyrfuzz::escaped(*directory));
    }

    if (task && directory) {
        const std::string file = fluctor::AutoSaveFileName(*directory, *task);
        const std::filesystem::path path(file);
        FUZZ_CHECK(path.parent_path() == std::filesystem::path(*directory), kyrfuzz::escaped(file));
        FUZZ_CHECK(path.filename() == *task + ".fcs", kyrfuzz::escaped(file));
    }
    return 0;
}
