// The whole Windows-style API: drawing, text, images, icons, windows and messages.
#pragma once

#include "foundation/winapi/colors.h"
#include "foundation/winapi/gdi.h"
#include "foundation/winapi/icon.h"
#include "foundation/winapi/image.h"
#include "foundation/winapi/text.h"
#include "foundation/winapi/user.h"
#include "foundation/winapi/wintypes.h"
