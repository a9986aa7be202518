// A list box whose lines are split at tabs into columns that start at fixed tab stops, as list
// boxes with tab stops show them. The lines keep their tabs (text() returns them unchanged).
#pragma once

#include <QListWidget>

#include <vector>

namespace kyr7vba {

class CTabbedList : public QListWidget {
public:
    explicit CTabbedList(QWidget* parent = nullptr);
    // Tab stops in dialog units from the line's left edge.
    void SetTabStops(std::vector<int> dialogUnits);
    // The stops in pixels.
    const std::vector<int>& TabStops() const { return m_stops; }

private:
    std::vector<int> m_stops;
};

} // namespace kyr7vba
