// TField: one column of a data set, reading and writing the current record's value.
// Layer: platform/db.
//
// A field is a component owned by its data set. Its value is a QVariant in the field type's own
// form (QString, int, qlonglong, double, bool, QDate, QTime, QDateTime, QByteArray); Null is an
// invalid QVariant. Text goes through OnGetText/OnSetText when they are assigned; writing a value
// runs OnValidate before it is stored and OnChange after.
#pragma once

#include "platform/classes/TComponent.h"
#include "platform/db/DBTypes.h"

#include <QDateTime>
#include <QVariant>

class TDataSet;

class TField : public TComponent {
    Q_OBJECT
    Q_PROPERTY(QString FieldName READ FieldName WRITE SetFieldName)
    Q_PROPERTY(QString DisplayLabel READ DisplayLabel WRITE SetDisplayLabel)
    Q_PROPERTY(int DisplayWidth READ DisplayWidth WRITE SetDisplayWidth)
    Q_PROPERTY(int Index READ Index WRITE SetIndex STORED false)
    Q_PROPERTY(DB::TFieldKind FieldKind READ FieldKind WRITE SetFieldKind)
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
    Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE SetReadOnly)
    Q_PROPERTY(bool Required READ Required WRITE SetRequired)
    Q_PROPERTY(DB::TProviderFlags ProviderFlags READ ProviderFlags WRITE SetProviderFlags)
    Q_PROPERTY(int Size READ Size WRITE SetSize)
    Q_PROPERTY(QString EditMask READ EditMask WRITE SetEditMask)
    Q_PROPERTY(QString KeyFields READ KeyFields WRITE SetKeyFields)
    Q_PROPERTY(TDataSet* LookupDataSet READ LookupDataSet WRITE SetLookupDataSet)
    Q_PROPERTY(QString LookupKeyFields READ LookupKeyFields WRITE SetLookupKeyFields)
    Q_PROPERTY(QString LookupResultField READ LookupResultField WRITE SetLookupResultField)
    Q_PROPERTY(TMethod OnChange MEMBER FOnChange)
    Q_PROPERTY(TMethod OnGetText MEMBER FOnGetText)
    Q_PROPERTY(TMethod OnSetText MEMBER FOnSetText)
    Q_PROPERTY(TMethod OnValidate MEMBER FOnValidate)
