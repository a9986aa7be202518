// Texts and numbers of the program that more than one file uses, spelled once.
#pragma once

namespace mavik::texts {

inline constexpr const char* kAppTitle = "Mavik";
// Document template: window title, document name, file filter, extension, ProgID, type name.
inline constexpr const char* kDocumentTemplate =
    "\nMavik\nMavik\n\n\nMavik.Document\nMavik Document";
inline constexpr const char* kAboutCaption = "About Mavik";
inline constexpr const char* kVersionPrefix = "Mavik Version ";
inline constexpr const char* kRegistryError = "Registry Error!";

} // namespace mavik::texts
