/*
 * Reads and writes the single value of a defined property. TReader takes values through next(),
 * which hands out the root once or, between ReadListBegin and ReadListEnd, the items of the list
 * in turn; the typed readers check the kind and raise EReadError on a mismatch. TWriter builds its
 * value through add(), which takes one value or collects items between WriteListBegin and
 * WriteListEnd.
 */
#include "foundation/vcl/core/filer.h"

#include <limits>

#include "foundation/vcl/core/exceptions.h"
#include "foundation/vcl/core/textutil.h"

namespace vcl {

void TReader::Fail(const std::string& message) const
{
    const FormValue* v = last_ ? last_ : &root_;
    throw EReadError("Line " + std::to_string(v->line) + ", column " + std::to_string(v->column)
            + ": " + message,
        v->line, v->column);
}

const FormValue& TReader::next()
{
    if (list_) {
        if (index_ >= list_->list.size()) Fail("Unexpected end of list");
        // last_ moves before the caller checks the kind, so a mismatch is reported at the
        // offending item.
        last_ = &list_->list[index_++];
        return *last_;
    }
    if (rootTaken_) Fail("No more values");
    rootTaken_ = true;
    last_ = &root_;
    return root_;
}

const FormValue& TReader::PeekValue() const
{
    if (list_) {
        if (index_ >= list_->list.size()) Fail("Unexpected end of list");
        return list_->list[index_];
    }
    return root_;
}

const FormValue& TReader::ReadValue()
{
    return next();
}

std::string TReader::ReadString()
{
    const FormValue& v = next();
    if (v.kind != FormValue::Kind::String) Fail("String expected");
    return v.text;
}

std::string TReader::ReadIdent()
{
    const FormValue& v = next();
    if (v.kind != FormValue::Kind::Ident) Fail("Identifier expected");
    return v.text;
}

std::int64_t TReader::ReadInt64()
{
    const FormValue& v = next();
    if (v.kind != FormValue::Kind::Integer) Fail("Integer expected");
    return v.integer;
}

int TReader::ReadInteger()
{
    std::int64_t v = ReadInt64();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        Fail("Integer out of range");
    return int(v);
}

bool TReader::ReadBoolean()
{
    std::string s = ReadIdent();
    if (SameText(s, "True")) return true;
    if (SameText(s, "False")) return false;
    Fail("Boolean expected");
}

long double TReader::ReadFloat()
{
    const FormValue& v = next();
    if (v.kind == FormValue::Kind::Float) return v.real;
    if (v.kind == FormValue::Kind::Integer) return static_cast<long double>(v.integer);
    Fail("Number expected");
}

char TReader::ReadChar()
{
    std::string s = ReadString();
    std::size_t i = 0;
    char32_t cp = 0;
    // Exactly one character with a code up to 255 passes: the bytes C3 A9 decode to 233 and end
    // the string, while an empty string or two characters fail.
    if (!NextUtf8(s, i, cp) || i != s.size() || cp > 255) Fail("Character expected");
    return char(cp);
}

void TReader::ReadListBegin()
{
    if (list_) Fail("Nested lists are not supported here");
    const FormValue& v = next();
    if (v.kind != FormValue::Kind::List) Fail("List expected");
    list_ = &v;
    index_ = 0;
}

bool TReader::EndOfList() const
{
    return !list_ || index_ >= list_->list.size();
}

void TReader::ReadListEnd()
{
    if (!list_) Fail("No list to end");
    // Unread items are an error; last_ moves to the first of them so the message points there.
    if (index_ < list_->list.size()) {
        last_ = &list_->list[index_];
        Fail("End of list expected");
    }
    list_ = nullptr;
}

void TWriter::WriteChar(char c)
{
    std::string s;
    // The cast keeps codes above 127 from turning negative: byte E9 becomes C3 A9, which ReadChar
    // turns back into E9.
    AppendUtf8(s, static_cast<unsigned char>(c));
    add(FormValue::Str(std::move(s)));
}

void TWriter::add(FormValue v)
{
    if (inList_) {
        value_.list.push_back(std::move(v));
        return;
    }
    if (written_) throw EWriteError("A defined property writes one value");
    value_ = std::move(v);
    written_ = true;
}

void TWriter::WriteListBegin()
{
    if (inList_ || written_) throw EWriteError("A defined property writes one value");
    value_ = FormValue();
    value_.kind = FormValue::Kind::List;
    inList_ = true;
}

void TWriter::WriteListEnd()
{
    if (!inList_) throw EWriteError("No list to end");
    inList_ = false;
    // A list counts as written only here, so HasValue stays false while it is open.
    written_ = true;
}

} // namespace vcl
