// The editable combo box of a settings dialog's names ("Configurations :"): filled from a list
// while what the user typed stays, and read back as typed.
#pragma once

#include <QComboBox>
#include <QSignalBlocker>
#include <QString>

#include <string>
#include <vector>

namespace ostra {

// The names as the list's items, nothing chosen, the typed text kept.
inline void FillNameCombo(QComboBox& combo, const std::vector<std::string>& names) {
    const QString typed = combo.currentText();
    const QSignalBlocker quiet(&combo);
    combo.clear();
    for (const std::string& name : names)
        combo.addItem(QString::fromStdString(name));
    combo.setCurrentIndex(-1);
    combo.setEditText(typed);
}

// The text typed or chosen; empty without a combo box.
inline std::string TypedComboText(const QComboBox* combo) {
    return combo ? combo->currentText().toStdString() : std::string();
}

} // namespace ostra
