// TPersistent. Layer: platform/classes.
#include "platform/classes/TPersistent.h"

// Copies state by double dispatch: Assign asks the source to write itself into this object through
// AssignTo, and a pair of classes that overrides neither ends in EConvertError.
void TPersistent::Assign(TPersistent* source)
{
    if (source) {
        source->AssignTo(this);
        return;
    }
    throw EConvertError(QStringLiteral("Cannot assign a nil to a %1").arg(ClassName()));
}

void TPersistent::AssignTo(TPersistent* dest)
{
    throw EConvertError(QStringLiteral("Cannot assign a %1 to a %2")
                            .arg(ClassName(), dest ? dest->ClassName() : QStringLiteral("nil")));
}

QString TPersistent::GetNamePath() const { return ClassName(); }

bool TPersistent::InheritsFromName(const QString& className) const
{
    // The leading :: reaches the free function; without it the member of the same name would hide
    // it.
    return ::InheritsFromName(metaObject(), className);
}

bool InheritsFromName(const QMetaObject* meta, const QString& className)
{
    for (; meta; meta = meta->superClass())
        if (QString::fromLatin1(meta->className()).compare(className, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}
