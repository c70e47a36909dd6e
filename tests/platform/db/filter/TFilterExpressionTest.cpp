// The filter expression evaluator: the forms the data sets' searches and filters write.
#include "platform/db/filter/TFilterExpression.h"
#include "platform/db/EDatabaseError.h"

#include <QDate>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

// A name's position here is the field index that Eval's resolver returns and ValueOf switches on,
// so the two must be kept in the same order.
const QStringList Names = { QStringLiteral("Name"), QStringLiteral("Qty"), QStringLiteral("Day"),
    QStringLiteral("Note"), QStringLiteral("Customer Name"), QStringLiteral("fKey"),
    QStringLiteral("Flag") };

// Note, index 3, holds an invalid QVariant, which stands for Null in the cases below.
QVariant ValueOf(int field)
{
    switch (field) {
    case 0:
        return QStringLiteral("O'Neil");
    case 1:
        return 42;
    case 2:
        return QDate(2024, 3, 5);
    case 3:
        return QVariant();
    case 4:
        return QStringLiteral("台北電子");
    case 5:
        return QStringLiteral("C001");
    case 6:
        return true;
    default:
        return QVariant();
    }
}

// The syntax is fixed when the text is parsed, while case and partial matching are passed with the
// settings at match time. A name missing from Names resolves to -1, which the parser must refuse.
bool Eval(
    const QString& text, TFilterSyntax syntax, bool caseInsensitive = false, bool partial = true)
{
    auto resolve = [](const QString& name) {
        for (int i = 0; i < Names.size(); ++i)
            if (Names[i].compare(name, Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    };
    const auto e = TFilterExpression::Parse(text, resolve, syntax);
    TFilterSettings settings;
    settings.CaseInsensitive = caseInsensitive;
    settings.PartialCompare = partial;
    return e->Matches(ValueOf, settings);
}

// One row of the table: Text is parsed as Syntax, the two flags go into the settings, and Expected
// is the result of the match.
struct Case {
    const char* Text;
    TFilterSyntax Syntax;
    bool CaseInsensitive;
    bool Partial;
    bool Expected;
};

}

TEST(FilterExpression, EvaluatesTheFormsTheDataSetsWrite)
{
    const TFilterSyntax C = TFilterSyntax::ClientDataSet, A = TFilterSyntax::ADO;
    // Neighbouring rows often differ in one flag, so that the flag alone explains the result:
    // 'O''N*' matches O'Neil with Partial set and fails without it, where the star is an ordinary
    // character. With like, the pattern works although Partial is false. Under ADO syntax,
    // Note=Null is true for an empty field.
    const Case cases[] = {
        // Client-dataset locate expressions.
        { "[Name]='O''Neil'", C, false, false, true },
        { "[Name]='o''neil'", C, false, false, false },
        { "[Name]='o''neil'", C, true, false, true },
        { "[Name]='O''N*'", C, false, true, true },
        { "[Name]='O''N*'", C, false, false, false },
        { "[Note] IS NULL", C, false, false, true },
        { "[Name] IS NULL", C, false, false, false },
        { "[Note] IS NOT NULL", C, false, false, false },
        { "[Qty]=42 and [Name]='O''Neil'", C, false, false, true },
        { "[Qty]=41 or [Note] IS NULL", C, false, false, true },
        { "[Day]='2024/03/05'", C, false, false, true },
        { "[Day]='2024/03/06'", C, false, false, false },
        { "[Customer Name]='台北電子'", C, false, false, true },
        { "[Flag]=True", C, false, false, true },
        // ADO criteria and filters.
        { "fKey = 'C001' or fKey = 'C002'", A, false, false, true },
        { "fKey = 'C002' or fKey = 'C003'", A, false, false, false },
        { "(Name like #O'N*#)", A, false, false, true },
        { "([Customer Name] like '台北*')", A, false, false, true },
        { "(Day=#2024-03-05#)", A, false, false, true },
        { "(Note=Null)", A, false, false, true },
        { "(Qty=42) AND (Name like 'o*')", A, true, false, true },
        { "Qty >= 40 and Qty < 43 and not Qty = 41", A, false, false, true },
        { "Qty + 8 = 50", C, false, false, true },
        { "Upper(Name) = 'O''NEIL'", C, false, false, true },
        { "Qty in (1, 2, 42)", C, false, false, true },
        { "Name like '%Nei_'", C, false, false, true },
        { "Qty <> 42", C, false, false, false },
        // Comparisons with Null are false, except IS NULL.
        { "Note = 'x' or Note <> 'x'", C, false, false, false },
    };
    // The trace names the failing expression, since each row runs through the same EXPECT_EQ.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(
            Eval(QString::fromUtf8(c.Text), c.Syntax, c.CaseInsensitive, c.Partial), c.Expected);
    }
}

TEST(FilterExpression, RefusesMalformedExpressionsAndUnknownFields)
{
    // In order: an unclosed string, a missing operand, an unclosed parenthesis, an unknown field,
    // a dangling and, an unclosed field name, and an unknown operator.
    const char* const bad[]
        = { "[Name]='x", "Name = ", "(Qty = 1", "Missing = 1", "Qty = 1 and", "[Name", "Qty ? 1" };
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        EXPECT_THROW(Eval(QString::fromUtf8(text), TFilterSyntax::ClientDataSet), EDatabaseError);
    }
}

TEST(FilterExpression, LikePatterns)
{
    // Both % and * stand for any run of characters. The third argument ignores case; the fourth
    // turns _ into a wildcard for one character.
    EXPECT_TRUE(MatchLikePattern(u"abcdef", u"a%f", false, true));
    EXPECT_TRUE(MatchLikePattern(u"abcdef", u"*cd*", false, false));
    // The pattern has to cover the whole text: a_c fits the start of abcdef, but def is left over.
    EXPECT_FALSE(MatchLikePattern(u"abcdef", u"a_c", false, true));
    EXPECT_TRUE(MatchLikePattern(u"abc", u"a_c", false, true));
    // With the last argument false, _ matches only itself, so b does not fit it.
    EXPECT_FALSE(MatchLikePattern(u"abc", u"a_c", false, false));
    EXPECT_TRUE(MatchLikePattern(u"ABC", u"ab%", true, true));
    EXPECT_FALSE(MatchLikePattern(u"ABC", u"ab%", false, true));
}
