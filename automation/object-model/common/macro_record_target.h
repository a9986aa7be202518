// What the macro recorder writes into: a macro project document, seen through the project
// operations a recording needs. The document that owns the project implements it.
#pragma once

#include <string>
#include <string_view>

namespace kyr7vba {

class IMacroRecordTarget {
public:
    virtual ~IMacroRecordTarget() = default;
    // Fills empty names: the module "NewMacros", the macro "Macro<n>" with the smallest n from 1
    // that names no procedure yet.
    virtual void DefaultNames(std::string& module, std::string& macro) const = 0;
    // Whether a macro has exactly this name, letter case included.
    virtual bool MacroExists(std::string_view macro) const = 0;
    // Inserts a new empty macro into the module (created when missing) and opens it for
    // AppendLine. False (or an exception) when it cannot.
    virtual bool BeginMacro(std::string_view module, std::string_view macro) = 0;
    // One line at the end of the open macro. When a line cannot be appended the project gives
    // the macro up and later lines go nowhere.
    virtual void AppendLine(std::string_view line) = 0;
    // Closes the open macro; `editNow` shows it in the editor.
    virtual void FinishMacro(bool editNow) = 0;
    // Removes the open macro.
    virtual void AbandonMacro() = 0;
};

} // namespace kyr7vba
