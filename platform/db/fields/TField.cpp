// TField. Layer: platform/db.
#include "platform/db/fields/TField.h"

#include "platform/db/DBConsts.h"
#include "platform/db/DBConvert.h"
#include "platform/db/EDatabaseError.h"
#include "platform/db/dataset/TDataSet.h"
#include "platform/rtl/Conversions.h"

#include <cmath>

// Gives one column typed access to the current record. The field holds no value itself: Value and
// SetValue go through the data set, ToNative converts on the way in, and the typed readers convert
// what Value returns on each call. Without a data set, reads give Null and writes raise an error.
// Layout changes are announced through DataEvent, and the links to the data set and the lookup
// data set are undone on destruction.
TField::TField(TComponent* owner)
    : TComponent(owner)
{
}

TField::~TField()
{
    // The data set lists the field by bare pointer, so it must drop it before the memory goes.
    if (FDataSet)
        FDataSet->RemoveField(this);
    if (FLookupDataSet)
        FLookupDataSet->RemoveFreeNotification(this);
}

void TField::SetDataSet(TDataSet* dataSet)
{
    if (FDataSet == dataSet)
        return;
    // Leave the former list before joining the new one, so that the field is not in two at once.
    if (FDataSet)
        FDataSet->RemoveField(this);
    FDataSet = dataSet;
    if (FDataSet)
        FDataSet->AddField(this);
}

void TField::SetFieldName(const QString& name)
{
    // Names are unique without regard to case. A change of case only, such as Id to ID, skips the
    // search. An error leaves the old name in place.
    if (FDataSet && FFieldName.compare(name, Qt::CaseInsensitive) != 0) {
        TField* other = FDataSet->FindField(name);
        if (other && other != this)
            DatabaseError(DBConsts::DuplicateFieldName().arg(name), FDataSet);
    }
    FFieldName = name;
}

void TField::SetDisplayWidth(int width)
{
    // Zero or less restores the class default, since DisplayWidth uses this number only above 0.
    FDisplayWidth = width;
    if (FDataSet)
        FDataSet->DataEvent(deLayoutChange);
}

void TField::SetVisible(bool visible)
{
    if (FVisible == visible)
        return;
    FVisible = visible;
    if (FDataSet)
        FDataSet->DataEvent(deLayoutChange);
}

int TField::Index() const { return FDataSet ? FDataSet->Fields()->IndexOf(this) : -1; }

void TField::SetIndex(int index)
{
    if (!FDataSet)
        return;
    // Move clamps the target position and ignores a field that is not in the list, for which Index
    // gives -1.
    FDataSet->Fields()->Move(Index(), index);
    FDataSet->DataEvent(deLayoutChange);
}

void TField::SetLookupDataSet(TDataSet* dataSet)
{
    if (FLookupDataSet == dataSet)
        return;
    if (FLookupDataSet)
        FLookupDataSet->RemoveFreeNotification(this);
    FLookupDataSet = dataSet;
    // Asks the lookup data set to report its destruction to Notification; otherwise FLookupDataSet
    // would be left dangling.
    if (FLookupDataSet)
        FLookupDataSet->FreeNotification(this);
}

void TField::Notification(TComponent* component, TOperation operation)
{
    TComponent::Notification(component, operation);
    if (operation == opRemove && component == FLookupDataSet)
        FLookupDataSet = nullptr;
}

int TField::DataSize() const { return 0; }

bool TField::IsBlob() const
{
    switch (FDataType) {
    case ftBlob:
    case ftMemo:
    case ftGraphic:
    case ftFmtMemo:
    case ftWideMemo:
    case ftOraBlob:
    case ftOraClob:
    case ftTypedBinary:
        return true;
    default:
        return false;
    }
}

bool TField::CanModify() const
{
    if (FReadOnly || !FDataSet)
        return false;
    // Fields of a kind other than fkData, such as calculated and lookup fields, take values only
    // while the data set is in dsCalcFields.
    if (FFieldKind != fkData && FDataSet->State() != dsCalcFields)
        return false;
    return FDataSet->CanModify();
}

QVariant TField::Value() const { return FDataSet ? FDataSet->GetFieldValue(this) : QVariant(); }

void TField::SetValue(const QVariant& value)
{
    if (!FDataSet)
        DatabaseError(QStringLiteral("Field '%1' has no dataset").arg(FFieldName));
    // Null skips ToNative, so overrides need not handle it on this path, and is passed on as an
    // invalid QVariant.
    FDataSet->SetFieldValue(this, DBConvert::IsNull(value) ? QVariant() : ToNative(value));
}

bool TField::IsNull() const { return DBConvert::IsNull(Value()); }

QVariant TField::OldValue() const
{
    return FDataSet ? FDataSet->GetOldFieldValue(this) : QVariant();
}

QVariant TField::ToNative(const QVariant& value) const { return value; }

QString TField::ValueToString(const QVariant& native) const { return DBConvert::VarToStr(native); }

QString TField::AsString() const
{
    const QVariant v = Value();
    return DBConvert::IsNull(v) ? QString() : ValueToString(v);
}

void TField::SetAsString(const QString& text) { SetValue(text); }

