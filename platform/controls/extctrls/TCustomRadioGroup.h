// TCustomRadioGroup: a group box of option buttons made from Items, laid out in Columns;
// ItemIndex is the checked one (-1: none). Layer: platform/controls.
#pragma once

#include "platform/controls/stdctrls/TCustomGroupBox.h"

#include <QList>
#include <QPointer>

class QRadioButton;
class TStrings;
class TStringList;

class TCustomRadioGroup : public TCustomGroupBox {
    Q_OBJECT
    Q_PROPERTY(int Columns READ Columns WRITE SetColumns)
    Q_PROPERTY(int ItemIndex READ ItemIndex WRITE SetItemIndex)
    Q_PROPERTY(TStrings* Items READ Items WRITE SetItems)
    Q_PROPERTY(bool WordWrap MEMBER FWordWrap)
    Q_MOC_INCLUDE("platform/classes/TStrings.h")
public:
    Q_INVOKABLE explicit TCustomRadioGroup(TComponent* owner = nullptr);
    ~TCustomRadioGroup() override;

    int Columns() const { return FColumns; }
    void SetColumns(int v);
    int ItemIndex() const { return FItemIndex; }
    // Checks that item (-1 unchecks all) and fires OnClick when it changes.
    void SetItemIndex(int v);
    TStrings* Items() const;
    void SetItems(TStrings* items);
    // The bounds of button i in the group's client area, as the platform lays them out.
    QRect ButtonRect(int index) const;

protected:
    void InitWidget(QWidget* widget) override;
    void Resize() override;
    void FontChanged() override;
    void Loaded() override;

private:
    Q_INVOKABLE void ItemsChanged(TObject* sender);
    void RebuildButtons();
    void ArrangeButtons();
    TStringList* FItems;
    QList<QPointer<QRadioButton>> FButtons;
    int FColumns = 1;
    int FItemIndex = -1;
    bool FWordWrap = false;
};
