// CRecordingViewWithOverlay: the tiled view on which the user draws the document's vector
// overlay (lines, rectangles, polylines, free shapes, circles, ellipses, arrows, text, scale bars,
// palettes) on any of its tiles, kept in step with the overlay bar, and which copies, cuts,
// pastes and undoes the pixels inside a closed drawing element and extracts the sub-stack it
// bounds. An overlay mouse action belongs to the tile in which its button went down: later
// moves, releases and right clicks of it are mapped through that tile even over another.
//
// Mouse modes 1 (overlay tools), 4 and 6 (a client's region editing) hand the mouse to the
// overlay; the others leave it to the zoom view. A pasted region floats (follows its frame and
// the display indices) until tool 0, Undo or the next paste.
//
// User-interface thread only.
#pragma once

#include <data-server/views/overlay_region_commands.h>
#include <data-server/views/ui/recording_view_multiple_image.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class QKeyEvent;
class QMouseEvent;

namespace ostra {

class COverlayDialogBar;

// The commands of the overlay bar's text field and font button.
namespace OverlayViewCommand {
inline constexpr std::int32_t kFont = 4060;          // also the text field, with kTextChanged
inline constexpr std::int32_t kTextChanged = 0x0300; // the field's change notification
} // namespace OverlayViewCommand

class CRecordingViewWithOverlay : public CRecordingViewMultipleImage {
public:
    CRecordingViewWithOverlay(std::int32_t windowType, QWidget* parent);

    // Maps the overlay onto tile `tile`: false for a tile beyond the count or one that cannot be
    // selected.
    virtual bool PrepareOverlayForTile(std::uint32_t tile);
    // What follows a change of the overlay: capture, the bar, the floating paste, the redraw of
    // what changed on every tile and the document's modified flag. False when a tile cannot be
    // prepared.
    virtual bool UpdateOverlayState();
    // Each writes the display index and re-applies a floating paste at it.
    virtual void SetColumnIndex(std::int32_t index);
    virtual void SetLineIndex(std::int32_t index);
    virtual void SetPlaneIndex(std::int32_t index);
    virtual void SetTimeIndex(std::int32_t index);
    virtual bool ExtractSubStack();

    // Mouse mode 1 and the tool the bar's buttons choose, with its multi-draw flag.
    void SelectOverlayTool();
    // Tool 0 also removes the floating paste frame.
    void SetOverlayTool(std::int32_t tool) override;
    void RefreshDisplayState() override;
    void OnInitialUpdate() override;
    void OnImageDataReset() override;
    // An activated window's Paste follows the clipboard, which another window may have filled.
    void OnActivated(bool active) override;
    void SetPosition(std::int32_t channel, std::int32_t time, std::int32_t plane, std::int32_t line,
                     std::int32_t column) override;
    bool OnCommand(std::int32_t id, std::int32_t notification) override;

    // Enables the bar's Cut, Copy, Paste, Undo and Extract buttons as the overlay, the
    // clipboard and the undo store allow.
    void UpdateOverlayBarButtons();
    // The client's region editing (mouse mode 6): capture and redraw, telling the client of a
    // change.
    bool UpdateOverlayCapture(bool notify = true);

    COverlayRegionCommands& Regions() { return m_regions; }
    std::uint32_t CurrentOverlayTile() const { return m_overlayTile; }

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    // The first tile whose rectangle holds the point; none when no tile does.
    std::optional<std::uint32_t> TileAt(const QPoint& point) const;
    // Whether the mouse goes to the overlay: in mouse modes 1, 4 and 6.
    virtual bool RoutesMouseToOverlay() const;
    // Captures the mouse while the overlay asks for it, else lets go of a capture it holds.
    void UpdateCapture();
    // What the overlay changed on every tile drawn again, without erasing; false (the later
    // tiles left) at a tile that cannot be prepared.
    bool InvalidateOverlayChanges();
    // The voxel under a point of the first tile that holds it, that tile selected: its index.
    std::optional<std::uint32_t> VoxelInTile(const QPoint& point,
                                             CRecordingViewState::Position& voxel);
    // The read-out over the tile under the cursor, naming the indices `position` says and the
    // channels `channelOf` gives the tile (one, or kAllShownChannels).
    std::optional<std::string>
    TileIntensityText(IntensityPosition position,
                      const std::function<std::int32_t(std::uint32_t tile)>& channelOf);

private:
    COverlayDialogBar* Bar() const;
    // The overlay model of the display kind; the image's drawing overlay is made when `make`.
    CVectorOverlayModel* KindModel(bool make) const;
    // The refresh after a gesture: the overlay state in modes 1 and 4, the client's in mode 6.
    void RefreshForMode();
    void DeleteElements();
    void LoadPaletteTables();
    void OnOverlayBarToggled();
    void OnLineWidth(std::int32_t id);
    void PasteRoi();
    // Where the first visible tile shows the image, for a paste.
    std::optional<PasteViewport> FirstVisibleTile();

    // A keystroke in the bar's text dialog: the text goes into the element the dialog edits.
    void OnDialogTextChanged();

    std::uint32_t m_overlayTile = 0;
    COverlayRegionCommands m_regions;
    // The element the open text dialog writes into; -1 until its first keystroke made one.
    std::int32_t m_dialogTextElement = -1;
};

} // namespace ostra
