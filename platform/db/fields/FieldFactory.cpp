// Making fields by type. Layer: platform/db.
#include "platform/db/fields/FieldFactory.h"

#include "platform/db/fields/TAggregateField.h"
#include "platform/db/fields/TBlobField.h"
#include "platform/db/fields/TBooleanField.h"
#include "platform/db/fields/TDataSetField.h"
#include "platform/db/fields/TDateTimeField.h"
#include "platform/db/fields/TFieldDefs.h"
#include "platform/db/fields/TFloatField.h"
#include "platform/db/fields/TNumericField.h"
#include "platform/db/fields/TStringField.h"

namespace FieldFactory {

// Maps a field type to the meta-object of its class without creating anything. The cases must stay
// in step with Create below, or the class announced for a type would differ from the class built
// for it. Several types can share one class, as ftMemo and ftFmtMemo do, so the type cannot be
// recovered from the class alone. Types without a case of their own fall back to TBlobField.
const QMetaObject* FieldClassOf(TFieldType type)
{
    switch (type) {
    case ftString:
    case ftFixedChar:
        return &TStringField::staticMetaObject;
    case ftWideString:
    case ftFixedWideChar:
        return &TWideStringField::staticMetaObject;
    case ftGuid:
        return &TGuidField::staticMetaObject;
    case ftSmallint:
        return &TSmallintField::staticMetaObject;
    case ftInteger:
        return &TIntegerField::staticMetaObject;
    case ftWord:
        return &TWordField::staticMetaObject;
    case ftAutoInc:
        return &TAutoIncField::staticMetaObject;
    case ftLargeint:
        return &TLargeintField::staticMetaObject;
    case ftBoolean:
        return &TBooleanField::staticMetaObject;
    case ftFloat:
        return &TFloatField::staticMetaObject;
    case ftCurrency:
        return &TCurrencyField::staticMetaObject;
    case ftBCD:
        return &TBCDField::staticMetaObject;
    case ftFMTBcd:
        return &TFMTBCDField::staticMetaObject;
    case ftDate:
        return &TDateField::staticMetaObject;
    case ftTime:
        return &TTimeField::staticMetaObject;
    case ftDateTime:
        return &TDateTimeField::staticMetaObject;
    case ftTimeStamp:
        return &TSQLTimeStampField::staticMetaObject;
    case ftBytes:
        return &TBytesField::staticMetaObject;
    case ftVarBytes:
        return &TVarBytesField::staticMetaObject;
    case ftMemo:
    case ftFmtMemo:
        return &TMemoField::staticMetaObject;
    case ftWideMemo:
        return &TWideMemoField::staticMetaObject;
    case ftGraphic:
        return &TGraphicField::staticMetaObject;
    case ftDataSet:
        return &TDataSetField::staticMetaObject;
    default:
        return &TBlobField::staticMetaObject;
    }
}

// Builds the field with its constructor's own data type, then corrects that type where one class
// serves several. Precision, scale and flags from a column definition are not set here;
// ApplyDefinition does that. The owner is passed straight to the field's constructor.
TField* Create(TFieldType type, TComponent* owner)
{
    switch (type) {
    case ftString:
        return new TStringField(owner);
    case ftFixedChar: {
        auto* f = new TStringField(owner);
        // The class is the same as for ftString, so this flag is what marks the field as
        // fixed-length.
        f->SetFixedChar(true);
        return f;
    }
    case ftWideString:
        return new TWideStringField(owner);
    case ftFixedWideChar: {
        auto* f = new TWideStringField(owner);
        // Replaces the type set by the constructor; without it the field could not be told from a
        // plain ftWideString one.
        f->SetDataTypeForClass(ftFixedWideChar);
        return f;
    }
    case ftGuid:
        return new TGuidField(owner);
    case ftSmallint:
        return new TSmallintField(owner);
    case ftInteger:
        return new TIntegerField(owner);
    case ftWord:
        return new TWordField(owner);
    case ftAutoInc:
        return new TAutoIncField(owner);
    case ftLargeint:
        return new TLargeintField(owner);
    case ftBoolean:
        return new TBooleanField(owner);
    case ftFloat:
        return new TFloatField(owner);
    case ftCurrency:
        return new TCurrencyField(owner);
    case ftBCD:
        return new TBCDField(owner);
    case ftFMTBcd:
        return new TFMTBCDField(owner);
    case ftDate:
        return new TDateField(owner);
    case ftTime:
        return new TTimeField(owner);
    case ftDateTime:
        return new TDateTimeField(owner);
    case ftTimeStamp:
        return new TSQLTimeStampField(owner);
    case ftBytes:
        return new TBytesField(owner);
    case ftVarBytes:
        return new TVarBytesField(owner);
    case ftMemo:
        return new TMemoField(owner);
    case ftFmtMemo: {
        auto* f = new TMemoField(owner);
        // TMemoField's constructor sets ftMemo, so the formatted variant has to be put in
        // afterwards.
        f->SetDataTypeForClass(ftFmtMemo);
        return f;
    }
    case ftWideMemo:
        return new TWideMemoField(owner);
    case ftGraphic:
        return new TGraphicField(owner);
    case ftDataSet:
        return new TDataSetField(owner);
    default: {
        auto* f = new TBlobField(owner);
        // An unlisted type keeps its own identity on a general blob field, while ftUnknown leaves
        // the ftBlob that the constructor set.
        if (type != ftUnknown)
            f->SetDataTypeForClass(type);
        return f;
    }
    }
}

// Answers from the type alone, with no field needed. Types not listed, such as ftInteger, ftDate
// or ftDataSet, give false, so a new sized type has to be added here by hand.
bool HasSize(TFieldType type)
{
    switch (type) {
    case ftString:
    case ftFixedChar:
    case ftWideString:
    case ftFixedWideChar:
    case ftGuid:
    case ftBytes:
    case ftVarBytes:
    case ftBCD:
    case ftFMTBcd:
    case ftMemo:
    case ftWideMemo:
    case ftFmtMemo:
    case ftBlob:
    case ftGraphic:
        return true;
    default:
        return false;
    }
}

// Changes only what the definition speaks about and otherwise leaves the field's settings as they
// are. Currency is switched on but never off, and flags are added but never removed, so settings
// made on the field beforehand survive. The field must not be null, since the later steps use it
// without a test.
void ApplyDefinition(TField* field, const TFieldDef& def)
{
    if (auto* bcd = qobject_cast<TBCDField*>(field)) {
        // A precision of zero or less means none was given, and the field keeps its own.
        if (def.Precision() > 0)
            bcd->SetPrecision(def.Precision());
        // BCD fields carry the scale in their size, so a definition with precision 10 and scale 2
        // gives precision 10 and size 2. Scale is copied even when it is 0.
        bcd->SetSize(def.Info.Scale);
        if (def.Info.SubType.compare(QLatin1String("Money"), Qt::CaseInsensitive) == 0)
            bcd->SetCurrency(true);
    } else if (auto* fl = qobject_cast<TFloatField*>(field)) {
        // Only 1 to 14 is taken over: a precision of 10 is applied, while 0 or 18 leaves the
        // field's own precision in place.
        if (def.Precision() > 0 && def.Precision() < 15)
            fl->SetPrecision(def.Precision());
        if (def.Info.SubType.compare(QLatin1String("Money"), Qt::CaseInsensitive) == 0)
            fl->SetCurrency(true);
    }
    // For auto-increment columns the definition can make the field read-only but cannot lift a
    // read-only setting the field already has.
    if (def.DataType() == ftAutoInc || def.Info.AutoIncrement)
        field->SetReadOnly(field->ReadOnly() || def.Info.ReadOnly);
    // The flag is OR-ed in so that the other provider flags stay set.
    if (def.Info.Key)
        field->SetProviderFlags(field->ProviderFlags() | pfInKey);
    if (def.Info.Hidden)
        field->SetProviderFlags(field->ProviderFlags() | pfHidden);
}

namespace {
    // Groups types whose values can stand in for one another: 1 text, 2 whole numbers, 3
    // fractional numbers, 4 dates and times, 5 memos.
    int Family(TFieldType t)
    {
        switch (t) {
        case ftString:
        case ftFixedChar:
        case ftWideString:
        case ftFixedWideChar:
        case ftGuid:
            return 1;
        case ftSmallint:
        case ftInteger:
        case ftWord:
        case ftAutoInc:
        case ftLargeint:
            return 2;
        case ftFloat:
        case ftCurrency:
        case ftBCD:
        case ftFMTBcd:
            return 3;
        case ftDate:
        case ftTime:
        case ftDateTime:
        case ftTimeStamp:
            return 4;
        case ftMemo:
        case ftWideMemo:
        case ftFmtMemo:
            return 5;
        default:
            // Gives each remaining type a number of its own above the groups, so it matches
            // nothing but itself. ftBlob and ftGraphic, for instance, are not compatible.
            return 100 + int(t);
        }
    }
}

// The test is symmetric, so the order of the arguments does not matter. An ftInteger field accepts
// an ftLargeint column because both are in family 2, but ftInteger against ftFloat gives 2 and 3
// and is refused. ftUnknown on either side matches everything.
bool Compatible(TFieldType fieldType, TFieldType columnType)
{
    if (fieldType == columnType || fieldType == ftUnknown || columnType == ftUnknown)
        return true;
    const int a = Family(fieldType), b = Family(columnType);
    if (a == b)
        return true;
    // Memos and long strings stand for each other.
    return (a == 1 && b == 5) || (a == 5 && b == 1);
}

}

// Uses the type's numeric value as an index, so the table must follow the order of TFieldType
// exactly; a type inserted in the enumeration needs its name at the same position. The 40 entries
// cover 0 to 39: value 3 gives "Integer", while -1 or 40 gives "Unknown".
QString FieldTypeName(TFieldType type)
{
    static const char* const names[] = { "Unknown", "String", "SmallInt", "Integer", "Word",
        "Boolean", "Float", "Currency", "BCD", "Date", "Time", "DateTime", "Bytes", "VarBytes",
        "AutoInc", "Blob", "Memo", "Graphic", "FmtMemo", "ParadoxOle", "dBaseOle", "TypedBinary",
        "Cursor", "FixedChar", "WideString", "LargeInt", "ADT", "Array", "Reference", "DataSet",
        "OraBlob", "OraClob", "Variant", "Interface", "IDispatch", "Guid", "TimeStamp", "FMTBcd",
        "FixedWideChar", "WideMemo" };
    const int i = int(type);
    if (i < 0 || i >= int(sizeof(names) / sizeof(names[0])))
        return QStringLiteral("Unknown");
    return QString::fromLatin1(names[i]);
}
