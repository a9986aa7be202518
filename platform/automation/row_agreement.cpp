// The comparison of a client's interface rows with the server's.
#include <platform/automation/row_agreement.h>

#include <platform/automation/hresult.h>

#include <string>
#include <vector>

namespace platform {
namespace {

// The label pairs DISPID and name, so a row with id 3 and name Open is reported as "3 Open"; it
// starts each line about that row.
std::string rowLabel(const MemberInfo& row) {
    return std::to_string(row.id) + " " + row.name;
}

// Linear search that returns the first row with this DISPID, so with duplicate ids the later rows
// are never compared. Null means that no row has it.
const MemberInfo* findRow(InterfaceRows rows, DispId id) {
    for (const MemberInfo* row : rows) {
        if (row->id == id) {
            return row;
        }
    }
    return nullptr;
}

// Appends each disagreement to `problems` instead of stopping at the first, so one run shows
// everything that differs in a row.
void compareRow(const MemberInfo& client, const MemberInfo& server, NameRule names,
                std::vector<std::string>& problems) {
    const std::string label = rowLabel(client);
    // The text is compared with case, so "Open" and "open" disagree under NameRule::Exact.
    if (names == NameRule::Exact && std::string_view(client.name) != server.name) {
        problems.push_back(label + ": the server names it " + server.name);
    }
    const auto clientKinds = static_cast<std::uint8_t>(client.kinds);
    const auto serverKinds = static_cast<std::uint8_t>(server.kinds);
    // Kinds are bit flags, and the mask keeps the client bits that the server lacks. Client 1
    // against server 3 leaves 0 and passes; client 3 against server 1 leaves 2 and is reported.
    // Extra kinds on the server are accepted.
    if ((clientKinds & ~serverKinds) != 0) {
        problems.push_back(label + ": called as a kind the server does not answer");
    }
    if (client.result != server.result) {
        problems.push_back(label + ": result " + varTypeName(client.result) + ", the server's " +
                           varTypeName(server.result));
    }
    if (client.paramCount != server.paramCount) {
        problems.push_back(label + ": " + std::to_string(client.paramCount) +
                           " parameters, the server's " + std::to_string(server.paramCount));
        // The loop below indexes both parameter lists by the client's count, so it must not run
        // when the counts differ.
        return;
    }
    for (std::size_t i = 0; i < client.paramCount; ++i) {
        const ParamInfo& c = client.params[i];
        const ParamInfo& s = server.params[i];
        if (c.type != s.type || c.byRef != s.byRef) {
            problems.push_back(label + ": parameter " + std::to_string(i + 1) + " is " +
                               varTypeName(c.type) + (c.byRef ? " by reference" : "") +
                               ", the server's " + varTypeName(s.type) +
                               (s.byRef ? " by reference" : ""));
        }
    }
}

// No problems means success; otherwise all of them become one E_FAIL message, each ending in a
// newline.
Status fromProblems(const std::vector<std::string>& problems) {
    if (problems.empty()) {
        return {};
    }
    std::string message;
    for (const std::string& p : problems) {
        message += p + "\n";
    }
    return Status::failure(E_FAIL, message);
}

} // namespace

Status checkRowsAgree(InterfaceRows client, InterfaceRows server, NameRule names) {
    std::vector<std::string> problems;
    // Only client rows are walked: members that the server alone has are not reported, and an
    // empty client table agrees with anything.
    for (const MemberInfo* row : client) {
        const MemberInfo* match = findRow(server, row->id);
        if (!match) {
            problems.push_back(rowLabel(*row) + ": the server has no member of that DISPID");
            continue;
        }
        compareRow(*row, *match, names, problems);
    }
    return fromProblems(problems);
}

Status checkRowsAnswer(IDispatch* object, InterfaceRows client, std::vector<std::string>* unknown) {
    if (!object) {
        return Status::failure(E_POINTER, "no object to compare the rows with");
    }
    std::vector<std::string> problems;
    std::vector<const MemberInfo*> known;
    for (const MemberInfo* row : client) {
        auto id = object->GetIDsOfNames(row->name);
        // With a list given, a failed lookup goes there whatever its error code, and the row stays
        // out of `known`. Otherwise the comparison with the table below could fail it for a
        // missing DISPID.
        if (!id && unknown) {
            unknown->push_back(row->name);
        } else if (!id) {
            problems.push_back(rowLabel(*row) + ": the object does not know the name (" +
                               id.error().message + ")");
        } else if (*id != row->id) {
            problems.push_back(rowLabel(*row) + ": the object gives it DISPID " +
                               std::to_string(*id));
        } else {
            known.push_back(row);
        }
    }
    // The table is consulted only when every name that resolved gave the right DISPID; earlier
    // problems are returned on their own.
    if (const DispatchMap* map = object->GetTypeInfo(); map && problems.empty()) {
        std::vector<const MemberInfo*> serverRows;
        // The loop variable must stay a reference, because the address of its `info` is kept after
        // the iteration ends.
        for (const DispatchEntry& entry : map->entries()) {
            serverRows.push_back(&entry.info);
        }
        // This uses the default NameRule::Exact, so a spelling that GetIDsOfNames accepted can
        // still fail against the table.
        return checkRowsAgree(known, serverRows);
    }
    return fromProblems(problems);
}

} // namespace platform
