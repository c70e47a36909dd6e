// A data set's Filter refuses a text that nests too deeply, or does not parse, and keeps the
// filter it had: the same rows stay visible.
#include "DataSetTestHelpers.h"
#include "platform/db/EDatabaseError.h"
#include "platform/db/filter/TFilterExpression.h"

#include <gtest/gtest.h>

TEST(DataSetFilterLimits, RefusedFilterLeavesTheFilterAndRowsAsTheyWere)
{
    TClientDataSet ds;
    MakeItems(ds);
    ds.SetFilter(QStringLiteral("Qty > 2"));
    ds.SetFiltered(true);
    ASSERT_EQ(ds.RecordCount(), 3);
    QString deep;
    for (int i = 0; i < 7000; ++i)
        deep += u'(';
    deep += QStringLiteral("Qty = 1");
    for (int i = 0; i < 7000; ++i)
        deep += u')';
    for (const QString& refused : { deep, QStringLiteral("Qty >"), QStringLiteral("Nope = 1") }) {
        SCOPED_TRACE(refused.left(20).toStdString());
        EXPECT_THROW(ds.SetFilter(refused), EDatabaseError);
        EXPECT_EQ(ds.Filter(), QStringLiteral("Qty > 2"));
        EXPECT_EQ(ds.RecordCount(), 3);
    }
}
