// CPrintProperties: a named set of print settings for one kind of printed item (a diagram, a
// 2.5-D view, the information block of a print preview): up to ten font enlargement factors,
// colours, fonts and line-width enlargement factors. A slot exists only while its label (a
// string id) is not 0; the label's text is the slot's menu text and its registry key. The set
// lives in the per-user profile under a section of its own name, and the user edits it through
// a context menu on the printed item, which saves the set at once.
#pragma once

#include <data-server/core/safe_string.h>
#include <data-server/printing/logfont.h>

#include <array>
#include <cstdint>

class QWidget;

namespace ostra {

class CPrintProperties {
public:
    static constexpr std::int32_t kSlots = 10;

    // No section, factors 1.0, colours black, fonts all zero, no slot used.
    CPrintProperties();

    // The slot's font: the height and width given, weight 400, "Arial", no style; false for a
    // slot outside 0..9.
    bool SetFont(std::int32_t slot, std::int32_t height, std::int32_t width);
    // 1.0 for a slot outside 0..9.
    double GetFontScale(std::int32_t slot) const;
    double GetLineScale(std::int32_t slot) const;
    // An all-zero font for a slot outside 0..9.
    void GetLogFont(std::int32_t slot, LOGFONT& out) const;
    // Black for a slot outside 0..9.
    std::uint32_t GetColor(std::int32_t slot) const;

    // The used slots from and to the profile section; false without a section name, when a
    // label has no text or a value cannot be written (reported; what was done before stays).
    // Values missing from the profile keep what the set holds.
    bool Load();
    bool Save();

    // The used slots as a popup menu at the screen point (colours, fonts, font factors, line
    // factors), the chosen slot's editor, and a save when it changed something: true then.
    bool ShowContextMenu(QWidget* owner, std::int32_t screenX, std::int32_t screenY);
    // One editor each on the value, which is replaced only on OK (true).
    bool EditFontScale(double* factor, QWidget* owner = nullptr);
    bool EditLineScale(double* factor, QWidget* owner = nullptr);
    bool EditColor(std::uint32_t* color, QWidget* owner = nullptr);
    bool EditFont(LOGFONT* font, QWidget* owner = nullptr);

    CSafeString SectionName; // empty: neither loaded nor saved
    std::array<double, kSlots> FontScales{};
    std::array<std::int32_t, kSlots> FontScaleLabels{};
    std::array<std::uint32_t, kSlots> Colors{}; // COLORREF
    std::array<std::int32_t, kSlots> ColorLabels{};
    std::array<LOGFONT, kSlots> Fonts{};
    std::array<std::int32_t, kSlots> FontLabels{};
    std::array<double, kSlots> LineScales{};
    std::array<std::int32_t, kSlots> LineScaleLabels{};

private:
    bool transfer(bool storing);
    bool editFactor(double* factor, bool line, QWidget* owner);
};

} // namespace ostra
