// Stored data beyond the published properties. A TPersistent overrides
// DefineProperties and declares, by name, how its extra data is read and written:
//
//     void TStrings::DefineProperties(TFiler& Filer)
//     {
//         Filer.DefineProperty("Strings", [this](TReader& r) { ... },
//                              [this](TWriter& w) { ... }, GetCount() > 0);
//     }
//
// The data then appears in form files under that name, after the published
// properties, with the dotted path of the object (`Lines.Strings = (...)`,
// `Picture.Data = {...}`). TReader and TWriter read and write one value: a number,
// string, identifier, or a list of them.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "foundation/vcl/core/formtree.h"

namespace vcl {

class TReader;
class TWriter;

class TFiler {
public:
    using ReadProc = std::function<void(TReader&)>;
    using WriteProc = std::function<void(TWriter&)>;
    using BinaryReadProc = std::function<void(const std::vector<std::uint8_t>&)>;
    using BinaryWriteProc = std::function<std::vector<std::uint8_t>()>;

    virtual ~TFiler() = default;
    // HasData: whether the writer writes the property (false: nothing to store).
    virtual void DefineProperty(
        const std::string& Name, ReadProc ReadData, WriteProc WriteData, bool HasData)
        = 0;
    // Written as hexadecimal bytes in braces.
    virtual void DefineBinaryProperty(
        const std::string& Name, BinaryReadProc ReadData, BinaryWriteProc WriteData, bool HasData)
        = 0;
};

// Reads one value of a form file: a single value, or the items of a list.
class TReader {
public:
    explicit TReader(const FormValue& value)
        : root_(value)
    {
    }

    std::string ReadString();
    std::string ReadIdent();
    std::int64_t ReadInt64();
    int ReadInteger();
    bool ReadBoolean();
    long double ReadFloat();
    char ReadChar();
    // The next value as it stands in the file.
    const FormValue& ReadValue();
    const FormValue& PeekValue() const;

    void ReadListBegin();
    bool EndOfList() const;
    void ReadListEnd();

    // Raises EReadError at the position of the value last looked at.
    [[noreturn]] void Fail(const std::string& message) const;

private:
    const FormValue& next();
    const FormValue& root_;
    bool rootTaken_ = false;
    const FormValue* list_ = nullptr;
    std::size_t index_ = 0;
    const FormValue* last_ = nullptr;
};

// Writes one value: a single value, or a list of values between WriteListBegin and
// WriteListEnd.
class TWriter {
public:
    void WriteString(const std::string& s) { add(FormValue::Str(s)); }
    void WriteIdent(const std::string& s) { add(FormValue::Ident(s)); }
    void WriteInteger(std::int64_t v) { add(FormValue::Int(v)); }
    void WriteBoolean(bool v) { add(FormValue::Ident(v ? "True" : "False")); }
    void WriteFloat(long double v) { add(FormValue::Float(v)); }
    void WriteChar(char c);
    void WriteValue(const FormValue& v) { add(v); }
    void WriteListBegin();
    void WriteListEnd();

    // The value written (valid once writing is complete).
    const FormValue& Result() const { return value_; }
    bool HasValue() const { return written_; }

private:
    void add(FormValue v);
    FormValue value_;
    bool written_ = false;
    bool inList_ = false;
};

} // namespace vcl
