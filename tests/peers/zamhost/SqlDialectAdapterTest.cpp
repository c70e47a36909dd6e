// The dialect adapter: statements of the suite's SQL Server dialect turned into SQLite's.
#include "peers/zamhost/SqlDialectAdapter.h"
#include "platform/rtl/Exceptions.h"

#include "tests/peers/zamhost/QStringPrinting.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    const char* Input;
    const char* Expected;
};

const Case Cases[] = {
    // top n moves to a limit at the end of its select, also inside parentheses.
    { " select  top 1  a,b from T where x= 'A'", " select  a,b from T where x= 'A' limit 1 " },
    { "select distinct top (5) a from T order by a",
        "select distinct a from T order by a limit 5 " },
    { "select * from (select top 2 a from T) as S",
        "select * from (select a from T limit 2 ) as S" },
    // "name = expr" in a select list is an alias.
    { "select MAXNO = max(IQA001) from CRMIQA where IQA001 like ( 'A1%' )  ",
        "select max(IQA001) as MAXNO from CRMIQA where IQA001 like ( 'A1%' )  " },
    { "select a, N = count(*) from T group by a", "select a, count(*) as N from T group by a" },
    // A comparison outside the select list stays one.
    { "select a from T where b = 1", "select a from T where b = 1" },
    // Schema prefixes, unicode literals and the functions that differ.
    { "select * from dbo.ZAMDFA where DFA002 = N'同興'",
        "select * from ZAMDFA where DFA002 = '同興'" },
    { "select * from [dbo].[ZAMDFA]", "select * from [ZAMDFA]" },
    { "select isnull(a, ''), getdate() from T",
        "select ifnull(a, ''), datetime('now','localtime') from T" },
    // Texts in literals, quoted names and comments are not statements.
    { "select 'select top 1 x' as s from T -- top 3\n",
        "select 'select top 1 x' as s from T -- top 3\n" },
    { "select a from T where b = 'it''s top 2'", "select a from T where b = 'it''s top 2'" },
    // The usage-log procedure becomes an insert into its table.
    { "exec dbo.SaveToZAMBUE @BUE002='BFAX07',@BUE003='',@BUE006='2A',@BUE901='O''Neil'",
        "insert into ZAMBUE (BUE002, BUE003, BUE006, BUE901) values ('BFAX07', '', '2A', "
        "'O''Neil')" },
    { "EXECUTE [dbo].[SaveToZAMBUE] @BUE002 = 'BFAX07' , @BUE006 = '2C';",
        "insert into ZAMBUE (BUE002, BUE006) values ('BFAX07', '2C')" },
};

}

TEST(SqlDialectAdapter, TranslatesTheSuitesDialect)
{
    for (const Case& c : Cases) {
        EXPECT_EQ(TSqlDialectAdapter::Translate(QString::fromUtf8(c.Input)).Sql,
            QString::fromUtf8(c.Expected))
            << c.Input;
    }
}

TEST(SqlDialectAdapter, ReplacesSysObjectsByAViewOfTheDatabase)
{
    const QString sql = TSqlDialectAdapter::Translate(
        QStringLiteral(
            "SELECT * FROM  sysobjects WHERE (name = 'SaveToZAMBUE' or  name = 'ZAMBUE' )"))
                            .Sql;
    EXPECT_TRUE(sql.startsWith(QLatin1String("SELECT * FROM  (select name"))) << qPrintable(sql);
    EXPECT_TRUE(sql.contains(QLatin1String("from sqlite_master")));
    EXPECT_TRUE(sql.endsWith(
        QLatin1String(") as sysobjects WHERE (name = 'SaveToZAMBUE' or  name = 'ZAMBUE' )")));
    // An alias of its own is kept.
    EXPECT_TRUE(TSqlDialectAdapter::Translate(QStringLiteral("select o.name from sysobjects o"))
                    .Sql.endsWith(QLatin1String(") o")));
}

TEST(SqlDialectAdapter, NotesTheColumnAnAggregateTakesItsTypeFrom)
{
    const TAdaptedStatement s = TSqlDialectAdapter::Translate(
        QStringLiteral("select MAXNO = max(CRMIQA.IQA001) from CRMIQA"));
    EXPECT_EQ(s.ColumnOrigins.value(QStringLiteral("maxno")), QStringLiteral("IQA001"));
    const TAdaptedStatement plain
        = TSqlDialectAdapter::Translate(QStringLiteral("select min(DFA001) from ZAMDFA"));
    EXPECT_EQ(plain.ColumnOrigins.value(QStringLiteral("min(dfa001)")), QStringLiteral("DFA001"));
}

TEST(SqlDialectAdapter, RefusesAProcedureCallWithoutLiterals)
{
    EXPECT_THROW(TSqlDialectAdapter::Translate(QStringLiteral("exec SaveToZAMBUE @BUE002=BUE003")),
        EConvertError);
    EXPECT_THROW(
        TSqlDialectAdapter::Translate(QStringLiteral("exec SaveToZAMBUE 'x'")), EConvertError);
    // Another procedure is left for the database to refuse.
    EXPECT_EQ(TSqlDialectAdapter::Translate(QStringLiteral("exec Other @a='1'")).Sql,
        QStringLiteral("exec Other @a='1'"));
}
