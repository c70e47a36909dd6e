// The export filter library: registration counts, the save dialog filter, creation by name.
#include "platform/report/export/TQRExportFilterLibrary.h"
#include "platform/report/export/TQRHTMLExportFilter.h"
#include "platform/report/export/TQRRTFExportFilter.h"
#include "platform/report/export/TQRTextExportFilter.h"
#include "platform/report/export/TQRXLSExportFilter.h"

#include <gtest/gtest.h>

// Takes the library through a full cycle: four filters registered, listed for the save dialog,
// looked up and created by description, then removed again. The list is shared by the whole
// process, so the test needs it empty at the start and leaves it empty for whatever runs next.
TEST(TQRExportFilterLibrary, SaveDialogFilterListsThePageFileThenTheFiltersInOrder)
{
    // Read before the first registration; the positions checked below hold only if this is 0.
    const int before = TQRExportFilterLibrary::Count();
    TQRExportFilterLibrary::Register<TQRRTFExportFilter>();
    TQRExportFilterLibrary::Register<TQRXLSExportFilter>();
    TQRExportFilterLibrary::Register<TQRTextExportFilter>();
    TQRExportFilterLibrary::Register<TQRHTMLExportFilter>();
    ASSERT_EQ(before, 0);
    EXPECT_EQ(TQRExportFilterLibrary::SaveDialogFilter(),
        QStringLiteral(
            "Report file (*.QRP)|*.QRP|RTF document (*.rtf)|*.rtf|Excel document (*.xls)|*.xls|"
            "Text file (*.txt)|*.txt|HTML document (*.htm)|*.htm"));
    // Positions count from 0 in order of registration: RTF 0, Excel 1, text 2. The page file is
    // not among them.
    EXPECT_EQ(TQRExportFilterLibrary::IndexOf(QStringLiteral("Text file")), 2);
    const auto filter
        = TQRExportFilterLibrary::Create(QStringLiteral("Excel document"), QStringLiteral("a.xls"));
    ASSERT_TRUE(filter);
    EXPECT_EQ(filter->Extension(), QStringLiteral("xls"));
    EXPECT_EQ(filter->FileName(), QStringLiteral("a.xls"));
    // An unknown description gives an empty result, not an exception.
    EXPECT_FALSE(
        TQRExportFilterLibrary::Create(QStringLiteral("Lotus file"), QStringLiteral("a.wk1")));
    // In the dialog's list the page file takes place 0, so the text filter moves from 2 to 3.
    EXPECT_EQ(
        TQRExportFilterLibrary::QtNameFilters(TQRExportFilterLibrary::SaveDialogFilter()).at(3),
        QStringLiteral("Text file (*.txt)"));

    // Registered twice, a filter stays until it is unregistered twice.
    TQRExportFilterLibrary::Register<TQRTextExportFilter>();
    TQRExportFilterLibrary::Unregister(QStringLiteral("Text file"));
    EXPECT_EQ(TQRExportFilterLibrary::IndexOf(QStringLiteral("Text file")), 2);
    // For the text file this is the second removal, matching its second registration.
    for (const char* d : { "RTF document", "Excel document", "Text file", "HTML document" })
        TQRExportFilterLibrary::Unregister(QString::fromLatin1(d));
    EXPECT_EQ(TQRExportFilterLibrary::Count(), 0);
}
