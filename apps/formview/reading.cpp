/*
 * Parses the form text into an object tree, adjusts the root's class and kind where the viewer
 * lacks what they refer to, and then builds the component from that tree. Both changes must come
 * before the reader is constructed.
 */
#include "apps/formview/reading.h"

#include <cstdio>

#include "foundation/vcl/core/classes.h"

vcl::TComponent* ReadViewedForm(
    std::string_view Text, const std::string& File, const vcl::ReadOptions& Options)
{
    vcl::FormObject tree = vcl::ParseFormText(Text);
    if (!vcl::GetClass(tree.className)) {
        std::fprintf(stderr, "%s: class %s is not known; shown as TForm\n", File.c_str(),
                     tree.className.c_str());
        tree.className = "TForm";
    }
    // Tested apart from the class, so an inherited root of an unregistered class gets both changes
    // and two notes.
    if (tree.kind == vcl::FormObject::Kind::Inherited) {
        std::fprintf(stderr, "%s: the ancestor of %s is not known; shown without it\n",
                     File.c_str(), tree.name.c_str());
        tree.kind = vcl::FormObject::Kind::Object;
    }
    vcl::FormReader reader(tree, Options);
    return reader.Read(nullptr, nullptr);
}

vcl::TComponent* ReadViewedFormFile(const std::string& File, const vcl::ReadOptions& Options)
{
    return ReadViewedForm(vcl::ReadFormFileText(File), File, Options);
}
