// Fuzz target for the BMP and DIB decoders.
#include "tests/fuzz/image_fuzz_common.h"

// Offers the same bytes to the BMP and the DIB reader in turn; an image must survive re-encoding,
// and a refusal must leave a reason.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::span<const std::uint8_t> in(data, size);
    std::string err;
    if (auto img = gdi::ReadBmp(in, &err, imgfuzz::kLimits))
        imgfuzz::RoundTrip(*img);
    else
        imgfuzz::Check(!err.empty());
    // Without this, a message left by ReadBmp would satisfy the second check.
    err.clear();
    if (auto img = gdi::ReadDib(in, &err, imgfuzz::kLimits))
        imgfuzz::RoundTrip(*img);
    else
        imgfuzz::Check(!err.empty());
    return 0;
}
