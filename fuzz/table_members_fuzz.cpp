// A byte script of ITable member calls on one table, as a client in another process could send
// them: any member, any index, count or flag, texts short and beyond the fields' limit, arrays
// of the wrong kind or shorter than their count. Every call answers a result code and nothing
// reads or writes outside what it was given.
#include "table-control/interface/table_interface.h"
#include "table-control/ui/table_control.h"
#include "table-control/ui/table_font.h"

#include <platform/automation/dispatch_client.h>
#include <platform/automation/safe_array.h>

#include <QApplication>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Reading past the end gives 0 without moving on, so a call whose bytes run out halfway is still
// completed and made; the loop then stops on Empty.
struct Bytes {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t at = 0;
    bool Empty() const { return at >= size; }
    int Next() { return at < size ? data[at++] : 0; }
};

// Half of the selector values give a small number from 0 to 11, so that many calls hit real rows
// and columns; the others give the extremes and values from 100000 to 100255.
std::int32_t Number(Bytes& in) {
    switch (in.Next() % 8) {
    case 0:
        return -1;
    case 1:
        return INT32_MAX;
    case 2:
        return INT32_MIN;
    case 3:
        return 100000 + in.Next();
    default:
        return in.Next() % 12;
    }
}

// The first two kinds are exactly one character over a limit. The rest are 0 to 7 copies of one
// letter: bytes 3 and 10 give "dd".
std::string Text(Bytes& in) {
    const int kind = in.Next() % 6;
    if (kind == 0) {
        return std::string(static_cast<std::size_t>(tabulon::CTableData::kMaxTextLength) + 1, 'x');
    }
    if (kind == 1) {
        return std::string(static_cast<std::size_t>(tabulon::CTableData::kMaxEntryLength) + 1, 'e');
    }
    return std::string(static_cast<std::size_t>(in.Next() % 8), static_cast<char>('a' + kind));
}

// The length here is drawn independently of any count argument of the same call, so a member may
// be told of more entries than the array holds.
platform::Variant Array(Bytes& in) {
    const int kind = in.Next() % 5;
    const auto count = static_cast<std::uint32_t>(in.Next() % 8);
    if (kind == 0) {
        return platform::Variant(Text(in));
    }
    if (kind == 1) {
        return platform::Variant(
            std::move(*platform::SafeArray::create1D(platform::VarType::I4, count)));
    }
    if (kind == 2) {
        return platform::Variant(
            std::move(*platform::SafeArray::create2D(platform::VarType::Bstr, {count, 0}, {2, 0})));
    }
    // Kind 4 starts at index 5 instead of 0, to catch code that assumes a lower bound of zero;
    // three entries then sit at 5, 6 and 7.
    auto array = platform::SafeArray::create1D(platform::VarType::Bstr, count, kind == 3 ? 0 : 5);
    for (std::uint32_t i = 0; i < count; ++i) {
        (void)array->put(
            static_cast<std::int32_t>(array->lowerBound(0) + static_cast<std::int32_t>(i)),
            platform::Variant(Text(in)));
    }
    return platform::Variant(std::move(*array));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // Has to be set before the application object is made, because Qt chooses its platform plugin
    // then; the run needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Static, so that the one application object Qt allows outlives all inputs.
    static QApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto control = platform::makeCom<tabulon::CTableControl>();
    platform::ComPtr<platform::IDispatch> table = control;
    Bytes in{data, size};
    int calls = 0;
    // At most 299 calls are made, which bounds the time a long input can take.
    while (!in.Empty() && ++calls < 300) {
        const platform::MemberInfo& row =
            *tabulon::ITable::kRows[static_cast<std::size_t>(in.Next()) %
                                    tabulon::ITable::kRows.size()];
        // The choice byte is read only for members that can be set, so the others use up no input
        // for it.
        const bool put =
            platform::hasKind(row.kinds, platform::InvokeKind::PropertyPut) && (in.Next() & 1) != 0;
        // Sized once and left alone until the call is over: by-reference arguments point at these
        // elements, and growing the vector would move them.
        std::vector<platform::Variant> outs(row.paramCount + 1);
        std::vector<platform::Variant> args;
        for (std::size_t i = 0; i < row.paramCount; ++i) {
            const platform::ParamInfo& param = row.params[i];
            if (param.byRef) {
                if (param.type == platform::VarType::Variant) {
                    outs[i] = Array(in);
                }
                args.push_back(platform::Variant::byRef(outs[i]));
            } else if (param.type == platform::VarType::Bstr) {
                args.emplace_back(Text(in));
            } else if (param.type == platform::VarType::Variant) {
                args.push_back(Array(in));
            } else {
                args.emplace_back(Number(in));
            }
        }
        // The new value goes last, after the member's own parameters.
        if (put) {
            if (row.result == platform::VarType::Dispatch) {
                QFont font;
                font.setPointSize(1 + in.Next() % 40);
                // Half the time the font is a null object, which the setter must answer with a
                // code too.
                args.emplace_back((in.Next() & 1) != 0
                                      ? platform::ComPtr<platform::IDispatch>(
                                            platform::makeCom<tabulon::CTableFont>(font))
                                      : platform::ComPtr<platform::IDispatch>());
            } else if (row.result == platform::VarType::Bool) {
                args.emplace_back((in.Next() & 1) != 0);
            } else {
                args.emplace_back(Number(in));
            }
        }
        platform::Variant result;
        const platform::Status status =
            table->Invoke(row.id,
                          put ? platform::InvokeKind::PropertyPut
                              : (platform::hasKind(row.kinds, platform::InvokeKind::Method)
                                     ? platform::InvokeKind::Method
                                     : platform::InvokeKind::PropertyGet),
                          args, &result);
        // Every failure is one of the table's codes, never an exception's.
        if (!status && status.error().code == platform::DISP_E_EXCEPTION) {
            std::abort();
        }
        // Pending Qt events run between some of the calls, so later calls meet a table that has
        // handled them. When the input has run out this byte reads 0, so they run after the last
        // call too.
        if (in.Next() % 16 == 0) {
            QApplication::processEvents();
        }
    }
    return 0;
}
