// The data sets' error class and the messages it carries. Layer: platform/db.
#pragma once

#include "platform/rtl/Exceptions.h"

ZAM_EXCEPTION(EDatabaseError, Exception)

class TComponent;

// Raises EDatabaseError; with a component, its name goes in front ("cdsMaster: ...").
[[noreturn]] void DatabaseError(const QString& message, const TComponent* component = nullptr);
