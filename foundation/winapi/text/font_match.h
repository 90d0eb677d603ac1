// Face look-up helpers shared by font realization and enumeration.
#pragma once

#include <string>
#include <vector>

#include "foundation/winapi/text/font.h"

namespace gdi {

// Matches a family name (or none) with the style of lf, without outline substitution.
bool MatchFamily(const char* family, const LOGFONT& lf, FaceRef* out);

// The TrueType face name standing in for a raster face when an outline is needed.
const char* OutlineSubstitute(const FaceRef& face, BYTE pitchAndFamily);

// Whether a raster face is fixed pitch, from its own header: fontconfig reports the
// Windows raster fonts as character-cell fonts whatever their pitch.
bool RasterFixedPitch(const FaceRef& face);

// Every face of the configuration, or of one family; rasterOnly keeps bitmap faces.
// Families with several names list each face under its first name.
std::vector<FaceRef> ListFaces(const std::string& family, bool rasterOnly);

} // namespace gdi
