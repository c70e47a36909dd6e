// TurCustomDBText: the field's display text, following the data set.
#include "forms/edit/TurCustomDBText.h"

#include "data/urADODataSet.h"
#include "platform/db/fields/TField.h"
#include "tests/forms/FakeHost.h"

#include <gtest/gtest.h>

TEST(TurCustomDBText, ShowsTheLinkedFieldAndFollowsTheRow)
{
    TurADODataSet rows;
    // One field and two rows, so Next() has a second row to reach.
    rows.LoadFromXML(AdoRowset({ QStringLiteral("IQA009") }, { { QStringLiteral("秋季研討會") }, { QStringLiteral("新品發表") } }));
    TDataSource source;
    source.SetDataSet(&rows);

    TurCustomDBText text;
    text.SetName(QStringLiteral("txtTheme"));
    EXPECT_FALSE(text.AutoSize());
    EXPECT_EQ(text.Height(), 17);
    EXPECT_FALSE(text.ShowAccelChar());
    EXPECT_EQ(text.property("BevelKind").toInt(), int(bkSoft));
    // With neither a source nor designing set, the name is not shown.
    EXPECT_EQ(text.Caption(), QString());

    text.SetDataSource(&source);
    text.SetDataField(QStringLiteral("IQA009"));
    // The very field object of the rows is expected, not a copy of it.
    EXPECT_EQ(text.Field(), rows.FieldByName(QStringLiteral("IQA009")));
    EXPECT_EQ(text.Caption(), QStringLiteral("秋季研討會"));
    rows.Next();
    EXPECT_EQ(text.Caption(), QStringLiteral("新品發表"));
    // Closing takes the field away, and the caption has to go empty rather than keep the second
    // row's text.
    rows.Close();
    EXPECT_EQ(text.Caption(), QString());

    // Without a field a designed control shows its name.
    text.SetDesigning(true);
    text.DataChange();
    EXPECT_EQ(text.Caption(), QStringLiteral("txtTheme"));
}
