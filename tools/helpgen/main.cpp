// helpgen: writes the package's HTML help set. The descriptions come from a text file
// (docs/help/components.txt), the property and event lists from the class registry, so
// the pages list what the classes publish.
//   helpgen --out DIR --components FILE --faq FILE --css FILE
// Fails, writing nothing it could not finish, when a component of the package has no
// description, a description names no component of the package, or a link is unknown.
#include <algorithm>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "designtime/editors.h"
#include "designtime/help.h"
#include "designtime/register.h"
#include "foundation/vcl/controls/forms.h"
#include "foundation/vcl/core/properties.h"

namespace fs = std::filesystem;
using namespace designtime;

namespace {

// One described component as read from the text file. The paragraphs still hold their inline
// markup; Markup resolves it and escapes the text when a page is built.
struct Entry {
    std::string title;
    std::vector<std::string> keywords;
    std::vector<std::string> description; // paragraphs
    std::vector<std::string> usage;
};

// Name and context come from the package's editor list; palettePage is filled in afterwards by
// Run, which fails if it stays empty.
struct Component {
    std::string name;
    int context = 0;
    std::string palettePage;
};

struct Faq {
    std::string question;
    std::vector<std::string> answer;
};

// The way errors leave every helper here. It throws instead of exiting so that ComponentPage can
// free its form on the way out and main can print the message and set the exit status.
[[noreturn]] void Fail(const std::string& what)
{
    throw std::runtime_error(what);
}

// Also strips the carriage return, so files with CRLF line ends parse the same. For " a b " the
// first kept index is 1 and the last 3, giving the three characters "a b".
std::string Trim(const std::string& s)
{
    const auto b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(" \t\r") - b + 1);
}

