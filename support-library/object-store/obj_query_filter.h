// cObjQueryFilter: decides during a role-name query whether a candidate passes the expression
// written in brackets after a segment. The expression is one expression of the macro language,
// parsed alone (a line break or ":" is a syntax error), run on a closed host: no class can be
// created (CreateObject fails with 429), no box is shown, DoEvents does nothing, texts and
// arrays may take 1 MB, and an evaluation stops after its time limit (30000 ms; error 18). The
// filter is the expression's application object, so Field, Count, Index and Classname are plain
// names, and it is also the named object "Object".
//
// Life: Prepare, Evaluate once per candidate, Discard; one filter per query. The expression's
// host hands the filter out by counted reference, so a filter is made with makeCom and held by
// its caller while it evaluates.
#pragma once

#include <support-library/interface/object_store_rows.h>

#include <platform/automation/dispatch_map.h>
#include <platform/base/clock.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace calivox {

class cObjRole;

class cObjQueryFilter : public platform::DispatchObject<cObjQueryFilter> {
public:
    static constexpr std::int64_t kTimeLimitMs = 30000;
    static constexpr std::size_t kMemoryBudget = std::size_t{1} << 20;

    explicit cObjQueryFilter(platform::Clock& clock = platform::systemClock());
    ~cObjQueryFilter() override;

    static const platform::DispatchMap& dispatchMap();

    void Prepare();
    // True for an empty expression; the expression's value as a Boolean (13 when it is none),
    // or its syntax or run-time error.
    bool Evaluate(std::string_view expression,
                  const platform::ComPtr<platform::IDispatch>& candidate, std::int32_t position,
                  const platform::ComPtr<cObjRole>& role);
    void Discard();

    // The members the expression calls.
    platform::Variant Field(std::string_view name);
    std::int32_t Count() const;
    std::int32_t Index() const { return m_position; }
    std::string Classname() const;

    // For tests: a shorter limit.
    void setTimeLimit(std::int64_t milliseconds) { m_timeLimitMs = milliseconds; }

private:
    class Host;
    struct Compiled;

    void checkTime() const; // error 18 once the evaluation ran past its limit

    platform::Clock& m_clock;
    std::int64_t m_timeLimitMs = kTimeLimitMs;
    std::int64_t m_deadline = 0;
    std::unique_ptr<Host> m_host;
    std::map<std::string, std::unique_ptr<Compiled>, std::less<>> m_compiled; // by expression
    platform::ComPtr<platform::IDispatch> m_candidate;
    std::int32_t m_position = 0;
    platform::ComPtr<cObjRole> m_role;
};

} // namespace calivox
