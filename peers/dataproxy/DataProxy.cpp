// The data proxy library's export: the server object of class "DataProxy.Proxy".
// Layer: peers/dataproxy.
#include "peers/dataproxy/TDataProxy.h"

#include <cstring>

extern "C" Q_DECL_EXPORT IAppServer* CreateAppServer(const char* className)
{
    if (!className || qstricmp(className, "DataProxy.Proxy") != 0)
        return nullptr;
    return new TDataProxy();
}
