/*
 * Turns a tree of form objects into form-file text. PrintFormText starts a Printer at indent 0;
 * object() writes a header, the properties and then the children, calling itself for each child.
 * property() hands its value to value(), which comes back to property() for the properties of
 * collection items. All text is appended to one string, and the indent is passed down as an
 * argument, so nothing needs restoring after a nested call.
 */
#include <cmath>

#include "foundation/vcl/core/formtree.h"
#include "foundation/vcl/core/properties.h"
#include "foundation/vcl/core/textutil.h"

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
        // An unnamed object gets no colon, and a negative index writes no position; name Ok, class
        // TButton and index 2 give "Ok: TButton [2]".
        if (!o.name.empty()) out += o.name + ": ";
        out += o.className;
        if (o.index >= 0) out += " [" + std::to_string(o.index) + "]";
        out += "\n";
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
        // The size is in bytes, while string() counts characters: 40 two-byte characters make 80
        // bytes, so they start on a new line but are not broken.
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

    // The next character of s at i: a UTF-8 sequence, or else one byte read as
    // Windows-1252, as the reader reads raw bytes.
    static char32_t nextChar(const std::string& s, std::size_t& i)
    {
        char32_t cp = 0;
        // Relies on NextUtf8 leaving i in place when it fails; the fallback then takes one byte,
        // so the caller's loop still advances.
        if (!NextUtf8(s, i, cp)) cp = Cp1252ToUnicode(static_cast<unsigned char>(s[i++]));
        return cp;
    }

    void code(char32_t cp)
    {
        // Beyond the 16-bit range as a surrogate pair, as readers with 16-bit
        // characters expect.
        if (cp >= 0x10000) {
            // For U+1F600 the subtraction leaves 0xF600: the upper bits 0x3D give 0xD83D, the
            // lower ten 0x200 give 0xDE00, written #55357#56832.
            out += '#' + std::to_string(0xD800 + ((cp - 0x10000) >> 10));
            cp = 0xDC00 + ((cp - 0x10000) & 0x3FF);
        }
        out += '#' + std::to_string(cp);
    }

    // Printable ASCII runs in quotes, other characters (and the quote) as #n with their
    // code; lines are broken after 64 characters of the string with " +".
    void string(const std::string& s, int indent)
    {
        if (s.empty()) {
            out += "''";
            return;
        }
        // The quote is not plain, so it needs no doubling: it's becomes 'it'#39's'.
        auto plain = [](unsigned char c) { return c >= 32 && c < 127 && c != '\''; };
        std::size_t i = 0, count = 0, n = s.size();
        while (i < n) {
            if (plain(static_cast<unsigned char>(s[i]))) {
                std::size_t j = i;
                while (i < n && count < kLineLength && plain(static_cast<unsigned char>(s[i])))
                    ++i, ++count;
                out += '\'';
                out.append(s, j, i - j);
                out += '\'';
            } else {
                code(nextChar(s, i));
                ++count;
            }
            // Testing i < n keeps a string that ends at the limit from getting a dangling +; 70
            // letters print as 64, a break, then 6.
            if (count >= kLineLength && i < n) {
                out += " +\n";
                pad(indent);
                count = 0;
            }
        }
    }

    // A float always reads back as a float: an integral value gets ".0" unless a
    // suffix or an exponent marks it.
    void real(const FormValue& v)
    {
        std::string t = FloatToText(v.real);
        if (v.suffix && std::isfinite(v.real)) {
            out += t + v.suffix;
            return;
        }
        // A text of only signs and digits would read back as an integer, so 3 becomes 3.0.
        if (t.find_first_not_of("-0123456789") == std::string::npos) t += ".0";
        out += t;
    }

    void value(const FormValue& v, int indent)
    {
        switch (v.kind) {
        case FormValue::Kind::Integer:
            out += std::to_string(v.integer);
            return;
        case FormValue::Kind::Float:
            real(v);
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
        // Each item starts a new line and the closing bracket follows the last one directly; an
        // empty list is ().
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
                // 32 bytes make a line of 64 hex digits; index 0 also passes, so the data starts
                // below the brace.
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
                // Each property ends its own line, so the padding for end starts a fresh one.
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
