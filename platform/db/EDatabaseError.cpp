// The data sets' error class. Layer: platform/db.
#include "platform/db/EDatabaseError.h"

#include "platform/classes/TComponent.h"

void DatabaseError(const QString& message, const TComponent* component)
{
    if (component && !component->Name().isEmpty())
        throw EDatabaseError(component->Name() + QStringLiteral(": ") + message);
    throw EDatabaseError(message);
}
