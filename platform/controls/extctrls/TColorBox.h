// TColorBox: a drop-down list of colours (standard, extended, system, none, default, custom),
// each shown with its swatch; Selected is the picked colour. Choosing "Custom..." asks the
// colour dialog. Layer: platform/controls.
#pragma once

#include "platform/controls/graphics/GraphicsTypes.h"
#include "platform/controls/stdctrls/TCustomComboBox.h"

class TColorBox : public TCustomComboBox {
    Q_OBJECT
    Q_PROPERTY(VclGraphics::TColor DefaultColorColor MEMBER FDefaultColorColor)
    Q_PROPERTY(VclGraphics::TColor NoneColorColor MEMBER FNoneColorColor)
    Q_PROPERTY(VclGraphics::TColor Selected READ Selected WRITE SetSelected)
    Q_PROPERTY(VclStdCtrls::TColorBoxStyle Style READ ColorStyle WRITE SetColorStyle)
    Q_PROPERTY(TMethod OnGetColors MEMBER FOnGetColors)
public:
    Q_INVOKABLE explicit TColorBox(TComponent* owner = nullptr);

    TColor Selected() const;
    // Picks the colour's entry; a colour not in the list is added as a custom entry.
    void SetSelected(TColor color);
    TColorBoxStyle ColorStyle() const { return FColorStyle; }
    void SetColorStyle(TColorBoxStyle style);
    int ColorCount() const;
    TColor Colors(int index) const;
    QString ColorNames(int index) const;
    // The items' texts are not stored; Selected is.
    Q_INVOKABLE bool IsItemsStored() const { return false; }
    Q_INVOKABLE bool IsTextStored() const { return false; }
    Q_INVOKABLE bool IsItemIndexStored() const { return false; }

    TMethod FOnGetColors;

protected:
    void Select() override;
    void InitWidget(QWidget* widget) override;
    void Loaded() override;

private:
    void PopulateList();
    void UpdateIcons();
    int IndexOfColor(TColor color) const;
    TColorBoxStyle FColorStyle
        = TColorBoxStyle(cbStandardColors | cbExtendedColors | cbSystemColors);
    TColor FDefaultColorColor = clBlack, FNoneColorColor = clBlack;
    TColor FSelected = clBlack;
    QList<TColor> FColors;
};
