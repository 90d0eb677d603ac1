// The whole Windows-style API: drawing, text, images, icons, windows and messages.
#pragma once

#include "foundation/winapi/gdi/colors.h"
#include "foundation/winapi/gdi/gdi.h"
#include "foundation/winapi/gdi/icon.h"
#include "foundation/winapi/image/image.h"
#include "foundation/winapi/text/text.h"
#include "foundation/winapi/user/user.h"
#include "foundation/winapi/wintypes.h"
