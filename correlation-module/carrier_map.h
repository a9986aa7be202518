// The map of a sample carrier's chambers as its dialogs show it: the grid laid out in a
// rectangle of the dialog, hit tests of mouse positions, one mark per chamber, the rubber band
// that marks chambers, and chamber numbers turned into stage positions in millimetres and back.
// Headless: painting is in ui/carrier_map_painter.h; changes reach the window through the
// invalidation callback.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace fluctor {

struct MapPoint {
    int x = 0;
    int y = 0;
    bool operator==(const MapPoint&) const = default;
};

// Right and bottom are exclusive.
struct MapRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool operator==(const MapRect&) const = default;
    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool contains(MapPoint p) const {
        return p.x >= left && p.x < right && p.y >= top && p.y < bottom;
    }
    bool isEmpty() const { return right <= left || bottom <= top; }
};

// A carrier as the method database stores it: lengths in metres. A reference of -1 m on
// either axis marks a carrier that was never orientated on the stage.
struct CarrierGeometry {
    int rows = 0;
    int columns = 0;
    double rowGap = 0;
    double columnGap = 0;
    double referenceX = -1;
    double referenceY = -1;
};

class CFcsDataServer;

enum class ChamberMark : std::uint8_t { None = 0, Measure = 1, Current = 2 };

class CCarrierMap {
public:
    static constexpr double kNotOrientated = -1000; // millimetres
    // Called with the area to repaint and whether its background is to be erased.
    using Invalidate = std::function<void(const MapRect&, bool erase)>;

    // `drawing` is where the map lies in the owner's client pixels; mouse positions that arrive
    // relative to a frame control get `mouseOffset` added.
    void Attach(const MapRect& drawing, MapPoint mouseOffset, Invalidate invalidate);
    void Reset();
    void Load(const CarrierGeometry& carrier);
    // The method database's current carrier, read through the connection; a failing server
    // throws platform::DispatchException and leaves the map as it was.
    void Load(CFcsDataServer& server);
    void SetReference(double xMetres, double yMetres);
    bool IsOrientated() const;

    int Rows() const { return m_rows; }
    int Columns() const { return m_columns; }
    int ChamberCount() const { return m_rows * m_columns; }
    int ChamberSize() const { return m_size; }
    int ColumnPitch() const { return m_columnPitch; }
    int RowPitch() const { return m_rowPitch; }
    int ColumnLabelStep() const { return m_columnLabelStep; }
    int RowLabelStep() const { return m_rowLabelStep; }
    const MapRect& DrawingRect() const { return m_drawing; }

    // The row label: a letter from 'A' up to 16 rows, the row number from 1 beyond.
    std::string RowLabel(int row) const;
    std::string ChamberName(int index) const;
    std::string NameAt(int mouseX, int mouseY) const;
    MapPoint ChamberCentrePixels(int index) const;
    MapRect ChamberRect(int index) const;
    int HitTest(int mouseX, int mouseY) const;
    // Whether a mouse position lies in the drawing rectangle (on a chamber or between them).
    bool IsInDrawing(int mouseX, int mouseY) const;

    // Stage coordinates in millimetres.
    void ChamberCentre(int index, double& x, double& y) const;
    int NearestChamber(double x, double y) const;

    int Current() const { return m_current; }
    void SetCurrent(int index);
    bool IsMarked(int index) const;
    ChamberMark Mark(int index) const;
    void SetMark(int index, ChamberMark mark);
    void MarkAll(bool on);

    // The band, in owner client pixels; empty while no band is drawn.
    void BeginBand(int mouseX, int mouseY);
    void TrackBand(int mouseX, int mouseY);
    void EndBand(int mouseX, int mouseY, bool mark);
    MapRect BandRect() const;

    // Where the labels go: x of the row labels on the left and right, y of the column labels
    // above and below (text anchored at its bottom centre).
    int LeftLabelX() const { return m_leftLabelX; }
    int RightLabelX() const { return m_rightLabelX; }
    int TopLabelY() const { return m_topLabelY; }
    int BottomLabelY() const { return m_bottomLabelY; }

private:
    bool IsChamber(int index) const { return index >= 0 && index < ChamberCount(); }
    void Layout();
    void Repaint(const MapRect& area, bool erase) const;

    MapRect m_drawing;
    MapPoint m_offset;
    Invalidate m_invalidate;
    int m_rows = 0;
    int m_columns = 0;
    double m_rowDistance = 0;    // mm
    double m_columnDistance = 0; // mm
    double m_referenceX = kNotOrientated;
    double m_referenceY = kNotOrientated;
    int m_size = 0;
    int m_columnPitch = 0;
    int m_rowPitch = 0;
    int m_columnLabelStep = 1;
    int m_rowLabelStep = 1;
    int m_leftLabelX = 0;
    int m_rightLabelX = 0;
    int m_topLabelY = 0;
    int m_bottomLabelY = 0;
    std::vector<MapPoint> m_centres;
    std::vector<ChamberMark> m_marks;
    int m_current = -1;
    MapPoint m_bandStart;
    MapPoint m_bandCorner{-1, -1};
};

} // namespace fluctor
