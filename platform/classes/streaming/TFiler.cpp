// Conveniences of the filer shared by the classes that store lists. Layer: platform/classes.
#include "platform/classes/streaming/TFiler.h"

#include "platform/classes/streaming/TReader.h"
#include "platform/classes/streaming/TWriter.h"

// Stores a list of fractions as one defined property, by wrapping the caller's get and set in a
// read and a write procedure for DefineProperty.
void TFiler::DefineFloatList(const QString& name, const std::function<QList<double>()>& get,
    const std::function<void(const QList<double>&)>& set, bool hasData)
{
    DefineProperty(
        name,
        [set](TReader* reader) {
            // Collected in full before set is called, so a read that throws midway leaves the
            // object's list untouched.
            QList<double> values;
            reader->ReadListBegin();
            while (!reader->EndOfList())
                values.append(reader->ReadFloat());
            reader->ReadListEnd();
            set(values);
        },
        [get](TWriter* writer) {
            writer->WriteListBegin();
            for (double v : get())
                writer->WriteFloat(v);
            writer->WriteListEnd();
        },
        hasData);
}
