// COverlayDialogBar: the "Overlay" bar, the drawing-tool panel of an image window's vector
// overlay: the thirteen drawing tools (one radio group), text, delete, multi draw, measure and
// hide, the region clipboard and extraction buttons, six line widths, a colour and the text font.
#pragma once

#include <data-server/overlay/overlay_painter.h>
#include <data-server/panels/bars/dialog_bar_with_pipes.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace ostra {

// The modal text dialog as the overlay bar runs it: the text being typed and its font.
class IOverlayTextDialog {
public:
    virtual ~IOverlayTextDialog() = default;
    virtual std::string GetText() const = 0;
    // Puts the text into the edit field.
    virtual void SetText(const std::string& text) = 0;
    virtual LogFont GetFont() const = 0;
    virtual void SetFont(const LogFont& font) = 0;
    // Runs the dialog until the user closes it: true after OK, false after Cancel.
    virtual bool RunModal() = 0;
};

// Where the overlay bar and its window measured and placed its parts.
struct OverlayBarSizes {
    ControlSize title;
    std::array<ControlSize, 4> strips; // tools, widths, region, extract
    ControlSize colorWindow;
};
struct OverlayBarLayout {
    ControlSize size;
    ControlRect title;
    std::array<ControlRect, 4> strips;
    ControlRect colorWindow;
};
// The overlay bar's column: the title, the tool, width, region and extract strips and the colour
// window, all as wide as the widest, 4 pixels from the left; a taller bar stretches the colour
// window up to twice its natural height and spreads the rest over three gaps.
OverlayBarLayout LayOutOverlayBar(const OverlayBarSizes& sizes, int minWidth, int minHeight);

namespace OverlayBarButton {
inline constexpr std::int32_t kSelection = 1016;
inline constexpr std::int32_t kLine = 1017;
inline constexpr std::int32_t kRectangle = 1018;
inline constexpr std::int32_t kClosedPolyline = 1019;
inline constexpr std::int32_t kOpenPolyline = 1020;
inline constexpr std::int32_t kCircle = 1021;
inline constexpr std::int32_t kClosedFreeShape = 1022;
inline constexpr std::int32_t kOpenFreeShape = 1023;
inline constexpr std::int32_t kEllipse = 1024;
inline constexpr std::int32_t kClosedArrow = 1025;
inline constexpr std::int32_t kOpenArrow = 1026;
inline constexpr std::int32_t kText = 1027;
inline constexpr std::int32_t kDelete = 1028;
inline constexpr std::int32_t kColor = 1029;
inline constexpr std::int32_t kMeasure = 1030;
inline constexpr std::int32_t kHide = 1031;
inline constexpr std::int32_t kScaleBar = 1034;
inline constexpr std::int32_t kFirstWidth = 1035; // 1035 ... 1040: widths 1 ... 6
inline constexpr std::int32_t kPalette = 1383;
inline constexpr std::int32_t kMultiDraw = 1485;
inline constexpr std::int32_t kCopyRoi = 9615;
inline constexpr std::int32_t kCutRoi = 9616;
inline constexpr std::int32_t kPasteRoi = 9617;
inline constexpr std::int32_t kUndoPasteRoi = 9618;
inline constexpr std::int32_t kExtractRegion = 9619;
} // namespace OverlayBarButton

class COverlayDialogBar final : public CDialogBarWithPipes {
public:
    static constexpr std::int32_t kTitleId = 114; // "Overlay"
    static constexpr std::int32_t kTextDialogId = 4060;
    static constexpr std::int32_t kTextChanged = 0x0300; // EN_CHANGE
    // The profile value of Multi Draw.
    static constexpr const char* kProfileSection = "Overlay";
    static constexpr const char* kMultiDrawKey = "MultiDraw";

    using NotificationPoster = std::function<void(std::int32_t id, std::int32_t notification)>;
    using TextDialogFactory = std::function<std::unique_ptr<IOverlayTextDialog>()>;
    using ErrorReporter = std::function<void(const char* message)>;

    COverlayDialogBar();
    std::int32_t TitleId() const override { return kTitleId; }

    // Checks Multi Draw when the profile says so.
    bool FillStrips(const IBarResources& resources) override;
    // Lays out the sizes measured with SetMeasuredSizes and SetColorWindowSize.
    ControlSize CalcLayout(int minWidth, int minHeight) override;
    void SetColorWindowSize(ControlSize size) { m_colorWindowSize = size; }
    ControlRect ColorWindowRect() const { return m_colorWindowRect; }
    // Hidden while the overlay is hidden.
    bool IsColorWindowShown() const { return m_colorWindowShown; }

    // Commands with a notification code (4060 with EN_CHANGE or 0) go here; without it as plain
    // commands.
    void SetNotificationTarget(NotificationPoster poster) { m_notify = std::move(poster); }
    // Makes the text dialog; a null one counts as out of memory.
    void SetTextDialogFactory(TextDialogFactory factory) { m_makeDialog = std::move(factory); }
    // Where the failure to make it is told; the program's error report when none is set.
    void SetErrorReporter(ErrorReporter reporter) { m_report = std::move(reporter); }

