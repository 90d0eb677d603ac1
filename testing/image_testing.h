// Reference-image comparison for tests.
//
// CompareWithGolden compares a rendering with a reviewed PNG, exactly. On a mismatch it
// writes NAME.actual.png (the rendering) and NAME.diff.png (unchanged pixels faded,
// differing pixels red, area covered by only one of the two images magenta) into outDir,
// where NAME is the golden file's name without ".png", and explains in *message.
//
// Rebaselining: run the tests with VN_REBASELINE=1 in the environment; every compared
// rendering is then written as its golden file (directories created) and the
// comparison passes. Review the new files before committing them.
#pragma once

#include <string>

#include "foundation/winapi/image/image.h"

namespace gdi {

bool CompareWithGolden(const Image& actual, const std::string& goldenPath,
    const std::string& outDir, std::string* message = nullptr);
bool CompareWithGolden(const Surface& actual, const std::string& goldenPath,
    const std::string& outDir, std::string* message = nullptr);

// True when VN_REBASELINE=1 is set.
bool RebaselineRequested();

} // namespace gdi
