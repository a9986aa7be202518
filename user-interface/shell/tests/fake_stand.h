// Fake stand parts behind the hardware proxies of shutters, filter sets and lamps, addressed by
// name as the light-path presets address them: Exist and Select by name, then the selected
// part's position read and written. Every move is written to a shared log as "<part>=<value>",
// in order, and the calls go to the fake server's call log as well.
#pragma once

#include <automation/interface/mavik_filter_object_rows.h>
#include <automation/interface/mavik_light_object_rows.h>
#include <automation/interface/mavik_positioner_object_rows.h>
#include <automation/object-model/common/tests/fake_server_object.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace kyr710::test_support {

using kyr7vba::test_support::FakeServerObject;

// One class plays all three proxies: the kind chooses the interface name and the member ids, while
// the code for selecting and moving is shared. A position call works on the part chosen by the
// last successful Select, so a caller must select before it reads or writes a position.
class FakeStandProxy : public FakeServerObject {
public:
    enum class Kind { Shutters, FilterSets, Lamps };
    struct Filter {
        double transmission = 0;
        std::int32_t position = 0;
    };
    struct Part {
        // For a lamp this holds the OnOff value, which runs through the same branches as a
        // position.
        std::int32_t position = 0;
        std::vector<Filter> filters;               // of a filter wheel, by index
        std::map<std::string, std::int32_t> named; // filter names and their positions
        // Set to false, the part still answers Exist with true but refuses Select, so a test can
        // tell a part that is absent from one that cannot be selected.
        bool selectable = true;
    };
    using Moves = std::vector<std::string>;

    // KindName is static, so it may be called for the base before the members of this object
    // exist.
    FakeStandProxy(std::shared_ptr<Log> log, Kind kind, std::shared_ptr<Moves> moves)
        : FakeServerObject(std::move(log), KindName(kind)), m_kind(kind),
          m_moves(std::move(moves)) {}

    std::map<std::string, Part> parts;
    // A failed Select leaves this unchanged, so later position calls go on reaching the part
    // chosen before.
    std::string selected;

    platform::Status Invoke(platform::DispId id, platform::InvokeKind kind,
                            std::span<platform::Variant> args, platform::Variant* result) override {
        platform::Status status = FakeServerObject::Invoke(id, kind, args, result);
        // A call that the base lets fail ends here, before any part is changed or any move is
        // written.
        if (!status)
            return status;
        // Neither helper checks the index, so a handled member must be called with its arguments.
        // A value that is no number becomes -99, which stands out in the moves.
        const auto text = [&](std::size_t i) { return args[i].deref().toString().valueOr(""); };
        const auto number = [&](std::size_t i) { return args[i].deref().toI4().valueOr(-99); };
        const bool write = kind == platform::InvokeKind::PropertyPut;
        platform::Variant answer;
        if (id == ExistId()) {
            answer = platform::Variant(parts.count(text(0)) != 0);
        } else if (id == SelectId()) {
            const auto part = parts.find(text(0));
            const bool ok = part != parts.end() && part->second.selectable;
            if (ok)
                selected = text(0);
            answer = platform::Variant(ok);
        } else if (id == PositionId() && write) {
            // The new value of a property put is the last argument, after any index arguments,
            // hence the count from the end.
            Current().position = number(args.size() - 1);
            // Written even when the part stood there already, so the moves show each write and not
            // only real changes.
            m_moves->push_back(selected + "=" + std::to_string(Current().position));
        } else if (id == PositionId()) {
            answer = platform::Variant(Current().position);
        } else if (m_kind == Kind::FilterSets && id == Sets::FilterSetPositionName.id && write) {
            const std::string name = text(args.size() - 1);
            // If the part "Wheel" has "Red" at 3, writing "Red" sets position 3 and logs
            // "Wheel=Red", with the name and not the number. An unknown name is logged too but
            // leaves the position alone.
            if (const auto at = Current().named.find(name); at != Current().named.end())
                Current().position = at->second;
            m_moves->push_back(selected + "=" + name);
        } else if (m_kind == Kind::FilterSets && id == Sets::FilterSetFilterCount.id) {
            answer = platform::Variant(static_cast<std::int32_t>(Current().filters.size()));
        } else if (m_kind == Kind::FilterSets && id == Sets::FilterTransmission.id) {
            // at() throws for an index beyond the filters, and also for the -99 of an unreadable
            // one, which turns into a huge unsigned index.
            answer = platform::Variant(Current().filters.at(number(0)).transmission);
        } else if (m_kind == Kind::FilterSets && id == Sets::FilterPosition.id) {
            answer = platform::Variant(Current().filters.at(number(0)).position);
        } else {
            return status;
        }
        if (result != nullptr)
            *result = std::move(answer);
        return status;
    }

private:
    using Sets = kyr7vba::IMavikFilterSets;
    static std::string KindName(Kind kind) {
        return kind == Kind::Shutters     ? "IMavikShutters"
               : kind == Kind::FilterSets ? "IMavikFilterSets"
                                          : "IMavikLamps";
    }
    // Each interface has its own ids, so the id must be chosen by kind before it is compared with
    // the one that was called.
    platform::DispId ExistId() const {
        return m_kind == Kind::Shutters     ? kyr7vba::IMavikShutters::Exist.id
               : m_kind == Kind::FilterSets ? Sets::Exist.id
                                            : kyr7vba::IMavikLamps::Exist.id;
    }
    platform::DispId SelectId() const {
        return m_kind == Kind::Shutters     ? kyr7vba::IMavikShutters::Select.id
               : m_kind == Kind::FilterSets ? Sets::Select.id
                                            : kyr7vba::IMavikLamps::Select.id;
    }
    // The lamps' OnOff stands where the others keep their position.
    platform::DispId PositionId() const {
        return m_kind == Kind::Shutters     ? kyr7vba::IMavikShutters::Position.id
               : m_kind == Kind::FilterSets ? Sets::FilterSetPosition.id
                                            : kyr7vba::IMavikLamps::OnOff.id;
    }
    // Throws when `selected` names no part, as happens when a position is used before the first
    // Select.
    Part& Current() { return parts.at(selected); }

    Kind m_kind;
    // Shared between the proxies given the same list, so that moves of shutters, filters and lamps
    // stand in one common order.
    std::shared_ptr<Moves> m_moves;
};

} // namespace kyr710::test_support
