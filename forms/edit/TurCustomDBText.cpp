// TurCustomDBText. Layer: forms.
#include "forms/edit/TurCustomDBText.h"

#include "platform/classes/TypInfo.h"
#include "platform/db/EDatabaseError.h"
#include "platform/db/fields/TField.h"

// Shows a field's display text in a static text, fed by a field data link whose data and active
// changes both run DataChange. The caption label is handled by TEditCompanions, made without a
// button. The constructor creates the companions last, so several overrides must cope with their
// absence.
TurCustomDBText::TurCustomDBText(TComponent* owner)
    : TCustomStaticText(owner)
    , FDataLink(std::make_unique<TFieldDataLink>())
{
    // The base version is called directly, which passes by the data source check in this class's
    // SetAutoSize.
    TCustomStaticText::SetAutoSize(false);
    SetHeight(17);
    SetShowAccelChar(false);
    TypInfo::SetEnumProp(this, QStringLiteral("BevelInner"), QStringLiteral("bvSpace"));
    TypInfo::SetEnumProp(this, QStringLiteral("BevelOuter"), QStringLiteral("bvLowered"));
    TypInfo::SetEnumProp(this, QStringLiteral("BevelKind"), QStringLiteral("bkSoft"));
    FDataLink->OnDataChange = [this] { DataChange(); };
    FDataLink->OnActiveChange = [this] { DataChange(); };
    FCompanions = std::make_unique<TEditCompanions>(this, false);
    FCompanions->PlaceLabel();
}

TurCustomDBText::~TurCustomDBText()
{
    // The callbacks capture this, so they are cleared before the source is detached; otherwise
    // detaching could call DataChange on an object being destroyed.
    FDataLink->OnDataChange = nullptr;
    FDataLink->OnActiveChange = nullptr;
    FDataLink->SetDataSource(nullptr);
}

void TurCustomDBText::SetDataSource(TDataSource* source)
{
    FDataLink->SetDataSource(source);
    // Lets Notification hear of the source's end and clear the link.
    if (source)
        source->FreeNotification(this);
    // The caption is refreshed here directly, so a null source also clears the old text.
    DataChange();
}

void TurCustomDBText::SetAutoSize(bool v)
{
    // Only switching on is checked; switching off is passed straight to the base class.
    if (v && DataSourceFixed())
        throw EDatabaseError(QStringLiteral("Operation not allowed in a DBCtrlGrid"));
    TCustomStaticText::SetAutoSize(v);
}

void TurCustomDBText::DataChange()
{
    if (TField* field = Field())
        SetCaption(field->DisplayText());
    else
        SetCaption(IsDesigning() ? Name() : QString());
}

void TurCustomDBText::SetLabelPosition(TLabelPosition position)
{
    FCompanions->LabelPosition = position;
    FCompanions->PlaceLabel();
}

void TurCustomDBText::SetLabelSpacing(int spacing)
{
    FCompanions->LabelSpacing = spacing;
    FCompanions->PlaceLabel();
}

void TurCustomDBText::SetBounds(int left, int top, int width, int height)
{
    TCustomStaticText::SetBounds(left, top, width, height);
    // The constructor sets the height before FCompanions exists, so a resize can arrive here with
    // none.
    if (FCompanions)
        FCompanions->PlaceLabel();
}

void TurCustomDBText::SetParent(TWinControl* parent)
{
    TCustomStaticText::SetParent(parent);
    // This follows the base call because the companions read the control's visibility and bounds.
    FCompanions->FollowParent(parent);
}

void TurCustomDBText::SetVisible(bool v)
{
    TCustomStaticText::SetVisible(v);
    if (FCompanions)
        FCompanions->FollowVisible(v);
}

void TurCustomDBText::SetEnabled(bool v)
{
    TCustomStaticText::SetEnabled(v);
    if (FCompanions)
        FCompanions->FollowEnabled(v);
}

void TurCustomDBText::FontChanged()
{
    TCustomStaticText::FontChanged();
    if (FCompanions)
        FCompanions->FollowFont(Font());
}

void TurCustomDBText::Notification(TComponent* component, TOperation operation)
{
    TCustomStaticText::Notification(component, operation);
    if (operation != opRemove)
        return;
    if (FCompanions)
        FCompanions->Forget(component);
    // The link must not keep a pointer to a source that is being freed.
    if (component == FDataLink->DataSource())
        FDataLink->SetDataSource(nullptr);
}
