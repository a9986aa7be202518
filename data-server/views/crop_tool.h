// The crop tool of the plain image window, apart from its window: the rectangle the user draws
// over an image as the scan field of the next scan, its frames, its handles and their drags, what
// it sends to the scan parameters and what it takes from them, and the lines that show it.
//
// Three frames: window pixels; the image frame (metres, origin at the first sample of the first
// line, x along the samples, y along the lines); the crop frame of a rectangle with angle a and
// centre (bx, by) (metres, rotated by a about the specimen origin and shifted by (bx, by)).
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace ostra {

struct CropPoint {
    double x = 0;
    double y = 0;
    friend bool operator==(const CropPoint&, const CropPoint&) = default;
};

// What the crop tool needs of the image: its extent W x H (metres), voxel sizes, scan rotation
// (degrees) and origin in specimen coordinates (metres).
struct CropImageGeometry {
    std::int64_t samples = 0;
    std::int64_t lines = 0;
    double voxelX = 0;
    double voxelY = 0;
    double rotation = 0;
    double originX = 0;
    double originY = 0;
    double Width() const { return static_cast<double>(samples) * voxelX; }
    double Height() const { return static_cast<double>(lines) * voxelY; }
};

// Image frame to crop frame and back; exact inverses of one another.
CropPoint ToCropFrame(const CropImageGeometry& image, CropPoint p, double angle, double bx = 0,
                      double by = 0);
CropPoint FromCropFrame(const CropImageGeometry& image, CropPoint p, double angle, double bx = 0,
                        double by = 0);

// The area handed to the scan parameters: angle (degrees), centre in specimen coordinates and
// size (metres).
struct CropArea {
    double angle = 0;
    double centreX = 0;
    double centreY = 0;
    double width = 0;
    double height = 0;
};

// Handles of the crop rectangle: corners 0-3 (A, (Bx, Ay), B, (Ax, By)), 4 the centre (move),
// 5-8 the cross arms (top, bottom, left, right; rotate), 9-12 the sides (A-(Ax,By), (Bx,Ay)-B,
// A-(Bx,Ay), (Ax,By)-B; resize one way).
inline constexpr std::int32_t kCropNoHandle = -1;
inline constexpr std::int32_t kCropMoveHandle = 4;

// What a released drag sends.
enum class CropRelease : std::int32_t { kNothing, kArea, kWidth, kHeight };

// One line of the crop picture in image pixels, with its colour (0x00BBGGRR) and width.
struct CropLine {
    CropPoint from;
    CropPoint to;
    std::uint32_t colour = 0;
    std::int32_t width = 1;
};
inline constexpr std::uint32_t kCropFirstSideColour = 0xFF0000; // blue: the first scan line's side
inline constexpr std::uint32_t kCropOtherColour = 0x0000FF;     // red

// The search distance of the hit test: ten window pixels in metres, for an image whose visible
// source is `sourceWidth` pixels wide and drawn `windowWidth` pixels wide.
double CropHitTolerance(double voxelX, double sourceWidth, double windowWidth);

// The cursor (ViewCursor id) over `handle` of a rectangle at `angle` in an image scanned at
// `rotation`; the arrow for no handle.
std::int32_t CropCursor(std::int32_t handle, double angle, double rotation);

class CCropTool {
public:
    bool IsOn() const { return m_on; }
    std::int32_t ActiveHandle() const { return m_handle; }
    CropPoint CornerA() const { return m_a; }
    CropPoint CornerB() const { return m_b; }
    double Angle() const { return m_angle; }

    // The Crop button went down: a default rectangle over the middle half of the image at the
    // scan rotation when there is none yet; the area to send (switched on, not after a drag).
    CropArea SwitchOn(const CropImageGeometry& image);
    // The Crop button went up: the area to send is the image's full size centred on the specimen
    // origin at the crop angle; the rectangle is kept for the next switching-on.
    CropArea SwitchOff(const CropImageGeometry& image);

    // The area, width and height the rectangle stands for.
    CropArea Area(const CropImageGeometry& image) const;
    double CropWidth(const CropImageGeometry& image) const;
    double CropHeight(const CropImageGeometry& image) const;

    // The scan parameters changed: false (nothing changed) when crop is off or a size is below
    // 1e-10 or any value is not finite; else the rectangle follows them.
    bool SetCropArea(const CropImageGeometry& image, double angle, double offsetX, double offsetY,
                     double width, double height);
    // Forgets the rectangle and switches off; whether crop had been on.
    bool Clear();

    // The handle at image point `m` (metres) within `tolerance`, or kCropNoHandle; `m` becomes
    // the last mouse point. Nothing is hit while crop is off or the image is empty.
    std::int32_t HitTest(const CropImageGeometry& image, CropPoint m, double tolerance);
    // A press: the handle under the mouse becomes the active one; whether there is one.
    bool Press(const CropImageGeometry& image, CropPoint m, double tolerance);
    // A drag step of the active handle to image point `m`; whether the rectangle changed.
    bool Drag(const CropImageGeometry& image, CropPoint m);
    // The release: what to send; the handle is let go.
    CropRelease Release();

    // The rectangle's sides and cross lines in image pixels; none while crop is off.
    std::vector<CropLine> Lines(const CropImageGeometry& image) const;

private:
    bool m_on = false;
    std::int32_t m_handle = kCropNoHandle;
    CropPoint m_last;
    CropPoint m_a;
    CropPoint m_b{-1.0, -1.0};
    double m_angle = 0;
    double m_offsetX = 0;
    double m_offsetY = 0;
    double m_width = 1.0;
    double m_height = 1.0;
};

} // namespace ostra
