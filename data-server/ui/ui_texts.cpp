// The toolkit's own texts and the replaceable loader.
#include <data-server/ui/ui_texts.h>

#include <data-server/core/string_table.h>

#include <mutex>

namespace ostra {
namespace {

struct Loader {
    std::mutex mutex;
    std::function<std::optional<std::string>(unsigned)> function;
};

Loader& loader() {
    static Loader l;
    return l;
}

// The data server's string table holds the toolkit's texts with the others.
const char* builtInText(unsigned id) {
    return FindResourceText(id);
}

} // namespace

std::string LoadUiText(unsigned id) {
    std::function<std::optional<std::string>(unsigned)> function;
    {
        std::lock_guard lock(loader().mutex);
        function = loader().function;
    }
    if (function) {
        if (std::optional<std::string> text = function(id))
            return *text;
    }
    const char* text = builtInText(id);
    return text ? text : "";
}

void SetUiTextLoader(std::function<std::optional<std::string>(unsigned id)> function) {
    std::lock_guard lock(loader().mutex);
    loader().function = std::move(function);
}

} // namespace ostra
