/*
 * Keeps ordered lists of strings with an optional object pointer beside each, and converts them to
 * and from line text, comma text and form data. TStrings builds these operations on a few virtual
 * primitives such as Get, Insert, Delete and Clear, which TStringList supplies over a vector. Bulk
 * edits run between BeginUpdate and EndUpdate, which share a nesting counter, so listeners see one
 * change. The catch blocks close that bracket before rethrowing, or the list would stay silent
 * afterwards. While a TStringList is sorted, Add finds the position by binary search, and Insert
 * and Put are refused.
 */
#include "foundation/vcl/util/strings.h"

#include <algorithm>

#include "foundation/vcl/core/filer.h"
#include "foundation/vcl/core/properties.h"
#include "foundation/vcl/core/textutil.h"

namespace vcl {

VCL_IMPLEMENT_CLASS(TStrings);
VCL_IMPLEMENT_CLASS(TStringList);

// ---- TStrings ----------------------------------------------------------------------

void TStrings::Error(const std::string& Message, int Index) const
{
    throw EStringListError(Message + " (" + std::to_string(Index) + ")");
}

// Generic replacement built from Delete and InsertObject. The object is read first because
// deleting the row drops it along with the string.
void TStrings::Put(int Index, const std::string& S)
{
    TObject* obj = GetObject(Index);
    BeginUpdate();
    try {
        Delete(Index);
        InsertObject(Index, S, obj);
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

// The base class has no room for objects: reads give null and PutObject discards its argument, so
// a descendant that stores objects overrides both.
TObject* TStrings::GetObject(int) const
{
    return nullptr;
}
void TStrings::PutObject(int, TObject*) { }

int TStrings::Add(const std::string& S)
{
    int n = GetCount();
    Insert(n, S);
    return n;
}

// Uses the index that Add returns, not the end of the list, since a sorted list may place the
// string anywhere. If Add returned an existing duplicate, that entry's object is replaced.
int TStrings::AddObject(const std::string& S, TObject* AObject)
{
    int i = Add(S);
    PutObject(i, AObject);
    return i;
}

void TStrings::InsertObject(int Index, const std::string& S, TObject* AObject)
{
    Insert(Index, S);
    PutObject(Index, AObject);
}

void TStrings::AddStrings(const TStrings* Strings)
{
    BeginUpdate();
    try {
        for (int i = 0; i < Strings->GetCount(); ++i)
            AddObject(Strings->Get(i), Strings->GetObject(i));
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

int TStrings::CompareStrings(const std::string& S1, const std::string& S2) const
{
    return CompareText(S1, S2);
}

int TStrings::IndexOf(const std::string& S) const
{
    for (int i = 0; i < GetCount(); ++i)
        if (CompareStrings(Get(i), S) == 0) return i;
    return -1;
}

int TStrings::IndexOfObject(const TObject* AObject) const
{
    for (int i = 0; i < GetCount(); ++i)
        if (GetObject(i) == AObject) return i;
    return -1;
}

// NewIndex counts positions after the removal: moving 0 to 2 in a, b, c first leaves b, c and then
// gives b, c, a.
void TStrings::Move(int CurIndex, int NewIndex)
{
    if (CurIndex == NewIndex) return;
    BeginUpdate();
    try {
        std::string s = Get(CurIndex);
        TObject* o = GetObject(CurIndex);
        Delete(CurIndex);
        InsertObject(NewIndex, s, o);
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

void TStrings::Exchange(int Index1, int Index2)
{
    BeginUpdate();
    try {
        // Both rows are copied before either is written, as the first Put overwrites text that the
        // second one needs.
        std::string s1 = Get(Index1), s2 = Get(Index2);
        TObject *o1 = GetObject(Index1), *o2 = GetObject(Index2);
        Put(Index1, s2);
        PutObject(Index1, o2);
        Put(Index2, s1);
        PutObject(Index2, o1);
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

// Compares the text exactly, case included, whatever CompareStrings does, and ignores the objects.
bool TStrings::Equals(const TStrings* Strings) const
{
    if (GetCount() != Strings->GetCount()) return false;
    for (int i = 0; i < GetCount(); ++i)
        if (Get(i) != Strings->Get(i)) return false;
    return true;
}

std::string TStrings::GetName(int Index) const
{
    std::string s = Get(Index);
    std::size_t eq = s.find('=');
    return eq == std::string::npos ? std::string() : s.substr(0, eq);
}

// Splits at the first '=' and matches the name through CompareStrings, so case sensitivity follows
// the list. Lines without '=' are passed over, and the first match wins.
int TStrings::IndexOfName(const std::string& Name) const
{
    for (int i = 0; i < GetCount(); ++i) {
        std::string s = Get(i);
        std::size_t eq = s.find('=');
        if (eq != std::string::npos && CompareStrings(s.substr(0, eq), Name) == 0) return i;
    }
    return -1;
}

std::string TStrings::GetValue(const std::string& Name) const
{
    int i = IndexOfName(Name);
    if (i < 0) return {};
    std::string s = Get(i);
    // IndexOfName returns only lines that hold an '=', so the search succeeds here; "a=b=c" yields
    // "b=c".
    return s.substr(s.find('=') + 1);
}

void TStrings::SetValue(const std::string& Name, const std::string& Value)
{
    int i = IndexOfName(Name);
    // An empty value removes the line. GetValue gives an empty string for a missing name too, so
    // callers read back what they set.
    if (Value.empty()) {
        if (i >= 0) Delete(i);
        return;
    }
    if (i < 0)
        Add(Name + "=" + Value);
    else
        Put(i, Name + "=" + Value);
}

std::string TStrings::GetText() const
{
    std::string r;
    for (int i = 0; i < GetCount(); ++i) {
        r += Get(i);
        r += sLineBreak;
    }
    return r;
}

// A break ends a line rather than starting a new one, so the final break written by GetText adds
// no empty item. "a\r\n\r\nb" gives "a", an empty string and "b".
void TStrings::SetText(const std::string& Value)
{
    BeginUpdate();
    try {
        Clear();
        std::size_t i = 0, n = Value.size();
        while (i < n) {
            std::size_t j = i;
            while (j < n && Value[j] != '\r' && Value[j] != '\n')
                ++j;
            Add(Value.substr(i, j - i));
            // CR followed by LF is consumed as one break; LF followed by CR counts as two.
            if (j < n && Value[j] == '\r') ++j;
            if (j < n && Value[j] == '\n') ++j;
            i = j;
        }
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

std::string TStrings::GetCommaText() const
{
    std::string r;
    for (int i = 0; i < GetCount(); ++i) {
        std::string s = Get(i);
        // An empty item is written as a pair of quotes, which tells a list of one empty string
        // from an empty list.
        bool quote = s.empty();
        // The cast stops bytes above 127 from turning negative where char is signed and being
        // taken for blanks.
        for (char c : s)
            if (static_cast<unsigned char>(c) <= ' ' || c == ',' || c == '"') quote = true;
        if (i) r += ',';
        if (!quote) {
            r += s;
            continue;
        }
        r += '"';
        for (char c : s) {
            if (c == '"') r += '"';
            r += c;
        }
        r += '"';
    }
    return r;
}

void TStrings::SetCommaText(const std::string& Value)
{
    // Items are separated by commas or blanks; "quoted" items may hold both.
    BeginUpdate();
    try {
        Clear();
        std::size_t i = 0, n = Value.size();
        auto blank
            = [&](std::size_t k) { return k < n && static_cast<unsigned char>(Value[k]) <= ' '; };
        while (blank(i))
            ++i;
        while (i < n) {
            std::string item;
            if (Value[i] == '"') {
                ++i;
                while (i < n) {
                    if (Value[i] == '"') {
                        // A doubled quote stands for one quote character and a single one closes
                        // the item. Without a closing quote the item runs to the end of the text.
                        if (i + 1 < n && Value[i + 1] == '"') {
                            item += '"';
                            i += 2;
                            continue;
                        }
                        ++i;
                        break;
                    }
                    item += Value[i++];
                }
            } else {
                // May take no characters at all: in "a,,b" it stops at once on the second comma
                // and yields an empty item. The comma is consumed below, so the outer loop still
                // advances.
                while (i < n && !blank(i) && Value[i] != ',')
                    item += Value[i++];
            }
            Add(item);
            while (blank(i))
                ++i;
            if (i < n && Value[i] == ',') {
                ++i;
                while (blank(i))
                    ++i;
                // A trailing comma announces one more item that the outer loop would not reach:
                // "a," gives "a" and an empty string.
                if (i >= n) Add(std::string());
            }
        }
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

void TStrings::BeginUpdate()
{
    // Announced while the counter is still 0, because TStringList::Changing is silent otherwise.
    // If a handler raises here the counter has not risen, which is why callers place BeginUpdate
    // before their try block.
    if (FUpdateCount == 0) SetUpdateState(true);
    ++FUpdateCount;
}

void TStrings::EndUpdate()
{
    // The counter drops first so that Changed sees 0 and fires. A surplus EndUpdate is ignored.
    if (FUpdateCount > 0 && --FUpdateCount == 0) SetUpdateState(false);
}

void TStrings::SetUpdateState(bool) { }

void TStrings::Assign(TPersistent* Source)
{
    if (auto* s = dynamic_cast<TStrings*>(Source)) {
        // Without this test, Clear would empty the source before it is copied.
        if (s == this) return;
        BeginUpdate();
        try {
            Clear();
            AddStrings(s);
        } catch (...) {
            EndUpdate();
            throw;
        }
        EndUpdate();
        return;
    }
    TPersistent::Assign(Source);
}

// Stores the strings but not their objects. Reading goes through Add, so the ordering and
// duplicate rules of the receiving list apply.
void TStrings::DefineProperties(TFiler& Filer)
{
    Filer.DefineProperty(
        "Strings",
        [this](TReader& r) {
            BeginUpdate();
            try {
                Clear();
                r.ReadListBegin();
                while (!r.EndOfList())
                    Add(r.ReadString());
                r.ReadListEnd();
            } catch (...) {
                EndUpdate();
                throw;
            }
            EndUpdate();
        },
        [this](TWriter& w) {
            w.WriteListBegin();
            for (int i = 0; i < GetCount(); ++i)
                w.WriteString(Get(i));
            w.WriteListEnd();
        },
        GetCount() > 0);
}

// ---- TStringList -------------------------------------------------------------------

TStringList::TStringList(std::initializer_list<std::string> items)
{
    for (const std::string& s : items)
        Add(s);
}

TStringList::~TStringList()
{
    OnChange = nullptr;
    OnChanging = nullptr;
}

void TStringList::checkIndex(int Index) const
{
    if (Index < 0 || Index >= int(FList.size())) Error("List index out of bounds", Index);
}

std::string TStringList::Get(int Index) const
{
    checkIndex(Index);
    return FList[std::size_t(Index)].text;
}

void TStringList::Put(int Index, const std::string& S)
{
    // New text in place could break the order that Find depends on.
    if (FSorted) throw EStringListError("Operation not allowed on sorted string list");
    checkIndex(Index);
    Changing();
    FList[std::size_t(Index)].text = S;
    Changed();
}

TObject* TStringList::GetObject(int Index) const
{
    checkIndex(Index);
    return FList[std::size_t(Index)].object;
}

// Permitted on a sorted list, since the order depends on the text alone.
void TStringList::PutObject(int Index, TObject* AObject)
{
    checkIndex(Index);
    Changing();
    FList[std::size_t(Index)].object = AObject;
    Changed();
}

// Shared last step of Add and Insert. It checks neither the index nor the sort order; both callers
// settle those first.
void TStringList::insertItem(int Index, const std::string& S, TObject* AObject)
{
    Changing();
    FList.insert(FList.begin() + Index, Item { S, AObject });
    Changed();
}

void TStringList::Insert(int Index, const std::string& S)
{
    if (FSorted) throw EStringListError("Operation not allowed on sorted string list");
    // An index equal to the count is valid here and appends.
    if (Index < 0 || Index > int(FList.size())) Error("List index out of bounds", Index);
    insertItem(Index, S, nullptr);
}

int TStringList::Add(const std::string& S)
{
    // Stands as the append position of an unsorted list; in a sorted one Find overwrites it.
    int index = int(FList.size());
    if (FSorted && Find(S, index)) {
        if (FDuplicates == dupIgnore) return index;
        if (FDuplicates == dupError)
            throw EStringListError("String list does not allow duplicates");
    }
    insertItem(index, S, nullptr);
    return index;
}

void TStringList::Delete(int Index)
{
    checkIndex(Index);
    Changing();
    FList.erase(FList.begin() + Index);
    Changed();
}

void TStringList::Clear()
{
    if (FList.empty()) return;
    Changing();
    FList.clear();
    Changed();
}

int TStringList::CompareStrings(const std::string& S1, const std::string& S2) const
{
    return FCaseSensitive ? CompareStr(S1, S2) : CompareText(S1, S2);
}

// Relies on the items being ordered by the current CompareStrings. On a miss, lo ends at the
// insertion point: "b" in a, c gives 1.
bool TStringList::Find(const std::string& S, int& Index) const
{
    int lo = 0, hi = int(FList.size()) - 1;
    bool found = false;
    while (lo <= hi) {
        int mid = lo + (hi - lo) / 2;
        int c = CompareStrings(FList[std::size_t(mid)].text, S);
        if (c < 0) {
            lo = mid + 1;
        } else {
            hi = mid - 1;
            if (c == 0) {
                found = true;
                // Makes lo pass hi and ends the search at this match. With dupAccept it continues
                // to the left instead, so Index is the first of several equals: "b" in a, b, b, c
                // gives 1.
                if (FDuplicates != dupAccept) lo = mid;
            }
        }
    }
    Index = lo;
    return found;
}

int TStringList::IndexOf(const std::string& S) const
{
    if (!FSorted) return TStrings::IndexOf(S);
    int i = 0;
    return Find(S, i) ? i : -1;
}

void TStringList::CustomSort(const std::function<int(TStringList*, int, int)>& Compare)
{
    if (FList.size() < 2) return;
    Changing();
    // Sort a permutation through the caller's index-based comparison.
    std::vector<Item> items = FList;
    // Compare receives row numbers, so FList must keep its order until sorting is done. Only the
    // numbers are sorted, and equal rows keep their relative order. An order of 2, 0, 1 then puts
    // the former row 2 first.
    std::vector<int> order(items.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = int(i);
    std::stable_sort(
        order.begin(), order.end(), [&](int a, int b) { return Compare(this, a, b) < 0; });
    for (std::size_t i = 0; i < order.size(); ++i)
        FList[i] = items[std::size_t(order[i])];
    Changed();
}

void TStringList::Sort()
{
    if (FList.size() < 2) return;
    Changing();
    std::stable_sort(FList.begin(), FList.end(),
        [&](const Item& a, const Item& b) { return CompareStrings(a.text, b.text) < 0; });
    Changed();
}

void TStringList::SetSorted(bool Value)
{
    if (FSorted == Value) return;
    // Sorts before the flag is set, so Find never relies on unsorted rows. Duplicates already
    // present remain.
    if (Value) Sort();
    FSorted = Value;
}

void TStringList::SetCaseSensitive(bool Value)
{
    if (FCaseSensitive == Value) return;
    // Set before sorting because Sort compares through this flag; a sorted list needs the new
    // order for Find to work.
    FCaseSensitive = Value;
    if (FSorted) Sort();
}

void TStringList::SetUpdateState(bool Updating)
{
    if (Updating)
        Changing();
    else
        Changed();
}

void TStringList::Changing()
{
    if (UpdateCount() == 0 && OnChanging) OnChanging(this);
}

void TStringList::Changed()
{
    if (UpdateCount() == 0 && OnChange) OnChange(this);
}

} // namespace vcl
