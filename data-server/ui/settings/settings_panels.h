// The Settings dialog as data: its frame and its twenty panels, each control with the option it
// shows, and the rules that enable controls from the state of others. The dialog's load, store
// and enable code walk these tables; the panel descriptions are made from them too.
#pragma once

#include <data-server/options/option_table.h>

#include <cstdint>
#include <optional>
#include <span>

namespace ostra::settings {

inline constexpr int kSettingsTemplate = 4002;
inline constexpr unsigned kTabControl = 9448;

enum class PanelGroup : std::uint8_t { Imaging, Correlation, CorrelationOffsets };

enum class ControlKind : std::uint8_t {
    Label,
    Check,       // a flag option: checked is 1
    Radio,       // one button of a numeric option's group: checked means `value`
    Text,        // a text option as typed
    Path,        // a folder text option: checked and made absolute when left
    Number,      // a bound number (see NumberField) with its spin
    Spin,        // the arrows of a bound number
    Combo,       // filled and read by the dialog itself
    Browse,      // "...": the folder chooser for the edit `target`
    UserDefault, // "User default path" for the edit `target`
    BrowseFile,  // the image database file dialog for the combo `target`
};

struct PanelControl {
    ControlKind kind;
    unsigned id;
    const char* text;
    std::optional<OptionId> option;
    std::int32_t value = 0; // radios: the option's value; buttons: the id of their edit
};

struct Panel {
    int templateId;
    const char* title;
    PanelGroup group;
    std::span<const PanelControl> controls;
};

// The panels in the order in which they become tabs.
std::span<const Panel> Panels();

// A control and its panel; null when no panel has the id.
const PanelControl* FindControl(unsigned id);

// Numbers bound to edits, with their spins, ranges, steps and display factors.
struct NumberField {
    unsigned editId;
    unsigned spinId; // 0: none
    bool whole;
    double minimum, maximum, smallStep, largeStep, displayFactor;
    std::optional<OptionId> option; // none: kept by the correlation controller
};
std::span<const NumberField> NumberFields();

// `controls` are enabled exactly while `when` is checked (a check box or a radio button).
struct EnableRule {
    unsigned when;
    std::span<const unsigned> controls;
};
std::span<const EnableRule> EnableRules();

// Controls whose click also re-applies the enable rules.
bool ChangesEnableState(unsigned id);
// Controls whose option the store takes at the click, not only at OK.
bool StoresAtClick(unsigned id);

// Registers the frame and the panel descriptions (once).
void RegisterSettingsTemplates();

} // namespace ostra::settings
