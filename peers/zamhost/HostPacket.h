// Builds the host packet that the reference host hands to the plug-in window: connection, user,
// company, folders of the installation, the program, the values passed in, common settings.
// Layer: peers/zamhost.
#pragma once

#include "peers/zamhost/HostDatabase.h"
#include "peers/zamhost/HostOptions.h"

#include <QString>

class THostPacket {
public:
    // The installation's folders, each ending in a separator.
    struct TFolders {
        QString Install, System, Temp, LastCnd, RprFormat, Custom, Fax;
    };
    static TFolders FoldersOf(const QString& installFolder);

    // The packet text: root ZAM with ConnectInfo, UsrInfo, CompanyInfo, PathInfo, AppInfo,
    // Recive, CommonInfo and Response. Section values are attributes; the connection text is
    // written hidden (scrambled child element) and the Recive values as CDATA child elements,
    // the forms the plug-in reads them in.
    static QString Build(THostDatabase& database, const THostOptions& options);

    // The user and company the packet names when the options name none.
    static QString DefaultUser(THostDatabase& database);
    static QString DefaultCompany(THostDatabase& database);
};
