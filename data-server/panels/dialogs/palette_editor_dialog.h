// CPaletteEditorDialog: the state of the "Color Palette" dialog of an image window. It chooses
// the false-colour palette of the document's palette table (three channels: red, green, blue),
// reached through the image pipe: a built-in palette, the image file's own palette, one of the
// user's palette files (folder PALETTE), or three curves drawn as ramps, polylines or splines.
// After every change the owner is told (4059) and whether the palette display is on (1198) or off
// (1199).
#pragma once

#include <data-server/interface/pipes/pipes.h>
#include <data-server/panels/dialogs/display_dialog.h>
#include <data-server/panels/dialogs/lut_editor_layout.h>
#include <data-server/panels/dialogs/palette_file.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace ostra {

class CChannelDisplayTable;

namespace PaletteEditorCommand {
inline constexpr std::int32_t kPaletteChanged = 4059;
inline constexpr std::int32_t kPaletteShown = 1198;
inline constexpr std::int32_t kPaletteHidden = 1199;
inline constexpr std::int32_t kList = 9643;
inline constexpr std::int32_t kRamp = 9094;
inline constexpr std::int32_t kPolyline = 9098;
inline constexpr std::int32_t kSpline = 9109;
inline constexpr std::int32_t kResetCurves = 9123;
inline constexpr std::int32_t kRed = 9631;
inline constexpr std::int32_t kGreen = 9632;
inline constexpr std::int32_t kBlue = 9633;
inline constexpr std::int32_t kAllColours = 9634;
inline constexpr std::int32_t kAddToList = 9089;
inline constexpr std::int32_t kRemove = 9115;
inline constexpr std::int32_t kImport = 9116;
} // namespace PaletteEditorCommand

// A list entry: its text and what it stands for (the string id of a built-in palette, 0 for a
// user palette).
struct PaletteListEntry {
    std::string text;
    std::int32_t data = 0;
};

class CPaletteEditorDialog final : public CDisplayDialog {
public:
    static constexpr std::int32_t kTopOffset = 360;
    static constexpr std::int32_t kAllColourIndex = 3;

    // Reads the edited colour, the knot count and the selection from the profile ("LutEditor").
    CPaletteEditorDialog();
    ~CPaletteEditorDialog() override;

    CImagePipe& ImagePipe() { return m_imagePipe; }
    // The document's palette table; null when it cannot be had.
    CChannelDisplayTable* Table() const;

    // What the window's opening does without the window: the table gets three channels, the
    // edited colour and curve kind are taken from it, the list is filled and the selected entry
    // applied. False without a table.
    bool Open();

    // The built-in entries ("Palette from Image File" first while the palette table holds the
    // image file's tables), then the user palettes in folder order; rescans the folder.
    bool FillList();
    const std::vector<PaletteListEntry>& Entries() const { return m_entries; }
    // Index b + k of the list is user palette k: b is 4, or 5 with the image file's palette.
    std::int32_t BuiltinCount() const { return m_builtinCount; }
    // The user chose list entry `index` (-1: none).
    void OnListSelChange(std::int32_t index);

    // A button (curve kinds, Reset, the colours, Add, Remove, Import); false for other ids or
    // without a table.
    bool OnCommand(std::int32_t id);
    void OnKnotCountChanged(std::int32_t count);

    // Asked by Add to List for the new palette's name (none: cancelled) and by Import for the
    // file to read; the window shows its dialogs, tests answer directly.
    void SetNameQuestion(std::function<std::optional<std::string>()> ask) {
        m_askName = std::move(ask);
    }
    void SetFileQuestion(std::function<std::optional<std::string>()> ask) {
        m_askFile = std::move(ask);
    }

    // Knot dragging in table units (see the lookup-table editor): a press picks the nearest
    // knot of the edited colour, then of the other two (which becomes the edited one), else the
    // nearest curve becomes the edited colour and nothing is dragged.
    bool BeginKnotDrag(LutPoint at);
    bool DragKnotTo(LutPoint at);
    void EndKnotDrag() { m_dragKnot = -1; }
    std::int32_t DragKnot() const { return m_dragKnot; }

    std::int32_t CurveButton() const { return m_curveButton; }
    std::int32_t Selection() const { return m_selection; }
    std::int32_t Colour() const { return m_colour; }
    std::int32_t KnotCount() const { return m_knots; }
    bool IsPaletteShown() const { return m_paletteShown; }
    // Which controls the window shows or enables.
    bool AreColourRadiosShown() const { return m_curveButton != 0; }
    bool IsResetShown() const { return m_curveButton != 0; }
    bool AreKnotsShown() const;
    bool IsAddEnabled() const { return m_curveButton != 0; }
    bool IsRemoveEnabled() const;

    // ", Palette : <kind> " for the image window's description: the interactive palette while
    // curves are edited, else the selected entry's text.
    std::string GetPaletteDescription() const;
    // The name of the palette in use; empty when none.
    std::string GetCurrentPaletteName() const;

    // Nested dialogs run: the show conditions change nothing meanwhile.
    bool SetRequested(bool on) override;
    bool SetAvailable(bool on) override;
    bool SetDocumentActive(bool on) override;

private:
    void NotifyPaletteChanged();
    void ApplyBuiltin(std::int32_t data);
    void ShowStoredPalette();
    bool AddToList();
    bool Import();
    bool Remove();
    void SetColour(std::int32_t colour);
    // The channel whose knots are edited: the colour, channel 0 for all.
    std::int32_t KnotChannel() const { return m_colour == kAllColourIndex ? 0 : m_colour; }

    mutable CImagePipe m_imagePipe;
    std::vector<PaletteListEntry> m_entries;
    std::vector<CPaletteFile> m_files;
    std::int32_t m_builtinCount = 4;
    std::int32_t m_curveButton = 0;
    std::int32_t m_selection = 0;
    std::int32_t m_colour = kAllColourIndex;
    std::int32_t m_knots = 5;
    std::int32_t m_dragKnot = -1;
    bool m_busy = false;
    bool m_opened = false;
    bool m_paletteShown = false;
    std::function<std::optional<std::string>()> m_askName;
    std::function<std::optional<std::string>()> m_askFile;
};

} // namespace ostra
