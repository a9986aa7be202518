// CAnalysisBarStandIn: what the gallery, 2.5-D, profile and print-preview windows do with their
// bars while those windows show stand-in views: on every update each
// pushes its own values into its bar (the gallery kinds the recording allows, the 2.5-D mode,
// distance, palette and channel count, the print preview's locked enlargement and its "Info"
// from the options), and each command of its bar is taken, read back from the bar and kept in
// a log, in the order it arrived.
#pragma once

#include <data-server/views/view_references.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace ostra {

// The recording a stand-in shows, as its bar needs it.
struct StandInRecording {
    std::int32_t channels = 0;
    std::int32_t planes = 1;
    std::int32_t times = 1;
};

class CAnalysisBarStandIn {
public:
    explicit CAnalysisBarStandIn(std::int32_t windowType);

    // The bar of the window type; none for the other types.
    std::optional<RecordingDialogBar> Bar() const;
    // Pushes the display's values into its bar.
    void Update(const RecordingViewReferences& refs, const StandInRecording& recording);
    // True when `id` is a command of the window type's bar: it is handled and logged.
    bool OnCommand(const RecordingViewReferences& refs, std::int32_t id);
    const std::vector<std::int32_t>& Commands() const { return m_commands; }

    // What each display keeps of its bar's commands.
    std::int32_t GalleryKind() const { return m_galleryKind; } // 0 z, 1 time, 2 both
    std::int32_t Mode() const { return m_mode; }
    std::int32_t Palette() const { return m_palette; }
    std::int32_t Distance() const { return m_distance; }
    std::int32_t Channel() const { return m_channel; }
    std::int32_t LineWidth() const { return m_lineWidth; }
    double Enlargement() const { return m_enlargement; }
    bool InfoShown() const { return m_infoShown; }

private:
    bool OnGalleryCommand(std::int32_t id);
    bool OnPseudo3dCommand(const RecordingViewReferences& refs, std::int32_t id);
    bool OnProfileCommand(const RecordingViewReferences& refs, std::int32_t id);
    bool OnPrintCommand(const RecordingViewReferences& refs, std::int32_t id);

    std::int32_t m_windowType;
    std::vector<std::int32_t> m_commands;
    std::int32_t m_galleryKind = 0;
    std::int32_t m_mode;
    std::int32_t m_palette;
    std::int32_t m_distance = 1;
    std::int32_t m_channel = 0;
    std::int32_t m_lineWidth = 1;
    double m_enlargement = 1.0;
    bool m_infoShown = false;
    bool m_sheetLaidOut = false;
};

} // namespace ostra
