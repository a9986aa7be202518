// The folder a file dialog opens in when its remembered folder has partly gone.
#pragma once

#include <string>

namespace ostra {

// The deepest existing level of `folder` that can be entered, walking down from its root; the
// folder itself when it exists, empty when not even its first level does.
std::string DeepestExistingFolder(const std::string& folder);

} // namespace ostra
