// libFuzzer target: any bytes as the registry store file. Every key of it is opened and every
// value read by its type; the strings read are written to a second store and must read back the
// same. Nothing may crash, leak or trip the sanitizers.
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/TRegistry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

QTemporaryDir& Folder()
{
    static QTemporaryDir folder;
    return folder;
}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // A store folder of its own for every input, so that no cached reading of another is seen.
    static int run = 0;
    const QString user = Folder().filePath(QStringLiteral("user%1").arg(run));
    const QString machine = Folder().filePath(QStringLiteral("machine%1").arg(run++));
    QDir().mkpath(user);
    QDir().mkpath(machine);
    {
        QFile store(user + QStringLiteral("/registry.reg"));
        if (!store.open(QIODevice::WriteOnly))
            return 0;
        store.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    qputenv("ZAM_REGISTRY_USER_DIR", QFile::encodeName(user));
    qputenv("ZAM_REGISTRY_SYSTEM_DIR", QFile::encodeName(machine));
    {
        TRegistry registry;
        registry.SetRootKey(HKEY_CURRENT_USER);
        TRegistry copy;
        copy.SetRootKey(HKEY_LOCAL_MACHINE);
        QStringList pending { QString() };
        for (int visited = 0; !pending.isEmpty() && visited < 200; ++visited) {
            const QString path = pending.takeFirst();
            if (!registry.OpenKeyReadOnly(QStringLiteral("\\") + path))
                continue;
            for (const QString& name : registry.GetKeyNames())
                pending << (path.isEmpty() ? name : path + u'\\' + name);
            for (const QString& name : registry.GetValueNames()) {
                try {
                    if (registry.GetDataType(name) == rdInteger) {
                        registry.ReadInteger(name);
                        continue;
                    }
                    const QString value = registry.ReadString(name);
                    if (name.isEmpty() || path.isEmpty()
                        || !copy.OpenKey(QStringLiteral("\\") + path, true))
                        continue;
                    copy.WriteString(name, value);
                    TRegistry again;
                    again.SetRootKey(HKEY_LOCAL_MACHINE);
                    if (again.OpenKeyReadOnly(QStringLiteral("\\") + path)
                        && again.ReadString(name) != value) {
                        std::fprintf(stderr, "a written registry value reads back differently\n");
                        std::abort();
                    }
                } catch (const ERegistryException&) {
                }
            }
        }
    }
    QDir(user).removeRecursively();
    QDir(machine).removeRecursively();
    return 0;
}
