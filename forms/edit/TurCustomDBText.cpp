// TurCustomDBText. Layer: forms.
#include "forms/edit/TurCustomDBText.h"

#include "forms/edit/EditAttachments.h"
#include "platform/classes/TypInfo.h"
#include "platform/db/EDatabaseError.h"
#include "platform/db/dataset/TDataSet.h"
#include "platform/db/fields/TField.h"

void TurFieldLink::SetFieldName(const QString& name)
{
    if (FFieldName == name)
        return;
    FFieldName = name;
    UpdateField();
}

void TurFieldLink::UpdateField()
{
    TDataSet* dataSet = DataSet();
    FField = Active() && dataSet && !FFieldName.isEmpty() ? dataSet->FindField(FFieldName) : nullptr;
    FControl->DataChange();
}

void TurFieldLink::ActiveChanged() { UpdateField(); }
void TurFieldLink::LayoutChanged() { UpdateField(); }

void TurFieldLink::RecordChanged(TField* field)
{
    if (!field || field == FField)
        FControl->DataChange();
}

TurCustomDBText::TurCustomDBText(TComponent* owner)
    : TCustomStaticText(owner)
    , FDataLink(std::make_unique<TurFieldLink>(this))
{
    TCustomStaticText::SetAutoSize(false);
    SetHeight(17);
    SetShowAccelChar(false);
    TypInfo::SetEnumProp(this, QStringLiteral("BevelInner"), QStringLiteral("bvSpace"));
    TypInfo::SetEnumProp(this, QStringLiteral("BevelOuter"), QStringLiteral("bvLowered"));
    TypInfo::SetEnumProp(this, QStringLiteral("BevelKind"), QStringLiteral("bkSoft"));
    auto* label = new TurBoundLabel(this);
    label->FreeNotification(this);
    label->SetFocusControl(this);
    FEditLabel = label;
    PlaceLabel();
}

TurCustomDBText::~TurCustomDBText()
{
    FDataLink->SetDataSource(nullptr);
}

void TurCustomDBText::SetDataSource(TDataSource* source)
{
    FDataLink->SetDataSource(source);
    if (source)
        source->FreeNotification(this);
    FDataLink->ActiveChanged();
}

void TurCustomDBText::SetAutoSize(bool v)
{
    if (v && FDataLink->DataSourceFixed())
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
    FLabelPosition = position;
    PlaceLabel();
}

void TurCustomDBText::SetLabelSpacing(int spacing)
{
    FLabelSpacing = spacing;
    PlaceLabel();
}

void TurCustomDBText::PlaceLabel()
{
    if (!FEditLabel)
        return;
    const QSize size(FEditLabel->Width(), FEditLabel->Height());
    const QPoint p = EditAttachments::LabelPlace(BoundsRect(), size, FLabelPosition, FLabelSpacing);
    if (p != QPoint(FEditLabel->Left(), FEditLabel->Top()))
        FEditLabel->SetBounds(p.x(), p.y(), size.width(), size.height());
}

void TurCustomDBText::SetBounds(int left, int top, int width, int height)
{
    TCustomStaticText::SetBounds(left, top, width, height);
    PlaceLabel();
}

void TurCustomDBText::SetParent(TWinControl* parent)
{
    TCustomStaticText::SetParent(parent);
    if (FEditLabel) {
        EditAttachments::FollowParent(FEditLabel, parent);
        FEditLabel->SetVisible(Visible());
        PlaceLabel();
    }
}

void TurCustomDBText::SetVisible(bool v)
{
    TCustomStaticText::SetVisible(v);
    if (FEditLabel)
        FEditLabel->SetVisible(v);
}

void TurCustomDBText::SetEnabled(bool v)
{
    TCustomStaticText::SetEnabled(v);
    if (FEditLabel)
        FEditLabel->SetEnabled(v);
}

void TurCustomDBText::FontChanged()
{
    TCustomStaticText::FontChanged();
    if (FEditLabel) {
        const TColor color = FEditLabel->Font()->Color();
        FEditLabel->Font()->Assign(Font());
        FEditLabel->Font()->SetColor(color);
    }
}

void TurCustomDBText::Notification(TComponent* component, TOperation operation)
{
    TCustomStaticText::Notification(component, operation);
    if (operation != opRemove)
        return;
    if (component == FEditLabel)
        FEditLabel = nullptr;
    if (component == FDataLink->DataSource())
        FDataLink->SetDataSource(nullptr);
}
