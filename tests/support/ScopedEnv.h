// Sets or removes environment variables for the life of a test and restores them after.
#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>

class ScopedEnv {
public:
    ScopedEnv() = default;
    ScopedEnv(const char* name, const QByteArray& value) { Set(name, value); }
    ~ScopedEnv()
    {
        for (auto it = FSaved.crbegin(); it != FSaved.crend(); ++it) {
            if (it->second.isNull())
                qunsetenv(it->first.constData());
            else
                qputenv(it->first.constData(), it->second);
        }
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

    void Set(const char* name, const QByteArray& value)
    {
        Save(name);
        qputenv(name, value);
    }
    void Unset(const char* name)
    {
        Save(name);
        qunsetenv(name);
    }

private:
    void Save(const char* name)
    {
        // A null array stands for "was not set".
        FSaved.append(
            { QByteArray(name), qEnvironmentVariableIsSet(name) ? qgetenv(name) : QByteArray() });
        if (qEnvironmentVariableIsSet(name) && FSaved.last().second.isNull())
            FSaved.last().second = QByteArray("");
    }
    QList<QPair<QByteArray, QByteArray>> FSaved;
};
