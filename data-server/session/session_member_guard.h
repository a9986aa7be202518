// The boundary of the session root's IOstra members: nothing thrown below a member reaches the
// client. Low memory is reported as such, anything else as the internal error of the commands,
// and the member answers `failed`.
#pragma once

#include <data-server/core/error_report.h>
#include <data-server/core/string_table.h>

#include <exception>
#include <new>

namespace ostra {

template <class Result, class Work>
Result Guarded(Result failed, Work&& work) {
    try {
        return work();
    } catch (const std::bad_alloc&) {
        (void)ReportLowMemory();
    } catch (const std::exception&) {
        (void)ReportInternalError(StringId::kImageOperationsInternalError);
    } catch (...) {
        (void)ReportInternalError(StringId::kImageOperationsInternalError);
    }
    return failed;
}

} // namespace ostra
