// The package's HTML help set and the handler that opens it: where the set is found,
// which page and anchor a help request names, the file:// URL of that place, and the
// desktop opener that shows it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "designtime/editors.h"

namespace designtime {

// ---- the pages ------------------------------------------------------------------------

// The page of a component ("TvCalc.html"), its anchor for a context number ("ctx-26"),
// and the small page that forwards a context number alone to it ("ctx-26.html").
std::string HelpPageOf(std::string_view componentClass);
std::string HelpAnchorOf(int context);
std::string HelpContextPageOf(int context);
// The component whose editor carries this context number; nullptr for a number no
// editor uses (52, say).
const char* HelpComponentOf(int context);

inline constexpr const char* kHelpContentsPage = "index.html";
inline constexpr const char* kHelpFaqPage = "faq.html";
// The index page's keyword list; each keyword has an anchor "kw-" + HelpKeywordSlug.
inline constexpr const char* kHelpKeywordsAnchor = "keywords";
// Lower case, letters and digits kept, every other run of characters one '-'.
std::string HelpKeywordSlug(std::string_view keyword);

// ---- finding the set ------------------------------------------------------------------

// The places looked at, in order: $VN_HELP_DIR (alone when set: a wrong override is
// reported, not passed over); the data folder of the installed package the program was
// built against; share/velmont/help beside the program's bin folder; the build tree's
// set; the configured install folder.
std::vector<std::string> HelpDirectoryCandidates();
// The first candidate holding the set's index page, as an absolute, resolved path.
// Raises EDesignError naming every place looked at when none does.
std::string HelpDirectory();

// ---- the handler ----------------------------------------------------------------------

// The page, relative to the help folder, and its fragment (may be empty) that a request
// names: a context number its component's anchor, the contents the index page, the
// keyword "FAQ" (any case) the FAQ page, another keyword its entry in the index page's
// keyword list (the list's top when the set has no such keyword). Raises EDesignError for
// a context number no component uses. `helpDir` is read only for keywords.
struct HelpTarget {
    std::string page;
    std::string fragment;
};
HelpTarget HelpTargetOf(const HelpRequest& request, const std::string& helpDir);

// "file://" + the absolute path percent-encoded (only letters, digits, "-._~" and "/"
// stay as they are) + "#fragment" when there is one. Raises EDesignError for a relative
// path.
std::string FileUrl(const std::string& absolutePath, const std::string& fragment = {});
// The URL of the place a request names inside the found help set; raises EDesignError
// when the set or the page is missing.
std::string HelpUrl(const HelpRequest& request);

// The program that opens a URL: the one set here, else $VN_HELP_OPENER, else "xdg-open".
// It is started directly with the URL as its one argument (no shell), and not waited
// for.
void SetHelpOpener(std::string program);
std::string HelpOpener();
// Starts the opener with `url`; raises EDesignError when the opener cannot be found or
// started.
void OpenUrl(const std::string& url);

// Opens the place a request names: HelpUrl, then OpenUrl.
void OpenHelp(const HelpRequest& request);
// Makes OpenHelp the help handler (SetHelpHandler); the designer program calls it.
void InstallDefaultHelpHandler();

} // namespace designtime
