// String lists: text, name=value entries, sorting, delimited text.
#include "platform/classes/TStrings.h"
#include "tests/platform/classes/TestComponents.h"

#include <gtest/gtest.h>

// Exercises a string list through its different views: whole text, name=value entries, a sorted
// list and comma text. Each test builds its own list, changes it through one view and reads it
// back through another. The last test links the list to a TTestForm, whose click counter shows how
// often a change was reported.
TEST(TStringList, TextSplitsAtAnyLineBreakAndJoinsWithCrLf)
{
    TStringList list;
    list.SetText(QStringLiteral("a\r\nb\nc\rd"));
    // CR LF counts as one break, so the three different breaks give four lines and no empty one
    // between a and b.
    ASSERT_EQ(list.Count(), 4);
    EXPECT_EQ(list[3], QStringLiteral("d"));
    EXPECT_EQ(list.Text(), QStringLiteral("a\r\nb\r\nc\r\nd\r\n"));
    list.SetText(QString());
    // Empty text means no lines, not one empty line.
    EXPECT_EQ(list.Count(), 0);
}

TEST(TStringList, NamesAndValues)
{
    TStringList list;
    list.Add(QStringLiteral("Caption=整批傳真"));
    list.Add(QStringLiteral("Plain"));
    EXPECT_EQ(list.Values(QStringLiteral("caption")), QStringLiteral("整批傳真"));
    // An entry without an equals sign has no name, but it keeps its place in the list.
    EXPECT_EQ(list.Names(1), QString());
    list.SetValue(QStringLiteral("Width"), QStringLiteral("607"));
    // SetValue found no such name and appended the entry after the two existing ones, at index 2.
    EXPECT_EQ(list.IndexOfName(QStringLiteral("WIDTH")), 2);
    // Setting an empty value removes the entry, so the count goes from 3 back to 2.
    list.SetValue(QStringLiteral("Width"), QString());
    EXPECT_EQ(list.Count(), 2);
}

TEST(TStringList, SortedListsFindAndIgnoreDuplicates)
{
    TStringList list;
    list.SetSorted(true);
    for (const char* s : { "delta", "Alpha", "charlie", "alpha", "bravo" })
        list.Add(QString::fromLatin1(s));
    // The order ignores case, and alpha is dropped because Alpha came first.
    EXPECT_EQ(list.ToStringList(), QStringList({ "Alpha", "bravo", "charlie", "delta" }));
    int index = -1;
    EXPECT_TRUE(list.Find(QStringLiteral("CHARLIE"), &index));
    EXPECT_EQ(index, 2);
    EXPECT_FALSE(list.Find(QStringLiteral("c"), &index));
    // When nothing matches, index tells where the text would go: c belongs after bravo at 1 and
    // before charlie at 2.
    EXPECT_EQ(index, 2);
    // A caller may not choose the position in a sorted list, as that could break the order Find
    // depends on.
    EXPECT_THROW(list.Insert(0, QStringLiteral("x")), EStringListError);
}

TEST(TStringList, DelimitedTextQuotesWhatNeedsIt)
{
    struct Case {
        QString Text;
        QStringList Items;
    } cases[] = {
        { "a,b,c", { "a", "b", "c" } },
        { "\"a b\",c", { "a b", "c" } },
        { "\"say \"\"hi\"\"\",x", { "say \"hi\"", "x" } },
        { "a,", { "a", "" } },
    };
    for (const Case& k : cases) {
        TStringList list;
        list.SetCommaText(k.Text);
        EXPECT_EQ(list.ToStringList(), k.Items) << k.Text.toStdString();
        // Writing the items out and reading them again must give the same items, including the
        // empty one after the last comma.
        TStringList again;
        again.SetCommaText(list.CommaText());
        EXPECT_EQ(again.ToStringList(), k.Items) << k.Text.toStdString();
    }
}

TEST(TStringList, ChangeEventsFireOncePerUpdate)
{
    TTestForm counter;
    TStringList list;
    list.FOnChange = TMethod(&counter, "ButtonClick");
    list.Add(QStringLiteral("a"));
    EXPECT_EQ(counter.Clicks, 1);
    list.BeginUpdate();
    list.Add(QStringLiteral("b"));
    list.Add(QStringLiteral("c"));
    list.EndUpdate();
    // Two additions between BeginUpdate and EndUpdate raise one event, so the count goes from 1 to
    // 2.
    EXPECT_EQ(counter.Clicks, 2);
    EXPECT_EQ(counter.LastSender, &list);
    EXPECT_THROW(list.Get(5), EStringListError);
}
