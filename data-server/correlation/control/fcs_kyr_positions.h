// CFcsKyrPositions: the correlation control's end of the position pipe. It shows the sample
// positions of the current carrier as marks over the active image window, takes the position the
// user picks there, and burns the marks into the image's own overlay.
//
// Its first route (down) leads through its second link to the session root's position pipe and
// on to the active image view; the up operations the views send end here.
//
// State:
//   selection off --SelectKyrImagePositions(true)--> on (the view enters mouse mode 7 and shows
//   the marks) --SelectKyrImagePositions(false) or the view's OnPositionsChanged--> off
// Invariants:
//  1. The marks overlay, once made, lives until this object goes; every BuildMarks rebuilds it
//     from scratch.
//  2. The picked position survives selection changes.
//  3. No mark is drawn with a radius that is not finite: the options are clamped first.
// User-interface thread only.
#pragma once

#include <data-server/interface/pipes/pipes.h>

#include <platform/automation/unknown.h>

#include <cstdint>
#include <functional>

namespace ostra {

class CFcsSampleCarrier;
class CVectorOverlayModel;

// The FcsKyr options: 0 circle, 1 cross, 2 circle and cross; the circle's diameter in metres.
struct KyrMarkerOptions {
    static constexpr std::int32_t kCircle = 0;
    static constexpr std::int32_t kCross = 1;
    static constexpr std::int32_t kCircleAndCross = 2;
    static constexpr double kDefaultSize = 6e-07;
    static constexpr double kLargestSize = 1.0;

    std::int32_t shape = kCross;
    double size = kDefaultSize;
};

// The options limited to their ranges: a size that is not a number becomes the default.
KyrMarkerOptions ClampMarkerOptions(std::int32_t shape, double size);
// The circle's radius in image pixels for a pixel size in metres: 20 when the size is not
// known (at or below 1e-10), else half the diameter in pixels, 0 when that is below 3.
double MarkerRadius(double markerSize, double pixelSize);

class CFcsKyrPositions final : public CFcsPositionPipe {
public:
    // Half the length of a cross, in image pixels at every zoom.
    static constexpr double kCrossArm = 20.0;
    static constexpr std::uint32_t kCarrierColor = 0xCFCFCF;
    static constexpr std::uint32_t kPickedColor = 0xFFFFFF;

    struct Context {
        // The current measurement parameters' carrier; null when there is none yet.
        std::function<CFcsSampleCarrier*()> carrier;
        // The options as they stand (unclamped).
        std::function<KyrMarkerOptions()> options;
        // The carrier's X and Y are exchanged when mapped to the image.
        std::function<bool()> exchangeXY;
    };

    explicit CFcsKyrPositions(Context context);
    ~CFcsKyrPositions() override;

    // ---- the root members ----
    bool SelectKyrImagePositions(bool on);
    bool IsSelecting() const { return m_selecting; }
    bool UpdateKyrCoordinatesToOverlay();
    bool BurnKyrCoordinatesToOverlay();
    // Each output given receives the picked position (X and Y exchanged with the flag); the
    // selection flag.
    bool GetKyrCoordinates(double* x, double* y, double* z) const;
    bool CanAddKyrPositions() { return CanAddPositions(); }

    // The marks as they were built last; null before the first use.
    CVectorOverlayModel* Marks() const { return m_marks.get(); }
    bool BuildMarks(bool burn);

    // ---- the up operations the views send ----
    CFcsPositionPipe* GetSecondTarget() override { return nullptr; }
    bool OnActiveDocumentLeaving() override;
    bool UpdateRazCoordinatesToOverlay() override { return UpdateKyrCoordinatesToOverlay(); }
    bool OnActiveDocumentEntered() override { return UpdateKyrCoordinatesToOverlay(); }
    bool OnPositionsChanged() override { return SelectKyrImagePositions(false); }
    bool SetRazPosition(const double* x, const double* y, const double* z) override;
    bool TakeSelectedPosition() override;

private:
    bool EnsureMarksOverlay();
    // The mark of the options at a pixel; false when an element could not be added.
    bool AddMark(const KyrMarkerOptions& options, double px, double py, double pixelSize);
    bool AddCross(double px, double py, bool fixed);

    Context m_context;
    platform::ComPtr<CVectorOverlayModel> m_marks;
    bool m_selecting = false;
    double m_pickedX = 0.0;
    double m_pickedY = 0.0;
    double m_pickedZ = 0.0;
};

} // namespace ostra
