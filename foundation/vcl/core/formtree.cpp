/*
 * Turns form text into a FormObject tree in one forward pass. A Lexer cuts the text into tokens
 * and keeps one of them ready as lookahead; a recursive-descent Parser decides from that token
 * which rule applies, takes it, and so pulls in the next. The Parser copies positions from tokens
 * into the tree, so that later stages can name the place of a fault. Syntax errors leave as
 * EReadError exceptions, so a caller gets a complete tree or none. One nesting limit covers
 * objects, lists and collections, because all of them recurse.
 */
#include "foundation/vcl/core/formtree.h"

#include <charconv>
#include <cmath>

#include "foundation/vcl/core/exceptions.h"
#include "foundation/vcl/core/properties.h"
#include "foundation/vcl/core/textutil.h"

namespace vcl {

// These four factories build values that come from code and not from text, so line and column stay
// 0, which no parsed value has (positions count from 1).
FormValue FormValue::Int(std::int64_t v)
{
    FormValue r;
    r.kind = Kind::Integer;
    r.integer = v;
    return r;
}
FormValue FormValue::Float(long double v)
{
    FormValue r;
    r.kind = Kind::Float;
    r.real = v;
    return r;
}
FormValue FormValue::Str(std::string v)
{
    FormValue r;
    r.kind = Kind::String;
    r.text = std::move(v);
    return r;
}
FormValue FormValue::Ident(std::string v)
{
    FormValue r;
    r.kind = Kind::Ident;
    r.text = std::move(v);
    return r;
}

namespace {

// ---- lexer -------------------------------------------------------------------------

enum class Tok { End, Ident, Integer, Float, String, Char, Binary };

// Only the fields that belong to kind carry meaning; the others keep their defaults. The default
// kind End is what the lexer leaves in place when the text runs out.
struct Token {
    Tok kind = Tok::End;
    std::string text; // Ident, String; Char: the character
    std::int64_t integer = 0;
    long double real = 0;
    char suffix = 0;
    std::vector<std::uint8_t> bytes;
    int line = 1, column = 1;
};

// ASCII only and independent of the locale. A byte of 128 or more outside quotes is therefore no
// letter and ends up as an invalid character in advance().
bool identStart(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}
bool identChar(char c)
{
    return identStart(c) || (c >= '0' && c <= '9');
}
bool digit(char c)
{
    return c >= '0' && c <= '9';
}
// Gives -1 for anything that is not a hexadecimal digit, including the '\0' that at() returns past
// the end, so digit loops stop there by themselves.
int hexValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Between calls tok_ is the token to be read next and pos_ stands just behind it. line_ and col_
// belong to pos_, not to tok_, which has its own copy of where it began.
class Lexer {
public:
    explicit Lexer(std::string_view text)
        : s_(text)
    {
        // A UTF-8 byte-order mark is not part of the text.
        if (s_.substr(0, 3) == "\xEF\xBB\xBF") pos_ = 3;
        // Loads the first token so that peek() works at once; a fault in it is thrown from the
        // constructor. The byte-order mark was skipped without bump(), so the first real character
        // still has column 1.
        advance();
    }
    // The reference points at tok_, which take() overwrites. Copy the line, column or text you
    // need before taking the token.
    const Token& peek() const { return tok_; }
    // Lexes the following token before returning this one, so a lexical error in the next token
    // surfaces while the current one is being taken.
    Token take()
    {
        Token t = std::move(tok_);
        advance();
        return t;
    }
    [[noreturn]] void fail(const std::string& msg, int line, int column) const
    {
        throw EReadError(
            "Line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + msg,
            line, column);
    }
    // Reports at the lookahead token, the one the parser is refusing. Lexing code that has moved
    // on inside a token passes an explicit position instead.
    [[noreturn]] void fail(const std::string& msg) const { fail(msg, tok_.line, tok_.column); }

private:
    // Lets the lexer look one or two characters ahead without bounds checks. A real NUL byte looks
    // the same here, so the end of the text is decided by comparing pos_ with the size.
    char at(std::size_t i) const { return i < s_.size() ? s_[i] : '\0'; }
    // Needs pos_ to be inside the text. Moving pos_ in any other way would leave line_ and col_
    // behind. Columns count bytes, so a two-byte UTF-8 character advances the column by two, and a
    // lone '\r' does not start a new line.
    void bump()
    {
        if (s_[pos_] == '\n') {
            ++line_;
            col_ = 1;
        } else {
            ++col_;
        }
        ++pos_;
    }
    void skipBlanks()
    {
        while (pos_ < s_.size()) {
            char c = s_[pos_];
            if (c == ' ' || c == '\t' || c == '\r' || c == '\n')
                bump();
            else
                break;
        }
    }
    void advance()
    {
        skipBlanks();
        // A fresh token drops the suffix, bytes and text of the previous one, since the lex
        // functions append to these fields and do not clear them first.
        tok_ = Token();
        tok_.line = line_;
        tok_.column = col_;
        if (pos_ >= s_.size()) return;
        char c = s_[pos_];
        if (identStart(c))
            lexIdent();
        else if (digit(c) || c == '$'
            || ((c == '-' || c == '+')
                && (digit(at(pos_ + 1)) || at(pos_ + 1) == '$' || at(pos_ + 1) == 'I'
                    || at(pos_ + 1) == 'i')))
            lexNumber();
        else if (c == '\'' || c == '#')
            lexString();
        else if (c == '{')
            lexBinary();
        else if (static_cast<unsigned char>(c) < 32 || static_cast<unsigned char>(c) >= 127)
            fail(
                "Invalid character #" + std::to_string(static_cast<unsigned char>(c)), line_, col_);
        else {
            tok_.kind = Tok::Char;
            tok_.text = std::string(1, c);
            bump();
        }
    }
    // A dot joins the identifier only when a letter or underscore follows, so Font.Name is one
    // token, while in "Font." the dot is left over as a Char token.
    void lexIdent()
    {
        tok_.kind = Tok::Ident;
        while (pos_ < s_.size()) {
            char c = s_[pos_];
            if (identChar(c))
                tok_.text += c, bump();
            else if (c == '.' && identStart(at(pos_ + 1)))
                tok_.text += c, bump();
            else
                break;
        }
    }
    void lexNumber()
    {
        // Start of the number including its sign, used for errors about the whole number. Errors
        // about a stray character use the current position instead.
        int line = line_, col = col_;
        bool neg = false;
        if (s_[pos_] == '-' || s_[pos_] == '+') {
            neg = s_[pos_] == '-';
            bump();
        }
        // A letter can follow only after a sign, because advance() sends unsigned words to
        // lexIdent(). So -INF is handled here and a plain INF in parseValue().
        if (identStart(at(pos_))) {
            std::string word;
            while (identChar(at(pos_)))
                word += s_[pos_], bump();
            if (!SameText(word, "INF")) fail("Number expected", line, col);
            tok_.kind = Tok::Float;
            tok_.real = neg ? -INFINITY : INFINITY;
            return;
        }
        if (at(pos_) == '$') {
            bump();
            std::uint64_t v = 0;
            int n = 0;
            while (hexValue(at(pos_)) >= 0) {
                // If the top four bits are in use, another digit would push them out. Sixteen
                // significant digits fit, a seventeenth fails, and leading zeros do not count
                // towards this.
                if (v >> 60) fail("Number too large", line, col);
                v = v * 16 + std::uint64_t(hexValue(s_[pos_]));
                bump();
                ++n;
            }
            if (n == 0) fail("Hexadecimal digits expected", line_, col_);
            if (identChar(at(pos_))) fail("Invalid number", line_, col_);
            tok_.kind = Tok::Integer;
            // $FFFFFFFF reads as 4294967295; a 64-bit pattern keeps its bits.
            tok_.integer = neg ? std::int64_t(0 - v) : std::int64_t(v);
            return;
        }
        // The digits are collected without the sign, because std::from_chars does not accept a
        // leading '+'. The sign is applied after the conversion.
        std::size_t start = pos_;
        bool isFloat = false;
        while (digit(at(pos_)))
            bump();
        // The dot needs a digit behind it. "1." stops before the dot and is refused by the check
        // for leftover characters below.
        if (at(pos_) == '.' && digit(at(pos_ + 1))) {
            isFloat = true;
            bump();
            while (digit(at(pos_)))
                bump();
        }
        // Takes the 'e' only when a complete exponent follows. In "1e" or "1e+" it stays unread
        // and makes the number invalid.
        if ((at(pos_) == 'e' || at(pos_) == 'E')
            && (digit(at(pos_ + 1))
                || ((at(pos_ + 1) == '-' || at(pos_ + 1) == '+') && digit(at(pos_ + 2))))) {
            isFloat = true;
            bump();
            if (at(pos_) == '-' || at(pos_) == '+') bump();
            while (digit(at(pos_)))
                bump();
        }
        std::string_view digits = s_.substr(start, pos_ - start);
        // A suffix makes the number a float even without a fraction: "5d" gives 5 with suffix 'd'.
        // It must end the word, so in "12cm" the 'c' is no suffix and the number fails there.
        char suffix = floatSuffix(at(pos_));
        if (suffix && !identChar(at(pos_ + 1)) && at(pos_ + 1) != '.') {
            isFloat = true;
            bump();
        } else {
            suffix = 0;
        }
        // Without this check "12abc" would split into a number and an identifier, and the error
        // would show up later in a less helpful place.
        if (identChar(at(pos_)) || at(pos_) == '.') fail("Invalid number", line_, col_);
        if (isFloat) {
            long double v = 0;
            auto r = std::from_chars(digits.data(), digits.data() + digits.size(), v);
            // The syntax was checked while scanning, so what fails here is a value outside the
            // range of long double, such as 1e99999.
            if (r.ec != std::errc()) fail("Invalid number", line, col);
            tok_.kind = Tok::Float;
            tok_.real = neg ? -v : v;
            tok_.suffix = suffix;
            return;
        }
        std::uint64_t u = 0;
        auto r = std::from_chars(digits.data(), digits.data() + digits.size(), u);
        // The negative range is one larger: -9223372036854775808 is accepted, the same digits
        // without the sign are not. Negating as unsigned below avoids signed overflow for that
        // value.
        if (r.ec != std::errc() || u > std::uint64_t(INT64_MAX) + (neg ? 1u : 0u))
            fail("Number too large", line, col);
        tok_.kind = Tok::Integer;
        tok_.integer = neg ? std::int64_t(0 - u) : std::int64_t(u);
    }
    // Moves past blanks, '+' and blanks when a '#' follows them.
    void skipJoinBeforeCode()
    {
        // Looks ahead with k and moves pos_ only once the whole pattern has matched; otherwise the
        // '+' stays for the parser, which joins ordinary strings. The final move goes through
        // bump() because the blanks may contain line breaks.
        std::size_t k = pos_;
        auto blank = [&](std::size_t i) {
            return i < s_.size()
                && (s_[i] == ' ' || s_[i] == '\t' || s_[i] == '\r' || s_[i] == '\n');
        };
        while (blank(k))
            ++k;
        if (at(k) != '+') return;
        ++k;
        while (blank(k))
            ++k;
        if (at(k) != '#') return;
        while (pos_ < k)
            bump();
    }
    static char floatSuffix(char c)
    {
        switch (c) {
        case 's':
        case 'S':
            return 's';
        case 'd':
        case 'D':
            return 'd';
        case 'c':
        case 'C':
            return 'c';
        }
        return 0;
    }
    // 'text' with '' for a quote, #nn and #$hh for character codes (UTF-16 surrogate
    // pairs combine), joined directly. Raw bytes in quotes are UTF-8 when the quoted
    // run is valid UTF-8, otherwise Windows-1252.
    void lexString()
    {
        // Each round of the loop reads one quoted run or one character code, and the first other
        // character ends the token. 'It''s'#13#10 thus becomes one token: It's followed by CR and
        // LF. The parser joins pieces separated by '+'.
        tok_.kind = Tok::String;
        char32_t high = 0; // a high surrogate waiting for its low half
        int highLine = 0, highCol = 0;
        while (true) {
            // A writer that breaks lines by 16-bit units may put the halves of a pair
            // on either side of a '+'.
            if (high) skipJoinBeforeCode();
            if (pos_ >= s_.size() || (s_[pos_] != '\'' && s_[pos_] != '#')) break;
            if (s_[pos_] == '\'') {
                // A waiting high surrogate can be completed only by another code, so a quote here
                // is reported at the position of the high half.
                if (high) fail("Invalid character code", highLine, highCol);
                int line = line_, col = col_;
                bump();
                std::string run;
                while (true) {
                    // A quoted run must close on its own line; line breaks inside the value are
                    // written as codes such as #13#10.
                    if (pos_ >= s_.size() || s_[pos_] == '\n' || s_[pos_] == '\r')
                        fail("Unterminated string", line, col);
                    if (s_[pos_] == '\'') {
                        // The doubled quote has to be tested before the closing one, or 'It''s'
                        // would end after It.
                        if (at(pos_ + 1) == '\'') {
                            run += '\'';
                            bump();
                            bump();
                            continue;
                        }
                        bump();
                        break;
                    }
                    run += s_[pos_];
                    bump();
                }
                // The encoding is decided for each quoted run by itself. A run with the single
                // byte E9 is not valid UTF-8, so it is read as Windows-1252 and stored as the two
                // bytes C3 A9.
                if (IsValidUtf8(run)) {
                    tok_.text += run;
                } else {
                    for (char c : run)
                        AppendUtf8(tok_.text, Cp1252ToUnicode(static_cast<unsigned char>(c)));
                }
            } else {
                int line = line_, col = col_;
                bump();
                // Both loops stop after eight digits, which keeps v within 32 bits (99999999 or
                // $FFFFFFFF at most). Digits beyond that are caught by the check that follows.
                std::uint32_t v = 0;
                int n = 0;
                if (at(pos_) == '$') {
                    bump();
                    while (hexValue(at(pos_)) >= 0 && n < 8)
                        v = v * 16 + std::uint32_t(hexValue(s_[pos_])), bump(), ++n;
                } else {
                    while (digit(at(pos_)) && n < 8)
                        v = v * 10 + std::uint32_t(s_[pos_] - '0'), bump(), ++n;
                }
                if (n == 0 || v > 0x10FFFF || digit(at(pos_)) || hexValue(at(pos_)) >= 0)
                    fail("Invalid character code", line, col);
                char32_t cp = v;
                if (high) {
                    if (cp < 0xDC00 || cp > 0xDFFF)
                        fail("Invalid character code", highLine, highCol);
                    // Each half carries ten bits. For #55357#56832 the high half D83D gives 3D
                    // shifted to F400, the low half DE00 adds 200, and with 10000 the result is
                    // U+1F600 (all hexadecimal).
                    cp = 0x10000 + ((high - 0xD800) << 10) + (cp - 0xDC00);
                    high = 0;
                } else if (cp >= 0xD800 && cp <= 0xDBFF) {
                    // Half a pair has no UTF-8 form, so nothing is appended yet. Its position is
                    // kept because a missing partner is noticed only later.
                    high = cp;
                    highLine = line;
                    highCol = col;
                    continue;
                }
                // A low surrogate with no high half before it passes the checks above, so the
                // result of AppendUtf8 decides about it.
                if (!AppendUtf8(tok_.text, cp)) fail("Invalid character code", line, col);
            }
        }
        // Reached when the string ends while a high half still waits, as in a lone #55357.
        if (high) fail("Invalid character code", highLine, highCol);
    }
    void lexBinary()
    {
        int line = line_, col = col_;
        tok_.kind = Tok::Binary;
        bump();
        // First digit of a byte, or -1 between bytes. Blanks and line breaks may fall even between
        // the two digits: {4 8 65} gives the bytes 48 and 65. Empty braces give no bytes.
        int pending = -1;
        while (true) {
            skipBlanks();
            if (pos_ >= s_.size()) fail("Unterminated binary data", line, col);
            char c = s_[pos_];
            if (c == '}') {
                if (pending >= 0) fail("Odd number of hexadecimal digits", line_, col_);
                bump();
                return;
            }
            int h = hexValue(c);
            if (h < 0) fail("Hexadecimal digit expected", line_, col_);
            if (pending < 0)
                pending = h;
            else {
                tok_.bytes.push_back(std::uint8_t(pending * 16 + h));
                pending = -1;
            }
            bump();
        }
    }

