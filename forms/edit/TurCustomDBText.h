// TurCustomDBText: a static text that shows the display text of a data set's field, with its
// own caption label beside it. Layer: forms.
#pragma once

#include "forms/edit/TurBoundLabel.h"
#include "platform/controls/stdctrls/TCustomStaticText.h"
#include "platform/db/dataset/TDataSource.h"
#include "platform/db/fields/TField.h"

#include <memory>

class TurCustomDBText;

// The control's link to its field: every change of the data refreshes the text.
class TurFieldLink : public TDataLink {
public:
    explicit TurFieldLink(TurCustomDBText* control) : FControl(control) { }
    QString FieldName() const { return FFieldName; }
    void SetFieldName(const QString& name);
    // The linked field of the open data set; none without one.
    TField* Field() const { return FField; }
    // A link inside a control grid may not change its source; there are no such grids here.
    bool DataSourceFixed() const { return false; }

    void ActiveChanged() override;
    void LayoutChanged() override;
    void RecordChanged(TField* field) override;

private:
    void UpdateField();
    TurCustomDBText* FControl;
    QString FFieldName;
    QPointer<TField> FField;
};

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
    TurFieldLink* DataLink() const { return FDataLink.get(); }

    // Raises EDatabaseError while the data source is fixed.
    void SetAutoSize(bool v);

    TurBoundLabel* EditLabel() const { return FEditLabel; }
    TLabelPosition LabelPosition() const { return FLabelPosition; }
    void SetLabelPosition(TLabelPosition position);
    int LabelSpacing() const { return FLabelSpacing; }
    void SetLabelSpacing(int spacing);
    Q_INVOKABLE void PlaceLabel();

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
    std::unique_ptr<TurFieldLink> FDataLink;
    QPointer<TurBoundLabel> FEditLabel;
    TLabelPosition FLabelPosition = lpLeft;
    int FLabelSpacing = 3;
};
