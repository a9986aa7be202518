// Painting a carrier map: the grey field, one black-outlined white square per chamber, marked
// chambers filled green, the row and column labels, and the rubber band while it is dragged.
// CCarrierMapView shows one map as a widget and drives its band with the left mouse button
// (a dialog places it over the area its map covers).
#pragma once

#include <correlation-module/carrier_map.h>

#include <QWidget>

class QPainter;

namespace fluctor {

void PaintCarrierMap(QPainter& painter, const CCarrierMap& map);

class CCarrierMapView : public QWidget {
    Q_OBJECT
public:
    explicit CCarrierMapView(QWidget* parent = nullptr);
    // Lays the map out over the whole widget.
    void Load(const CarrierGeometry& carrier);
    // The method database's current carrier; a failing server throws
    // platform::DispatchException and leaves the map empty.
    void Load(CFcsDataServer& server);
    CCarrierMap& Map() { return m_map; }
    // Whether a band marks (true) or unmarks the chambers it holds.
    void SetBandMarks(bool mark) { m_bandMarks = mark; }

signals:
    void marksChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void AttachToWidget();

    CCarrierMap m_map;
    bool m_banding = false;
    bool m_bandMarks = true;
};

} // namespace fluctor
