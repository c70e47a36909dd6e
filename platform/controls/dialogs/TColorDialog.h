// TColorDialog: picks a colour; on OK Color holds it. Layer: platform/controls.
#pragma once

#include "platform/controls/ControlEnums.h"
#include "platform/controls/dialogs/TCommonDialog.h"
#include "platform/controls/graphics/GraphicsTypes.h"

// Holds the colour and the settings of a colour picker. The inherited Execute asks the
// application's hook first and otherwise calls DoExecute, which starts from FColor and replaces it
// only when the user confirms.
class TStrings;
class TStringList;

class TColorDialog : public TCommonDialog {
    Q_OBJECT
    Q_PROPERTY(VclGraphics::TColor Color READ Color WRITE SetColor)
    Q_PROPERTY(TStrings* CustomColors READ CustomColors WRITE SetCustomColors)
    Q_PROPERTY(VclStdCtrls::TColorDialogOptions Options READ Options WRITE SetOptions)
    Q_MOC_INCLUDE("platform/classes/TStrings.h")
public:
    Q_INVOKABLE explicit TColorDialog(TComponent* owner = nullptr);

    TColor Color() const { return FColor; }
    void SetColor(TColor v) { FColor = v; }
    // "ColorA=808022" entries, as the class library keeps them.
    TStrings* CustomColors() const;
    // Fills the dialog's own list through Assign and does not keep v; passing the list that
    // CustomColors returns does nothing.
    void SetCustomColors(TStrings* v);
    TColorDialogOptions Options() const { return FOptions; }
    void SetOptions(TColorDialogOptions v) { FOptions = v; }

protected:
    bool DoExecute() override;

private:
    TColor FColor = clBlack;
    // Created in the constructor and never replaced, so its address stays the same.
    TStringList* FCustomColors;
    TColorDialogOptions FOptions;
};
