// The filter components of a report form register their filters while they exist.
#include "platform/report/export/TQRFilterComponents.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/report/export/TQRExportFilterLibrary.h"

#include <gtest/gtest.h>

TEST(TQRFilterComponents, FiltersOnAFormAreInTheLibraryWhileTheFormLives)
{
    RegisterExportFiltersModule();
    ASSERT_EQ(TQRExportFilterLibrary::Count(), 0);
    {
        TComponent form;
        // The order of the report form's filters is the order of the save dialog.
        for (const char* name :
            { "TQRRTFFilter", "TQRExcelFilter", "TQRTextFilter", "TQRHTMLFilter" })
            TClassRegistry::Create(TClassRegistry::GetClass(QString::fromLatin1(name)), &form);
        ASSERT_EQ(TQRExportFilterLibrary::Count(), 4);
        EXPECT_EQ(TQRExportFilterLibrary::Entry(0).Description, QStringLiteral("RTF document"));
        EXPECT_EQ(TQRExportFilterLibrary::Entry(3).Description, QStringLiteral("HTML document"));
        // A second form with the same filter does not list it twice.
        TComponent other;
        TClassRegistry::Create<TQRTextFilter>(&other);
        EXPECT_EQ(TQRExportFilterLibrary::Count(), 4);
    }
    EXPECT_EQ(TQRExportFilterLibrary::Count(), 0);
}
