// designer [FILE]
//   Designs a form: the component palette, the object inspector and the form, with
//   File, Edit, Component and Help menus. FILE is opened, or made when it is missing.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "apps/designer/designer.h"
#include "designtime/help.h"
#include "foundation/winapi/text/text.h"
#include "foundation/winapi/user/user.h"

using namespace vcl;

namespace {

constexpr const char* kUsage =
    "usage: designer [FILE]\n"
    "  Designs the form file FILE (made when it does not exist) in windows: the\n"
    "  component palette, the object inspector and the form. Needs a display.\n"
    "  --help           shows this text\n";

int Usage()
{
    std::fputs(kUsage, stderr);
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    std::string file;
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        if (!std::strcmp(a, "--help")) {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (a[0] == '-' || !file.empty()) return Usage();
        file = a;
    }
    const char* display = std::getenv("DISPLAY");
    const char* backend = std::getenv("VN_BACKEND");
    if ((!display || !*display) && !(backend && *backend)) {
        std::fputs("designer: no display\n", stderr);
        return 1;
    }
    // Without its font configuration every text would be missing; the library has
    // said why on stderr.
    if (!gdi::FontsReady()) return 1;
    // The package's help commands open the installed help set.
    designtime::InstallDefaultHelpHandler();
    int status = 0;
    {
        designer::TDesigner d(file);
        d.Show();
        Application->Run();
    }
    DoneApplication();
    return status;
}
