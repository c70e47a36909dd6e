// TParameter and TParameters: the parameters of an ADO data set's command, as form descriptions
// keep them ("Parameters = < item Name = '@code' DataType = ftString ... end >").
// Layer: platform/db. The data sets here take their rows from the host, so the parameters are
// kept for the descriptions' sake and not sent anywhere.
#pragma once

#include "platform/classes/streaming/TCollection.h"
#include "platform/db/DBTypes.h"

#include <QVariant>

namespace ADODB {
Q_NAMESPACE
enum TParameterDirection { pdUnknown, pdInput, pdOutput, pdInputOutput, pdReturnValue };
Q_ENUM_NS(TParameterDirection)
enum TParameterAttribute { paSigned = 0x10, paNullable = 0x40, paLong = 0x80 };
Q_DECLARE_FLAGS(TParameterAttributes, TParameterAttribute)
Q_FLAG_NS(TParameterAttributes)
}
Q_DECLARE_OPERATORS_FOR_FLAGS(ADODB::TParameterAttributes)

class TParameter : public TCollectionItem {
    Q_OBJECT
    Q_PROPERTY(QString Name MEMBER FName)
    Q_PROPERTY(ADODB::TParameterAttributes Attributes MEMBER FAttributes)
    Q_PROPERTY(DB::TFieldType DataType MEMBER FDataType)
    Q_PROPERTY(ADODB::TParameterDirection Direction MEMBER FDirection)
    Q_PROPERTY(int NumericScale MEMBER FNumericScale)
    Q_PROPERTY(int Precision MEMBER FPrecision)
    Q_PROPERTY(int Size MEMBER FSize)
    Q_PROPERTY(QVariant Value MEMBER FValue)
public:
    explicit TParameter(TCollection* collection = nullptr)
        : TCollectionItem(collection)
    {
    }

    QString FName;
    ADODB::TParameterAttributes FAttributes;
    DB::TFieldType FDataType = DB::ftUnknown;
    ADODB::TParameterDirection FDirection = ADODB::pdInput;
    int FNumericScale = 0;
    int FPrecision = 0;
    int FSize = 0;
    QVariant FValue;
};

class TParameters : public TCollection {
    Q_OBJECT
public:
    explicit TParameters(TPersistent* owner = nullptr)
        : TCollection(ItemsOf<TParameter>(), owner)
    {
    }
    TParameter* Items(int index) const
    {
        return static_cast<TParameter*>(TCollection::Items(index));
    }
};
