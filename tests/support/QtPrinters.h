// How GoogleTest prints Qt values in a failure message: the text itself. Without these, gtest
// treats QString and QStringList as containers and walks them element by element. Every test
// program includes this header first (the test main's library forces it in).
#pragma once

#ifdef __cplusplus
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <iosfwd>

void PrintTo(const QString& value, std::ostream* os);
void PrintTo(const QStringList& value, std::ostream* os);
void PrintTo(const QByteArray& value, std::ostream* os);
void PrintTo(const QVariant& value, std::ostream* os);
#endif
