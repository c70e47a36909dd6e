// TurCustomDBText: a static text that shows the display text of a data set's field, with its
// own caption label beside it; label and field link are held, not published. Layer: forms.
#pragma once

#include "forms/edit/EditCompanions.h"
#include "platform/controls/dbctrls/TFieldDataLink.h"
#include "platform/controls/stdctrls/TCustomStaticText.h"
#include "platform/db/fields/TField.h"

#include <memory>

class TurCustomDBText : public TCustomStaticText {
    Q_OBJECT
    Q_PROPERTY(bool AutoSize READ AutoSize WRITE SetAutoSize)
public:
    Q_INVOKABLE explicit TurCustomDBText(TComponent* owner = nullptr);
    ~TurCustomDBText() override;

    TDataSource* DataSource() const { return FDataLink->DataSource(); }
    void SetDataSource(TDataSource* source);
    QString DataField() const { return FDataLink->FieldName(); }
    void SetDataField(const QString& name) { FDataLink->SetFieldName(name); }
    TField* Field() const { return FDataLink->Field(); }
    // The platform's request for a control's data link.
    TFieldDataLink* DataLink() const { return FDataLink.get(); }
    // A link inside a control grid may not change its source; this system has no such grid.
    bool DataSourceFixed() const { return false; }

    // Raises EDatabaseError while the data source is fixed.
    void SetAutoSize(bool v);

    TurBoundLabel* EditLabel() const { return FCompanions->Label(); }
    TLabelPosition LabelPosition() const { return FCompanions->LabelPosition; }
    void SetLabelPosition(TLabelPosition position);
    int LabelSpacing() const { return FCompanions->LabelSpacing; }
    void SetLabelSpacing(int spacing);
    Q_INVOKABLE void PlaceLabel() { FCompanions->PlaceLabel(); }

    // The field's display text; with no field the control's name while it is designed, else
    // nothing.
    void DataChange();

    void SetBounds(int left, int top, int width, int height) override;
    void SetParent(TWinControl* parent) override;
    void SetVisible(bool v) override;
    void SetEnabled(bool v) override;

protected:
    void Notification(TComponent* component, TOperation operation) override;
    void FontChanged() override;

private:
    std::unique_ptr<TFieldDataLink> FDataLink;
    std::unique_ptr<TEditCompanions> FCompanions;
};