public:
    Q_INVOKABLE explicit TField(TComponent* owner = nullptr);
    ~TField() override;

    TDataSet* DataSet() const { return FDataSet; }
    // Adds the field to the data set's field list (and takes it out of its former one).
    void SetDataSet(TDataSet* dataSet);

    QString FieldName() const { return FFieldName; }
    void SetFieldName(const QString& name);
    // The label shown for the field; the field name when none was set.
    QString DisplayLabel() const { return FDisplayLabel.isEmpty() ? FFieldName : FDisplayLabel; }
    void SetDisplayLabel(const QString& label) { FDisplayLabel = label; }
    int DisplayWidth() const { return FDisplayWidth > 0 ? FDisplayWidth : DefaultWidth(); }
    void SetDisplayWidth(int width);
    int Index() const;
    void SetIndex(int index);
    TFieldKind FieldKind() const { return FFieldKind; }
    void SetFieldKind(TFieldKind kind) { FFieldKind = kind; }
    bool Visible() const { return FVisible; }
    void SetVisible(bool visible);
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool readOnly) { FReadOnly = readOnly; }
    bool Required() const { return FRequired; }
    void SetRequired(bool required) { FRequired = required; }
    TProviderFlags ProviderFlags() const { return FProviderFlags; }
    void SetProviderFlags(TProviderFlags flags) { FProviderFlags = flags; }
    int Size() const { return FSize; }
    void SetSize(int size) { FSize = size; }
    QString EditMask() const { return FEditMask; }
    void SetEditMask(const QString& mask) { FEditMask = mask; }
    QString KeyFields() const { return FKeyFields; }
    void SetKeyFields(const QString& names) { FKeyFields = names; }
    TDataSet* LookupDataSet() const { return FLookupDataSet; }
    void SetLookupDataSet(TDataSet* dataSet);
    QString LookupKeyFields() const { return FLookupKeyFields; }
    void SetLookupKeyFields(const QString& names) { FLookupKeyFields = names; }
    QString LookupResultField() const { return FLookupResultField; }
    void SetLookupResultField(const QString& name) { FLookupResultField = name; }

    TFieldType DataType() const { return FDataType; }
    // The column number in the data set's rows, from 1; 0 for calculated and lookup fields.
    int FieldNo() const { return FFieldNo; }
    // Bytes the class library gives the value in a record buffer: a string's size plus one,
    // 4 for an integer, 8 for a float, and so on.
    virtual int DataSize() const;
    bool Calculated() const { return FFieldKind == fkCalculated || FFieldKind == fkInternalCalc; }
    bool Lookup() const { return FFieldKind == fkLookup; }
    bool IsBlob() const;
    // Whether the value can be written now: the field is not read-only, the data set can modify.
    bool CanModify() const;
    // 0 left, 1 right, 2 centred: the class library's TAlignment values.
    virtual int Alignment() const { return 0; }

    QVariant Value() const;
    void SetValue(const QVariant& value);
    QVariant AsVariant() const { return Value(); }
    void SetAsVariant(const QVariant& value) { SetValue(value); }
    bool IsNull() const;
    void Clear() { SetValue(QVariant()); }
    QVariant OldValue() const;

    QString AsString() const;
    virtual void SetAsString(const QString& text);
    int AsInteger() const;
    void SetAsInteger(int value) { SetValue(value); }
    qint64 AsLargeInt() const;
    void SetAsLargeInt(qint64 value) { SetValue(qlonglong(value)); }
    double AsFloat() const;
    void SetAsFloat(double value) { SetValue(value); }
    double AsCurrency() const { return AsFloat(); }
    void SetAsCurrency(double value) { SetValue(value); }
    bool AsBoolean() const;
    void SetAsBoolean(bool value) { SetValue(value); }
    QDateTime AsDateTime() const;
    void SetAsDateTime(const QDateTime& value) { SetValue(value); }

    // The value as it is edited (DisplayText false) or shown (true), through OnGetText.
    QString Text() const { return GetText(false); }
    void SetText(const QString& text);
    QString DisplayText() const { return GetText(true); }

    // Runs OnValidate; the data set calls it before storing a new value.
    void Validate();
    // Runs OnChange; the data set calls it after storing a new value.
    void Change();
    // Asks the data-aware control that shows the field to take the focus.
    void FocusControl();

    // The value converted to this field's own type; raises EConvertError for text that is not one.
    virtual QVariant ToNative(const QVariant& value) const;
    // The value's text when it is not Null.
    virtual QString ValueToString(const QVariant& native) const;

    void Assign(TPersistent* source) override;

    // Used by the data set while binding fields to its columns.
    void BindColumn(int fieldNo, TFieldType dataType)
    {
        FFieldNo = fieldNo;
        FDataType = dataType;
    }
    void SetDataTypeForClass(TFieldType type) { FDataType = type; }
    bool DefaultField() const { return FDefaultField; }
    void SetDefaultField(bool value) { FDefaultField = value; }
    int CalcIndex() const { return FCalcIndex; }
    void SetCalcIndex(int index) { FCalcIndex = index; }

protected:
    virtual int DefaultWidth() const { return 10; }
    // The text without OnGetText; DisplayText formats, the edit text may not.
    virtual QString DefaultText(bool displayText) const;
    void Notification(TComponent* component, TOperation operation) override;
    [[noreturn]] void AccessError(const QString& typeName) const;

private:
    QString GetText(bool displayText) const;

    TDataSet* FDataSet = nullptr;
    QString FFieldName;
    QString FDisplayLabel;
    int FDisplayWidth = 0;
    TFieldKind FFieldKind = fkData;
    bool FVisible = true;
    bool FReadOnly = false;
    bool FRequired = false;
    TProviderFlags FProviderFlags = TProviderFlags(pfInUpdate | pfInWhere);
    int FSize = 0;
    QString FEditMask;
    QString FKeyFields;
    TDataSet* FLookupDataSet = nullptr;
    QString FLookupKeyFields;
    QString FLookupResultField;
    TFieldType FDataType = ftUnknown;
    int FFieldNo = 0;
    bool FDefaultField = false;
    int FCalcIndex = -1;
    TMethod FOnChange;
    TMethod FOnGetText;
    TMethod FOnSetText;
    TMethod FOnValidate;
};
