// What the 3-D window's dialog tests share: a control of a dialog by its id.
#pragma once

#include <platform/ui/control_id.h>

#include <QWidget>

namespace ostra::test_support {

template <typename T>
T* Control(QWidget& window, unsigned id) {
    return qobject_cast<T*>(platform::findControl(&window, int(id)));
}

} // namespace ostra::test_support