    // A view, not a copy: the text has to outlive the lexer. Tokens own their strings and bytes,
    // so they do not depend on it.
    std::string_view s_;
    std::size_t pos_ = 0;
    int line_ = 1, col_ = 1;
    Token tok_;
};

// ---- parser ------------------------------------------------------------------------

class Parser {
public:
    explicit Parser(std::string_view text)
        : lex_(text)
    {
    }

    // Accepts exactly one root object; anything but blanks after its "end" is an error. It
    // consumes the text, so a Parser serves for one call.
    FormObject parseRoot()
    {
        FormObject root = parseObject(0);
        if (lex_.peek().kind != Tok::End) lex_.fail("End of file expected");
        return root;
    }

private:
    // Keywords are ordinary identifiers to the lexer and are recognised here, by position in the
    // grammar and regardless of case.
    bool isWord(const Token& t, const char* word) const
    {
        return t.kind == Tok::Ident && SameText(t.text, word);
    }
    // A Char token holds exactly one character, so text[0] exists once the kind has been tested.
    bool isChar(const Token& t, char c) const { return t.kind == Tok::Char && t.text[0] == c; }
    // In an object's property list these words end the properties and begin a nested object, so
    // none of them can be a property name there. Dotted names such as Inline.X are one token and
    // do not match.
    bool atObjectStart() const
    {
        const Token& t = lex_.peek();
        return isWord(t, "object") || isWord(t, "inherited") || isWord(t, "inline");
    }
    void expectChar(char c)
    {
        if (!isChar(lex_.peek(), c)) lex_.fail(std::string("'") + c + "' expected");
        lex_.take();
    }
    // For names, classes and set elements, which must be undotted. Refusing "end" puts the error
    // at the place where the name is missing, instead of swallowing the keyword that closes the
    // object.
    Token expectIdent(const char* what)
    {
        const Token& t = lex_.peek();
        if (t.kind != Tok::Ident || t.text.find('.') != std::string::npos || isWord(t, "end"))
            lex_.fail(std::string(what) + " expected");
        return lex_.take();
    }

