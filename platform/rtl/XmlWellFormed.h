// The well-formedness check that every XML reader runs before it believes a document: one
// root element, tags that nest and match, attributes named once each and quoted without "<",
// references that name a character or a declared entity, no "]]>" in text, comments and
// processing instructions as XML writes them, no control characters. Layer: platform/rtl.
//
// The check walks the text once with its own stack, so any nesting depth is checked without
// recursion. DOM libraries accept some of these faults silently (a duplicated attribute, an
// unknown entity kept as text); running this first makes every reader refuse the same documents.
#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringView>

// Empty when the document is well-formed; otherwise "line L, column C: reason", the line and
// column (from 1, in characters) of the first fault. The bytes are UTF-8 or another code page
// that keeps ASCII as it is (Big5); a byte-order mark at the start is skipped.
QString XmlWellFormedError(QByteArrayView bytes);
QString XmlWellFormedError(QStringView text);
