// CRecordingViewProfile: the profile display (window type 15): the intensity of a recording along
// a line that the user draws on the image, a straight line, a polyline or a smooth curve. Three
// stacked panes in a pane layout: the image with the line (CProfileViewXY), the diagram of the
// intensity against the distance along the line with two markers (CProfileDiagramView), and the
// table of the same values (CProfileTableView), hidden until the profile bar's Show Table.
//
// There is exactly one line: the first update reduces the image's profile overlay to one arrow
// (or the default line through the middle of the image), and a new line replaces it. Every change
// of the line reaches the display as command 1202, which hands the line to the diagram and the
// table; a moved marker reaches it as 1262, which hands the markers to the image.
//
// A missing pane or bar makes every handler that needs it do nothing.
//
// User-interface thread only; the copy holds the document lock.
#pragma once

#include <data-server/analysis/ui/display_command_map.h>
#include <data-server/views/ui/multi_pane_recording_view.h>

#include <QPointer>

#include <cstdint>

namespace ostra {

class CProfileDialogBar;
class CProfileDiagramView;
class CProfileTableView;
class CProfileViewXY;

// The panes' commands to their display.
namespace RecordingViewProfileCommand {
inline constexpr std::int32_t kLineChanged = 1202;
inline constexpr std::int32_t kMarkersMoved = 1262;
} // namespace RecordingViewProfileCommand

class CRecordingViewProfile final : public CMultiPaneRecordingView {
public:
    static constexpr std::int32_t kWindowType = 15;

    explicit CRecordingViewProfile(QWidget* parent);
    ~CRecordingViewProfile() override;

    // The view's creation, then the three panes stacked, the table hidden; false (nothing left)
    // when a pane cannot be made.
    bool Create(IRecordingViewOwner* owner) override;
    // The base update, the arrow as the drawing mode, one line, then the mode, width, colour and
    // line handlers.
    void OnInitialUpdate() override;
    // Mouse modes 0 and 3 become 4 (the line), mouse zoom stays; then the refresh.
    void OnSwitchComplete() override;
    void RefreshDisplayState() override;
    std::optional<ViewKind> BarKind() const override { return ViewKind::Profile; }
    void ReleaseResources() override;
    // The image's wanted size above the diagram's (1.5 times its minimum, at least 400 wide)
    // and the table's; the heights become the panes' shares.
    QSize PreferredSize() override;
    bool GetContentRect(ClipRect& content) override;
    std::optional<double> GetZoomFactor() override;
    CRecordingView* GetOverlayPane() override;

    // ---- print, pictures and the clipboard ----
    // Part 0 the image in the upper half of the page, part 1 the diagram in the lower half.
    std::optional<PrintTileInfo> GetPrintTile(std::int32_t part, const ClipRect& page) override;
    std::optional<ClipRect> GetBitmapTile(std::int32_t part) override;
    bool PrintTile(QPainter& painter, std::int32_t part, const QPoint& origin, double scaleX,
                   double scaleY) override;
    // The diagram below and the image above, divided at the panes' heights on the screen; true
    // only when both are drawn.
    bool DrawIntoDC(QPainter& painter, const QRect& rect) override;
    // The image at the top and the diagram at the bottom of one picture of the display's size,
    // then the view family's clipboard data.
    void CopyViewToClipboard() override;

    bool OnCommand(std::int32_t id, std::int32_t notification) override;
    // A pane's command, handled after the current event.
    void PostProfileCommand(std::int32_t id);
    // After every change of the overlay's mode, width or colour and every edit: the drawing
    // mode re-armed from the bar when an element was finished, the line width shown on the bar.
    void OnOverlayChanged();

    CProfileViewXY* ImagePane() const;
    CProfileDiagramView* DiagramPane() const;
    CProfileTableView* TablePane() const;

private:
    static const DisplayCommand<CRecordingViewProfile> kCommands[];

    CProfileDialogBar* Bar() const;
    bool HasPanes() const;
    // The drawing mode of the mode button the bar shows checked (or of `id` when the bar does
    // not hold that button).
    void ApplyDrawingMode(std::int32_t id);
    void DestroyPanes();

    void OnModeCommand(std::int32_t id);
    void OnLineWidth(std::int32_t id);
    void OnColour(std::int32_t id);
    void OnLineChanged(std::int32_t id);
    void OnMarkerCommand(std::int32_t id);
    void OnAutozoom(std::int32_t id);
    void OnMarkersMoved(std::int32_t id);
    void OnDiagramInImage(std::int32_t id);
    void OnShowTable(std::int32_t id);
    void OnCopyTable(std::int32_t id);
    void OnSaveTable(std::int32_t id);
    void OnSlice(std::int32_t id);
    void OnChannelColours(std::int32_t id);
    void OnTablesChanged(std::int32_t id);
    void OnImagePaneCommand(std::int32_t id);

    QPointer<CProfileViewXY> m_image;
    QPointer<CProfileDiagramView> m_diagram;
    QPointer<CProfileTableView> m_table;
};

// Registers the display for window type 15.
void RegisterProfileView();

} // namespace ostra
