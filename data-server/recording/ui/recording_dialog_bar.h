// The tool panels of a recording frame as plain docked panels until the bars' own windows exist:
// each shows its bar's buttons (from the bar's state, in strip order) as tool buttons that follow
// the state, and a click on one clicks the bar's button, whose command goes to the frame. The
// readout panel holds the scan-information bar; the channels panel the channel colour control.
#pragma once

#include <data-server/interface/pipes/pipes.h>
#include <data-server/ui/binding_host.h>
#include <data-server/views/view_references.h>

#include <QDockWidget>

#include <cstdint>
#include <map>

class QAbstractButton;

namespace ostra {

class CChannelsDialogBar;
class CDialogBarWithPipes;
class CExtendedDialogBar;

// The bars that show image data reach the document's image through the window manager's image
// pipe; those that show channel colours reach the session's colours through its colour pipe.
bool UsesImageData(RecordingDialogBar bar);
bool UsesChannelColours(RecordingDialogBar bar);
// The bars shown in windows of their own; the others in plain panels.
bool HasWindowOfItsOwn(RecordingDialogBar bar);
// The channels, zoom, slice, aspect-ratio and line-scan bars, which have windows of their own.
bool HasZoomSliceOrRatioWindow(RecordingDialogBar bar);
// The window of such a bar over its state.
CExtendedDialogBar* NewBarWindow(RecordingDialogBar bar, CDialogBarWithPipes& state);

// The buttons of the select bar that show or hide other bars, and the display bar's button that
// shows the status in the image window.
namespace DialogBarButton {
inline constexpr std::int32_t kOverlay = 1002;
inline constexpr std::int32_t kChannels = 1003;
inline constexpr std::int32_t kSlice = 1005;
inline constexpr std::int32_t kZoom = 1007;
inline constexpr std::int32_t kCrop = 1010;
inline constexpr std::int32_t kStatusInImage = 1112;
} // namespace DialogBarButton

class CRecordingDialogBarStandIn final : public QDockWidget, public CommandReceiver {
public:
    static constexpr int kWidth = 160;

    // `state` is the bar's state (none for the readout panel); `content` a window of the bar's
    // own that the panel holds (the readout bar, the channel control), or none.
    CRecordingDialogBarStandIn(RecordingDialogBar kind, CDialogBarWithPipes* state,
                               QWidget* content, QWidget* parent);
    ~CRecordingDialogBarStandIn() override;
    RecordingDialogBar Kind() const { return m_kind; }
    CDialogBarWithPipes* State() const { return m_state; }
    // The tool button of the bar's button `id`; null when the bar has none.
    QAbstractButton* Button(std::int32_t id) const;
    // The bar's pipes (the panel's own for the readout panel, until the window manager points
    // them at its own).
    CImagePipe& ImagePipe();
    CChannelColorPipe& ChannelColorPipe();
    // Gives back the content window before the panel goes (the bar keeps it).
    QWidget* TakeContent();

    // Commands of the content window (the channel control's changes).
    int onCommand(unsigned id, int notification, QWidget* control) override;

private:
    void Sync();

    RecordingDialogBar m_kind;
    CDialogBarWithPipes* m_state;
    QWidget* m_content;
    std::map<std::int32_t, QAbstractButton*> m_buttons;
    CImagePipe m_imagePipe;
    CChannelColorPipe m_channelColorPipe;
};

} // namespace ostra
