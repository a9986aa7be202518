// A print settings set: its slots, their profile values and their editing.
#include <data-server/printing/print_properties.h>

#include <data-server/core/ostra_exception.h>
#include <data-server/core/profile.h>
#include <data-server/printing/print_property_editors.h>
#include <data-server/printing/print_texts.h>

#include <limits>
#include <string>
#include <vector>

namespace ostra {
namespace {

// Factors are kept within these limits when read, and written with five decimals.
constexpr double kFactorMinimum = 0.01;
constexpr double kFactorMaximum = 100;
constexpr std::int32_t kFactorDecimals = 5;
// The whole 32-bit range, so that the limits handed to a read exclude no long: font heights may be
// negative, and a colour with its top bit set is stored as a negative number.
constexpr std::int32_t kLongMinimum = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kLongMaximum = std::numeric_limits<std::int32_t>::max();

// The comparison is made on the signed value, before a caller's slot is cast to an index: -1 would
// turn into a huge std::size_t.
bool InSlots(std::int32_t slot) {
    return slot >= 0 && slot < CPrintProperties::kSlots;
}

// The label's text, which is also the slot's key. A label without text fails as a string
// operation that runs out of memory does.
std::string LabelText(std::int32_t label) {
    const char* text = PrintText(label);
    // Must come before the return, since a std::string may not be built from a null pointer. The
    // exception ends in the catch of transfer() or ShowContextMenu(), which report it.
    if (text == nullptr)
        throw CLowOnMemoryError();
    return text;
}

// The values of one section, read or written in the transfer's direction. Reads keep the value
// held as their default; writes remember whether one failed.
class ProfileTransfer {
public:
    // Keeps the section's pointer without copying the text, so the text must stay unchanged while
    // the transfer lives; transfer() passes the set's own SectionName.
    ProfileTransfer(const char* section, bool storing) : m_section(section), m_storing(storing) {}

    // A write that fails clears m_written for good, as false & true stays false, yet the values
    // after it are still written. On reading, the held value goes in as the default and the limits
    // apply: a stored "500" gives 100, "0.001" gives 0.01, and "abc" leaves a held 1.0 as it was.
    void Factor(const std::string& key, double& value) {
        if (m_storing)
            m_written &= WriteProfileDouble(m_section, key.c_str(), value, kFactorDecimals);
        else
            value = GetProfileDouble(m_section, key.c_str(), value, kFactorMinimum, kFactorMaximum);
    }

    void Long(const std::string& key, std::int32_t& value) {
        if (m_storing)
            m_written &= WriteProfileLong(m_section, key.c_str(), value);
        else
            value = GetProfileLong(m_section, key.c_str(), value, kLongMinimum, kLongMaximum);
    }

    // COLORREF values are stored as longs.
    void Color(const std::string& key, std::uint32_t& color) {
        // The casts keep the bits both ways: 0x80FF0102 is stored as -2130771710 and comes back as
        // 0x80FF0102. When storing, Long() leaves the local alone, so the colour is assigned its
        // own value.
        auto value = static_cast<std::int32_t>(color);
        Long(key, value);
        color = static_cast<std::uint32_t>(value);
    }

    // Byte fields are stored as longs and read back into the byte.
    void Byte(const std::string& key, std::uint8_t& byte) {
        // Long() needs a reference to a 32-bit value, hence the local; when storing, the byte gets
        // its own value back.
        std::int32_t value = byte;
        Long(key, value);
        byte = static_cast<std::uint8_t>(value);
    }

    void Face(const std::string& key, LOGFONT& font) {
        // Fetched before the branch because it serves both directions: the text to write, or the
        // default for the read.
        const std::string face = FaceNameOf(font);
        if (m_storing) {
            m_written &= WriteProfileStringValue(m_section, key.c_str(), face.c_str());
            return;
        }
        CSafeString read;
        (void)GetProfileStringValue(read, m_section, key.c_str(), face.c_str());
        // The record holds 31 bytes of name, so a stored face of 40 characters arrives cut to its
        // first 31.
        SetFaceName(font, read.View());
    }

