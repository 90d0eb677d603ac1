// The object model with its property table: TPersistent and TComponent (component.h)
// and generic access to published properties by name (properties.h). Headers that only
// declare components include component.h; code that works with the table includes this.
#pragma once

#include "foundation/vcl/core/component.h"
#include "foundation/vcl/core/properties.h"
