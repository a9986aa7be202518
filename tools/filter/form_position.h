// The module `tool`'s window-position routines: every form of the filter program takes its
// place at load from HKEY_CURRENT_USER "Software\Vebo Halmo Moru GmbH\Filter\<form name>"
// ("Left", "Top", twips) and writes it back when it closes.
#pragma once

#include <string>

namespace filterdb {

// A form's place as the routines see it, in twips; the screen it is on, in twips.
class FormPlacement {
public:
    virtual ~FormPlacement() = default;
    virtual std::string FormName() const = 0;
    virtual double Left() const = 0;
    virtual double Top() const = 0;
    virtual void SetLeft(double left) = 0;
    virtual void SetTop(double top) = 0;
    virtual int ScreenWidthTwips() const = 0;
    virtual int ScreenHeightTwips() const = 0;
};

// The sub key of a form's position: "\Filter\" + its name.
std::string FormPositionKey(const std::string& formName);

// Moves the form to its stored place (0, 0 when none is stored), kept at least 1000 twips on
// the screen. Any error leaves the form where it is.
void RestoreFormPosition(FormPlacement& form) noexcept;
// Writes Left and Top, each to the nearest whole twip. Errors go on to the caller.
void SaveFormPosition(const FormPlacement& form);

} // namespace filterdb
