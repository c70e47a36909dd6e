// The process's environment: variables, the computer and user names, the remote session the
// program is shown in, the temporary folder, and the font set-up. Layer: platform/rtl.
#pragma once

#include <QString>

QString GetEnvironmentVariable(const QString& name);
// The computer's host name; empty when it cannot be found.
QString GetComputerName();
// The login name of the user running the program.
QString GetUserName();
// $TMPDIR, else /tmp.
QString TempFolder();

// What the session tells of a remote client: an SSH login (SSH_CLIENT or SSH_CONNECTION give
// the client's address) or a display on another host (DISPLAY "host:n").
struct TRemoteSession {
    bool IsRemote = false;
    QString Address; // the client's address text ("192.168.1.20"), when known
    QString ClientName; // the X display's host, else the address; empty in a local session
    QString UserName;
    int SessionId = 0; // XDG_SESSION_ID when it is a number, else 0
};
TRemoteSession RemoteSessionClient();

// Points fontconfig at the project's font file (which maps the layouts' Ming face names onto
// an installed face) when FONTCONFIG_FILE is not set and the file exists. Every program calls
// it first thing, before the application object is made.
void InitializeFontConfig();
// Gives the process a private runtime folder (XDG_RUNTIME_DIR) when the session has none, as
// programs started by scripts and tests often do; Qt complains without one.
void EnsureRuntimeFolder();
