// TRegistry over QSettings, with a regedit-like store file that keeps the value types.
// Layer: platform/rtl.
#include "platform/rtl/TRegistry.h"

#include "platform/rtl/Exceptions.h"

#include <QIODevice>
#include <QSettings>
#include <QStandardPaths>

namespace {

// A key that exists even without values is marked by this value name, never shown.
const QString KeyMark = QStringLiteral("\x01");

// Reverses Escape. A backslash is consumed together with the character after it, so "\\n" in the
// file is a backslash and an "n", not a line feed. Any character other than n, r and t stands for
// itself, which covers the backslash and the quote. A single backslash at the very end is kept.
QString Unescape(const QString& text)
{
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\\' && i + 1 < text.size()) {
            const QChar e = text.at(++i);
            out += e == u'n' ? QChar(u'\n')
                : e == u'r'  ? QChar(u'\r')
                : e == u't'  ? QChar(u'\t')
                             : e;
        } else {
            out += c;
        }
    }
    return out;
}

// Keeps a text on one line and inside its quotes: ReadStore splits the file at line feeds, and
// ReadQuoted stops at the first quote without a backslash before it.
QString Escape(const QString& text)
{
    QString out;
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'\\':
            out += QLatin1String("\\\\");
            break;
        case u'"':
            out += QLatin1String("\\\"");
            break;
        case u'\n':
            out += QLatin1String("\\n");
            break;
        case u'\r':
            out += QLatin1String("\\r");
            break;
        case u'\t':
            out += QLatin1String("\\t");
            break;
        default:
            out += c;
        }
    }
    return out;
}

// A quoted text at the start of the line: its unescaped content and the position after it.
bool ReadQuoted(const QString& line, qsizetype& pos, QString& text)
{
    if (pos >= line.size() || line.at(pos) != u'"')
        return false;
    qsizetype i = pos + 1;
    while (i < line.size() && line.at(i) != u'"') {
        // Steps over the escaped character, so an escaped quote does not end the text. In "a\"b"=
        // the closing quote is found at index 5, and pos becomes 6, the place of the "=".
        if (line.at(i) == u'\\')
            ++i;
        ++i;
    }
    // No closing quote: pos and text are left unchanged.
    if (i >= line.size())
        return false;
    text = Unescape(line.mid(pos + 1, i - pos - 1));
    pos = i + 1;
    return true;
}

// Turns the store file into the flat "group/name" map QSettings works on. A line that fits none of
// the known forms is skipped, and the rest of the file is still read.
bool ReadStore(QIODevice& device, QSettings::SettingsMap& map)
{
    const QString text = QString::fromUtf8(device.readAll());
    QString section;
    for (QString line : text.split(QLatin1Char('\n'))) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            // QSettings separates groups with "/", so "[Software\Demo]" becomes "Software/Demo";
            // empty parts are dropped.
            section = line.mid(1, line.size() - 2)
                          .split(QLatin1Char('\\'), Qt::SkipEmptyParts)
                          .join(QLatin1Char('/'));
            // QSettings knows a group only by the entries below it, so without the mark a key that
            // has no values would vanish on loading.
            if (!section.isEmpty())
                map.insert(section + QLatin1Char('/') + KeyMark, true);
            continue;
        }
        if (section.isEmpty())
            continue;
        qsizetype pos = 0;
        QString name;
        if (!ReadQuoted(line, pos, name) || pos >= line.size() || line.at(pos) != u'=')
            continue;
        ++pos;
        const QString key = section + QLatin1Char('/') + name;
        if (line.mid(pos).startsWith(QLatin1String("dword:"))) {
            bool ok = false;
            const quint32 v = line.mid(pos + 6).toUInt(&ok, 16);
            // The cast keeps all 32 bits: "dword:ffffffff" becomes -1, which WriteStore turns back
            // into ffffffff. Storing an int is also what later identifies the value as a DWORD.
            if (ok)
                map.insert(key, int(v));
        } else {
            QString value;
            if (ReadQuoted(line, pos, value))
                map.insert(key, value);
        }
    }
    return true;
}

