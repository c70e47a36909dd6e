// TFiler: what TReader and TWriter share, and what DefineProperties sees. Layer: platform/classes.
//
// An object stores values that are not published properties by overriding
// TPersistent::DefineProperties and defining them there: TStrings defines "Strings" (a list of
// texts), a picture "Data" (binary), a report control "Values" (a list of fractions). The filer
// calls back the read procedure when the text names the property, and the write procedure when
// hasData says there is something to write (compared with Ancestor() when there is one).
#pragma once

#include "platform/classes/TComponent.h"

#include <QByteArray>
#include <QList>
#include <functional>

class TReader;
class TWriter;

using TReaderProc = std::function<void(TReader* reader)>;
using TWriterProc = std::function<void(TWriter* writer)>;
using TBinaryReadProc = std::function<void(const QByteArray& data)>;
using TBinaryWriteProc = std::function<QByteArray()>;

class TFiler {
public:
    virtual ~TFiler() = default;

    // The component whose text is read or written (the form).
    TComponent* Root() const { return FRoot; }
    // Where event handlers and component references are looked up by name (the form).
    TComponent* LookupRoot() const { return FLookupRoot; }
    // While writing: the object the written one is compared with (the reference instance's
    // matching object, or a fresh instance's); none when every value is written, and while reading.
    TPersistent* Ancestor() const { return FAncestor; }

    virtual void DefineProperty(const QString& name, const TReaderProc& readData,
        const TWriterProc& writeData, bool hasData)
        = 0;
    virtual void DefineBinaryProperty(const QString& name, const TBinaryReadProc& readData,
        const TBinaryWriteProc& writeData, bool hasData)
        = 0;
    // A list of numbers in parentheses ("Size.Values = (52.91 105.83 ...)").
    void DefineFloatList(const QString& name, const std::function<QList<double>()>& get,
        const std::function<void(const QList<double>&)>& set, bool hasData);

protected:
    TComponent* FRoot = nullptr;
    TComponent* FLookupRoot = nullptr;
    TPersistent* FAncestor = nullptr;
};
