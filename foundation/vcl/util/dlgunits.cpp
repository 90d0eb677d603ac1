// Dialog-unit conversions with the system's dialog base units.
#include "foundation/winapi/user/user.h"
#include "foundation/vcl/util/vmath.h"

namespace {

// GetDialogBaseUnits packs the horizontal unit in the low word and the vertical one in the high
// word, so each conversion below passes the whole value on without splitting it.
std::uint32_t BaseUnits() { return static_cast<std::uint32_t>(GetDialogBaseUnits()); }

}  // namespace

std::uint16_t DlgUnitsToPixelsX(std::uint16_t X) { return DlgUnitsToPixelsX(X, BaseUnits()); }
std::uint16_t DlgUnitsToPixelsY(std::uint16_t Y) { return DlgUnitsToPixelsY(Y, BaseUnits()); }
std::uint16_t PixelsToDlgUnitsX(std::uint16_t X) { return PixelsToDlgUnitsX(X, BaseUnits()); }
std::uint16_t PixelsToDlgUnitsY(std::uint16_t Y) { return PixelsToDlgUnitsY(Y, BaseUnits()); }
