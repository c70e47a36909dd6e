// TCustomMaskEdit: an edit whose input follows the class library's edit mask
// ("!99/99/00;1;_": mask characters, whether literals are kept in Text, the blank character),
// given to QLineEdit as its input mask. Layer: platform/controls.
#pragma once

#include "platform/controls/stdctrls/TCustomEdit.h"

class TCustomMaskEdit : public TCustomEdit {
    Q_OBJECT
    Q_PROPERTY(QString EditMask READ EditMask WRITE SetEditMask)
    Q_PROPERTY(QString EditText READ EditText WRITE SetEditText STORED false)
public:
    Q_INVOKABLE explicit TCustomMaskEdit(TComponent* owner = nullptr);

    QString EditMask() const { return FEditMask; }
    void SetEditMask(const QString& mask);
    bool IsMasked() const { return !FEditMask.isEmpty(); }
    // The text with the mask's literals and blanks, as shown.
    QString EditText() const;
    void SetEditText(const QString& text);
    // The Qt input mask for a class-library edit mask.
    static QString QtInputMask(const QString& editMask);
    // Whether the mask keeps literals in Text (its second part, "1" by default).
    bool SaveLiterals() const;
    // Text: the edit text, without the literals when the mask does not keep them.
    QString GetText() const override;
    // Raises EDBEditError-like EConvertError when a required position is empty.
    virtual void ValidateEdit();

protected:
    void InitWidget(QWidget* widget) override;

private:
    QString FEditMask;
};
