// CLutEditorDialog: the state of the "Brightness and Contrast " dialog of an image window. It
// edits the document's channel display table, reached through its image pipe: brightness,
// contrast and gamma of the edited channel (-1: all channels, whose getters give the mean and
// whose setters set every channel), the curve kind and its knots, and the "More" flag, which the
// table keeps for the document. After every change the owner is told (4057) and repaints.
#pragma once

#include <data-server/interface/pipes/pipes.h>
#include <data-server/panels/dialogs/display_dialog.h>
#include <data-server/panels/dialogs/lut_editor_layout.h>

#include <functional>

namespace ostra {

class CChannelDisplayTable;

namespace LutEditorCommand {
inline constexpr std::int32_t kLutChanged = 4057;
inline constexpr std::int32_t kFirstChannel = 9192; // ... 9199
inline constexpr std::int32_t kAllChannels = 9200;
inline constexpr std::int32_t kReset = 9144;
inline constexpr std::int32_t kMore = 9148;
inline constexpr std::int32_t kRamp = 9094;
inline constexpr std::int32_t kPolyline = 9098;
inline constexpr std::int32_t kSpline = 9109;
inline constexpr std::int32_t kGamma = 9121;
inline constexpr std::int32_t kResetCurve = 9133;
} // namespace LutEditorCommand

// Applies `change` to channels 0 ... count - 1 in turn; when one refuses, `undo` puts back every
// channel already changed, so that the channels are changed all or none.
bool ChangeEveryChannel(std::int32_t count, const std::function<bool(std::int32_t)>& change,
                        const std::function<void(std::int32_t)>& undo);

// Moves knot `knot` to (x, y) in every channel of the table, or, when one channel refuses, in
// none (their knots and gamma put back).
bool SetKnotInEveryChannel(CChannelDisplayTable& table, std::int32_t knot, std::int32_t x,
                           std::int32_t y);

class CLutEditorDialog final : public CDisplayDialog {
public:
    CImagePipe& ImagePipe() { return m_imagePipe; }

    // The channel data changed: the editor reads its tables again.
    void RefreshChannelData() {
        ++m_refreshes;
        RefreshWindow();
    }
    int Refreshes() const { return m_refreshes; }

    // Reads the values of the channel the table remembers as edited; false without a table.
    bool LoadFromTable();
    // A button of the dialog (channels, All, Reset, More, the curve kinds, the curve's reset);
    // false for other ids or without a table.
    bool OnCommand(std::int32_t id);
    // The user's change of a bound value.
    void OnBrightnessChanged(double value);
    void OnContrastChanged(double value);
    void OnGammaChanged(double value);
    void OnKnotCountChanged(std::int32_t count);

    // Knot dragging in table units: a press picks the nearest knot (the gamma curve in gamma
    // mode) nearer than 15; a move sets it, in every channel when all are edited.
    bool BeginKnotDrag(LutPoint at);
    bool DragKnotTo(LutPoint at);
    void EndKnotDrag() { m_dragKnot = -1; }
    std::int32_t DragKnot() const { return m_dragKnot; }

    // -1 ... channel count - 1; -1 without a table.
    std::int32_t ValidChannel() const;
    std::int32_t Channel() const { return m_channel; }
    double Brightness() const { return m_brightness; }
    double Contrast() const { return m_contrast; }
    double Gamma() const { return m_gamma; }
    std::int32_t CurveButton() const { return m_curveButton; }
    // The document's table through the image pipe; null when it cannot be had.
    CChannelDisplayTable* Table() const;

private:
    void SelectChannel(std::int32_t channel);
    void NotifyOwner() { PostToOwner(LutEditorCommand::kLutChanged); }

    mutable CImagePipe m_imagePipe;
    int m_refreshes = 0;
    std::int32_t m_channel = -1;
    double m_brightness = 0.5;
    double m_contrast = 0.5;
    double m_gamma = 1.0;
    std::int32_t m_curveButton = LutEditorCommand::kRamp;
    std::int32_t m_dragKnot = -1;
};

} // namespace ostra
