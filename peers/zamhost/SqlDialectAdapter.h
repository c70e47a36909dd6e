// The reference host's dialect adapter: turns the statements the plug-in sends (written for the
// suite's SQL Server) into SQLite's dialect. Layer: peers/zamhost.
//
// What it changes, token by token (string literals, quoted names and comments are left alone):
//   select [distinct] top N ...      ->  select [distinct] ... limit N   (at the end of that select)
//   select NAME = expr, ...          ->  select expr as NAME, ...
//   sysobjects                       ->  a view of the database's tables and views, plus the
//                                        emulated procedure SaveToZAMBUE while ZAMBUE exists
//   exec [dbo.]SaveToZAMBUE @BUE002='..', ...  ->  insert into ZAMBUE (BUE002, ...) values (...)
//   dbo.NAME, [dbo].[NAME]           ->  NAME, [NAME]
//   N'text'                          ->  'text'
//   getdate()                        ->  datetime('now','localtime')
//   isnull(                          ->  ifnull(
// Square-bracket names are SQLite's own, so they pass unchanged.
#pragma once

#include <QHash>
#include <QString>

struct TAdaptedStatement {
    QString Sql;
    // Result columns that SQLite cannot type (max(X), min(X)) mapped to the column X whose
    // declared type they carry: result column name -> column name.
    QHash<QString, QString> ColumnOrigins;
};

class TSqlDialectAdapter {
public:
    // Raises EConvertError for a call of SaveToZAMBUE that is not a list of named literals.
    static TAdaptedStatement Translate(const QString& sql);
    // The procedures the adapter emulates, as sysobjects lists them.
    static QString EmulatedProcedureName() { return QStringLiteral("SaveToZAMBUE"); }
};
