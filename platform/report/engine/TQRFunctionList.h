// The report's Functions: named values that expressions can use ("PAGENUMBER", "REPORTTITLE"),
// kept in the layout files as Functions.Strings (the names) and Functions.DATA (their initial
// values as expression texts). Layer: platform/report.
#pragma once

#include "platform/classes/TPersistent.h"

#include <QStringList>

class TQRFunctionList : public TPersistent {
    Q_OBJECT
public:
    explicit TQRFunctionList(QObject* parent = nullptr);

    const QStringList& Names() const { return FNames; }
    const QStringList& Data() const { return FData; }
    void SetFunctions(const QStringList& names, const QStringList& data);
    // The index of a name (compared without regard to case); -1 when absent.
    int IndexOf(const QString& name) const;

    void Assign(TPersistent* source) override;
    void DefineProperties(TFiler* filer) override;

private:
    QStringList FNames;
    QStringList FData;
};
