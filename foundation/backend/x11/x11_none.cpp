/*
 * Creates no backend: returns null and, when error is non-null, the reason.
 */
#include "foundation/backend/backend.h"

namespace backend {

std::unique_ptr<Backend> CreateX11(const std::string&, std::string* error)
{
    if (error)
        *error = "built without X11 support";
    return nullptr;
}

}  // namespace backend
