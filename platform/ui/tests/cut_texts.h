// What a person sees cut off in a window: the one-line labels, check boxes and radios whose text is
// wider than the room they have, measured in their own font.
#pragma once

#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QRadioButton>
#include <QWidget>

#include <string>
#include <vector>

namespace platform::testing {

// Each cut text as "text (needs N, has M)"; empty when every text fits.
inline std::vector<std::string> CutTexts(const QWidget& window) {
    std::vector<std::string> cut;
    const auto report = [&](const QString& text, int needs, int has) {
        if (needs > has)
            cut.push_back(
                QString("%1 (needs %2, has %3)").arg(text).arg(needs).arg(has).toStdString());
    };
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        if (label->text().isEmpty() || label->wordWrap() || label->text().contains('\n') ||
            Qt::mightBeRichText(label->text()))
            continue;
        report(label->text(), QFontMetrics(label->font()).horizontalAdvance(label->text()),
               label->contentsRect().width());
    }
    for (const QAbstractButton* box : window.findChildren<QAbstractButton*>())
        if ((qobject_cast<const QCheckBox*>(box) || qobject_cast<const QRadioButton*>(box)) &&
            !box->text().isEmpty())
            report(box->text(), box->sizeHint().width(), box->width());
    return cut;
}

} // namespace platform::testing
