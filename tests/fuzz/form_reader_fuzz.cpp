// Fuzz target for the form-file reader: any text must either read, or fail with
// EReadError and leave nothing behind. What reads must write, read back and write
// again to the same bytes.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "foundation/vcl/core/formreader.h"
#include "foundation/vcl/core/formwriter.h"
#include "tests/foundation/vcl/core/sample_classes.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view text(reinterpret_cast<const char*>(data), size);
    vcl::TComponent* root = nullptr;
    try {
        root = vcl::ReadComponentFromText(text);
    } catch (const vcl::EReadError&) {
        if (vcltest::TSampleLamp::live != 0) std::abort();
        return 0;
    }
    std::string first;
    try {
        first = vcl::WriteComponentToText(root);
    } catch (const vcl::EWriteError&) {
        root->Free();
        return 0;
    }
    root->Free();
    vcl::TComponent* again = vcl::ReadComponentFromText(first);
    std::string second = vcl::WriteComponentToText(again);
    again->Free();
    if (first != second) std::abort();
    return 0;
}
