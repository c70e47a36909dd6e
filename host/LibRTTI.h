// LibRTTI: published string, ordinal and event properties of a component by name. Layer: host.
// Names are plain property names (no paths), matched without regard to case as the type
// information matches them. Nothing here raises for a missing property or a property of
// another kind: reads answer the empty value, writes do nothing.
#pragma once

#include "platform/classes/TMethod.h"

#include <QString>

// The event property's handler; empty when there is no event property of that name.
TMethod GetMethodProperty(TObject* component, const QString& name);
// The string property's text; empty for no such string property (an event reads as empty).
QString GetStringProperty(TObject* component, const QString& name);
// The ordinal property's value (integer, enumeration, set, character, Boolean, colour); else 0.
qint64 GetOrdinalProperty(TObject* component, const QString& name);

void SetMethodProperty(TObject* component, const QString& name, const TMethod& method);
void SetStringProperty(TObject* component, const QString& name, const QString& value);
void SetOrdinalProperty(TObject* component, const QString& name, qint64 value);

// Whether the component has a published property of that name, of any kind.
bool HasProperty(TObject* component, const QString& name);