void TField::AccessError(const QString& typeName) const
{
    DatabaseError(DBConsts::FieldAccessError().arg(DisplayLabel(), typeName));
}

int TField::AsInteger() const
{
    const QVariant v = Value();
    // Null reads as 0, the same as a stored zero; IsNull tells them apart.
    if (DBConvert::IsNull(v))
        return 0;
    if (v.typeId() == QMetaType::QString) {
        // StrToInt's range: a text past 32 bits raises rather than wrapping.
        int n = 0;
        if (!TryStrToInt(v.toString(), n))
            throw EConvertError(DBConsts::InvalidInteger().arg(v.toString()));
        return n;
    }
    // Halves round away from zero: 2.5 gives 3 and -2.5 gives -3.
    if (v.typeId() == QMetaType::Double)
        return int(std::llround(v.toDouble()));
    bool ok = false;
    const int n = v.toInt(&ok);
    if (!ok)
        AccessError(QStringLiteral("Integer"));
    return n;
}

qint64 TField::AsLargeInt() const
{
    const QVariant v = Value();
    if (DBConvert::IsNull(v))
        return 0;
    // Text is parsed straight to 64 bits; going through a double could lose digits above 2^53.
    if (v.typeId() == QMetaType::QString) {
        qint64 n = 0;
        if (!TryStrToInt64(v.toString(), n))
            throw EConvertError(DBConsts::InvalidInteger().arg(v.toString()));
        return n;
    }
    if (v.typeId() == QMetaType::Double)
        return std::llround(v.toDouble());
    bool ok = false;
    const qint64 n = v.toLongLong(&ok);
    if (!ok)
        AccessError(QStringLiteral("Largeint"));
    return n;
}

double TField::AsFloat() const
{
    const QVariant v = Value();
    if (DBConvert::IsNull(v))
        return 0;
    if (v.typeId() == QMetaType::QString) {
        double d = 0;
        if (!TryStrToFloat(v.toString(), d))
            throw EConvertError(DBConsts::InvalidFloat().arg(v.toString()));
        return d;
    }
    bool ok = false;
    const double d = v.toDouble(&ok);
    // A type with no numeric form, such as QDate, ends here rather than reading as 0.
    if (!ok)
        AccessError(QStringLiteral("Float"));
    return d;
}

bool TField::AsBoolean() const
{
    const QVariant v = Value();
    if (DBConvert::IsNull(v))
        return false;
    if (v.typeId() == QMetaType::QString) {
        bool b = false;
        if (!TryStrToBool(v.toString(), b))
            throw EConvertError(DBConsts::InvalidBoolean().arg(v.toString()));
        return b;
    }
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    bool ok = false;
    // Going through a double keeps fractions: 0.5 is true, where truncating to an integer would
    // give false.
    const double d = v.toDouble(&ok);
    if (!ok)
        AccessError(QStringLiteral("Boolean"));
    return d != 0;
}

QDateTime TField::AsDateTime() const
{
    const QVariant v = Value();
    // Null gives midnight on 1899-12-30, the day that a bare time is placed on below.
    if (DBConvert::IsNull(v))
        return QDateTime(QDate(1899, 12, 30), QTime(0, 0));
    switch (v.typeId()) {
    case QMetaType::QDateTime:
        return v.toDateTime();
    case QMetaType::QDate:
        return QDateTime(v.toDate(), QTime(0, 0));
    case QMetaType::QTime:
        return QDateTime(QDate(1899, 12, 30), v.toTime());
    case QMetaType::QString: {
        QDateTime dt;
        if (!DBConvert::TryStrToDateTime(v.toString(), dt))
            throw EConvertError(DBConsts::InvalidDateTime().arg(v.toString()));
        return dt;
    }
    default:
        AccessError(QStringLiteral("DateTime"));
    }
}

QString TField::DefaultText(bool displayText) const
{
    Q_UNUSED(displayText);
    return AsString();
}

QString TField::GetText(bool displayText) const
{
    // An assigned handler supplies the whole text, and leaving it untouched gives an empty one. A
    // handler that reads Text or DisplayText of the same field comes back here, so it should use
    // AsString or Value.
    if (FOnGetText) {
        QString text;
        FOnGetText(const_cast<TField*>(this), text, displayText);
        return text;
    }
    return DefaultText(displayText);
}

void TField::SetText(const QString& text)
{
    // The handler replaces the write: nothing is stored unless it does so itself, for example
    // through SetAsString.
    if (FOnSetText) {
        FOnSetText(this, text);
        return;
    }
    SetAsString(text);
}

void TField::Validate() { FOnValidate(this); }

void TField::Change() { FOnChange(this); }

void TField::FocusControl()
{
    // The field's address travels as the event's integer argument, so a receiver has to cast it
    // back.
    if (FDataSet)
        FDataSet->DataEvent(deFocusControl, reinterpret_cast<qintptr>(this));
}

void TField::Assign(TPersistent* source)
{
    auto* other = qobject_cast<TField*>(source);
    if (!other) {
        TComponent::Assign(source);
        return;
    }
    // Only the value is copied, not the name, width or other properties. It passes through this
    // field's ToNative, so the text 12 assigned to a float field arrives as the double 12.
    SetValue(other->Value());
}

#include "moc_TField.cpp"
