/*
 * Picks the backend from two environment variables and ends at the headless one whenever X11 is
 * not wanted or does not open.
 */
#include <cstdlib>
#include <cstring>

#include "foundation/backend/backend.h"

namespace backend {

std::unique_ptr<Backend> CreateDefault(std::string* note)
{
    const char* want = std::getenv("VN_BACKEND");
    const char* display = std::getenv("DISPLAY");
    // An empty VN_BACKEND counts as unset. An unknown value rules X11 out even with DISPLAY set.
    bool x11 = (want && std::strcmp(want, "x11") == 0) ||
               (!(want && *want) && display && *display);
    if (want && *want && std::strcmp(want, "x11") != 0 && std::strcmp(want, "headless") != 0 &&
        note)
        *note = std::string("unknown VN_BACKEND '") + want + "', using headless";
    if (x11) {
        std::string error;
        if (auto b = CreateX11(display ? display : "", &error))
            return b;
        if (note)
            *note = "X11 unavailable (" + error + "), using headless";
    }
    return CreateHeadless();
}

}  // namespace backend
