// CMarksMapView: the stage page's map of the stored marks: a white field in a black frame with a
// numbered black cross per mark, scaled so that the farthest mark reaches the field's edge (see
// marks_map_layout.h). It draws what it is given; the page gives it the marks again on every
// change.
#pragma once

#include <automation/macro-host/dialogs/stage_page_model.h>

#include <QWidget>

#include <vector>

namespace kyr7vba {

class CMarksMapView : public QWidget {
public:
    explicit CMarksMapView(QWidget* parent) : QWidget(parent) {}

    void SetMarks(std::vector<StageMapMark> marks);
    const std::vector<StageMapMark>& Marks() const { return m_marks; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<StageMapMark> m_marks;
};

} // namespace kyr7vba
