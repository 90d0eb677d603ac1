// The text form of form files as a tree: objects with their properties and nested
// objects, and the values a property can have. ParseFormText checks the syntax (and
// only the syntax); PrintFormText writes the one canonical layout. The form reader
// and writer build on these.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vcl {

struct FormProperty;
struct FormCollectionItem;

struct FormValue {
    enum class Kind { Integer, Float, String, Ident, Set, List, Binary, Collection };
    Kind kind = Kind::Integer;
    std::int64_t integer = 0;
    long double real = 0;
    // A float's type suffix as written: 's' single, 'd' date, 'c' currency; 0 for none.
    char suffix = 0;
    std::string text; // String and Ident; strings are UTF-8
    std::vector<std::string> items; // Set
    std::vector<FormValue> list; // List
    std::vector<std::uint8_t> bytes; // Binary
    std::vector<FormCollectionItem> collection; // Collection
    int line = 0;
    int column = 0;

    static FormValue Int(std::int64_t v);
    static FormValue Float(long double v);
    static FormValue Str(std::string v);
    static FormValue Ident(std::string v);
};

struct FormProperty {
    std::string name; // may be dotted: Font.Name
    FormValue value;
    int line = 0;
    int column = 0;
};

struct FormCollectionItem {
    std::vector<FormProperty> properties;
    int line = 0;
    int column = 0;
};

struct FormObject {
    enum class Kind { Object, Inherited, Inline };
    Kind kind = Kind::Object;
    std::string name; // may be empty
    std::string className;
    int index = -1; // creation order `[n]` after the class, -1 when absent
    std::vector<FormProperty> properties;
    std::vector<FormObject> children;
    int line = 0;
    int column = 0;
    int nameLine = 0, nameColumn = 0;
    int classLine = 0, classColumn = 0;
};

// Raises EReadError naming the line and column (both from 1) of the first fault.
FormObject ParseFormText(std::string_view text);
// Two-space indentation; strings longer than 64 characters are wrapped with "+".
std::string PrintFormText(const FormObject& root);

// Deepest nesting of objects, lists and collections the parser accepts.
inline constexpr int kMaxFormNesting = 200;

} // namespace vcl
