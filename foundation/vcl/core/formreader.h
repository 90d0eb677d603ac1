// Reading form files. The reader creates each object's class by name from the class
// registry, sets csLoading and csReading, assigns the properties in file order through
// the setters, binds events to the root's handlers by name, resolves component
// references once everything is read, then calls Loaded on every component it read
// (in the order read) and clears csReading. On any error it raises EReadError with
// the line and column, after freeing whatever it created.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "foundation/vcl/core/classes.h"
#include "foundation/vcl/core/formtree.h"

namespace vcl {

struct ReadOptions {
    // Keep the names of handlers the root does not have instead of failing; the
    // events stay unassigned and the names are written back (form viewers, designers).
    bool keepUnknownHandlers = false;
};

// Creates the component the text describes; Owner (may be nullptr) owns it.
TComponent* ReadComponentFromText(
    std::string_view text, TComponent* Owner = nullptr, const ReadOptions& options = {});
// Reads into an existing root component: the text's root class must be the root's
// class or one it inherits from. Objects marked `inherited` must already exist.
void ReadRootFromText(std::string_view text, TComponent* Root, const ReadOptions& options = {});
// Form files larger than this are refused before they are parsed.
inline constexpr std::size_t kMaxFormFileBytes = std::size_t(64) << 20;
// The bytes of a form file, at most kMaxFormFileBytes; raises EFilerError "Cannot read
// file ..." for a directory, an unreadable file or one over the limit.
std::string ReadFormFileText(const std::string& path);
TComponent* ReadComponentFromFile(
    const std::string& path, TComponent* Owner = nullptr, const ReadOptions& options = {});

// Resolves "Form2.Button1" style references to components of other roots; the
// application installs one (it knows its forms). Without it, such references fail.
void SetGlobalComponentLookup(std::function<TComponent*(std::string_view name)> lookup);

class FormReader {
public:
    FormReader(const FormObject& tree, const ReadOptions& options)
        : tree_(tree)
        , options_(options)
    {
    }
    // Builds the tree; Root is an existing root or nullptr to create one owned by Owner.
    TComponent* Read(TComponent* Root, TComponent* Owner);

private:
    struct Fixup {
        TObject* object;
        const PropInfo* prop;
        std::string name;
        TComponent* lookupRoot;
        const FormValue* value;
        std::string path;
    };
    struct Context {
        TComponent* owner; // owner of what is created inside
        TComponent* handlers; // root whose handlers events bind to
    };

    TComponent* readObject(const FormObject& node, TComponent* parent, Context ctx, bool isRoot,
        TComponent* existingRoot, TComponent* rootOwner);
    void readProperty(TObject* obj, const FormProperty& prop, Context ctx, const std::string& path);
    void assign(
        TObject* obj, const PropInfo& p, const FormValue& v, Context ctx, const std::string& path);
    void readCollection(
        TObject* collection, const FormValue& v, Context ctx, const std::string& path);
    bool readDefined(TObject* obj, const std::string& name, const FormValue& v);
    void resolveFixups();
    [[noreturn]] void fail(const std::string& message, int line, int column) const;
    [[noreturn]] void failValue(
        const FormValue& v, const std::string& path, const std::string& why) const;

    const FormObject& tree_;
    ReadOptions options_;
    TComponent* root_ = nullptr;
    std::vector<TComponent*> created_;
    std::vector<TComponent*> read_;
    std::vector<Fixup> fixups_;
};

} // namespace vcl
