// TMemoStrings: the Lines of a memo: a string list whose lines are the memo's.
// Layer: platform/controls.
#pragma once

#include "platform/classes/TStrings.h"

class TCustomMemo;

class TMemoStrings : public TStrings {
    Q_OBJECT
public:
    explicit TMemoStrings(TCustomMemo* memo);

    int Count() const override;
    QString Get(int index) const override;
    void Put(int index, const QString& s) override;
    void Insert(int index, const QString& s) override;
    void Delete(int index) override;
    void Clear() override;
    void SetText(const QString& text) override;
    TPersistent* GetOwner() const override;

protected:
    void SetUpdateState(bool updating) override;

private:
    void CheckIndex(int index, bool insert) const;
    TCustomMemo* FMemo;
};
