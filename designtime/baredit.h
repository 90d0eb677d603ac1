// The gauge caption style dialog: four sample gauges, one per style, each in a row
// with a radio button and a label; a click on the label or the gauge picks the row.
#pragma once

#include <optional>

#include "designtime/dlgutil.h"
#include "indicators/gauge.h"

namespace designtime {

class TvBarselect : public TvDialogForm {
    VCL_CLASS(TvBarselect, TvDialogForm)
public:
    explicit TvBarselect(vcl::TComponent* AOwner);

    // Turns on the radio button of the row showing Value.
    void SetStyle(gaCaptionStyle Value);
    // The style of the row whose radio button is on; none when no button is on.
    std::optional<gaCaptionStyle> GetStyle() const;
};

} // namespace designtime