    FormObject parseObject(int depth)
    {
        // Bounds the recursion and so the stack. The root has depth 0, so depth 200 is still
        // accepted and 201 fails.
        if (depth > kMaxFormNesting) lex_.fail("Objects nested too deeply");
        FormObject obj;
        const Token& head = lex_.peek();
        obj.line = head.line;
        obj.column = head.column;
        if (isWord(head, "object"))
            obj.kind = FormObject::Kind::Object;
        else if (isWord(head, "inherited"))
            obj.kind = FormObject::Kind::Inherited;
        else if (isWord(head, "inline"))
            obj.kind = FormObject::Kind::Inline;
        else
            lex_.fail("'object' expected");
        lex_.take();
        // Whether this is the name or the class is known only after the next token: "object
        // Button1: TButton" has both, while "object TButton" has a class and leaves the name
        // empty.
        Token first = expectIdent("Identifier");
        if (isChar(lex_.peek(), ':')) {
            lex_.take();
            Token cls = expectIdent("Class name");
            obj.name = first.text;
            obj.nameLine = first.line;
            obj.nameColumn = first.column;
            obj.className = cls.text;
            obj.classLine = cls.line;
            obj.classColumn = cls.column;
        } else {
            obj.className = first.text;
            obj.classLine = first.line;
            obj.classColumn = first.column;
        }
        if (isChar(lex_.peek(), '[')) {
            lex_.take();
            // The range is tested before the token is taken, so the conversion to int cannot lose
            // anything. Negative numbers are refused, which keeps -1 free to mean that no order
            // was written.
            const Token& n = lex_.peek();
            if (n.kind != Tok::Integer || n.integer < 0 || n.integer > INT32_MAX)
                lex_.fail("Creation order expected");
            obj.index = int(lex_.take().integer);
            expectChar(']');
        }
        // The text must be tested for its end here, because End is neither an object start nor the
        // word "end".
        while (!atObjectStart() && !isWord(lex_.peek(), "end")) {
            if (lex_.peek().kind == Tok::End) lex_.fail("'end' expected");
            obj.properties.push_back(parseProperty(depth));
        }
        while (atObjectStart())
            obj.children.push_back(parseObject(depth + 1));
        // An identifier at this point is usually a property written after a nested object, hence
        // the longer message.
        if (!isWord(lex_.peek(), "end"))
            lex_.fail(lex_.peek().kind == Tok::Ident
                    ? "'end' expected (properties come before nested objects)"
                    : "'end' expected");
        lex_.take();
        return obj;
    }

