// The texts of a window's controls that their controls cut off: every shown label, check box,
// radio button and push button whose one-line text (its "&" marks left out) needs more room than
// the control gives it. Each entry names the control, its text and the widths.
#pragma once

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWidget>

#include <string>
#include <vector>

namespace ostra::testing {

inline std::vector<std::string> ClippedTexts(const QWidget& window) {
    std::vector<std::string> clipped;
    const auto check = [&](const QWidget& control, QString text, int room, int extra) {
        text.remove(QRegularExpression("&(?!&)"));
        if (text.isEmpty() || text.contains('\n'))
            return;
        const int needed = control.fontMetrics().horizontalAdvance(text) + extra;
        if (needed > room)
            clipped.push_back(control.objectName().toStdString() + " \"" + text.toStdString() +
                              "\" needs " + std::to_string(needed) + " px, has " +
                              std::to_string(room));
    };
    for (const QWidget* widget : window.findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(&window))
            continue;
        if (const auto* label = qobject_cast<const QLabel*>(widget)) {
            if (!label->wordWrap() && label->textFormat() != Qt::RichText &&
                label->pixmap().isNull())
                check(*label, label->text(), label->contentsRect().width(), 0);
        } else if (qobject_cast<const QCheckBox*>(widget) ||
                   qobject_cast<const QRadioButton*>(widget)) {
            const auto* button = static_cast<const QAbstractButton*>(widget);
            QStyleOptionButton option;
            option.initFrom(button);
            const bool radio = qobject_cast<const QRadioButton*>(widget) != nullptr;
            const int indicator = button->style()->pixelMetric(
                radio ? QStyle::PM_ExclusiveIndicatorWidth : QStyle::PM_IndicatorWidth, &option,
                button);
            const int spacing = button->style()->pixelMetric(
                radio ? QStyle::PM_RadioButtonLabelSpacing : QStyle::PM_CheckBoxLabelSpacing,
                &option, button);
            check(*button, button->text(), button->width(), indicator + spacing);
        } else if (const auto* push = qobject_cast<const QPushButton*>(widget)) {
            if (push->icon().isNull())
                check(*push, push->text(), push->width(), 4);
        }
    }
    return clipped;
}

} // namespace ostra::testing
