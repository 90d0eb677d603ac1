// The hint text dialog: a memo holding a component's Hint, line breaks included.
#pragma once

#include <string>

#include "designtime/dlgutil.h"
#include "foundation/vcl/controls/edits.h"

namespace designtime {

class TvHintEdit : public TvDialogForm {
    VCL_CLASS(TvHintEdit, TvDialogForm)
public:
    explicit TvHintEdit(vcl::TComponent* AOwner);

    // The memo's text, as typed (CR LF between lines).
    std::string GetHintText() const;
    void SetHintText(const std::string& Value);

    vcl::TMemo* Memo1 = nullptr;
};

} // namespace designtime
