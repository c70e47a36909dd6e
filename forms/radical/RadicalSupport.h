// Small helpers of the base form: the workstation, paths from the packet, the stand-alone
// settings, the shell. Layer: forms.
#pragma once

#include <QString>
#include <QStringList>

class TDataSet;
class TurDecoder;
class TurADODataSet;

namespace RadicalSupport {

// The workstation name the host's tables use (WorkstationName with the default "LV").
QString Workstation();
// The connection text of a window run on its own, without a host: the registry value
// "StandaloneConnectString" under the product key.
QString StandaloneConnectString();
QString ExecutableFolder();
// The module (program or library) that holds the code at that address.
QString ModuleFileNameOf(const void* address);
// Whether a module file is a dynamic library (".dll" on Windows, ".so" here).
bool IsDynamicLibrary(const QString& moduleFileName);
void SetDateSeparator(QChar separator);

// A folder from the packet (which may end with "\" or "/", or not at all) and a file in it.
QString JoinPath(const QString& folder, const QString& fileName);
// Opens a file the way the shell's "Open" verb does, with parameters for a program.
void ShellOpen(const QString& file, const QString& parameters);

// Sends the SQL text to the host (row limit 0) and loads the answer into a new data set owned
// by nobody; the caller frees it. An answer that is no data set gives an empty data set.
TurADODataSet* QueryHost(TurDecoder* decoder, const QString& sql);
// Loads a host answer into a new data set (the caller frees it).
TurADODataSet* LoadAnswer(const QString& answer);

}
