// The generated help set, read back: every context number of the package's component
// editors reaches an existing page and anchor, every link of every page resolves, and the
// pages load nothing from outside the set.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "designtime/editors.h"
#include "designtime/help.h"

namespace fs = std::filesystem;
using namespace designtime;

namespace {

// The parsed form of one HTML file. An id written twice counts twice in idCount but once in ids,
// so the two numbers agree exactly when no id is repeated: id="a" given twice leaves idCount at 2
// and ids.size() at 1.
struct Page {
    std::string text;
    std::set<std::string> ids;
    int idCount = 0;
    std::vector<std::string> links; // href values
};

std::string Slurp(const fs::path& p)
{
    // A file that cannot be opened gives an empty string here, not an error; the check for the
    // leading doctype then fails for that page.
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Every page of the set by file name, with its ids and links.
const std::map<std::string, Page>& HelpSet()
{
    // Built on the first call and shared, read-only, by the tests that follow. If VN_HELP_OUT is
    // no directory, the iterator throws, the static stays unset and the next call tries again.
    static const std::map<std::string, Page> pages = [] {
        std::map<std::string, Page> all;
        // The leading \s keeps attributes such as data-id from matching, and only values in double
        // quotes are found.
        const std::regex id(R"re(\sid="([^"]*)")re");
        const std::regex href(R"re(\shref="([^"]*)")re");
        const std::regex refresh(R"re(content="0; url=([^"]*)")re");
        for (const auto& f : fs::directory_iterator(VN_HELP_OUT)) {
            if (f.path().extension() != ".html") continue;
            Page page;
            page.text = Slurp(f.path());
            // The regex iterators point into page.text, so the text must be in its final place
            // before the loops and may be moved only after them.
            for (std::sregex_iterator m(page.text.begin(), page.text.end(), id), e; m != e; ++m)
                page.ids.insert((*m)[1]), ++page.idCount;
            // Both patterns feed the same list, so a forwarding page that names its target in the
            // refresh and in a link contributes that target twice.
            for (const std::regex* r : { &href, &refresh })
                for (std::sregex_iterator m(page.text.begin(), page.text.end(), *r), e; m != e; ++m)
                    page.links.push_back((*m)[1]);
            all[f.path().filename().string()] = std::move(page);
        }
        return all;
    }();
    return pages;
}

TEST(HelpPages, EveryContextNumberReachesItsComponentsPageAndAnchor)
{
    const auto& set = HelpSet();
    struct Editor {
        const char* component;
        int context;
    };
// The list macro expands this row for its entries: the component's name becomes a string, the
// number is kept and the editor class is dropped.
#define VN_EDITOR_ROW(Component, EditorClass, Number) { #Component, Number },
    const Editor editors[] = { VN_PACKAGE_EDITORS(VN_EDITOR_ROW) };
#undef VN_EDITOR_ROW
    int contexts = 0;
    for (const Editor& e : editors) {
        SCOPED_TRACE(e.component);
        HelpRequest r;
        r.command = HelpCommand::Context;
        r.context = e.context;
        const HelpTarget t = HelpTargetOf(r, VN_HELP_OUT);
        EXPECT_EQ(t.page, std::string(e.component) + ".html");
        // This has to be an ASSERT, because set.at() below would throw for a missing page.
        ASSERT_TRUE(set.count(t.page));
        EXPECT_TRUE(set.at(t.page).ids.count(t.fragment)) << t.fragment;
        EXPECT_NE(set.at(t.page).text.find("<title>" + std::string(e.component) + " - "),
            std::string::npos);
        // The forwarding page of the number alone.
        const std::string forward = HelpContextPageOf(e.context);
        ASSERT_TRUE(set.count(forward));
        const auto& links = set.at(forward).links;
        EXPECT_EQ(std::count(links.begin(), links.end(), t.page + "#" + t.fragment),
            2); // refresh and link
        ++contexts;
    }
    // The totals are fixed, so a new entry in the editor list needs both numbers raised. As the
    // pages are keyed by file name, two editors sharing a page would leave the set smaller than
    // 138.
    EXPECT_EQ(contexts, 68);
    // 68 component pages, 68 forwarding pages, the contents and the FAQ.
    EXPECT_EQ(set.size(), 68u + 68u + 2u);
    EXPECT_FALSE(set.count(HelpContextPageOf(52)));
}

TEST(HelpPages, ContentsFaqAndKeywordsMapToTheirPages)
{
    const auto& set = HelpSet();
    const struct {
        HelpCommand command;
        const char* keyword;
        const char* page;
        const char* fragment;
    } cases[] = {
        { HelpCommand::Contents, "", "index.html", "" },
        { HelpCommand::Keyword, "FAQ", "faq.html", "" },
        { HelpCommand::Keyword, "faq", "faq.html", "" },
        { HelpCommand::Keyword, "TvnTimer", "index.html", "kw-tvntimer" },
        { HelpCommand::Keyword, "Scrolling text", "index.html", "kw-scrolling-text" },
        { HelpCommand::Keyword, "no such keyword", "index.html", "keywords" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keyword);
        HelpRequest r;
        r.command = c.command;
        r.keyword = c.keyword;
        const HelpTarget t = HelpTargetOf(r, VN_HELP_OUT);
        EXPECT_EQ(t.page, c.page);
        EXPECT_EQ(t.fragment, c.fragment);
        ASSERT_TRUE(set.count(t.page));
        // An empty fragment means the page as a whole, so there is no anchor to look for.
        if (!t.fragment.empty()) {
            EXPECT_TRUE(set.at(t.page).ids.count(t.fragment));
        }
    }
    // The FAQ answers questions, each with its anchor.
    const Page& faq = set.at("faq.html");
    EXPECT_GE(faq.ids.size(), 5u);
    EXPECT_TRUE(faq.ids.count("q1"));
}

TEST(HelpPages, EveryLinkResolvesAndNothingComesFromOutside)
{
    const auto& set = HelpSet();
    ASSERT_FALSE(set.empty());
    EXPECT_TRUE(fs::is_regular_file(fs::path(VN_HELP_OUT) / "help.css"));
    int links = 0;
    for (const auto& [name, page] : set) {
        SCOPED_TRACE(name);
        EXPECT_EQ(page.text.find("<script"), std::string::npos);
        EXPECT_EQ(page.text.find(" src="), std::string::npos);
        // With a start position of 0, rfind can match only at the beginning, so the doctype must
        // be the very first text of the page.
        EXPECT_EQ(page.text.rfind("<!DOCTYPE html>", 0), 0u);
        EXPECT_EQ(page.idCount, int(page.ids.size())) << "an id given twice";
        for (const std::string& link : page.links) {
            SCOPED_TRACE(link);
            EXPECT_EQ(link.find(':'), std::string::npos) << "a link out of the set";
            const auto hash = link.find('#');
            // "TvLed.html#events" splits into the file "TvLed.html" and the anchor "events"; "#q1"
            // leaves the file empty, which stands for the page holding the link.
            const std::string file = hash == std::string::npos ? link : link.substr(0, hash);
            const std::string anchor = hash == std::string::npos ? "" : link.substr(hash + 1);
            // The style sheet is not an .html page and so is not in the set; its existence is
            // checked once above.
            if (file == "help.css") continue;
            const std::string target = file.empty() ? name : file;
            ASSERT_TRUE(set.count(target)) << "no page " << target;
            if (!anchor.empty()) {
                EXPECT_TRUE(set.at(target).ids.count(anchor)) << "no anchor " << anchor;
            }
            ++links;
        }
    }
    // Without a lower bound the loops would also pass if the patterns matched nothing. Links to
    // the style sheet are not counted.
    EXPECT_GT(links, 500); // the parse found the links
}

TEST(HelpPages, PropertyTablesFollowTheClassRegistry)
{
    // A sample of what the generator read from the run-time tables.
    const std::string& led = HelpSet().at("TvLed.html").text;
    // The exact markup is searched for, so a change of the tags around a property name fails here
    // even when the name is still listed.
    EXPECT_NE(led.find("<td><code>LEDColor</code></td>"), std::string::npos);
    EXPECT_NE(led.find("<h2 id=\"events\">Events</h2>"), std::string::npos);
    const std::string& calc = HelpSet().at("TvCalc.html").text;
    EXPECT_NE(calc.find("<td><code>CalcLine</code></td>"), std::string::npos);
}

} // namespace
