// TDataviewStyleList: the data view's style chooser: the system style or one of the named
// styles, with a name box for a new name. Layer: report.
#pragma once

#include "platform/controls/TCustomForm.h"

class TRadioButton;
class TListBox;
class TEdit;
class TButton;

class TDataviewStyleList : public TForm {
    Q_OBJECT
    Q_CLASSINFO("FormDescription", "RPDataviewStyleListF.dfm")
public:
    Q_INVOKABLE explicit TDataviewStyleList(TComponent* owner = nullptr);
    ~TDataviewStyleList() override;

    // A non-blank name picks "自訂格式" with the name in the name box and its entry selected
    // (none when absent); a blank one picks "系統格式".
    void PresetStyleName(const QString& name);
    // Empty for the system style, otherwise the name box trimmed (so a blank custom name means
    // the system style too).
    QString SelectedStyleName() const;
    // The list and the name box are enabled only for a custom style; then an unselected,
    // non-empty list selects its first entry and copies it into the name box.
    void UpdateControls();

    TRadioButton* rbSystem() const;
    TRadioButton* rbCustom() const;
    TListBox* lstStyles() const;
    TEdit* edtStyleName() const;
    TButton* Button(const char* name) const;

    // The handlers the description binds.
    Q_INVOKABLE void rbClick(TObject* sender);
    Q_INVOKABLE void lstStylesClick(TObject* sender);
};
