// Fuzz target for the ICO decoder.
#include "tests/fuzz/image_fuzz_common.h"

// A refusal must leave a reason; each decoded icon must carry alpha, agree with its own image on
// size, and survive re-encoding.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string err;
    auto icons = gdi::ReadIco(std::span<const std::uint8_t>(data, size), &err, imgfuzz::kLimits);
    if (!icons) {
        imgfuzz::Check(!err.empty());
        return 0;
    }
    for (const auto& ic : *icons) {
        imgfuzz::Check(
            ic.image.hasAlpha && ic.width == ic.image.width && ic.height == ic.image.height);
        imgfuzz::RoundTrip(ic.image);
    }
    return 0;
}
