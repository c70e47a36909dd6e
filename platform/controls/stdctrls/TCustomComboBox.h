// TCustomComboBox: a drop-down list over QComboBox, editable (csDropDown, csSimple) or not
// (csDropDownList). A pick by the user fires OnClick, then OnSelect (or OnChange when there is
// none); typing fires OnChange; the program's writes fire nothing. Layer: platform/controls.
#pragma once

#include "platform/controls/ControlEnums.h"
#include "platform/controls/TWinControl.h"

#include <QPointer>

// Keeps a combo box's items, picked index and text in the control, with the QComboBox as their
// display. Program writes go through SetText, SetItemIndex or the item list, which update the
// fields first and then the widget with its signals blocked. User actions come back through
// UserPicked and UserTyped, which update the same fields and then fire the events. While the form
// loads, values are only stored; Loaded makes index and text agree once the items are there.
class QComboBox;
class QLineEdit;
class TStrings;
class TStringList;

class TCustomComboBox : public TWinControl {
    Q_OBJECT
    Q_PROPERTY(QString Text READ Text WRITE SetText)
    Q_PROPERTY(bool AutoComplete MEMBER FAutoComplete)
    Q_PROPERTY(bool AutoDropDown MEMBER FAutoDropDown)
    Q_PROPERTY(VclStdCtrls::TEditCharCase CharCase READ CharCase WRITE SetCharCase)
    Q_PROPERTY(int DropDownCount READ DropDownCount WRITE SetDropDownCount)
    Q_PROPERTY(VclStdCtrls::TImeMode ImeMode MEMBER FImeMode)
    Q_PROPERTY(QString ImeName MEMBER FImeName)
    Q_PROPERTY(int ItemHeight MEMBER FItemHeight)
    Q_PROPERTY(int ItemIndex READ ItemIndex WRITE SetItemIndex)
    Q_PROPERTY(TStrings* Items READ Items WRITE SetItems)
    Q_PROPERTY(int MaxLength READ MaxLength WRITE SetMaxLength)
    Q_PROPERTY(bool Sorted READ Sorted WRITE SetSorted)
    Q_PROPERTY(VclStdCtrls::TComboBoxStyle Style READ Style WRITE SetStyle)
    Q_PROPERTY(TMethod OnChange MEMBER FOnChange)
    Q_PROPERTY(TMethod OnCloseUp MEMBER FOnCloseUp)
    Q_PROPERTY(TMethod OnDrawItem MEMBER FOnDrawItem)
    Q_PROPERTY(TMethod OnDropDown MEMBER FOnDropDown)
    Q_PROPERTY(TMethod OnMeasureItem MEMBER FOnMeasureItem)
    Q_PROPERTY(TMethod OnSelect MEMBER FOnSelect)
    Q_MOC_INCLUDE("platform/classes/TStrings.h")
public:
    Q_INVOKABLE explicit TCustomComboBox(TComponent* owner = nullptr);
    // Destroys the widget first, because its callbacks still use the list and the event fields.
    ~TCustomComboBox() override;

    QString Text() const { return GetText(); }
    // In a drop-down list the text picks the item of that text (none: no item).
    void SetText(const QString& text) override;
    TEditCharCase CharCase() const { return FCharCase; }
    void SetCharCase(TEditCharCase v);
    int DropDownCount() const { return FDropDownCount; }
    void SetDropDownCount(int v);
    int ItemIndex() const { return FItemIndex; }
    // Picks the item (-1: none); the text follows. Fires no event.
    void SetItemIndex(int index);
    TStrings* Items() const;
    // Copies into the control's own list; the caller's list is not kept.
    void SetItems(TStrings* items);
    int MaxLength() const { return FMaxLength; }
    void SetMaxLength(int v);
    bool Sorted() const;
    void SetSorted(bool v);
    TComboBoxStyle Style() const { return FStyle; }
    void SetStyle(TComboBoxStyle v);
    bool DroppedDown() const;
    void SetDroppedDown(bool v);
    QString SelText() const;
    void SelectAll();
    // Empties both the items and the text.
    void Clear();

    TMethod FOnChange, FOnCloseUp, FOnDrawItem, FOnDropDown, FOnMeasureItem, FOnSelect;

protected:
    virtual void Change();
    virtual void Select();
    virtual void DropDown();
    virtual void CloseUp();
    QWidget* CreateWidget(QWidget* parentWidget) override;
    void InitWidget(QWidget* widget) override;
    void Loaded() override;
    // Null until the widget has been created, so callers check it before use.
    QComboBox* ComboWidget() const;
    bool Editable() const { return FStyle == csDropDown || FStyle == csSimple; }

private:
    // Invokable because the constructor binds it to the list's change event by its name.
    Q_INVOKABLE void ItemsChanged(TObject* sender);
    void FillWidget();
    void ConnectLineEdit();
    void UserPicked(int index);
    void UserTyped(const QString& text);
    QString ApplyCharCase(const QString& text) const;

    // Created in the constructor and never replaced, so it is used without null checks.
    TStringList* FItems;
    // -1 when no item is picked. An editable box can then still hold a free text; a drop-down list
    // has an empty one, except while loading.
    int FItemIndex = -1;
    bool FAutoComplete = true, FAutoDropDown = false;
    TEditCharCase FCharCase = ecNormal;
    // SetDropDownCount keeps this at 1 or more.
    int FDropDownCount = 8;
    TImeMode FImeMode = imDontCare;
    QString FImeName;
    int FItemHeight = 16;
    int FMaxLength = 0;
    TComboBoxStyle FStyle = csDropDown;
    // True only while FillWidget rebuilds the rows; user callbacks return at once during that
    // time.
    bool FFilling = false;
    // The line edit whose typing is already connected. Qt deletes it when the box stops being
    // editable, and the guarded pointer then turns null by itself.
    QPointer<QLineEdit> FConnectedEdit;
};
