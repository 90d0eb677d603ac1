// TStrings and TStringList: lists of strings, each with an optional object pointer.
// Text joins the lines with sLineBreak (CR LF) after every line and splits at CR, LF
// or CR LF; CommaText quotes items that hold blanks, commas or quotes. In form files a
// string list is written as its Strings: `Lines.Strings = ('one' 'two')`.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/vcl/core/component.h"

namespace vcl {

inline constexpr const char* sLineBreak = "\r\n";

VCL_ENUM(TDuplicates, dupIgnore, dupAccept, dupError);

class TStrings : public TPersistent {
    VCL_CLASS(TStrings, TPersistent)
public:
    ~TStrings() override = default;

    virtual int GetCount() const = 0;
    virtual std::string Get(int Index) const = 0;
    virtual void Put(int Index, const std::string& S);
    virtual TObject* GetObject(int Index) const;
    virtual void PutObject(int Index, TObject* AObject);
    virtual void Insert(int Index, const std::string& S) = 0;
    virtual void Delete(int Index) = 0;
    virtual void Clear() = 0;

    VCL_READONLY(int, Count, GetCount);
    VCL_INDEXED(std::string, Strings, Get, Put);
    VCL_INDEXED(TObject*, Objects, GetObject, PutObject);
    VCL_PUBLIC_PROPERTY(std::string, Text, GetText, SetText);
    VCL_PUBLIC_PROPERTY(std::string, CommaText, GetCommaText, SetCommaText);
    VCL_INDEXED_READONLY(std::string, Names, GetName);

    virtual int Add(const std::string& S);
    int AddObject(const std::string& S, TObject* AObject);
    void AddStrings(const TStrings* Strings);
    void InsertObject(int Index, const std::string& S, TObject* AObject);
    void Append(const std::string& S) { Add(S); }
    virtual int IndexOf(const std::string& S) const;
    int IndexOfObject(const TObject* AObject) const;
    void Move(int CurIndex, int NewIndex);
    void Exchange(int Index1, int Index2);
    bool Equals(const TStrings* Strings) const;

    // Name=value lines.
    std::string GetName(int Index) const;
    std::string GetValue(const std::string& Name) const;
    void SetValue(const std::string& Name, const std::string& Value);
    int IndexOfName(const std::string& Name) const;

    virtual std::string GetText() const;
    virtual void SetText(const std::string& Value);
    std::string GetCommaText() const;
    void SetCommaText(const std::string& Value);

    // Nested calls; the change events fire once, around the outermost pair.
    void BeginUpdate();
    void EndUpdate();
    int UpdateCount() const { return FUpdateCount; }

    void Assign(TPersistent* Source) override;
    void DefineProperties(TFiler& Filer) override;

protected:
    TStrings() = default;
    virtual void SetUpdateState(bool Updating);
    [[noreturn]] void Error(const std::string& Message, int Index) const;
    // Comparison used by IndexOf: case-insensitive by default.
    virtual int CompareStrings(const std::string& S1, const std::string& S2) const;

private:
    int FUpdateCount = 0;
};

class TStringList : public TStrings {
    VCL_CLASS(TStringList, TStrings)
public:
    TStringList() = default;
    explicit TStringList(std::initializer_list<std::string> items);
    ~TStringList() override;

    int GetCount() const override { return int(FList.size()); }
    std::string Get(int Index) const override;
    void Put(int Index, const std::string& S) override;
    TObject* GetObject(int Index) const override;
    void PutObject(int Index, TObject* AObject) override;
    void Insert(int Index, const std::string& S) override;
    void Delete(int Index) override;
    void Clear() override;
    int Add(const std::string& S) override;
    int IndexOf(const std::string& S) const override;

    // Binary search of a sorted list: true and the index when found, else false and
    // the index where S would go.
    bool Find(const std::string& S, int& Index) const;
    virtual void Sort();
    void CustomSort(const std::function<int(TStringList*, int, int)>& Compare);

    bool GetSorted() const { return FSorted; }
    void SetSorted(bool Value);
    TDuplicates GetDuplicates() const { return FDuplicates; }
    void SetDuplicates(TDuplicates Value) { FDuplicates = Value; }
    bool GetCaseSensitive() const { return FCaseSensitive; }
    void SetCaseSensitive(bool Value);
    VCL_PUBLIC_PROPERTY(bool, Sorted, GetSorted, SetSorted);
    VCL_PUBLIC_PROPERTY(TDuplicates, Duplicates, GetDuplicates, SetDuplicates);
    VCL_PUBLIC_PROPERTY(bool, CaseSensitive, GetCaseSensitive, SetCaseSensitive);

    // Fired before and after every change (once around a BeginUpdate/EndUpdate pair).
    TNotifyEvent OnChanging;
    TNotifyEvent OnChange;

protected:
    void SetUpdateState(bool Updating) override;
    virtual void Changing();
    virtual void Changed();
    int CompareStrings(const std::string& S1, const std::string& S2) const override;

private:
    struct Item {
        std::string text;
        TObject* object = nullptr;
    };
    void insertItem(int Index, const std::string& S, TObject* AObject);
    void checkIndex(int Index) const;

    std::vector<Item> FList;
    bool FSorted = false;
    bool FCaseSensitive = false;
    TDuplicates FDuplicates = dupIgnore;
};

} // namespace vcl
