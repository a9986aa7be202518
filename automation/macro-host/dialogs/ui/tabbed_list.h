// A list box whose lines are split at tabs into columns that start at fixed tab stops, as list
// boxes with tab stops show them. The lines keep their tabs (text() returns them unchanged). A
// part longer than its column is shown whole: the next part moves on to the first stop past it.
#pragma once

#include <QListWidget>

#include <vector>

namespace kyr7vba {

// Where each part of a line starts, in pixels from the line's left edge: the first at 0, each
// next one at the first stop beyond the end of the one before (its start plus its width), or
// `gap` beyond that end once the stops are used up.
std::vector<int> TabbedPartStarts(const std::vector<int>& partWidths, const std::vector<int>& stops,
                                  int gap);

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
