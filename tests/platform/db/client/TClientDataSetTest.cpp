// Closing a client data set saves its rows to its file: a save that fails closes the data set
// all the same, fires the close events and raises, instead of losing the rows in silence.
#include "platform/db/client/TClientDataSet.h"
#include "platform/db/fields/TField.h"
#include "platform/rtl/Exceptions.h"
#include "tests/platform/db/dataset/DataSetTestHelpers.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

void FillOneRow(TClientDataSet& ds)
{
    ds.FieldDefs()->Add(QStringLiteral("Name"), ftString, 20);
    ds.CreateDataSet();
    ds.AppendRecord({ QStringLiteral("客戶") });
}

}

TEST(TClientDataSet, CloseSavesTheRowsToItsFile)
{
    QTemporaryDir tmp;
    const QString file = tmp.filePath(QStringLiteral("rows.xml"));
    TClientDataSet ds;
    FillOneRow(ds);
    ds.SetFileName(file);
    ds.Close();
    EXPECT_FALSE(ds.Active());
    TClientDataSet back;
    back.LoadFromFile(file);
    ASSERT_EQ(back.RecordCount(), 1);
    EXPECT_EQ(back.FieldByName(QStringLiteral("Name"))->AsString(), QStringLiteral("客戶"));
}

TEST(TClientDataSet, ASaveThatFailsOnCloseRaisesAfterClosing)
{
    QTemporaryDir tmp;
    // A file stands where the file's folder must be: no user, root included, can save there.
    QFile blocker(tmp.filePath(QStringLiteral("blocker")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    TClientDataSet ds;
    TEventLog log;
    FillOneRow(ds);
    log.BindAll(&ds);
    ds.SetFileName(tmp.filePath(QStringLiteral("blocker/rows.xml")));
    EXPECT_THROW(ds.Close(), EFCreateError);
    EXPECT_FALSE(ds.Active());
    EXPECT_EQ(ds.State(), dsInactive);
    EXPECT_EQ(log.Events, QStringList({ "BeforeClose", "AfterClose" }));
    // Closed, it can be opened again.
    ds.SetFileName(QString());
    EXPECT_NO_THROW(ds.CreateDataSet());
    EXPECT_TRUE(ds.Active());
}
