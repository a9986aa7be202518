// Macro requests with their texts cut to the length a request keeps.
#include <automation/macro-host/macro_request.h>

#include <automation/object-model/events/system_event_record.h>

namespace kyr7vba {

MacroRequest::MacroRequest(std::string_view title, std::string_view module, std::string_view macro,
                           std::string_view description)
    : ProjectTitle(FirstCharacters(title, kMaxRequestText)),
      ModuleName(FirstCharacters(module, kMaxRequestText)),
      MacroName(FirstCharacters(macro, kMaxRequestText)),
      Description(FirstCharacters(description, kMaxRequestText)),
      macroNameCut(MacroName.size() != macro.size()) {}

} // namespace kyr7vba
