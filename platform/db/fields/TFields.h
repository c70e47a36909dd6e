// TFields: a data set's list of fields, in display order. Layer: platform/db.
#pragma once

#include <QList>
#include <QString>

class TField;
class TDataSet;

class TFields {
public:
    explicit TFields(TDataSet* dataSet)
        : FDataSet(dataSet)
    {
    }

    int Count() const { return int(FList.size()); }
    TField* Fields(int index) const { return FList.at(index); }
    TField* operator[](int index) const { return FList.at(index); }
    const QList<TField*>& List() const { return FList; }
    int IndexOf(const TField* field) const
    {
        return int(FList.indexOf(const_cast<TField*>(field)));
    }
    // Names compared without regard to case; none when absent.
    TField* FindField(const QString& name) const;
    // Raises EDatabaseError "Field '%s' not found".
    TField* FieldByName(const QString& name) const;
    // The field bound to that column number (from 1); none when absent.
    TField* FieldByNumber(int fieldNo) const;
    TDataSet* DataSet() const { return FDataSet; }

    void Add(TField* field);
    void Remove(TField* field);
    void Move(int from, int to);
    void Clear() { FList.clear(); }

private:
    TDataSet* FDataSet;
    QList<TField*> FList;
};
