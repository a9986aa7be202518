// The acquisition forms' trigger lists on screen: filled once with their entries, and showing a
// stored trigger name by selecting the entry equal to it (the first entry when none is).
#pragma once

#include <QString>

#include <string>
#include <vector>

namespace platform {
class ComboBox;
}

namespace kyr710 {

void FillTriggerList(platform::ComboBox& list, const std::vector<std::string>& entries);
// With `nothing` not empty, a list that then shows an empty text shows `nothing` instead.
void ShowTrigger(platform::ComboBox& list, const std::string& name, const QString& nothing = {});

} // namespace kyr710
