// The metaphor interpreter: the main table and keys it derives, and when it re-interprets.
#include "data/urInterpreter.h"

#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>

namespace {
// One metaphor text with the table and keys expected from it. Name becomes part of the test's
// name, so it has to be unique and made of characters that GoogleTest accepts there.
struct MetaphorCase {
    const char* Name;
    const char* Text;
    const char* Table;
    const char* Keys;
};

class InterpreterValues : public ::testing::TestWithParam<MetaphorCase> { };

TEST_P(InterpreterValues, DerivesTableAndKeys)
{
    const MetaphorCase& c = GetParam();
    TurInterpreter interpreter;
    // Setting the whole text interprets it at once, so both values can be read straight
    // afterwards.
    interpreter.Metaphor()->SetText(QString::fromUtf8(c.Text));
    EXPECT_EQ(interpreter.UniqueTable(), QString::fromUtf8(c.Table));
    EXPECT_EQ(interpreter.UniqueKeys(), QString::fromUtf8(c.Keys));
}

// The cases fix where a value comes from: the attribute first, then the child element of the same
// name when the attribute is missing or empty. The marks #x3c; and #x3e; are turned into < and >.
// A text without TableInfo, or of blanks alone, gives empty values and no error.
const MetaphorCase kCases[] = {
    { "Attributes",
        "<Projects><Project><TableInfo Unique_Table=\"DEMOA\" Unique_Keys=\"A001;A002\"/>"
        "</Project></Projects>",
        "DEMOA", "A001;A002" },
    { "AttributeAndChildElement",
        "<Projects><Project><TableInfo "
        "Unique_Table=\"ZAMXA\">\r\n<Unique_Keys><![CDATA[XA001;XA002]]>"
        "</Unique_Keys></TableInfo></Project></Projects>",
        "ZAMXA", "XA001;XA002" },
    { "EmptyAttributeFallsBackToElement",
        "<Projects><Project><TableInfo "
        "Unique_Table=\"\"><Unique_Table><![CDATA[T1]]></Unique_Table>"
        "</TableInfo></Project></Projects>",
        "T1", "" },
    { "AngleMarksTurnedBack",
        "<Projects><Project><TableInfo Unique_Table=\"#x3c;A#x3e;\" Unique_Keys=\"K\"/>"
        "</Project></Projects>",
        "<A>", "K" },
    { "NoTableInfo", "<Projects><Project/></Projects>", "", "" },
    { "Blanks", " \r\n\t ", "", "" },
};

// Names the instances after the case, so a failure shows for example NoTableInfo instead of an
// index.
INSTANTIATE_TEST_SUITE_P(Metaphors, InterpreterValues, ::testing::ValuesIn(kCases),
    [](const ::testing::TestParamInfo<MetaphorCase>& info) {
        return std::string(info.param.Name);
    });

const QString kDemo = QStringLiteral("<Projects><Project><TableInfo Unique_Table=\"DEMOA\" "
                                     "Unique_Keys=\"A001\"/></Project></Projects>");

TEST(Interpreter, BlankTextClearsEarlierValues)
{
    TurInterpreter interpreter;
    interpreter.Metaphor()->SetText(kDemo);
    ASSERT_EQ(interpreter.UniqueTable(), QStringLiteral("DEMOA"));
    // Earlier values must not survive a blank text. It is handled apart from malformed text, which
    // raises.
    interpreter.Metaphor()->SetText(QStringLiteral("   \r\n"));
    EXPECT_TRUE(interpreter.UniqueTable().isEmpty());
    EXPECT_TRUE(interpreter.UniqueKeys().isEmpty());
}

TEST(Interpreter, SingleLineChangesWaitForTheNextWholeChange)
{
    TurInterpreter interpreter;
    // Until the third line is added the text is not well formed, so interpreting at each Add would
    // raise.
    interpreter.Metaphor()->Add(QStringLiteral("<Projects><Project>"));
    interpreter.Metaphor()->Add(
        QStringLiteral("<TableInfo Unique_Table=\"T9\" Unique_Keys=\"K9\"/>"));
    interpreter.Metaphor()->Add(QStringLiteral("</Project></Projects>"));
    EXPECT_TRUE(interpreter.UniqueTable().isEmpty());

    // Assigning the list (the published property's write) interprets.
    TStringList copy;
    copy.Assign(interpreter.Metaphor());
    // The lines are the same ones as before; it is the assignment as a whole that brings out T9.
    interpreter.SetMetaphor(&copy);
    EXPECT_EQ(interpreter.UniqueTable(), QStringLiteral("T9"));

    // Changing a line keeps the derived values until the next assign, clear or whole text.
    interpreter.Metaphor()->Put(
        1, QStringLiteral("<TableInfo Unique_Table=\"T8\" Unique_Keys=\"K8\"/>"));
    // A comment after the root element is still well-formed XML, so the text can be interpreted
    // again below.
    interpreter.Metaphor()->Add(QStringLiteral("<!-- appended -->"));
    EXPECT_EQ(interpreter.UniqueTable(), QStringLiteral("T9"));
    // Setting the list's own text back changes no line but counts as a whole change, so T8 from
    // the earlier Put now takes effect.
    interpreter.Metaphor()->SetText(interpreter.Metaphor()->Text());
    EXPECT_EQ(interpreter.UniqueTable(), QStringLiteral("T8"));
    EXPECT_EQ(interpreter.UniqueKeys(), QStringLiteral("K8"));

    interpreter.Metaphor()->Clear();
    EXPECT_TRUE(interpreter.UniqueTable().isEmpty());
}

TEST(Interpreter, LoadedInterpretsOnce)
{
    TurInterpreter interpreter;
    interpreter.Metaphor()->Add(kDemo);
    EXPECT_TRUE(interpreter.UniqueTable().isEmpty());
    // Lines added one by one are not interpreted, so Loaded has to catch up with them.
    interpreter.Loaded();
    EXPECT_EQ(interpreter.UniqueTable(), QStringLiteral("DEMOA"));
}

TEST(Interpreter, MalformedTextRaisesFromTheChange)
{
    TurInterpreter interpreter;
    // The exception leaves SetText itself, so whoever changes the text has to expect it; it is not
    // put off until UniqueTable is read.
    EXPECT_THROW(interpreter.Metaphor()->SetText(QStringLiteral("<Projects><Project>")), Exception);
}
}
