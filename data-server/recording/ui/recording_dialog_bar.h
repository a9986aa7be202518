// The tool panels of a recording frame, one per kind, as plain docked panels until the real
// panels exist: each has its kind, a fixed width and a shown flag.
#pragma once

#include <QDockWidget>

#include <cstdint>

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

class CRecordingDialogBarStandIn final : public QDockWidget {
public:
    static constexpr int kWidth = 160;

    CRecordingDialogBarStandIn(RecordingDialogBar kind, QWidget* parent);
    RecordingDialogBar Kind() const { return m_kind; }

private:
    RecordingDialogBar m_kind;
};

} // namespace ostra
