// The reference host's command line: the script options and the printer a dialog chooses.
#include "peers/zamhost/HostOptions.h"

#include <gtest/gtest.h>

namespace {

// Puts the install option with a folder in front of the arguments, so each test lists only the
// options it is about and a refusal comes from those.
bool Parse(const QStringList& arguments, THostOptions* options, QString* error)
{
    return ParseHostOptions(
        QStringList { QStringLiteral("--install"), QStringLiteral("/i") } + arguments, options,
        error);
}

}

TEST(HostOptions, ActionsForModalWindowsAndThePrinterAreTaken)
{
    THostOptions options;
    QString error;
    // Both spellings are used, the value as the next argument and the value after an equals sign.
    // The repeated option must add to the list in command-line order instead of replacing the
    // earlier action.
    ASSERT_TRUE(Parse({ QStringLiteral("--do"), QStringLiteral("click:tobReport.btnPreview"),
                          QStringLiteral("--do=click:TRPDataView.btnPrint"),
                          QStringLiteral("--printer"), QStringLiteral("ZamPDF") },
        &options, &error))
        << error.toStdString();
    EXPECT_EQ(options.Actions,
        (QStringList { QStringLiteral("click:tobReport.btnPreview"),
            QStringLiteral("click:TRPDataView.btnPrint") }));
    EXPECT_EQ(options.Printer, QStringLiteral("ZamPDF"));
}

TEST(HostOptions, RefusesAPrinterWithoutAName)
{
    // The name is missing in three ways: no argument follows, nothing stands after the equals
    // sign, or the name is only blanks.
    for (const QStringList& arguments :
        { QStringList { QStringLiteral("--printer") }, QStringList { QStringLiteral("--printer=") },
            QStringList { QStringLiteral("--printer"), QStringLiteral("  ") } }) {
        THostOptions options;
        QString error;
        EXPECT_FALSE(Parse(arguments, &options, &error)) << arguments.join(u' ').toStdString();
        // The message has to name the option at fault.
        EXPECT_TRUE(error.contains(QLatin1String("--printer"))) << error.toStdString();
    }
}
