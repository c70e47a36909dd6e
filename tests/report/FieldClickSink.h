// For the data view tests: receives the field double-click notification, and can fail.
#pragma once

#include <QObject>
#include <QStringList>
#include <stdexcept>

class TFieldClickSink : public QObject {
    Q_OBJECT
public:
    Q_INVOKABLE void FieldClicked(const QString& name)
    {
        Names << name;
        if (Throw)
            throw std::runtime_error("the report failed");
    }
    QStringList Names;
    bool Throw = false;
};