    // Callers have already ruled out "end", so any identifier, dotted or not, is taken as the
    // name. The value gets the depth of its surroundings; only elements inside it count as one
    // level deeper.
    FormProperty parseProperty(int depth)
    {
        const Token& t = lex_.peek();
        if (t.kind != Tok::Ident) lex_.fail("Property name expected");
        FormProperty p;
        p.line = t.line;
        p.column = t.column;
        p.name = lex_.take().text;
        expectChar('=');
        p.value = parseValue(depth);
        return p;
    }

    // Shares the depth count with parseObject(): a list in an object at depth 200 is accepted, but
    // an element in that list would be at 201 and fails.
    FormValue parseValue(int depth)
    {
        if (depth > kMaxFormNesting) lex_.fail("Values nested too deeply");
        const Token& t = lex_.peek();
        FormValue v;
        v.line = t.line;
        v.column = t.column;
        switch (t.kind) {
        case Tok::End:
            lex_.fail("Value expected");
        case Tok::Integer:
            v.kind = FormValue::Kind::Integer;
            v.integer = lex_.take().integer;
            return v;
        case Tok::Float: {
            // Both the value and the suffix are needed, and take() can be called only once for the
            // token.
            Token f = lex_.take();
            v.kind = FormValue::Kind::Float;
            v.real = f.real;
            v.suffix = f.suffix;
            return v;
        }
        case Tok::Ident:
            // Catches a missing value as in "Caption = end", where the keyword would otherwise
            // become the value and the object would stay open.
            if (isWord(t, "end")) lex_.fail("Value expected");
            v.kind = FormValue::Kind::Ident;
            v.text = lex_.take().text;
            // Without a sign these words arrive as identifiers and are turned into floats here.
            // The text is cleared so that a Float value carries none; other words, such as True,
            // stay identifiers.
            if (SameText(v.text, "NAN") || SameText(v.text, "INF")) {
                v.kind = FormValue::Kind::Float;
                v.real = SameText(v.text, "NAN") ? NAN : INFINITY;
                v.text.clear();
            }
            return v;
        case Tok::String:
            v.kind = FormValue::Kind::String;
            v.text = lex_.take().text;
            // Pieces are joined with nothing between them, across line breaks too, and the value
            // keeps the position of the first piece.
            while (isChar(lex_.peek(), '+')) {
                lex_.take();
                if (lex_.peek().kind != Tok::String) lex_.fail("String expected after '+'");
                v.text += lex_.take().text;
            }
            return v;
        case Tok::Binary:
            v.kind = FormValue::Kind::Binary;
            v.bytes = lex_.take().bytes;
            return v;
        case Tok::Char:
            break;
        }
        // Only Char tokens get this far. The character is copied because the take() in each branch
        // replaces the token t refers to.
        char c = t.text[0];
        if (c == '[') {
            lex_.take();
            v.kind = FormValue::Kind::Set;
            // [] is a valid empty set. After a comma an element is required, so [a,] fails.
            if (!isChar(lex_.peek(), ']')) {
                while (true) {
                    v.items.push_back(expectIdent("Set element").text);
                    if (isChar(lex_.peek(), ']')) break;
                    expectChar(',');
                }
            }
            lex_.take();
            return v;
        }
        if (c == '(') {
            lex_.take();
            v.kind = FormValue::Kind::List;
            // Elements are separated by blanks alone; a comma is not a value and is refused. The
            // test for End gives a message about the missing bracket.
            while (!isChar(lex_.peek(), ')')) {
                if (lex_.peek().kind == Tok::End) lex_.fail("')' expected");
                v.list.push_back(parseValue(depth + 1));
            }
            lex_.take();
            return v;
        }
        if (c == '<') {
            lex_.take();
            v.kind = FormValue::Kind::Collection;
            while (!isChar(lex_.peek(), '>')) {
                const Token& it = lex_.peek();
                if (!isWord(it, "item")) lex_.fail("'item' expected");
                FormCollectionItem item;
                item.line = it.line;
                item.column = it.column;
                lex_.take();
                // Only "end" closes an item. Its properties are parsed one level deeper, so
                // collections nested through items count towards the limit.
                while (!isWord(lex_.peek(), "end")) {
                    if (lex_.peek().kind == Tok::End) lex_.fail("'end' expected");
                    item.properties.push_back(parseProperty(depth + 1));
                }
                lex_.take();
                v.collection.push_back(std::move(item));
            }
            lex_.take();
            return v;
        }
        lex_.fail("Value expected");
    }

    Lexer lex_;
};

} // namespace

// The tree holds its own copies of all strings, so the text need only live until this call
// returns.
FormObject ParseFormText(std::string_view text)
{
    Parser parser(text);
    return parser.parseRoot();
}

} // namespace vcl