    // The bar's own handlers after a click: widths, Multi Draw, Hide and Text.
    void OnClicked(std::int32_t id) override;
    // Text (1027): runs the text dialog modally. False when it cannot be made ("System is low
    // on memory." is reported and nothing changes).
    bool OnText();
    // 4060 from the open dialog: the font was chosen (copied into the bar) or the text changed;
    // either goes on to the frame.
    void OnTextFont();
    void OnTextChanged();
    // The colour window's choice (1029) goes on to the frame.
    void OnColor(std::uint32_t color);
    bool IsTextDialogOpen() const { return m_dialog != nullptr; }

    int IsSelectionTool() const { return IsChecked(OverlayBarButton::kSelection); }
    int IsLineTool() const { return IsChecked(OverlayBarButton::kLine); }
    int IsRectangleTool() const { return IsChecked(OverlayBarButton::kRectangle); }
    int IsClosedPolylineTool() const { return IsChecked(OverlayBarButton::kClosedPolyline); }
    int IsOpenPolylineTool() const { return IsChecked(OverlayBarButton::kOpenPolyline); }
    int IsCircleTool() const { return IsChecked(OverlayBarButton::kCircle); }
    int IsClosedFreeShapeTool() const { return IsChecked(OverlayBarButton::kClosedFreeShape); }
    int IsOpenFreeShapeTool() const { return IsChecked(OverlayBarButton::kOpenFreeShape); }
    int IsEllipseTool() const { return IsChecked(OverlayBarButton::kEllipse); }
    int IsClosedArrowTool() const { return IsChecked(OverlayBarButton::kClosedArrow); }
    int IsOpenArrowTool() const { return IsChecked(OverlayBarButton::kOpenArrow); }
    int IsScaleBarTool() const { return IsChecked(OverlayBarButton::kScaleBar); }
    int IsPaletteTool() const { return IsChecked(OverlayBarButton::kPalette); }
    // No button of the drawing-tool group is down.
    int IsNoToolSelected() const {
        return Strip(0).GetCheckedInGroup(OverlayBarButton::kSelection) == 0;
    }
    int SelectSelectionTool() { return SetCheck(OverlayBarButton::kSelection, true); }
    // Releases every button of the drawing-tool group: no tool is active.
    void UncheckAllTools();

    int SetMeasure(bool on) { return SetCheck(OverlayBarButton::kMeasure, on); }
    int IsMeasure() const { return IsChecked(OverlayBarButton::kMeasure); }
    int IsMultiDraw() const { return IsChecked(OverlayBarButton::kMultiDraw); }
    // 1 ... 6 checks that width button; any other value unchecks all six and is kept.
    void SetLineWidth(std::int32_t width);
    std::int32_t GetLineWidth() const { return m_lineWidth; }
    // Selects the swatch of that colour; a colour no swatch holds keeps the choice.
    void SetColor(std::uint32_t color);
    std::uint32_t GetColor() const { return m_color; }
    void SetFont(const LogFont& font);
    const LogFont& GetFont() const { return m_font; }
    // While the text dialog is open: the text of the element being edited, kept and put into
    // the dialog. Nothing otherwise.
    void SetText(const std::string& text);
    // While the text dialog is open its current text; otherwise the kept text, handed over (the
    // bar's becomes empty).
    std::string GetText();
    int IsOverlayShown() const { return GetCheck(OverlayBarButton::kHide) == 0 ? 1 : 0; }
    // Hide is the opposite of shown; the tools, text, delete, measure and widths follow.
    void SetOverlayShown(bool shown);
    int EnableCutRoiButton(bool on) { return EnableButton(OverlayBarButton::kCutRoi, on); }
    int EnableCopyRoiButton(bool on) { return EnableButton(OverlayBarButton::kCopyRoi, on); }
    int EnablePasteRoiButton(bool on) { return EnableButton(OverlayBarButton::kPasteRoi, on); }
    int EnableUndoPasteRoiButton(bool on) {
        return EnableButton(OverlayBarButton::kUndoPasteRoi, on);
    }
    int EnableExtractRegionButton(bool on) {
        return EnableButton(OverlayBarButton::kExtractRegion, on);
    }

private:
    void Notify(std::int32_t id, std::int32_t notification);

    std::int32_t m_lineWidth = 1;
    std::uint32_t m_color = 0x0000FF; // red, the colour window's first choice
    LogFont m_font{};
    IOverlayTextDialog* m_dialog = nullptr;
    std::string m_keptText;
    ControlSize m_colorWindowSize{58, 58};
    ControlRect m_colorWindowRect;
    bool m_colorWindowShown = true;
    NotificationPoster m_notify;
    TextDialogFactory m_makeDialog;
    ErrorReporter m_report;
};

} // namespace ostra
