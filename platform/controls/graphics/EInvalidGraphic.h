// EInvalidGraphic: a picture that cannot be read or written, or is of an unknown kind.
// Layer: platform/controls.
#pragma once

#include "platform/rtl/Exceptions.h"

ZAM_EXCEPTION(EInvalidGraphic, Exception)
