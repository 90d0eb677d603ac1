// The printer object as far as programs ask it for fonts: Printer()->Fonts lists the
// faces a printer can use, which are the scalable installed fonts (no printer needs to
// be installed). The list is read at first use and again after the installed fonts
// changed.
#pragma once

#include <cstdint>
#include <memory>

#include "foundation/vcl/core/component.h"
#include "foundation/vcl/util/strings.h"

namespace vcl {

class TPrinter : public TObject {
    VCL_CLASS(TPrinter, TObject)
public:
    TPrinter();
    ~TPrinter() override;

    // The scalable installed faces, sorted, each once.
    TStrings* GetFonts();
    VCL_READONLY(TStrings*, Fonts, GetFonts);

private:
    std::unique_ptr<TStringList> FFonts;
    std::uint64_t FGeneration = 0;
};

// The process's printer object, made at first use.
TPrinter* Printer();

}  // namespace vcl
