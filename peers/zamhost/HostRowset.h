// The rows a statement returned on the reference host's database, with what is known of each
// column's type. Layer: peers/zamhost.
#pragma once

#include <QList>
#include <QString>
#include <QVariant>

struct THostColumn {
    QString Name;
    // The declared type ("varchar(10)", "money", "datetime"); empty for an expression.
    QString DeclaredType;
    bool NotNull = false;
    bool PrimaryKey = false;
    QString BaseTable;
    QString BaseColumn;
};

struct THostRowset {
    QList<THostColumn> Columns;
    // One list of values per row, in column order; a null QVariant is SQL NULL. Texts are
    // QString, integers qint64, reals double, blobs QByteArray.
    QList<QVariantList> Rows;
    // Rows that an insert, update or delete changed.
    int Changes = 0;
};
