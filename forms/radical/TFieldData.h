// TFieldData: one per-user column setting of a grid, kept while the setting is applied.
// Layer: forms.
#pragma once

#include "platform/classes/TComponent.h"

class TFieldData : public TComponent {
    Q_OBJECT
    Q_PROPERTY(QString Flag MEMBER Flag)
    Q_PROPERTY(QString FieldName MEMBER FieldName)
    Q_PROPERTY(int Position MEMBER Position)
public:
    Q_INVOKABLE explicit TFieldData(TComponent* owner = nullptr)
        : TComponent(owner)
    {
    }

    // "T" makes the column a fixed column.
    QString Flag;
    QString FieldName;
    // The field's new index.
    int Position = 0;
};
