// What the export filter tests share: the two sample pages in a store, a scratch folder, the
// readers a user would open the files with.
#pragma once

#include "tests/support/report/ReaderTools.h"
#include "tests/support/report/SamplePages.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace ExportTest {

inline QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every text of the sample pages is in what the reader extracted.
inline void ExpectAllTexts(const QString& text, const QString& reader)
{
    for (const QString& t : SamplePages::CommonTexts())
        EXPECT_TRUE(text.contains(t)) << qPrintable(reader) << " misses " << qPrintable(t) << "\n"
                                      << qPrintable(text);
    for (int n = 1; n <= 2; ++n)
        EXPECT_TRUE(text.contains(SamplePages::CustomerText(n)))
            << qPrintable(reader) << " misses page " << n;
}

}

class Exports : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Dir.isValid());
        SamplePages::Fill(Store);
    }
    QString Path(const QString& name) const { return Dir.filePath(name); }
    QTemporaryDir Dir;
    TQRPageStore Store;
};

#define REQUIRE_PROGRAM(name)                                                                      \
    if (ReaderTools::Find(QStringLiteral(name)).isEmpty())                                         \
        GTEST_SKIP() << name " is not installed; the reader check cannot run (install it: see "    \
                             "deps/debian-packages.txt)";
