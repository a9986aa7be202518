// The root's members for recording documents and image windows, databases, calculations and
// dialogs. Most pass one call on to the data server's root; those that return a document or
// list hand it out wrapped in a new automation object.
#pragma once

#include <platform/automation/dispatch_map.h>

#include <vector>

namespace kyr7vba {

// `entries` with the entries of these members added at the end.
std::vector<platform::DispatchEntry>
WithDocumentMembers(std::vector<platform::DispatchEntry> entries);

} // namespace kyr7vba
