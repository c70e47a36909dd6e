// TADOXmlReader: reads the ADO XML persistence format into rows. Layer: platform/db.
//
// The document is <xml> with an <s:Schema> (one s:ElementType "row" whose s:AttributeTypes,
// each with an s:datatype, declare the columns; nested s:ElementTypes declare child rowsets)
// and <rs:data> with one z:row per row. A column's value is the attribute named after it;
// an absent attribute is Null. Columns whose names are not XML names are written under an
// alias ("c1") with the real name in rs:name. Pending changes come as rs:insert, rs:update
// (rs:original, then the changed values) and rs:delete groups inside rs:data. A bare rs:data
// fragment without a schema is read too, every column as text.
#pragma once

#include "platform/db/store/TRowStore.h"

#include <QByteArray>

namespace TADOXmlReader {
// Raises EDatabaseError for text that is not well-formed XML or not a recordset, and for a
// value that does not fit its column's type.
TRowStorePtr Read(QByteArray data);
// The same for a document held as text. Plain recordsets are read straight from the text;
// anything else (pending changes, nested rowsets, fragments, a document type declaration, and
// every malformed document) goes through Read of its UTF-8 bytes.
TRowStorePtr ReadText(const QString& text);
// The field type ADO's declaration maps to (dt:type, rs:dbtype, lengths and flags).
TFieldType FieldTypeOf(const QString& dtType, const QString& dbType, int maxLength, int precision,
    int scale, bool fixedLength, bool isLong, bool autoIncrement);
}