bool WriteStore(QIODevice& device, const QSettings::SettingsMap& map)
{
    QString out = QStringLiteral("; Registry store of the ZAM workstation\n");
    QString section;
    for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
        // The last "/" parts the key path from the value name; an entry without one belongs to no
        // key and is not written.
        const qsizetype slash = it.key().lastIndexOf(QLatin1Char('/'));
        if (slash < 0)
            continue;
        const QString path = it.key().left(slash);
        const QString name = it.key().mid(slash + 1);
        // The map is sorted by the full name, so a sub-key's entries can fall between two values
        // of its parent. The parent's header is then written a second time, which ReadStore
        // accepts.
        if (path != section) {
            section = path;
            out += QLatin1String("\n[") + QString(path).replace(QLatin1Char('/'), QLatin1Char('\\'))
                + QLatin1String("]\n");
        }
        // The mark has already caused its header to be written, and reading that header sets the
        // mark again.
        if (name == KeyMark)
            continue;
        out += QLatin1Char('"') + Escape(name) + QLatin1String("\"=");
        // The variant's type decides the form: the integer 5 is written as dword:00000005, while
        // the text "5" is written in quotes.
        if (it.value().metaType().id() == QMetaType::Int)
            out += QStringLiteral("dword:%1")
                       .arg(quint32(it.value().toInt()), 8, 16, QLatin1Char('0'));
        else
            out += QLatin1Char('"') + Escape(it.value().toString()) + QLatin1Char('"');
        out += QLatin1Char('\n');
    }
    return device.write(out.toUtf8()) >= 0;
}

QSettings::Format StoreFormat()
{
    // Static, because each registration takes up another of the few custom formats QSettings
    // offers.
    static const QSettings::Format format
        = QSettings::registerFormat(QStringLiteral("reg"), ReadStore, WriteStore);
    return format;
}

QStringList Groups(QSettings& s, const QString& group)
{
    // The group must be ended again before returning, since the QSettings object is shared and
    // later calls give paths from the top. An empty group lists the top level.
    s.beginGroup(group);
    const QStringList list = s.childGroups();
    s.endGroup();
    return list;
}

QStringList Keys(QSettings& s, const QString& group)
{
    s.beginGroup(group);
    QStringList list = s.childKeys();
    s.endGroup();
    // Takes out the mark, so that callers see real values only.
    list.removeAll(KeyMark);
    return list;
}

QString Join(const QString& group, const QString& name)
{
    // At the top level there is no leading "/".
    return group.isEmpty() ? name : group + QLatin1Char('/') + name;
}

// Leading, trailing and doubled backslashes leave no steps behind: "\A\\B\" gives A and B.
QStringList Steps(const QString& path) { return path.split(QLatin1Char('\\'), Qt::SkipEmptyParts); }

[[noreturn]] void RaiseSetFailed(const QString& name)
{
    throw ERegistryException(QStringLiteral("Failed to set data for '%1'").arg(name));
}

[[noreturn]] void RaiseInvalidType(const QString& name)
{
    throw ERegistryException(QStringLiteral("Invalid data type for '%1'").arg(name));
}

}

TRegistry::TRegistry() = default;

TRegistry::~TRegistry() = default;

QString TRegistry::StoreFolder(THKey root)
{
    if (root == HKEY_LOCAL_MACHINE) {
        const QString dir = qEnvironmentVariable("ZAM_REGISTRY_SYSTEM_DIR");
        return dir.isEmpty() ? QStringLiteral("/etc/xdg/zam") : dir;
    }
    if (root == HKEY_CURRENT_USER) {
        const QString dir = qEnvironmentVariable("ZAM_REGISTRY_USER_DIR");
        return dir.isEmpty()
            ? QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
                + QStringLiteral("/zam")
            : dir;
    }
    // The other roots have no store; Store returns null for the empty folder, and the methods then
    // report failure or nothing found.
    return QString();
}

