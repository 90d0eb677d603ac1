#include <cmath>

#include "foundation/vcl/core/formtree.h"
#include "foundation/vcl/core/properties.h"

namespace vcl {

namespace {

// ---- printer -----------------------------------------------------------------------

constexpr std::size_t kLineLength = 64;

class Printer {
public:
    std::string out;

    void object(const FormObject& o, int indent)
    {
        pad(indent);
        switch (o.kind) {
        case FormObject::Kind::Object:
            out += "object ";
            break;
        case FormObject::Kind::Inherited:
            out += "inherited ";
            break;
        case FormObject::Kind::Inline:
            out += "inline ";
            break;
        }
        if (!o.name.empty()) out += o.name + ": ";
        out += o.className + "\n";
        for (const FormProperty& p : o.properties)
            property(p, indent + 2);
        for (const FormObject& c : o.children)
            object(c, indent + 2);
        pad(indent);
        out += "end\n";
    }

private:
    void pad(int n) { out.append(std::size_t(n), ' '); }

    void property(const FormProperty& p, int indent)
    {
        pad(indent);
        out += p.name + " =";
        if (p.value.kind == FormValue::Kind::String && p.value.text.size() > kLineLength) {
            out += "\n";
            pad(indent + 2);
            string(p.value.text, indent + 2);
        } else {
            out += " ";
            value(p.value, indent);
        }
        out += "\n";
    }

    // Printable runs in quotes, other characters (and the quote) as #nn; lines are
    // broken after 64 characters of the string with " +".
    void string(const std::string& s, int indent)
    {
        if (s.empty()) {
            out += "''";
            return;
        }
        std::size_t i = 0, k = 0, n = s.size();
        while (i < n) {
            bool lineBreak = false;
            unsigned char c = static_cast<unsigned char>(s[i]);
            if (c >= 32 && c < 127 && c != '\'') {
                std::size_t j = i;
                while (i < n && i - k < kLineLength) {
                    unsigned char d = static_cast<unsigned char>(s[i]);
                    if (d < 32 || d >= 127 || d == '\'') break;
                    ++i;
                }
                if (i - k >= kLineLength) lineBreak = true;
                out += '\'';
                out.append(s, j, i - j);
                out += '\'';
            } else {
                out += '#' + std::to_string(c);
                ++i;
                if (i - k >= kLineLength) lineBreak = true;
            }
            if (lineBreak && i < n) {
                out += " +\n";
                pad(indent);
                k = i;
            }
        }
    }

    void value(const FormValue& v, int indent)
    {
        switch (v.kind) {
        case FormValue::Kind::Integer:
            out += std::to_string(v.integer);
            return;
        case FormValue::Kind::Float:
            out += FloatToText(v.real);
            return;
        case FormValue::Kind::String:
            string(v.text, indent);
            return;
        case FormValue::Kind::Ident:
            out += v.text;
            return;
        case FormValue::Kind::Set:
            out += '[';
            for (std::size_t i = 0; i < v.items.size(); ++i) {
                if (i) out += ", ";
                out += v.items[i];
            }
            out += ']';
            return;
        case FormValue::Kind::List:
            out += '(';
            for (const FormValue& item : v.list) {
                out += "\n";
                pad(indent + 2);
                value(item, indent + 2);
            }
            out += ')';
            return;
        case FormValue::Kind::Binary: {
            static const char hex[] = "0123456789ABCDEF";
            out += '{';
            for (std::size_t i = 0; i < v.bytes.size(); ++i) {
                if (i % 32 == 0) {
                    out += "\n";
                    pad(indent + 2);
                }
                out += hex[v.bytes[i] >> 4];
                out += hex[v.bytes[i] & 15];
            }
            out += '}';
            return;
        }
        case FormValue::Kind::Collection:
            out += '<';
            for (const FormCollectionItem& item : v.collection) {
                out += "\n";
                pad(indent + 2);
                out += "item\n";
                for (const FormProperty& p : item.properties)
                    property(p, indent + 4);
                pad(indent + 2);
                out += "end";
            }
            out += '>';
            return;
        }
    }
};

} // namespace

std::string PrintFormText(const FormObject& root)
{
    Printer p;
    p.object(root, 0);
    return p.out;
}

} // namespace vcl
