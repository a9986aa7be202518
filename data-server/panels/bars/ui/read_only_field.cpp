// The bars' read-only fields.
#include <data-server/panels/bars/ui/read_only_field.h>

#include <platform/ui/control_id.h>
#include <platform/ui/gdi_drawing.h>

#include <QLabel>

namespace ostra {

namespace {
// Makes the box, fills it and tells how large it must be, in three functions that share no state.
// The padding is added once to the width and once to the height: a text of 40 by 13 needs a field
// of 48 by 21.
constexpr int kFieldPadding = 8;
} // namespace

QLabel* MakeReadOnlyField(QWidget& bar, unsigned id) {
    auto* field = new QLabel(&bar);
    platform::setControlId(*field, int(id));
    field->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    field->setAlignment(Qt::AlignCenter);
    // A label does not fill its background by default; without this the Base role below would not
    // show.
    field->setAutoFillBackground(true);
    field->setBackgroundRole(QPalette::Base);
    field->setTextFormat(Qt::PlainText);
    return field;
}

void ShowFieldText(QLabel& field, const std::string& text) {
    QString shown = QString::fromStdString(text);
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // Setting an unchanged text again would only cost a needless update.
    if (field.text() != shown)
        field.setText(shown);
}

ControlSize ReadOnlyFieldSize(const QWidget& bar, const std::string& text) {
    QRect measured;
    if (!platform::MeasureTextRect(bar.font(), text.c_str(), platform::DT_SINGLELINE, measured))
        return {};
    return {measured.width() + kFieldPadding, measured.height() + kFieldPadding};
}

} // namespace ostra