    // One font slot spreads over seven values; the label "Font" gives "FontHeight", "FontWidth"
    // and so on to "FontFace". Fields not listed here, such as the quality and precisions that
    // SetFont() sets, are not stored, and a load leaves them as the set holds them.
    void Font(const std::string& label, LOGFONT& font) {
        // The suffix follows the label text directly.
        Long(label + "Height", font.lfHeight);
        Long(label + "Width", font.lfWidth);
        Long(label + "Weight", font.lfWeight);
        Byte(label + "Italic", font.lfItalic);
        Byte(label + "Charset", font.lfCharSet);
        Byte(label + "PitchAndFamily", font.lfPitchAndFamily);
        Face(label + "Face", font);
    }

    // Reads do not touch the flag, so a load reports true here whatever the profile contained.
    bool written() const { return m_written; }

private:
    const char* m_section;
    bool m_storing;
    bool m_written = true;
};

// Appends in slot order and skips unused slots. An item carries the label id and not the slot,
// which is why SlotOf() has to map the choice back. A label without text throws, and then no menu
// is shown.
void AppendItems(std::vector<PrintPropertyMenuItem>& items,
                 const std::array<std::int32_t, CPrintProperties::kSlots>& labels) {
    for (const std::int32_t label : labels)
        if (label != 0)
            items.push_back({label, LabelText(label)});
}

// The slot of the label, or -1.
std::int32_t SlotOf(const std::array<std::int32_t, CPrintProperties::kSlots>& labels,
                    std::int32_t label) {
    // The lowest slot wins when a label is repeated in one list. A label of 0 would match the
    // first unused slot, so the caller must sort out 0 beforehand.
    for (std::int32_t i = 0; i < CPrintProperties::kSlots; ++i)
        if (labels[static_cast<std::size_t>(i)] == label)
            return i;
    return -1;
}

} // namespace

// The member initialisers leave the factors at 0; 1.0 is the neutral enlargement, also given for
// slots out of range.
CPrintProperties::CPrintProperties() {
    FontScales.fill(1.0);
    LineScales.fill(1.0);
}

// Replaces the slot's whole record, so an earlier italic flag or charset is lost too. The label is
// not touched: until FontLabels has one for the slot, the font is neither saved nor offered in the
// menu.
bool CPrintProperties::SetFont(std::int32_t slot, std::int32_t height, std::int32_t width) {
    if (!InSlots(slot))
        return false;
    LOGFONT font;
    font.lfHeight = height;
    font.lfWidth = width;
    font.lfWeight = 400;
    // TrueType output precision, TrueType clipping, proof quality, variable pitch.
    font.lfOutPrecision = 4;
    font.lfClipPrecision = 32;
    font.lfQuality = 2;
    font.lfPitchAndFamily = 6;
    SetFaceName(font, "Arial");
    Fonts[static_cast<std::size_t>(slot)] = font;
    return true;
}

double CPrintProperties::GetFontScale(std::int32_t slot) const {
    return InSlots(slot) ? FontScales[static_cast<std::size_t>(slot)] : 1.0;
}

double CPrintProperties::GetLineScale(std::int32_t slot) const {
    return InSlots(slot) ? LineScales[static_cast<std::size_t>(slot)] : 1.0;
}

// `out` is overwritten in either case, so nothing of the caller's earlier record remains.
void CPrintProperties::GetLogFont(std::int32_t slot, LOGFONT& out) const {
    out = InSlots(slot) ? Fonts[static_cast<std::size_t>(slot)] : LOGFONT{};
}

std::uint32_t CPrintProperties::GetColor(std::int32_t slot) const {
    return InSlots(slot) ? Colors[static_cast<std::size_t>(slot)] : 0;
}

// An empty section is no failure: the values stay as they are and the result is true.
bool CPrintProperties::Load() {
    return transfer(false);
}

bool CPrintProperties::Save() {
    return transfer(true);
}

// Both directions share this loop, so Save() and Load() cannot differ in keys or order. The
// label's text is the key itself; if a text changes, values saved under the old one are no longer
// found.
bool CPrintProperties::transfer(bool storing) {
    if (SectionName.IsEmpty())
        return false;
    try {
        ProfileTransfer values(SectionName.GetString(), storing);
        // Slot by slot; in each, its font factor, line factor, colour and font.
        for (std::size_t i = 0; i < kSlots; ++i) {
            if (FontScaleLabels[i] != 0)
                values.Factor(LabelText(FontScaleLabels[i]), FontScales[i]);
            if (LineScaleLabels[i] != 0)
                values.Factor(LabelText(LineScaleLabels[i]), LineScales[i]);
            if (ColorLabels[i] != 0)
                values.Color(LabelText(ColorLabels[i]), Colors[i]);
            if (FontLabels[i] != 0)
                values.Font(LabelText(FontLabels[i]), Fonts[i]);
        }
        return values.written();
    } catch (...) {
        return ReportCaughtException();
    }
}

bool CPrintProperties::ShowContextMenu(QWidget* owner, std::int32_t screenX, std::int32_t screenY) {
    try {
        std::vector<PrintPropertyMenuItem> items;
        AppendItems(items, ColorLabels);
        AppendItems(items, FontLabels);
        AppendItems(items, FontScaleLabels);
        AppendItems(items, LineScaleLabels);
        IPrintPropertyEditors* editors = RegisteredPrintPropertyEditors();
        // Tested after the lists are built, so a label without text is reported even when no
        // editors are registered.
        if (items.empty() || editors == nullptr)
            return false;
        const std::int32_t chosen =
            editors->TrackMenu(owner, screenX, screenY, SectionName.View(), items);
        if (chosen == 0)
            return false;
        // The first list holding the id names the editor.
        bool changed = false;
        // This order differs from the menu's. With 741 in FontScaleLabels[5] and ColorLabels[0],
        // choosing 741 edits FontScales[5]. An id found in none of the lists leaves `changed`
        // false.
        if (const std::int32_t i = SlotOf(FontScaleLabels, chosen); i >= 0)
            changed = EditFontScale(&FontScales[static_cast<std::size_t>(i)], owner);
        else if (const std::int32_t c = SlotOf(ColorLabels, chosen); c >= 0)
            changed = EditColor(&Colors[static_cast<std::size_t>(c)], owner);
        else if (const std::int32_t f = SlotOf(FontLabels, chosen); f >= 0)
            changed = EditFont(&Fonts[static_cast<std::size_t>(f)], owner);
        else if (const std::int32_t l = SlotOf(LineScaleLabels, chosen); l >= 0)
            changed = EditLineScale(&LineScales[static_cast<std::size_t>(l)], owner);
        // The result of the save is dropped: true tells the caller that the set in memory changed.
        if (changed)
            (void)Save();
        return changed;
    } catch (...) {
        return ReportCaughtException();
    }
}

bool CPrintProperties::editFactor(double* factor, bool line, QWidget* owner) {
    IPrintPropertyEditors* editors = RegisteredPrintPropertyEditors();
    if (factor == nullptr || editors == nullptr)
        return false;
    // The editor works on a copy, because it may alter its argument and still return false; the
    // caller's factor then keeps its value.
    double edited = *factor;
    if (!editors->EditFactor(owner, line ? PrintFactorKind::kLine : PrintFactorKind::kFont, edited))
        return false;
    *factor = edited;
    return true;
}

bool CPrintProperties::EditFontScale(double* factor, QWidget* owner) {
    return editFactor(factor, false, owner);
}

bool CPrintProperties::EditLineScale(double* factor, QWidget* owner) {
    return editFactor(factor, true, owner);
}

bool CPrintProperties::EditColor(std::uint32_t* color, QWidget* owner) {
    IPrintPropertyEditors* editors = RegisteredPrintPropertyEditors();
    if (color == nullptr || editors == nullptr)
        return false;
    std::uint32_t edited = *color;
    if (!editors->EditColor(owner, edited))
        return false;
    *color = edited;
    return true;
}

bool CPrintProperties::EditFont(LOGFONT* font, QWidget* owner) {
    IPrintPropertyEditors* editors = RegisteredPrintPropertyEditors();
    if (font == nullptr || editors == nullptr)
        return false;
    // The whole record is copied, so a cancelled dialog leaves no half-edited font behind.
    LOGFONT edited = *font;
    if (!editors->EditFont(owner, edited))
        return false;
    *font = edited;
    return true;
}

} // namespace ostra
