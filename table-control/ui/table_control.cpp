/*
 * Offers the table widget to automation clients as a dispatch object with properties, methods and
 * events. Calls come in through the handlers of the dispatch map, which convert the arguments,
 * reach the table through View() and turn failed results into a DispatchException. Signals of the
 * widget go the other way and are fired at the sinks. The control keeps the text font and the flag
 * numbers beside the table's own state. Save and Load get and put the persisted properties by
 * member id through Invoke, and RegisterTableClasses makes the control and its property page
 * available for creation.
 */
#include "table-control/ui/table_control.h"

#include "table-control/interface/table_interface.h"
#include "table-control/ui/table_font.h"
#include "table-control/ui/table_property_page.h"

#include <platform/automation/safe_array.h>
#include <platform/ui/ole_color.h>

#include <QDataStream>
#include <QIODevice>

#include <new>
#include <string>
#include <vector>

namespace tabulon {

using platform::bind;
using platform::bindProperty;
using platform::ComPtr;
using platform::DispatchException;
using platform::E_FAIL;
using platform::E_INVALIDARG;
using platform::E_OUTOFMEMORY;
using platform::IDispatch;
using platform::S_OK;
using platform::Variant;

namespace {

// Being noreturn, it can end a handler that has a return type, as in the TextFont getter, without
// a dummy return.
[[noreturn]] void Fail(HResult code) {
    throw DispatchException(code, platform::systemMessageText(code));
}

// Only failure codes throw. Another success code passes unnoticed, so a handler that needs exactly
// S_OK has to compare for itself, as FieldHeight does.
void Check(HResult code) {
    if (platform::failed(code)) {
        Fail(code);
    }
}

// A colour as the table keeps it: system colours turned into their RGB value at once.
TableColor ToStoredColor(std::int32_t value) {
    // The work is done unsigned, because a system colour has its top bit set and arrives as a
    // negative number.
    const auto bits = static_cast<std::uint32_t>(value);
    if ((bits & 0x80000000u) != 0) {
        // The system colour is looked up now and only its RGB value is kept, so a later change of
        // the desktop colours does not reach the table.
        return platform::oleFromColor(platform::colorFromOle(bits)) & 0x00FFFFFFu;
    }
    // Only the three colour bytes stay: 0x02123456 is stored as 0x00123456.
    return bits & 0x00FFFFFFu;
}

// A colour that went through ToStoredColor has an empty top byte, so the signed result is not
// negative. A system colour therefore reads back as its RGB value and not as the number that was
// put.
std::int32_t FromStoredColor(TableColor color) {
    return static_cast<std::int32_t>(color);
}

// The texts of a one-dimensional BSTR array holding at least `count` elements; E_INVALIDARG for
// anything else, E_OUTOFMEMORY when they cannot be copied.
std::vector<std::string> TextsOf(const Variant& array, std::int32_t count) {
    const platform::SafeArray* elements = array.deref().array();
    // The null test has to stand first, since the others use the array. Surplus elements are
    // allowed: five elements with a count of 3 give the first three texts.
    if (elements == nullptr || elements->dimensions() != 1 ||
        elements->elementType() != platform::VarType::Bstr || count < 0 ||
        elements->elementCount() < static_cast<std::size_t>(count)) {
        Fail(E_INVALIDARG);
    }
    std::vector<std::string> texts;
    try {
        // The count was checked against the array's size above, so a wild number from the caller
        // cannot ask for more room than the array itself justifies.
        texts.reserve(static_cast<std::size_t>(count));
        for (std::int32_t i = 0; i < count; ++i) {
            auto text = elements->at(static_cast<std::size_t>(i)).toString();
            if (!text) {
                Fail(E_INVALIDARG);
            }
            texts.push_back(std::move(*text));
        }
    } catch (const std::bad_alloc&) {
        // Running out of memory is turned into a dispatch error here, so that callers meet a
        // single kind of exception.
        throw DispatchException(E_OUTOFMEMORY,
                                platform::win32MessageText(platform::kErrorNotEnoughMemory));
    }
    return texts;
}

// Asks only whether there is an array at all. Element type and size are left to TextsOf, so a
// count of 0 succeeds with an array of any type.
bool IsLineArray(const Variant& value) {
    return value.deref().array() != nullptr;
}

} // namespace

// The widget starts without a parent. The connections use a separate QObject as their context,
// because the handlers capture this: deleting that object cuts them all off at once, whatever
// happens to the widget.
CTableControl::CTableControl()
    : widget_(new CTableWidget), connections_(std::make_unique<QObject>()) {
    QObject::connect(widget_, &CTableWidget::ReturnPressed, connections_.get(), [this](int line) {
        FireEvent(ITableEvents::ReturnPressed, {Variant(std::int32_t{line})});
    });
    QObject::connect(widget_, &CTableWidget::EditKillFocus, connections_.get(),
                     [this](int line, int column) {
                         FireEvent(ITableEvents::EditKillFocus,
                                   {Variant(std::int32_t{line}), Variant(std::int32_t{column})});
                     });
    QObject::connect(widget_, &CTableWidget::ComboSelChanged, connections_.get(),
                     [this](int line, int column, int index) {
                         FireEvent(ITableEvents::ComboSelChanged,
                                   {Variant(std::int32_t{line}), Variant(std::int32_t{column}),
                                    Variant(std::int32_t{index})});
                     });
}

// The connections go first, so that signals sent while the widget is being deleted cannot reach a
// control that is half destroyed. A widget with a parent is left alone, since in Qt the parent
// deletes it.
CTableControl::~CTableControl() {
    connections_.reset();
    if (widget_ && widget_->parent() == nullptr) {
        delete widget_.data();
    }
}

// The handlers reach the table through here, so a control whose widget is gone answers with E_FAIL
// instead of using a null pointer. Take the reference afresh for each call, as it lives no longer
// than the widget.
CTableView& CTableControl::View() {
    if (!widget_) {
        Fail(E_FAIL);
    }
    return widget_->Table();
}

// The member's id tells the sinks which event it is. Their result is dropped on purpose: the
// widget has already acted, and a failing sink must not disturb it.
void CTableControl::FireEvent(const platform::MemberInfo& row, std::vector<Variant> args) {
    // A sink may let the last reference go while it runs.
    const ComPtr<CTableControl> keep(this);
    (void)sinks_.fireArgs(row.id, args);
}

// One flag property: handed to the table as a truth value and read back as it was put (while the
// table, which the widget's owner may also set directly, still agrees with it).
#define TABULON_FLAG(Row, member, setter, getter)                                                  \
    bindProperty<ITable::Row>(                                                                     \
        [](CTableControl& c) {                                                                     \
            const bool on = c.View().getter();                                                     \
            return (c.member != 0) == on ? c.member : std::int32_t{on ? 1 : 0};                    \
        },                                                                                         \
        [](CTableControl& c, std::int32_t value) {                                                 \
            c.View().setter(value != 0);                                                           \
            c.member = value;                                                                      \
        })

// Both directions convert, and the control keeps no copy of its own, so the table's colour is the
// only one there is.
#define TABULON_COLOR(Row, setter, getter)                                                         \
    bindProperty<ITable::Row>(                                                                     \
        [](CTableControl& c) { return FromStoredColor(c.View().getter()); },                       \
        [](CTableControl& c, std::int32_t value) { c.View().setter(ToStoredColor(value)); })

// Built once, on the first call, and shared by all controls. That works because the handlers
// capture nothing and get their control as an argument. A flag reads back the very number that was
// put, so -1 stays -1; if the table has since been switched directly, it reads as plain 1 or 0.
// The number is stored after the table has taken the flag, so a throw from View() leaves the old
// one.
const platform::DispatchMap& CTableControl::dispatchMap() {
    static const platform::DispatchMap map(
        "ITable", ITable::kRows,
        {
            bindProperty<ITable::NumberOfRows>(
                [](CTableControl& c) { return c.View().NumberOfRows(); },
                [](CTableControl& c, std::int32_t rows) { Check(c.View().SetNumberOfRows(rows)); }),
            bindProperty<ITable::FieldHeight>(
                [](CTableControl& c) { return c.View().FieldHeight(); },
                [](CTableControl& c, std::int32_t height) {
                    // Refused without a description, as the table always has.
                    if (c.View().SetFieldHeight(height) != S_OK) {
                        // Whatever code the table returned, the caller sees E_INVALIDARG.
                        throw DispatchException(E_INVALIDARG, std::string());
                    }
                }),
            TABULON_COLOR(TitleColor, SetTitleColor, TitleColor),
            TABULON_COLOR(LineColor, SetLineColor, LineColor),
            TABULON_FLAG(ShowOnlyUsedLines, showOnlyUsedLines_, SetShowOnlyUsedLines,
                         ShowOnlyUsedLines),
            TABULON_FLAG(AutomaticHeight, automaticHeight_, SetAutomaticHeight, AutomaticHeight),
            bindProperty<ITable::NumberOfColumns>(
                [](CTableControl& c) { return c.View().NumberOfColumns(); },
                [](CTableControl& c, std::int32_t columns) {
                    // A count that differs from the present one also empties the table.
                    Check(c.View().SetNumberOfColumns(columns));
                }),
            bind<ITable::SetFocus>([](CTableControl& c, std::int32_t line, std::int32_t column) {
                Check(c.View().SetFocus(line, column));
            }),
            bind<ITable::HighlightLine>(
                [](CTableControl& c, std::int32_t line) { Check(c.View().HighlightLine(line)); }),
            bind<ITable::EnableField>(
                [](CTableControl& c, std::int32_t line, std::int32_t column, std::int32_t on) {
                    Check(c.View().EnableField(line, column, on != 0));
                }),
            TABULON_COLOR(TitleTextColor, SetTitleTextColor, TitleTextColor),
            TABULON_COLOR(BackColor, SetBackColor, BackColor),
            TABULON_FLAG(Editable, editable_, SetEditable, Editable),
            TABULON_FLAG(HeightFromTextFont, heightFromTextFont_, SetHeightFromTextFont,
                         HeightFromTextFont),
            bind<ITable::SetTitleText>(
                [](CTableControl& c, std::int32_t column, const std::string& text) {
                    Check(c.View().SetTitleText(column, text));
                }),
            bindProperty<ITable::TextFont>(
                [](CTableControl& c) -> ComPtr<IDispatch> {
                    // The table's own font comes first, then the container's. Each read makes a
                    // new font object, so two reads do not return the same one.
                    if (c.font_) {
                        return platform::makeCom<CTableFont>(*c.font_);
                    }
                    // The container's font, when there is a container.
                    if (c.widget_ && c.widget_->parentWidget() != nullptr) {
                        return platform::makeCom<CTableFont>(c.widget_->parentWidget()->font());
                    }
                    // Neither font exists. Save relies on this failure and records it as no font.
                    Fail(E_FAIL);
                },
                [](CTableControl& c, ComPtr<IDispatch> font) {
                    // A null object is a valid put and means giving up the table's own font.
                    if (!font) {
                        c.font_.reset();
                    } else {
                        auto read = FontOfObject(font);
                        // An object that yields no font is refused before font_ is touched, so the
                        // earlier font stays in force.
                        if (!read) {
                            Fail(E_FAIL);
                        }
                        c.font_ = *read;
                    }
                    if (c.widget_) {
                        // The widget needs a definite font even when font_ is empty. It then gets
                        // the container's, or without a container the one it already has.
                        c.widget_->SetTextFont(c.font_ ? *c.font_
                                                       : (c.widget_->parentWidget() != nullptr
                                                              ? c.widget_->parentWidget()->font()
                                                              : c.widget_->font()));
                    }
                }),
            TABULON_FLAG(AutomaticWidth, automaticWidth_, SetAutomaticWidth, AutomaticWidth),
            bindProperty<ITable::FieldWidth>(
                [](CTableControl& c) { return c.View().FieldWidth(); },
                [](CTableControl& c, std::int32_t width) { c.View().SetFieldWidth(width); }),
            bind<ITable::SetColumnWidth>(
                [](CTableControl& c, std::int32_t column, std::int32_t width) {
                    Check(c.View().SetColumnWidth(column, width));
                }),
            bind<ITable::SetNumericalInput>(
                [](CTableControl& c, std::int32_t column, std::int32_t on) {
                    Check(c.View().SetNumericalInput(column, on != 0));
                }),
            bindProperty<ITable::TitleAsButtons>(
                [](CTableControl& c) { return std::int32_t{c.View().TitleAsButtons() ? 1 : 0}; },
                [](CTableControl& c, std::int32_t on) { c.View().SetTitleAsButtons(on != 0); }),
            TABULON_COLOR(TextColor, SetTextColor, TextColor),
            TABULON_FLAG(Scrollable, scrollable_, SetScrollable, Scrollable),
            TABULON_FLAG(LineSelectable, lineSelectable_, SetLineSelectable, LineSelectable),
            TABULON_FLAG(DrawTableLines, drawTableLines_, SetDrawTableLines, DrawTableLines),
            TABULON_COLOR(BarColor, SetBarColor, BarColor),
            bind<ITable::InsertLine>(
                [](CTableControl& c, std::int32_t index, const Variant& texts, std::int32_t count) {
                    // These checks precede the shortcut for a count of 0, so a negative index is
                    // refused even when there is nothing to insert. An index that is too large is
                    // left for the table to judge.
                    if (!IsLineArray(texts) || index < 0 || count < 0) {
                        Fail(E_INVALIDARG);
                    }
                    if (count == 0) {
                        return;
                    }
                    // All texts are copied out before the table is touched, so one bad element
                    // means that no line is inserted. The vector must outlive the call below,
                    // which gets only a pointer.
                    const std::vector<std::string> lines = TextsOf(texts, count);
                    Check(c.View().InsertLine(index, lines.data(), count));
                }),
            bind<ITable::DeleteLine>(
                [](CTableControl& c, std::int32_t index) { Check(c.View().DeleteLine(index)); }),
            bind<ITable::SetCellText>(
                [](CTableControl& c, std::int32_t line, std::int32_t column,
                   const std::string& text) { Check(c.View().SetCellText(line, column, &text)); }),
            bind<ITable::GetRow>(
                [](CTableControl& c, std::int32_t line, Variant& texts, std::int32_t count) {
                    platform::SafeArray* elements = texts.deref().array();
                    // The count must equal the number of columns exactly, while the array may be
                    // longer. The array is the caller's own and is filled in place.
                    if (count != c.View().NumberOfColumns() || elements == nullptr ||
                        elements->dimensions() != 1 ||
                        elements->elementType() != platform::VarType::Bstr ||
                        elements->elementCount() < static_cast<std::size_t>(count)) {
                        Fail(E_INVALIDARG);
                    }
                    // Array indexes need not start at 0. With a lower bound of 1 and two columns,
                    // the texts go to elements 1 and 2.
                    const std::int32_t lower = elements->lowerBound(0);
                    for (std::int32_t column = 0; column < count; ++column) {
                        std::string text;
                        Check(c.View().GetCell(line, column, &text));
                        if (!elements->put(lower + column, Variant(std::move(text)))) {
                            Fail(E_FAIL);
                        }
                    }
                }),
            bind<ITable::GetCell>(
                [](CTableControl& c, std::int32_t line, std::int32_t column, std::string& text) {
                    Check(c.View().GetCell(line, column, &text));
                }),
            bind<ITable::GetSelectedLine>([](CTableControl& c, std::int32_t& line) {
                // Read into a local first, so the caller's variable changes only when the call
                // succeeded.
                int selected = -1;
                Check(c.View().GetSelectedLine(&selected));
                line = selected;
            }),
            bind<ITable::AppendLine>(
                [](CTableControl& c, const Variant& texts, std::int32_t count) {
                    // Only a missing array or a negative count is refused without a text. A wrong
                    // element type or too few elements fail later in TextsOf, with the system's
                    // message.
                    if (!IsLineArray(texts) || count < 0) {
                        // Refused without a description, as the table always has.
                        throw DispatchException(E_INVALIDARG, std::string());
                    }
                    if (count == 0) {
                        return;
                    }
                    const std::vector<std::string> lines = TextsOf(texts, count);
                    Check(c.View().AppendLine(lines.data(), count));
                }),
            bind<ITable::GetNumberOfUsedLines>(
                [](CTableControl& c, std::int32_t& lines) { lines = c.View().UsedLines(); }),
            bind<ITable::EnableColumn>([](CTableControl& c, std::int32_t column, std::int32_t on) {
                Check(c.View().EnableColumn(column, on != 0));
            }),
            bind<ITable::EnableRow>([](CTableControl& c, std::int32_t line, std::int32_t on) {
                Check(c.View().EnableRow(line, on != 0));
            }),
            bind<ITable::CellAsComboBox>(
                [](CTableControl& c, std::int32_t line, std::int32_t column, std::int32_t on) {
                    Check(c.View().CellAsComboBox(line, column, on != 0));
                }),
            bind<ITable::AddComboBoxString>([](CTableControl& c, std::int32_t line,
                                               std::int32_t column, const std::string& text) {
                Check(c.View().AddComboBoxString(line, column, &text));
            }),
            bind<ITable::DeleteComboBoxString>(
                [](CTableControl& c, std::int32_t line, std::int32_t column, std::int32_t index) {
                    Check(c.View().DeleteComboBoxString(line, column, index));
                }),
            bind<ITable::SetCurSel>(
                [](CTableControl& c, std::int32_t line, std::int32_t column, std::int32_t index) {
                    Check(c.View().SetCurSel(line, column, index));
                }),
            bind<ITable::DeleteAllLines>(
                [](CTableControl& c) { Check(c.View().DeleteAllLines()); }),
            bind<ITable::SetFieldReadOnly>(
                [](CTableControl& c, std::int32_t line, std::int32_t column, std::int32_t on) {
                    Check(c.View().SetFieldReadOnly(line, column, on != 0));
                }),
            bind<ITable::SetLineReadOnly>([](CTableControl& c, std::int32_t line, std::int32_t on) {
                Check(c.View().SetLineReadOnly(line, on != 0));
            }),
            bind<ITable::SetColumnReadOnly>(
                [](CTableControl& c, std::int32_t column, std::int32_t on) {
                    Check(c.View().SetColumnReadOnly(column, on != 0));
                }),
            bind<ITable::SetTitleTextColor>(
                [](CTableControl& c, std::int32_t column, std::int32_t color) {
                    // Sets the title text of a single column, whereas the property of the same
                    // name takes no column. The colour goes through the same conversion as the
                    // colour properties.
                    Check(c.View().SetColumnTitleTextColor(column, ToStoredColor(color)));
                }),
            bind<ITable::GetTitleTextColor>(
                [](CTableControl& c, std::int32_t column, std::int32_t& color) {
                    TableColor stored = 0;
                    Check(c.View().GetColumnTitleTextColor(column, &stored));
                    color = FromStoredColor(stored);
                }),
            bindProperty<ITable::Enabled>(
                [](CTableControl& c) { return c.widget_ && c.widget_->isEnabled(); },
                [](CTableControl& c, bool on) {
                    // This property belongs to the widget and not to the table, so it goes round
                    // View(). Without a widget it reads false, and a put does nothing instead of
                    // failing.
                    if (c.widget_) {
                        c.widget_->setEnabled(on);
                    }
                }),
        });
    return map;
}

#undef TABULON_FLAG
#undef TABULON_COLOR

// --- Persisted properties ---------------------------------------------------------------------

namespace {

// "TBLP": the stream's first word, then its version and the number of properties.
constexpr quint32 kStreamMagic = 0x54424C50u;
// Load accepts exactly this number. Raise it whenever the layout of the stream changes, knowing
// that streams with the former number are then refused.
constexpr quint16 kStreamVersion = 1;

} // namespace

// Writes a header and then, for each persisted property, its id and value in the order of
// kPersistedProperties. The values come from Invoke, so the stream holds what a client would read.
// Load depends on the same order and field types.
HResult CTableControl::Save(QDataStream& stream) {
    if (!widget_) {
        return E_FAIL;
    }
    stream << kStreamMagic << kStreamVersion << static_cast<quint16>(kPersistedProperties.size());
    for (const platform::MemberInfo* row : kPersistedProperties) {
        stream << static_cast<qint32>(row->id);
        Variant value;
        const platform::Status got = Invoke(row->id, platform::InvokeKind::PropertyGet, {}, &value);
        // The font is the one property whose failed get is no error; it is written as absent.
        if (row == &ITable::TextFont) {
            std::optional<QFont> font;
            if (got) {
                auto object = value.toDispatch();
                font = object ? FontOfObject(*object) : std::nullopt;
            }
            // The string is written even when there is no font, so the entry has the same two
            // fields either way and Load can read both without a branch.
            stream << static_cast<quint8>(font ? 1 : 0) << (font ? font->toString() : QString());
            continue;
        }
        // The 0 only fills the place when the get failed, and the test below rejects that case
        // before it could be written.
        auto number = got ? value.toI4() : platform::Expected<std::int32_t>(std::int32_t{0});
        if (!got || !number) {
            return E_FAIL;
        }
        stream << static_cast<qint32>(*number);
    }
    // QDataStream keeps its error status until it is reset, so one look at the end covers all the
    // writes above.
    return stream.status() == QDataStream::Ok ? S_OK : E_FAIL;
}

// Works in three stages: check the header, read all the values, and only then put them. Until the
// last stage nothing in this control has changed, so a damaged or foreign stream does no harm to
// its settings.
HResult CTableControl::Load(QDataStream& stream) {
    quint32 magic = 0;
    quint16 version = 0;
    quint16 count = 0;
    stream >> magic >> version >> count;
    if (stream.status() != QDataStream::Ok || magic != kStreamMagic || version != kStreamVersion ||
        count != kPersistedProperties.size()) {
        return E_FAIL;
    }
    std::vector<Variant> values;
    for (const platform::MemberInfo* row : kPersistedProperties) {
        qint32 id = 0;
        stream >> id;
        // Each id must be the one expected at this place, so a changed order or a shifted read is
        // noticed before a value lands in the wrong property.
        if (id != row->id) {
            return E_FAIL;
        }
        if (row == &ITable::TextFont) {
            quint8 hasFont = 0;
            QString description;
            stream >> hasFont >> description;
            QFont font;
            // The marker may only be 0 or 1, and with 1 the text must parse as a font. With 0 the
            // text is read but ignored.
            if (hasFont > 1 || (hasFont == 1 && !font.fromString(description))) {
                return E_FAIL;
            }
            values.emplace_back(
                hasFont == 1 ? Variant(ComPtr<IDispatch>(platform::makeCom<CTableFont>(font)))
                             : Variant(ComPtr<IDispatch>()));
        } else {
            qint32 value = 0;
            stream >> value;
            values.emplace_back(std::int32_t{value});
        }
    }
    // Bytes left over are refused too. The stream must end with the last property, so nothing may
    // be written after it in the same stream.
    if (stream.status() != QDataStream::Ok || !stream.atEnd()) {
        return E_FAIL;
    }
    // Put back on a table of its own first, so that a value a put refuses leaves this one as it
    // was.
    auto apply = [&](CTableControl& table) {
        // One value was collected for each row, so the same index fits both lists.
        for (std::size_t i = 0; i < kPersistedProperties.size(); ++i) {
            // Invoke takes a span it may write to, and the values are needed for two rounds, so
            // each put works on a copy.
            Variant value = values[i];
            if (!table.Invoke(kPersistedProperties[i]->id, platform::InvokeKind::PropertyPut,
                              std::span<Variant>(&value, 1), nullptr)) {
                return false;
            }
        }
        return true;
    };
    // The trial control brings a widget of its own without a parent, and both go when this pointer
    // lets go.
    const ComPtr<CTableControl> trial = platform::makeCom<CTableControl>();
    // The order matters: the test stops at the first failure, so this control is touched only
    // after the trial has accepted every value.
    if (!widget_ || !apply(*trial) || !apply(*this)) {
        return E_FAIL;
    }
    return S_OK;
}

// --- Classes ----------------------------------------------------------------------------------

platform::Status RegisterTableClasses(platform::ClassRegistry& registry) {
    // The control comes first. If it cannot be registered, its status is returned and the property
    // page is not tried.
    if (auto status = registry.registerClass(
            kTableProgId, kTableClassId, platform::Instancing::MultipleUse,
            []() -> platform::Expected<ComPtr<platform::IUnknown>> {
                return ComPtr<platform::IUnknown>(platform::makeCom<CTableControl>());
            });
        !status) {
        return status;
    }
    return registry.registerClass(
        kTablePageProgId, kTablePageClassId, platform::Instancing::MultipleUse,
        []() -> platform::Expected<ComPtr<platform::IUnknown>> {
            return ComPtr<platform::IUnknown>(platform::makeCom<CTablePageObject>());
        });
}

// Gives null for a null object, for an object of another class and for a control without a widget,
// so the caller has to test the result. The widget stays the property of its control or its
// parent.
CTableWidget* TableWidgetOf(platform::IUnknown* object) {
    auto* control = dynamic_cast<CTableControl*>(object);
    return control != nullptr ? control->Widget() : nullptr;
}

} // namespace tabulon
