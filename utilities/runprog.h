// TvnRunProg: starts a program from a command line and, when asked, waits for it while
// the application keeps handling its messages. Failures are reported as a category
// (TvnRunError) with the system's own error number.
//
// The command line is split into arguments by one rule (SplitCommandLine) and the
// program started directly, never through a shell: nothing in it is expanded. A program
// name without "/" is looked up in PATH, whose empty, "." and relative elements are
// skipped, so the current directory is never searched. A line longer than kMaxCmdLine
// characters is refused with E2BIG, not cut. The child inherits only its standard
// input, output and error. Every child is reaped, whether it was waited for or not.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/vcl/core/component.h"

VCL_ENUM(TvnRunShow, vrs_HIDE, vrs_SHOWNORMAL, vrs_SHOWMINIMIZED, vrs_SHOWMAXIMIZED, vrs_SHOWNOACTIVATE,
         vrs_SHOW, vrs_MINIMIZE, vrs_SHOWMINNOACTIVE, vrs_SHOWNA, vrs_RESTORE, vrs_SHOWDEFAULT);

VCL_ENUM(TvnRunError, vre_OK, vre_MemoryError, vre_FileNotFound, vre_PathNotFound, vre_TaskError,
         vre_WrongOpSystem, vre_WrongFileFormat, vre_networkerror, vre_FileError, vre_UnknownError);

using TvnError = std::function<void(vcl::TObject* Sender, TvnRunError Error, int RealErrorCode)>;

// The arguments of a command line. Blanks (space, tab) outside double quotes separate
// arguments; a double quote opens or closes a quoted part and is removed; inside a
// quoted part "" is one literal quote. 2n backslashes before a quote give n backslashes
// and the quote keeps its meaning; 2n+1 give n backslashes and a literal quote;
// backslashes before anything else are literal. "" alone is an empty argument. An
// unclosed quote runs to the end of the line. The program name follows the same rule.
std::vector<std::string> SplitCommandLine(std::string_view line);

// The category of a system error number (errno); see docs/decisions.md for the table.
TvnRunError RunErrorOfErrno(int error);

class TvnRunProg : public vcl::TComponent {
    VCL_CLASS(TvnRunProg, vcl::TComponent)
public:
    // Longest command line accepted, in characters.
    static constexpr std::size_t kMaxCmdLine = 511;

    explicit TvnRunProg(vcl::TComponent* AOwner);

    // Starts CmdLine through RunThis.
    virtual void Run();
    // Starts Line; with Wait returns once the program has ended (or the application
    // terminates meanwhile: LastResultCode is then vre_TaskError and OnFinish does not
    // fire). Re-entrant: each call waits for its own program.
    virtual void RunThis(const std::string& Line);
    // The system's error number of the last failed start, 0 after a successful one.
    virtual int SavedErrorCode() const { return FSavedError; }

    TvnRunError GetLastResultCode() const { return FLastResultCode; }
    void SetLastResultCode(TvnRunError) {}
    int GetReturnCode() const { return FReturnCode; }
    void SetReturnCode(int) {}

    VCL_PROPERTY(std::string, CmdLine, FCmdLine, FCmdLine);
    VCL_PROPERTY(TvnRunShow, Visiblility, FVisiblility, FVisiblility, vcl::Default(vrs_SHOWNORMAL));
    VCL_PROPERTY(bool, Wait, FWait, FWait, vcl::Default(true));
    VCL_PROPERTY(bool, HardWait, FHardWait, FHardWait, vcl::Default(false));
    // Read-only information: writing it changes nothing.
    VCL_PROPERTY(int, ReturnCode, GetReturnCode, SetReturnCode, vcl::NoDefault());
    VCL_PROPERTY(TvnRunError, LastResultCode, GetLastResultCode, SetLastResultCode, vcl::NoDefault());
    VCL_EVENT(vcl::TNotifyEvent, OnBeforeRun);
    VCL_EVENT(vcl::TNotifyEvent, OnBeforeWait);
    VCL_EVENT(vcl::TNotifyEvent, OnFinish);
    VCL_EVENT(TvnError, OnError);

private:
    void Fail(int error);

    TvnRunError FLastResultCode = vre_OK;
    std::string FCmdLine;
    int FReturnCode = 0;
    TvnRunShow FVisiblility = vrs_SHOWNORMAL;
    bool FWait = true;
    int FSavedError = 0;
    bool FHardWait = false;
};
