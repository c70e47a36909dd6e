// Shared helpers of the reference host's plug-in tests: a demo installation, the built programs
// and libraries, and reading ADO XML answers.
#pragma once

#include "tests/support/TestPaths.h"

#include <QDir>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <memory>
#include <ostream>

// Helps the plug-in tests to print strings, find built files, run the host program and read its
// XML. PrintTo stands outside the namespace because googletest finds it through the argument's
// type, and QString is a global class. RunZamHost waits for the program to end and returns a TRun
// with its exit code and both outputs. TAdoAnswer parses an answer once and keeps handles to its
// schema and rows.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace PlugTest {

inline QString BuiltFile(const QString& relative)
{
    return QDir(TestPaths::BinaryDir()).absoluteFilePath(relative);
}
inline QString StandInPlugin() { return BuiltFile(QStringLiteral("lib/libhostlink_testplug.so")); }
inline QString ZamHost() { return BuiltFile(QStringLiteral("bin/zamhost")); }

struct TRun {
    int ExitCode = -1;
    QString Out;
    QString Err;
    QStringList Lines() const { return Out.split(u'\n', Qt::SkipEmptyParts); }
};

inline TRun RunZamHost(const QStringList& arguments)
{
    QProcess process;
    process.start(ZamHost(), arguments);
    TRun run;
    if (!process.waitForFinished(60000)) {
        // Ends a program still running after 60 seconds; the second wait lets its exit status
        // arrive before it is read.
        process.kill();
        process.waitForFinished();
    }
    // A crashed or killed program has no exit code of its own and is reported as -1.
    run.ExitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.Out = QString::fromUtf8(process.readAllStandardOutput());
    run.Err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

struct TAdoAnswer {
    pugi::xml_document Doc;
    pugi::xml_node Schema;
    QList<pugi::xml_node> Rows;
    bool Parsed = false;
    explicit TAdoAnswer(const QString& xml)
    {
        const QByteArray bytes = xml.toUtf8();
        // Kept as a flag, so that a test can stop and show the answer text itself.
        Parsed = bool(Doc.load_buffer(bytes.constData(), size_t(bytes.size())));
        Schema = Doc.child("xml").child("s:Schema").child("s:ElementType");
        for (pugi::xml_node r : Doc.child("xml").child("rs:data").children("z:row"))
            Rows.append(r);
    }
    QString Text(int row, const char* name) const
    {
        return QString::fromUtf8(Rows.at(row).attribute(name).value());
    }
    pugi::xml_node Datatype(const QString& column) const
    {
        return Schema
            .find_child_by_attribute("s:AttributeType", "name", column.toUtf8().constData())
            .child("s:datatype");
    }
};

}
