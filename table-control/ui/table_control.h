// The table control's automation face: the object of class "Tabulon.Table.1" that serves ITable
// over one table widget, fires _ITableEvents to its connected sinks and saves and loads its
// persisted properties. A dialog creates it by class, takes its widget and places it.
//
// The widget belongs to whoever holds it: once a dialog took it (gave it a parent), the dialog's
// end destroys it, and the members then fail with E_FAIL; a widget nobody took goes with the
// control.
#pragma once

#include "table-control/ui/table_widget.h"

#include <platform/automation/class_registry.h>
#include <platform/automation/dispatch_map.h>
#include <platform/automation/event_sink.h>

#include <QFont>
#include <QPointer>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

class QDataStream;

namespace tabulon {

class CTableControl : public platform::DispatchObject<CTableControl> {
public:
    CTableControl();
    ~CTableControl() override;
    static const platform::DispatchMap& dispatchMap();

    // Null once the widget's dialog destroyed it.
    CTableWidget* Widget() const { return widget_.data(); }

    // The connection point of _ITableEvents: sinks are called in the order they connected.
    std::uint32_t Advise(platform::ComPtr<platform::IDispatch> sink) {
        return sinks_.advise(std::move(sink));
    }
    bool Unadvise(std::uint32_t cookie) { return sinks_.unadvise(cookie); }

    // The persisted properties as a byte stream. Load puts them back in their order through the
    // interface; a stream that is short, too long or holds a value a put refuses fails with
    // E_FAIL and leaves the table as it was.
    HResult Save(QDataStream& stream);
    HResult Load(QDataStream& stream);

private:
    CTableView& View();
    void FireEvent(const platform::MemberInfo& row, std::vector<platform::Variant> args);

    QPointer<CTableWidget> widget_;
    std::unique_ptr<QObject> connections_; // the context of the widget's signal connections
    platform::EventSinkList sinks_;
    std::optional<QFont> font_;
    // The flags as they were put (a flag reads back as it was stored, 5 as 5).
    std::int32_t showOnlyUsedLines_ = 0;
    std::int32_t automaticHeight_ = 1;
    std::int32_t editable_ = 0;
    std::int32_t heightFromTextFont_ = 0;
    std::int32_t automaticWidth_ = 1;
    std::int32_t scrollable_ = 0;
    std::int32_t lineSelectable_ = 0;
    std::int32_t drawTableLines_ = 1;
};

// Registers "Tabulon.Table.1" and "Tabulon.TablePPG.1" with their class IDs.
platform::Status RegisterTableClasses(platform::ClassRegistry& registry);
// The widget of an object made by the table's class, null for anything else.
CTableWidget* TableWidgetOf(platform::IUnknown* object);

} // namespace tabulon
