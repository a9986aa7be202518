// Who runs the data server and what it is.
#include <data-server/core/module_info.h>

#include <data-server/core/file_path.h>
#include <data-server/core/safe_string.h>
#include <data-server/core/string_table.h>

#include <platform/base/version.h>

#include <cstdlib>
#include <cstring>

namespace ostra {

bool GetUserLoginName(CSafeString& out) {
    const char* name = std::getenv("USERNAME");
    if (!name)
        name = std::getenv("USER");
    if (!name) {
        out.Empty();
        return false;
    }
    return out.AssignN(name, 256);
}

bool GetModulePath(CSafeString& out) {
    CFilePath module;
    if (!module.SetModuleFileName(reinterpret_cast<const void*>(&GetModulePath)))
        return false;
    return out.AssignShared(module.m_fullPath);
}

bool GetProductName(CSafeString& out) {
    return out.Assign(kProductName);
}

bool GetFileVersionText(CSafeString& out, bool withDescription) {
    if (!withDescription)
        return out.Assign(platform::suiteVersion());
    return out.Assign(kFileDescription) && out.AppendResourceString(StringId::kVersionSeparator) &&
           out.Append(platform::suiteVersion());
}

bool GetLegalCopyright(CSafeString& out) {
    return out.Assign(kLegalCopyright);
}

} // namespace ostra
