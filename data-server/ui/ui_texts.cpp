// The toolkit's own texts and the replaceable loader.
#include <data-server/ui/ui_texts.h>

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

const char* builtInText(unsigned id) {
    switch (id) {
    case kTextUnableToDetermineValue:
        return "Unable to determine the value in the edit field.";
    case kTextValueOutOfRange:
        return "%.*lf \n Value is out of range \n (  %.*lf ... %.*lf )";
    case kTextProductName:
        return "KYR 710";
    default:
        return nullptr;
    }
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
