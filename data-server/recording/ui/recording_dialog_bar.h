// The tool panels of a recording frame, one per kind, as plain docked panels until the real
// panels exist: each has its kind, a fixed width and a shown flag.
#pragma once

#include <data-server/interface/pipes/pipes.h>

#include <QDockWidget>

#include <cstdint>
#include <map>

class QAbstractButton;

namespace ostra {

enum class RecordingDialogBar : std::int32_t {
    Readout, // position and intensity readout, docked at the left side
    Select,
    Display,
    LineScanDiagram,
    LineScanXy,
    Zoom,
    Channels,
    Colocalisation,
    MeanOfRois,
    ScanMeanOfRois,
    Topography,
    Render3d,
    MeanOfLine,
    IntensityProfile,
    AspectXz,
    AspectXt,
    Gallery,
    Slice,
    Overlay,
    OrthogonalSections,
    Cut,
    Pseudo3d,
    Profile,
    Histogram,
    Print,
};
inline constexpr std::size_t kRecordingDialogBarCount = 25;

// The bars that show image data reach the document's image through the window manager's image
// pipe; those that show channel colours reach the session's colours through its colour pipe.
bool UsesImageData(RecordingDialogBar bar);
bool UsesChannelColours(RecordingDialogBar bar);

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

class CRecordingDialogBarStandIn final : public QDockWidget {
public:
    static constexpr int kWidth = 160;

    // The select and display bars check their buttons as the options say.
    CRecordingDialogBarStandIn(RecordingDialogBar kind, COptionsPipe& options, QWidget* parent);
    RecordingDialogBar Kind() const { return m_kind; }
    // The bar's checkable button `id`; null when the bar has none.
    QAbstractButton* Button(std::int32_t id) const;
    // Unconnected until the window manager points them at its own.
    CImagePipe& ImagePipe() { return m_imagePipe; }
    CChannelColorPipe& ChannelColorPipe() { return m_channelColorPipe; }

private:
    void AddButton(std::int32_t id, const char* text, bool checked);

    RecordingDialogBar m_kind;
    std::map<std::int32_t, QAbstractButton*> m_buttons;
    CImagePipe m_imagePipe;
    CChannelColorPipe m_channelColorPipe;
};

} // namespace ostra