void TRegistry::SetRootKey(THKey root)
{
    // Comes first, because it syncs the old root's store before that is dropped, and clears paths
    // that mean nothing under the new root.
    CloseKey();
    FRootKey = root;
    FStore.reset();
}

QSettings* TRegistry::Store() const
{
    const QString folder = StoreFolder(FRootKey);
    if (folder.isEmpty())
        return nullptr;
    const QString file = folder + QStringLiteral("/registry.reg");
    // Opened on first use and kept. The folder is worked out on each call, so a changed root or
    // environment setting leads to a new store.
    if (!FStore || FStore->fileName() != file)
        FStore = std::make_unique<QSettings>(file, StoreFormat());
    return FStore.get();
}

QString TRegistry::AbsolutePath(const QString& key) const
{
    // With "Software\Demo" open, "Recent" means "Software\Demo\Recent" and "\Recent" means
    // "Recent" below the root.
    if (key.startsWith(QLatin1Char('\\')) || !FOpen || FCurrentPath.isEmpty())
        return Steps(key).join(QLatin1Char('\\'));
    return (Steps(FCurrentPath) + Steps(key)).join(QLatin1Char('\\'));
}

bool TRegistry::ResolveKey(const QString& path, QString& stored) const
{
    stored.clear();
    QSettings* s = Store();
    if (!s)
        return false;
    // Goes down one name at a time, because the caller's case may differ from the stored one and
    // the store has to be addressed by its own spelling. A path without steps resolves to the
    // root, with an empty result and true.
    for (const QString& step : Steps(path)) {
        bool found = false;
        for (const QString& g : Groups(*s, stored)) {
            if (g.compare(step, Qt::CaseInsensitive) == 0) {
                stored = Join(stored, g);
                found = true;
                break;
            }
        }
        if (!found)
            return false;
    }
    return true;
}

bool TRegistry::CreatePath(const QString& path, QString& stored)
{
    stored.clear();
    QSettings* s = Store();
    if (!s || !s->isWritable())
        return false;
    for (const QString& step : Steps(path)) {
        QString next;
        for (const QString& g : Groups(*s, stored)) {
            if (g.compare(step, Qt::CaseInsensitive) == 0) {
                next = g;
                break;
            }
        }
        // Names that exist keep their stored spelling; only missing ones take the caller's.
        stored = Join(stored, next.isEmpty() ? step : next);
        // Each new level gets its own mark, so it exists as a key even if no value is ever written
        // to it.
        if (next.isEmpty())
            s->setValue(Join(stored, KeyMark), true);
    }
    // Writes the file now, so that the status tested next covers the writing as well.
    s->sync();
    return s->status() == QSettings::NoError;
}

bool TRegistry::OpenKey(const QString& key, bool canCreate)
{
    const QString path = AbsolutePath(key);
    QString stored;
    // Creation is tried only after the lookup fails. The members change after both, so on false
    // the key that was open stays open.
    if (!ResolveKey(path, stored) && !(canCreate && CreatePath(path, stored)))
        return false;
    FCurrentPath = stored;
    FCurrentPath.replace(QLatin1Char('/'), QLatin1Char('\\'));
    FStoredPath = stored;
    FOpen = true;
    FReadOnly = false;
    return true;
}

bool TRegistry::OpenKeyReadOnly(const QString& key)
{
    if (!OpenKey(key, false))
        return false;
    // Must follow OpenKey, which clears the flag.
    FReadOnly = true;
    return true;
}

bool TRegistry::CreateKey(const QString& key)
{
    QString stored;
    const QString path = AbsolutePath(key);
    return ResolveKey(path, stored) || CreatePath(path, stored);
}

bool TRegistry::DeleteKey(const QString& key)
{
    QString stored;
    QSettings* s = Store();
    // An empty result is the root itself. It is refused because QSettings takes remove with an
    // empty name as removing everything in the current group.
    if (!s || !ResolveKey(AbsolutePath(key), stored) || stored.isEmpty() || !s->isWritable())
        return false;
    s->remove(stored);
    s->sync();
    return s->status() == QSettings::NoError;
}

