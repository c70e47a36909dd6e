// Run-time type information: published properties by name, over Qt's meta-object system.
// Layer: platform/classes.
//
// Published properties are the Q_PROPERTYs a class declares from TPersistent down (QObject's own
// objectName is not one). Names are compared without regard to case, as the class library does.
// Kinds follow the class library: Boolean is an enumeration, Qt flags are sets, pointers to
// QObjects are class properties, TMethod properties are events.
#pragma once

#include "platform/classes/TMethod.h"

#include <QList>
#include <QMetaProperty>
#include <QStringList>
#include <QVariant>

enum class TTypeKind {
    tkUnknown,
    tkInteger,
    tkChar,
    tkEnumeration,
    tkFloat,
    tkString,
    tkSet,
    tkClass,
    tkMethod,
    tkWChar,
    tkVariant,
    tkInt64,
};

// A published property found on an object, possibly through a path ("Font.Name" names the
// property Name of the object in the property Font).
struct TPropInfo {
    QObject* Instance = nullptr;
    QMetaProperty Property;
    TTypeKind Kind = TTypeKind::tkUnknown;

    bool IsValid() const { return Instance && Property.isValid(); }
    QString Name() const { return QString::fromLatin1(Property.name()); }
    bool IsWritable() const { return Property.isWritable(); }
    // For enumerations and sets: the enumerator list; invalid otherwise (Boolean has none).
    QMetaEnum Enumerator() const { return Property.enumerator(); }
};

namespace TypInfo {

TTypeKind KindOf(const QMetaProperty& property);
// The published properties of the object's class, in declaration order, ancestors first.
QList<QMetaProperty> PublishedProperties(const QMetaObject* meta);
QList<QMetaProperty> PublishedProperties(const QObject* instance);
// The property of that name (no path); invalid when absent.
QMetaProperty FindProperty(const QMetaObject* meta, const QString& name);
// Resolves a property name or path; invalid when any step is missing or an intermediate
// object is none.
TPropInfo GetPropInfo(QObject* instance, const QString& path);
bool IsPublishedProp(const QObject* instance, const QString& path);
bool PropIsType(QObject* instance, const QString& path, TTypeKind kind);

QVariant GetPropValue(QObject* instance, const QString& path);
// Raises EPropertyError when the property is missing or read-only, or the value does not convert.
void SetPropValue(QObject* instance, const QString& path, const QVariant& value);

QString GetStrProp(QObject* instance, const QString& path);
void SetStrProp(QObject* instance, const QString& path, const QString& value);
// Ordinals: integers, characters, enumerations, sets (as the integer of their bits), Booleans.
qint64 GetOrdProp(QObject* instance, const QString& path);
void SetOrdProp(QObject* instance, const QString& path, qint64 value);
double GetFloatProp(QObject* instance, const QString& path);
void SetFloatProp(QObject* instance, const QString& path, double value);
QObject* GetObjectProp(QObject* instance, const QString& path);
void SetObjectProp(QObject* instance, const QString& path, QObject* value);
TMethod GetMethodProp(QObject* instance, const QString& path);
void SetMethodProp(QObject* instance, const QString& path, const TMethod& value);

// Enumerations by member name ("taCenter", "True"); sets as "[fsBold,fsItalic]".
QString GetEnumProp(QObject* instance, const QString& path);
void SetEnumProp(QObject* instance, const QString& path, const QString& memberName);
QString GetSetProp(QObject* instance, const QString& path, bool brackets = false);
void SetSetProp(QObject* instance, const QString& path, const QString& members);

// Enumerator helpers shared with the streamer; names compared without regard to case.
bool EnumValueOf(const QMetaEnum& e, const QString& name, int* value);
QString EnumNameOf(const QMetaEnum& e, int value);
QString SetToString(const QMetaEnum& e, int value, bool brackets);
// Raises EPropertyError for an unknown member.
int StringToSet(const QMetaEnum& e, const QString& text);

}
