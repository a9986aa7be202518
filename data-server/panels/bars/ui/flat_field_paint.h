// The flat field's paint while it shows its value selected and has no focus, the state a field
// that follows a dragged point is in at every step: its panel, the highlight behind the text and
// the text in the highlighted colour, placed as the field places them, with plain fills in place
// of the clip paths through which a field draws a selection that may cover part of its text.
// The field draws itself in every other state (focus and caret, part of the text selected, text
// wider than the field, a mask, echo modes, actions beside the text).
#pragma once

#include <QObject>

class QLineEdit;

namespace ostra {

// Whether `field` is in the state the flat paint draws.
bool PaintsFlatSelectedField(const QLineEdit& field);
// Paints the field in that state; false (nothing painted) in any other.
bool PaintFlatSelectedField(QLineEdit& field);

// Installed on the fields of a flat style: takes their paint events in that state.
class FlatFieldPaintFilter final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace ostra
