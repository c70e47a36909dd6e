// The link between the form designer's design messages and the report control property editor:
// a design listener that hands each message to the editor, with the sending form designer as
// the editor's designer. Layer: designer.
#pragma once

#include "designer/LVDesigner.h"
#include "report/RPDesignPropF.h"

#include <QObject>
#include <QPoint>
#include <QPointer>

class TDesignPropLink : public QObject, public IDesignListener, public IRPDesignPropDesigner {
    Q_OBJECT
public:
    // Registers itself as a design listener while it lives.
    explicit TDesignPropLink(TfrmRPDesignProp* editor);
    ~TDesignPropLink() override;

    void DesignMessage(TDesignMessage& message) override;

    TComponent* DesignRoot() const override;
    const QList<TControl*>& DesignSelection() const override;
    void SelectSingle(TControl* control) override;
    void ClearSelection() override;
    QPoint LastMousePos() const override { return FLastPress; }

    TLVFormDesigner* FormDesigner() const { return FDesigner; }

protected:
    // Keeps the screen position of the last mouse press on the designed form.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<TfrmRPDesignProp> FEditor;
    QPointer<TLVFormDesigner> FDesigner;
    QPoint FLastPress;
};