// Quotes are replaced too, so the result fits inside a double-quoted attribute as well as in text.
// Bytes above ASCII pass through unchanged, which relies on the input being UTF-8 as the pages
// declare.
std::string Escape(const std::string& s)
{
    std::string out;
    for (const char c : s) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::vector<std::string> ReadLines(const std::string& path)
{
    std::ifstream in(path);
    if (!in) Fail("cannot read " + path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Adds a line to the last paragraph of `paras`, or starts one after a blank line.
void AddText(std::vector<std::string>& paras, bool& open, const std::string& line)
{
    // The caller owns `open` and must clear it when it turns to another list, because back() needs
    // a paragraph to be there. Blank lines only close a paragraph, so several in a row add
    // nothing: "a", "b", "", "", "c" become "a b" and "c".
    if (line.empty()) {
        open = false;
    } else if (open) {
        paras.back() += " " + line;
    } else {
        paras.push_back(line);
        open = true;
    }
}

// "[TvLed] Title", then "keywords: a, b", then paragraphs; "Usage:" starts the usage.
std::map<std::string, Entry> ReadComponents(const std::string& path)
{
    std::map<std::string, Entry> entries;
    // Points into the map; std::map keeps its elements in place, so later insertions do not
    // invalidate it.
    Entry* cur = nullptr;
    bool usage = false;
    bool open = false;
    int n = 0;
    for (const std::string& raw : ReadLines(path)) {
        // Counted before any line is skipped, so messages give the real line number of the file.
        ++n;
        const std::string line = Trim(raw);
        const std::string where = path + ":" + std::to_string(n) + ": ";
        // A comment line is dropped before AddText sees it, so it does not end the paragraph
        // around it.
        if (!line.empty() && line[0] == '#') continue;
        // Any line starting with [ is taken as a heading, so a wrapped paragraph must not begin a
        // line with a [[link]]. In "[TvLed] Lamp" the ] is at index 6, and the five characters
        // from index 1 are the name.
        if (!line.empty() && line[0] == '[') {
            const auto close = line.find(']');
            if (close == std::string::npos) Fail(where + "no closing ]");
            const std::string name = line.substr(1, close - 1);
            // Tested before operator[], which would create the entry and hide the repetition.
            if (entries.count(name)) Fail(where + name + " is described twice");
            cur = &entries[name];
            cur->title = Trim(line.substr(close + 1));
            if (cur->title.empty()) Fail(where + name + " has no title");
            usage = open = false;
            continue;
        }
        if (!cur) {
            if (!line.empty()) Fail(where + "text before the first [Component]");
            continue;
        }
        // rfind with position 0 is a prefix test. Several keyword lines add up, and empty items
        // such as the one in "a,,b" are dropped.
        if (line.rfind("keywords:", 0) == 0) {
            std::stringstream list(line.substr(9));
            for (std::string k; std::getline(list, k, ',');)
                if (!Trim(k).empty()) cur->keywords.push_back(Trim(k));
            continue;
        }
        // Text after the colon on the same line becomes the first usage paragraph. With nothing
        // there AddText leaves the paragraph closed, and the next line starts it. Everything up to
        // the next heading then goes to usage.
        if (line.rfind("Usage:", 0) == 0) {
            usage = true;
            open = false;
            AddText(cur->usage, open, Trim(line.substr(6)));
            continue;
        }
        AddText(usage ? cur->usage : cur->description, open, line);
    }
    return entries;
}

// "Q: question" starts an entry; the lines after it are the answer.
std::vector<Faq> ReadFaq(const std::string& path)
{
    std::vector<Faq> faq;
    bool open = false;
    int n = 0;
    for (const std::string& raw : ReadLines(path)) {
        ++n;
        const std::string line = Trim(raw);
        if (!line.empty() && line[0] == '#') continue;
        if (line.rfind("Q:", 0) == 0) {
            // A question is itself a link in the list of questions.
            if (line.find("[[") != std::string::npos)
                Fail(path + ":" + std::to_string(n) + ": no links in a question");
            faq.push_back({ Trim(line.substr(2)), {} });
            // The new answer list is empty, so a paragraph left open by the previous answer would
            // make AddText call back() on an empty vector.
            open = false;
            continue;
        }
        // Blank lines may precede the first question; text may not, as there is no answer to add
        // it to.
        if (faq.empty()) {
            if (!line.empty()) Fail(path + ":" + std::to_string(n) + ": text before the first Q:");
            continue;
        }
        AddText(faq.back().answer, open, line);
    }
    if (faq.empty()) Fail(path + " holds no question");
    return faq;
}

// Inline markup: `code`, and [[TvLed]], [[faq]], [[index]] as links.
class Markup {
public:
    // Keeps a reference, not a copy, so the set must outlive this object; Run declares both in the
    // same scope, the set first.
    explicit Markup(const std::set<std::string>& components)
        : components_(components)
    {
    }
    std::string operator()(const std::string& text) const
    {
        std::string out;
        std::size_t i = 0;
        // Each round consumes one piece: code, link or plain run. In "See [[TvLed]]" the plain run
        // is indices 0 to 3, the link starts at 4, its end is found at 11, and i moves to 13, the
        // end of the text.
        while (i < text.size()) {
            if (text[i] == '`') {
                const auto end = text.find('`', i + 1);
                if (end == std::string::npos) Fail("unclosed ` in: " + text);
                // The inside is only escaped, so a [[ within backquotes stays text and makes no
                // link.
                out += "<code>" + Escape(text.substr(i + 1, end - i - 1)) + "</code>";
                i = end + 1;
            } else if (text.compare(i, 2, "[[") == 0) {
                const auto end = text.find("]]", i + 2);
                if (end == std::string::npos) Fail("unclosed [[ in: " + text);
                out += Link(text.substr(i + 2, end - i - 2));
                i = end + 2;
            } else {
                // The search starts one past i, so a lone [ is passed on as text and the loop
                // always advances: "a[0]" is written as "a" and then "[0]".
                const auto next = text.find_first_of("`[", i + 1);
                const auto stop = next == std::string::npos ? text.size() : next;
                out += Escape(text.substr(i, stop - i));
                i = stop;
            }
        }
        return out;
    }

private:
    std::string Link(const std::string& target) const
    {
        // The two fixed words are matched before the component names. For anything else an unknown
        // name stops the run, so no page is written with a dead component link.
        if (target == "faq") return "<a href=\"faq.html\">the FAQ</a>";
        if (target == "index") return "<a href=\"index.html\">the contents</a>";
        if (!components_.count(target)) Fail("link to an unknown page: [[" + target + "]]");
        return "<a href=\"" + HelpPageOf(target) + "\"><code>" + Escape(target) + "</code></a>";
    }
    const std::set<std::string>& components_;
};

// Escapes the title itself, so callers pass plain text. The links are relative and spelled out, so
// all pages and help.css must lie in one directory, and these names must agree with the constants
// used for the index and FAQ pages and the keyword anchor.
std::string Head(const std::string& title)
{
    return "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>"
        + Escape(title)
        + "</title>\n<link rel=\"stylesheet\" href=\"help.css\">\n</head>\n<body>\n"
          "<nav><a href=\"index.html\">Contents</a> | <a href=\"index.html#keywords\">Keywords</a> "
          "| "
          "<a href=\"faq.html\">FAQ</a></nav>\n<main>\n";
}

const char* const kFoot = "</main>\n</body>\n</html>\n";

void Write(const fs::path& path, const std::string& text)
{
    // A failed open also ends in the check below, since output to a failed stream does nothing and
    // leaves the failure set.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) Fail("cannot write " + path.string());
}

std::string Paragraphs(const std::vector<std::string>& paras, const Markup& markup)
{
    std::string out;
    for (const std::string& p : paras)
        out += "<p>" + markup(p) + "</p>\n";
    return out;
}

std::string TypeText(const vcl::PropInfo& p)
{
    std::string text = "<code>" + Escape(p.Type().name) + "</code>";
    const vcl::EnumInfo* e = p.Type().enumInfo;
    // An enumeration lists its value names; a set lists those of its elements after "set of ".
    // Other kinds show the type name alone.
    if (e && (p.Kind() == vcl::TypeKind::Enumeration || p.Kind() == vcl::TypeKind::Set)) {
        std::string names;
        for (int i = 0; i < e->Count(); ++i)
            names += (i ? ", " : "") + e->Name(i);
        text += "<br><span class=\"values\">"
            + std::string(p.Kind() == vcl::TypeKind::Set ? "set of " : "") + Escape(names)
            + "</span>";
    }
    return text;
}

// The declared default; without one (strings, floats) what a new component holds.
std::string DefaultText(const vcl::PropInfo& p, const vcl::TObject* obj)
{
    // Objects and component references are answered before any conversion, as they have no text
    // value to show.
    if (p.Kind() == vcl::TypeKind::Class)
        return "<span class=\"note\">object with its own properties</span>";
    if (p.Kind() == vcl::TypeKind::Component) return "<span class=\"note\">none</span>";
    std::string text;
    try {
        text = p.HasDefault() ? p.ValueToText(p.DefaultValue()) : p.GetText(obj);
    } catch (const std::exception& e) {
        // Rethrown through Fail with class and property in front, because the conversion's own
        // message need not say which property it was reading.
        Fail(obj->ClassName() + "." + p.Name() + ": " + e.what());
    }
    // Comes before the quoting, so an empty string is shown by the note and not as a pair of
    // quotes.
    if (text.empty()) return "<span class=\"note\">empty</span>";
    // Texts in quotes, so that '0' and 0 read apart.
    if (p.Kind() == vcl::TypeKind::String || p.Kind() == vcl::TypeKind::Char)
        text = "'" + text + "'";
    return "<code>" + Escape(text) + "</code>";
}

// Starts at the parent and walks up to the root, nearest ancestor first. The arrow is added
// outside Escape, which would otherwise turn its ampersand into text.
std::string Ancestry(const vcl::TClass& cls)
{
    std::string out;
    for (const vcl::TClass* c = cls.ClassParent(); c; c = c->ClassParent())
        out += (out.empty() ? "" : " &larr; ") + std::string("<code>") + Escape(c->ClassName())
            + "</code>";
    return out;
}

std::string ComponentPage(const Component& c, const Entry& e, const Markup& markup)
{
    const vcl::TClass* cls = vcl::GetClass(c.name);
    if (!cls || !cls->CanCreate()) Fail(c.name + " is not in the class registry");
    // A live instance is needed because DefaultText reads undeclared defaults from it. The form
    // exists only to own that instance, and no page mentions it.
    auto* form = new vcl::TForm(nullptr);
    std::string html;
    try {
        vcl::TObject* obj = cls->Create(form);
        std::string props, events;
        for (const vcl::PropInfo* p : cls->Properties()) {
            if (p->IsEvent()) {
                events += "<tr><td><code>" + Escape(p->Name()) + "</code></td><td><code>"
                    + Escape(p->Type().name) + "</code></td></tr>\n";
            } else {
                props += "<tr><td><code>" + Escape(p->Name()) + "</code></td><td>" + TypeText(*p)
                    + "</td><td>" + DefaultText(*p, obj) + "</td></tr>\n";
            }
        }
        obj->Free();
        html = Head(c.name + " - " + e.title);
        // This id is the fragment that ContextPage and the context table link to, so all three
        // build it with HelpAnchorOf from the same number.
        html += "<h1 id=\"" + HelpAnchorOf(c.context) + "\"><code>" + Escape(c.name)
            + "</code>: " + Escape(e.title) + "</h1>\n";
        html += "<p class=\"meta\">Palette page &ldquo;" + Escape(c.palettePage)
            + "&rdquo;, help context " + std::to_string(c.context) + ". Derived from "
            + Ancestry(*cls) + ".</p>\n";
        html += "<h2 id=\"description\">Description</h2>\n" + Paragraphs(e.description, markup);
        html += "<h2 id=\"usage\">Usage</h2>\n" + Paragraphs(e.usage, markup);
        html += "<h2 id=\"properties\">Published properties</h2>\n";
        if (props.empty()) {
            html += "<p>None.</p>\n";
        } else {
            html += "<table>\n<thead><tr><th>Property</th><th>Type</th><th>Default</th></tr></"
                    "thead>\n<tbody>\n"
                + props + "</tbody>\n</table>\n";
        }
        html += "<h2 id=\"events\">Events</h2>\n";
        if (events.empty()) {
            html += "<p>None.</p>\n";
        } else {
            html += "<table>\n<thead><tr><th>Event</th><th>Type</th></tr></thead>\n<tbody>\n"
                + events + "</tbody>\n</table>\n";
        }
        html += kFoot;
    } catch (...) {
        // Covers bad markup and unreadable defaults alike. If the component has not been freed
        // yet, its owner, the form, frees it here.
        form->Free();
        throw;
    }
    form->Free();
    return html;
}

// A stub filed under the context number that forwards at once to the component's page, so a caller
// knowing only the number can find it. The visible link serves browsers that do not follow the
// refresh.
std::string ContextPage(const Component& c)
{
    const std::string target = HelpPageOf(c.name) + "#" + HelpAnchorOf(c.context);
    return "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>Help "
           "context "
        + std::to_string(c.context)
        + "</title>\n<meta http-equiv=\"refresh\" content=\"0; url=" + target
        + "\">\n<link rel=\"stylesheet\" href=\"help.css\">\n</head>\n<body>\n<main>\n<p>Help "
          "context "
        + std::to_string(c.context) + ": <a href=\"" + target + "\"><code>" + Escape(c.name)
        + "</code></a>.</p>\n" + kFoot;
}

std::string IndexPage(
    const std::vector<Component>& comps, const std::map<std::string, Entry>& entries)
{
    std::string html = Head("VelmontSoft components: contents");
    html += "<h1>VelmontSoft components</h1>\n"
            "<p>Self-painted instrument-panel components: lamps, segment and dot-matrix displays, "
            "meters, "
            "knobs, switches, buttons, backgrounds, labels and services. Each page below describes "
            "one "
            "component, lists its published properties with their types and defaults, and its "
            "events. "
            "Common questions are answered in the <a href=\"faq.html\">FAQ</a>.</p>\n";
    std::string page;
    for (const TPaletteList& p : PackagePalette()) {
        html += "<h2 id=\"page-" + HelpKeywordSlug(p.page) + "\">" + Escape(p.page)
            + "</h2>\n<ul class=\"toc\">\n";
        // Follows the palette's own order. entries.at throws for a palette class without a
        // description, which ends the run through main's handler.
        for (const char* name : p.classes) {
            html += "<li><a href=\"" + HelpPageOf(name) + "\"><code>" + Escape(name)
                + "</code></a> " + Escape(entries.at(name).title) + "</li>\n";
        }
        html += "</ul>\n";
    }
    html += "<h2 id=\"contexts\">Help context "
            "numbers</h2>\n<table>\n<thead><tr><th>Context</th><th>Component</th>"
            "</tr></thead>\n<tbody>\n";
    // Sorted as a copy because comps is const.
    std::vector<Component> byContext = comps;
    std::sort(byContext.begin(), byContext.end(),
        [](const Component& a, const Component& b) { return a.context < b.context; });
    for (const Component& c : byContext) {
        html += "<tr><td>" + std::to_string(c.context) + "</td><td><a href=\"" + HelpPageOf(c.name)
            + "#" + HelpAnchorOf(c.context) + "\"><code>" + Escape(c.name)
            + "</code></a></td></tr>\n";
    }
    html += "</tbody>\n</table>\n";

    // Keyword -> pages; every component is found by its class name too.
    std::map<std::string, std::pair<std::string, std::set<std::string>>>
        keywords; // slug -> text, pages
    for (const Component& c : comps) {
        std::vector<std::string> words = entries.at(c.name).keywords;
        words.push_back(c.name);
        for (const std::string& w : words) {
            // Keywords whose slugs are equal share one entry, shown in the spelling met first. The
            // set of names lists a component once even if two of its keywords fall together.
            auto& k = keywords[HelpKeywordSlug(w)];
            if (k.first.empty()) k.first = w;
            k.second.insert(c.name);
        }
    }
    html += "<h2 id=\"" + std::string(kHelpKeywordsAnchor)
        + "\">Keywords</h2>\n<dl class=\"keywords\">\n";
    html += "<dt id=\"kw-faq\">FAQ</dt>\n<dd><a href=\"faq.html\">Frequently asked "
            "questions</a></dd>\n";
    for (const auto& [slug, k] : keywords) {
        // The row written above already has the id kw-faq; a second one would make the anchor
        // ambiguous.
        if (slug == "faq") Fail("the keyword FAQ is the FAQ page's");
        html += "<dt id=\"kw-" + slug + "\">" + Escape(k.first) + "</dt>\n<dd>";
        bool first = true;
        for (const std::string& name : k.second) {
            html += std::string(first ? "" : ", ") + "<a href=\"" + HelpPageOf(name) + "\"><code>"
                + Escape(name) + "</code></a>";
            first = false;
        }
        html += "</dd>\n";
    }
    html += "</dl>\n";
    html += kFoot;
    return html;
}

// The list and the headings number the questions alike, from 1, so the first entry links to q1.
// Questions go through the markup in both places.
std::string FaqPage(const std::vector<Faq>& faq, const Markup& markup)
{
    std::string html = Head("VelmontSoft components: frequently asked questions");
    html += "<h1>Frequently asked questions</h1>\n<ol class=\"toc\">\n";
    for (std::size_t i = 0; i < faq.size(); ++i)
        html += "<li><a href=\"#q" + std::to_string(i + 1) + "\">" + markup(faq[i].question)
            + "</a></li>\n";
    html += "</ol>\n";
    for (std::size_t i = 0; i < faq.size(); ++i) {
        html += "<h2 id=\"q" + std::to_string(i + 1) + "\">" + markup(faq[i].question) + "</h2>\n"
            + Paragraphs(faq[i].answer, markup);
    }
    html += kFoot;
    return html;
}

int Run(int argc, char** argv)
{
    std::map<std::string, std::string> args;
    // Takes the words in pairs: with four options argc is 9 and i runs over 1, 3, 5 and 7. A last
    // word without a partner is ignored, and a repeated option keeps its later value.
    for (int i = 1; i + 1 < argc; i += 2)
        args[argv[i]] = argv[i + 1];
    for (const char* need : { "--out", "--components", "--faq", "--css" })
        if (!args.count(need))
            Fail(std::string("missing ") + need
                + " (helpgen --out DIR --components FILE --faq FILE --css FILE)");

    std::vector<Component> comps;
// Turns each line of the package's editor list into a record with the class name as text. The
// editor argument is dropped, and the page stays empty until the loop below finds it.
#define VN_HELP_COMPONENT(Component, Editor, Context) comps.push_back({ #Component, Context, {} });
    VN_PACKAGE_EDITORS(VN_HELP_COMPONENT)
#undef VN_HELP_COMPONENT
    std::set<std::string> names;
    for (Component& c : comps) {
        names.insert(c.name);
        // The search does not stop at a match, so a class listed on two pages gets the later one.
        for (const TPaletteList& p : PackagePalette())
            for (const char* n : p.classes)
                if (c.name == n) c.palettePage = p.page;
        if (c.palettePage.empty()) Fail(c.name + " is on no palette page");
    }

    const auto entries = ReadComponents(args["--components"]);
    // Together with the loop after it this proves that descriptions and components match one to
    // one, so the entries.at calls made for components cannot throw later.
    for (const auto& [name, e] : entries) {
        if (!names.count(name))
            Fail(args["--components"] + ": " + name + " is not a component of the package");
        if (e.description.empty() || e.usage.empty())
            Fail(name + " needs a description and a usage paragraph");
    }
    for (const std::string& n : names)
        if (!entries.count(n)) Fail(args["--components"] + ": no description of " + n);
    const auto faq = ReadFaq(args["--faq"]);
    const Markup markup(names);

    // Written beside the target, then moved in place: a failed run leaves no half set.
    const fs::path out = args["--out"];
    // For build/help the work directory is build/help.new. Being a neighbour it is on the same
    // file system in ordinary setups, which rename needs.
    const fs::path work = out.string() + ".new";
    // Clears what a failed run may have left, so no old page slips into the new set.
    fs::remove_all(work);
    fs::create_directories(work);
    for (const Component& c : comps) {
        Write(work / HelpPageOf(c.name), ComponentPage(c, entries.at(c.name), markup));
        Write(work / HelpContextPageOf(c.context), ContextPage(c));
    }
    Write(work / kHelpContentsPage, IndexPage(comps, entries));
    Write(work / kHelpFaqPage, FaqPage(faq, markup));
    // Stored under the name that the page heads link to, whatever the source file is called.
    fs::copy_file(args["--css"], work / "help.css", fs::copy_options::overwrite_existing);
    // rename cannot replace a directory that has content, so the old one goes first. Everything in
    // it is deleted, help page or not, so the output directory must hold nothing else.
    fs::remove_all(out);
    fs::rename(work, out);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    // The last argument 0 keeps a value already set in the environment. It comes before Run, which
    // creates forms and so needs a backend.
    setenv("VN_BACKEND", "headless", 0);
    int status = 0;
    try {
        status = Run(argc, argv);
    } catch (const std::exception& e) {
        std::cerr << "helpgen: " << e.what() << "\n";
        status = 1;
    }
    // Reached after success and failure alike, since the handler above only records the status.
    vcl::DoneApplication();
    return status;
}
