// The scrambler's settings: built-in defaults, overridable under the product key. Layer:
// platform/rtl.
#include "platform/rtl/ScramblerSettings.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/ProductKey.h"
#include "platform/rtl/TRegistry.h"

namespace {

// The value as a 16-bit number, when the key holds it as an integer or as a decimal text.
bool ReadSetting(const TRegistry& registry, const QString& name, quint16& value)
{
    if (!registry.ValueExists(name))
        return false;
    try {
        qint64 v = 0;
        bool ok = true;
        if (registry.GetDataType(name) == rdInteger)
            v = registry.ReadInteger(name);
        else
            v = registry.ReadString(name).trimmed().toLongLong(&ok);
        if (!ok || v < 0 || v > 0xFFFF)
            return false;
        value = quint16(v);
        return true;
    } catch (const ERegistryException&) {
        return false;
    }
}

}

TScramblerSettings ScramblerSettings()
{
    TScramblerSettings settings;
    bool seed = false, multiplier = false, addend = false;
    for (const THKey root : { HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE }) {
        TRegistry registry;
        registry.SetRootKey(root);
        if (!registry.OpenKeyReadOnly(ProductKeyPath()))
            continue;
        seed = seed || ReadSetting(registry, QStringLiteral("ScrambleSeed"), settings.Seed);
        multiplier = multiplier
            || ReadSetting(registry, QStringLiteral("ScrambleMultiplier"), settings.Multiplier);
        addend = addend || ReadSetting(registry, QStringLiteral("ScrambleAddend"), settings.Addend);
    }
    return settings;
}
