object SizeForm: TSizeForm
  Left = 0
  Top = 0
  BorderIcons = [biSystemMenu]
  BorderStyle = bsDialog
  Caption = '大小'
  ClientHeight = 169
  ClientWidth = 289
  Color = clBtnFace
  Font.Charset = CHINESEBIG5_CHARSET
  Font.Color = clWindowText
  Font.Height = -12
  Font.Name = '新細明體'
  Font.Style = []
  OldCreateOrder = False
  Position = poScreenCenter
  PixelsPerInch = 96
  TextHeight = 12
  object HorizontalSize: TRadioGroup
    Left = 8
    Top = 8
    Width = 129
    Height = 113
    Caption = '寬度'
    ItemIndex = 0
    Items.Strings = (
      '不改變'
      '縮至最小'
      '放至最大'
      '寬度:')
    TabOrder = 0
  end
  object VerticalSize: TRadioGroup
    Left = 152
    Top = 8
    Width = 129
    Height = 113
    Caption = '高度'
    ItemIndex = 0
    Items.Strings = (
      '不改變'
      '縮至最小'
      '放至最大'
      '高度:')
    TabOrder = 1
  end
  object SizeWidth: TEdit
    Left = 72
    Top = 92
    Width = 57
    Height = 20
    TabOrder = 2
    Text = '0'
    OnEnter = SizeWidthEnter
  end
  object SizeHeight: TEdit
    Left = 216
    Top = 92
    Width = 57
    Height = 20
    TabOrder = 3
    Text = '0'
    OnEnter = SizeHeightEnter
  end
  object btnOK: TButton
    Left = 120
    Top = 134
    Width = 75
    Height = 25
    Caption = '確定'
    Default = True
    ModalResult = 1
    TabOrder = 4
  end
  object btnCancel: TButton
    Left = 206
    Top = 134
    Width = 75
    Height = 25
    Cancel = True
    Caption = '取消'
    ModalResult = 2
    TabOrder = 5
  end
end
