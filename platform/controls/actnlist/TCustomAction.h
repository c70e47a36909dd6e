// TCustomAction: an action with the state its clients show (caption, checked, enabled, hint,
// image, shortcut, visible), kept in an action list. Layer: platform/controls.
#pragma once

#include "platform/classes/TWeak.h"
#include "platform/controls/actnlist/TBasicAction.h"
#include "platform/controls/menus/ShortCuts.h"

class TActionList;

class TCustomAction : public TBasicAction {
    Q_OBJECT
    Q_PROPERTY(bool AutoCheck READ AutoCheck WRITE SetAutoCheck)
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(QString Category READ Category WRITE SetCategory)
    Q_PROPERTY(bool Checked READ Checked WRITE SetChecked)
    Q_PROPERTY(bool DisableIfNoHandler READ DisableIfNoHandler WRITE SetDisableIfNoHandler)
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
    Q_PROPERTY(int GroupIndex READ GroupIndex WRITE SetGroupIndex)
    Q_PROPERTY(int HelpContext READ HelpContext WRITE SetHelpContext)
    Q_PROPERTY(QString Hint READ Hint WRITE SetHint)
    Q_PROPERTY(int ImageIndex READ ImageIndex WRITE SetImageIndex)
    Q_PROPERTY(int ShortCut READ ShortCut WRITE SetShortCut)
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
    Q_PROPERTY(TActionList* ActionList READ ActionList WRITE SetActionList STORED false)
    Q_MOC_INCLUDE("platform/controls/actnlist/TActionList.h")
public:
    Q_INVOKABLE explicit TCustomAction(TComponent* owner = nullptr);
    ~TCustomAction() override;

    bool AutoCheck() const { return FAutoCheck; }
    void SetAutoCheck(bool v) { FAutoCheck = v; }
    QString Caption() const { return FCaption; }
    void SetCaption(const QString& v);
    QString Category() const { return FCategory; }
    void SetCategory(const QString& v) { FCategory = v; }
    bool Checked() const { return FChecked; }
    // Checking an action of a group unchecks the others of the same list and group.
    void SetChecked(bool v);
    bool DisableIfNoHandler() const { return FDisableIfNoHandler; }
    void SetDisableIfNoHandler(bool v) { FDisableIfNoHandler = v; }
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool v);
    int GroupIndex() const { return FGroupIndex; }
    void SetGroupIndex(int v);
    int HelpContext() const { return FHelpContext; }
    void SetHelpContext(int v);
    QString Hint() const { return FHint; }
    void SetHint(const QString& v);
    int ImageIndex() const { return FImageIndex; }
    void SetImageIndex(int v);
    TShortCut ShortCut() const { return FShortCut; }
    void SetShortCut(int v);
    bool Visible() const { return FVisible; }
    void SetVisible(bool v);

    TActionList* ActionList() const;
    void SetActionList(TActionList* list);
    int Index() const;

    // Updates, then (when enabled) toggles AutoCheck and runs the list's OnExecute, else its own.
    bool Execute() override;
    // The list's OnUpdate, else its own; without any OnExecute, DisableIfNoHandler disables it.
    bool Update() override;

    bool HasParent() const override { return true; }
    TComponent* GetParentComponent() const override;
    void SetParentComponent(TComponent* parent) override;

private:
    friend class TActionList;
    QString FCaption, FCategory, FHint;
    bool FAutoCheck = false, FChecked = false, FDisableIfNoHandler = true, FEnabled = true,
         FVisible = true;
    int FGroupIndex = 0, FHelpContext = 0, FImageIndex = -1;
    TShortCut FShortCut = 0;
    TWeak<TActionList> FActionList;
};
