// The font object of the table's TextFont property: a Qt font behind the stock font properties.
#pragma once

#include <platform/automation/dispatch_map.h>

#include <QFont>

namespace tabulon {

class CTableFont : public platform::DispatchObject<CTableFont> {
public:
    explicit CTableFont(QFont font) : font_(std::move(font)) {}
    static const platform::DispatchMap& dispatchMap();

    const QFont& Font() const { return font_; }
    QFont& Font() { return font_; }

private:
    QFont font_;
};

// The font a font object describes, read through its stock properties (any object that has them,
// ours or a client's); none when a property cannot be read.
std::optional<QFont> FontOfObject(const platform::ComPtr<platform::IDispatch>& object);

} // namespace tabulon
