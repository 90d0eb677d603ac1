// Reading a form file for viewing, whatever program saved it.
#pragma once

#include <string>
#include <string_view>

#include "foundation/vcl/core/formreader.h"

// Reads a form file for viewing. A root class the viewer does not know (a form's own
// class, TForm1) is read as TForm, and a root marked `inherited` as a plain object,
// each with a note on stderr naming File, so that a form saved by any program can be
// viewed. Raises EReadError as the reader does.
vcl::TComponent* ReadViewedForm(
    std::string_view Text, const std::string& File, const vcl::ReadOptions& Options);
vcl::TComponent* ReadViewedFormFile(const std::string& File, const vcl::ReadOptions& Options);