bool TRegistry::KeyExists(const QString& key) const
{
    QString stored;
    return ResolveKey(AbsolutePath(key), stored);
}

void TRegistry::CloseKey()
{
    if (FStore)
        FStore->sync();
    FOpen = false;
    FReadOnly = false;
    FCurrentPath.clear();
    FStoredPath.clear();
}

// Gives the stored spelling of a value name in the open key. Empty stands for a missing value, no
// open key or no store alike, and a found name means that Store is not null.
QString TRegistry::ResolveValue(const QString& name) const
{
    QSettings* s = Store();
    if (!FOpen || !s)
        return QString();
    for (const QString& k : Keys(*s, FStoredPath)) {
        if (k.compare(name, Qt::CaseInsensitive) == 0)
            return k;
    }
    return QString();
}

bool TRegistry::ValueExists(const QString& name) const { return !ResolveValue(name).isEmpty(); }

TRegDataType TRegistry::GetDataType(const QString& name) const
{
    const QString stored = ResolveValue(name);
    if (stored.isEmpty())
        return rdUnknown;
    const QVariant v = Store()->value(Join(FStoredPath, stored));
    // Values are loaded and written as int or string, so no other type is reported for an existing
    // value.
    return v.metaType().id() == QMetaType::Int ? rdInteger : rdString;
}

QStringList TRegistry::GetValueNames() const
{
    QSettings* s = Store();
    return FOpen && s ? Keys(*s, FStoredPath) : QStringList();
}

QStringList TRegistry::GetKeyNames() const
{
    QSettings* s = Store();
    return FOpen && s ? Groups(*s, FStoredPath) : QStringList();
}

bool TRegistry::HasSubKeys() const { return !GetKeyNames().isEmpty(); }

QString TRegistry::ReadString(const QString& name) const
{
    const QString stored = ResolveValue(name);
    if (stored.isEmpty())
        return QString();
    const QVariant v = Store()->value(Join(FStoredPath, stored));
    // Tested before converting, since toString would quietly turn an integer into digits.
    if (v.metaType().id() != QMetaType::QString)
        RaiseInvalidType(name);
    return v.toString();
}

int TRegistry::ReadInteger(const QString& name) const
{
    const QString stored = ResolveValue(name);
    // Unlike ReadString, a missing value raises here, so callers that allow for one must ask
    // ValueExists first.
    if (stored.isEmpty())
        throw ERegistryException(QStringLiteral("Failed to get data for '%1'").arg(name));
    const QVariant v = Store()->value(Join(FStoredPath, stored));
    if (v.metaType().id() != QMetaType::Int)
        RaiseInvalidType(name);
    return v.toInt();
}

void TRegistry::Write(const QString& name, const QVariant& value)
{
    QSettings* s = Store();
    if (!FOpen || FReadOnly || !s || !s->isWritable())
        RaiseSetFailed(name);
    const QString stored = ResolveValue(name);
    // Reusing the stored spelling makes a write to "PATH" change an existing "Path" instead of
    // adding a second value. The variant carries the type that WriteStore later records.
    s->setValue(Join(FStoredPath, stored.isEmpty() ? name : stored), value);
    s->sync();
    if (s->status() != QSettings::NoError)
        RaiseSetFailed(name);
}

void TRegistry::WriteString(const QString& name, const QString& value) { Write(name, value); }

void TRegistry::WriteInteger(const QString& name, int value) { Write(name, value); }

bool TRegistry::DeleteValue(const QString& name)
{
    QSettings* s = Store();
    const QString stored = ResolveValue(name);
    // The name is tested before the store is used: without a store it is empty, so the pointer is
    // not touched.
    if (stored.isEmpty() || FReadOnly || !s->isWritable())
        return false;
    s->remove(Join(FStoredPath, stored));
    s->sync();
    return s->status() == QSettings::NoError;
}
