// How the store's roles and result sets reach their admin without holding it: the admin owns
// the link and clears it when it ends, so a role that outlives its admin finds none (error 91)
// instead of a freed object, and no reference cycle keeps either alive.
#pragma once

#include <memory>

namespace calivox {

class cObjAdmin;

struct AdminLink {
    cObjAdmin* admin = nullptr; // cleared by the admin's end
};

using AdminRef = std::weak_ptr<AdminLink>;

} // namespace calivox
