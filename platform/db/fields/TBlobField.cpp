// The byte and large-value fields. Layer: platform/db.
#include "platform/db/fields/TBlobField.h"

#include "platform/db/DBConvert.h"
#include "platform/db/EDatabaseError.h"

#include <QFile>
#include <QSaveFile>

// Stores byte and large values and converts between bytes, text and files. ToNative brings
// incoming values to one form, a byte array for the binary classes and a string for the memos, and
// ValueToString turns that form back into text. UTF-8 is the encoding wherever bytes and text
// meet. Base constructors run first, so the type set by the most derived constructor is the one
// that stays.
TBinaryField::TBinaryField(TComponent* owner)
    : TField(owner)
{
}

QVariant TBinaryField::ToNative(const QVariant& value) const
{
    if (value.typeId() == QMetaType::QByteArray)
        return value;
    if (value.typeId() == QMetaType::QString)
        return value.toString().toUtf8();
    // Other types go through QVariant's own conversion, so the number 42 becomes the two bytes of
    // the text "42".
    return value.toByteArray();
}

QString TBinaryField::ValueToString(const QVariant& native) const
{
    return QString::fromUtf8(native.toByteArray());
}

TBytesField::TBytesField(TComponent* owner)
    : TBinaryField(owner)
{
    SetDataTypeForClass(ftBytes);
    // A starting size only; it also determines DataSize.
    SetSize(16);
}

TVarBytesField::TVarBytesField(TComponent* owner)
    : TBinaryField(owner)
{
    SetDataTypeForClass(ftVarBytes);
    SetSize(16);
}

TBlobField::TBlobField(TComponent* owner)
    : TBinaryField(owner)
{
    SetDataTypeForClass(ftBlob);
}

void TBlobField::LoadFromFile(const QString& fileName)
{
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly))
        throw EFOpenError(
            QStringLiteral("Cannot open file \"%1\". %2").arg(fileName, f.errorString()));
    // The whole file is read into memory before the value is set.
    SetValue(f.readAll());
}

void TBlobField::SaveToFile(const QString& fileName) const
{
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // save leaves an existing file as it was.
    QSaveFile f(fileName);
    if (!f.open(QIODevice::WriteOnly))
        throw EFCreateError(
            QStringLiteral("Cannot create file \"%1\". %2").arg(fileName, f.errorString()));
    const QVariant v = Value();
    // Memo values are strings and are written as UTF-8; binary values go out byte for byte.
    f.write(v.typeId() == QMetaType::QString ? v.toString().toUtf8() : v.toByteArray());
    // An error during the write above also makes commit fail, so this one test covers both.
    if (!f.commit())
        throw EWriteError(
            QStringLiteral("Cannot write file \"%1\". %2").arg(fileName, f.errorString()));
}

TMemoField::TMemoField(TComponent* owner)
    : TBlobField(owner)
{
    SetDataTypeForClass(ftMemo);
}

// Overrides the byte form of the base class so that memo values are held as text.
QVariant TMemoField::ToNative(const QVariant& value) const
{
    if (value.typeId() == QMetaType::QString)
        return value;
    if (value.typeId() == QMetaType::QByteArray)
        return QString::fromUtf8(value.toByteArray());
    return DBConvert::VarToStr(value);
}

QString TMemoField::ValueToString(const QVariant& native) const { return native.toString(); }

TWideMemoField::TWideMemoField(TComponent* owner)
    : TMemoField(owner)
{
    SetDataTypeForClass(ftWideMemo);
}

TGraphicField::TGraphicField(TComponent* owner)
    : TBlobField(owner)
{
    SetDataTypeForClass(ftGraphic);
}
