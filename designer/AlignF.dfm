object AlignmentForm: TAlignmentForm
  Left = 0
  Top = 0
  BorderIcons = [biSystemMenu]
  BorderStyle = bsDialog
  Caption = '對齊方式'
  ClientHeight = 201
  ClientWidth = 289
  Color = clBtnFace
  Font.Charset = CHINESEBIG5_CHARSET
  Font.Color = clWindowText
  Font.Height = -12
  Font.Name = '新細明體'
  Font.Style = []
  OldCreateOrder = False
  Position = poScreenCenter
  OnShow = FormShow
  PixelsPerInch = 96
  TextHeight = 12
  object HorizontalAlignment: TRadioGroup
    Left = 8
    Top = 8
    Width = 129
    Height = 145
    Caption = '水平'
    ItemIndex = 0
    Items.Strings = (
      '不改變'
      '左邊'
      '中間'
      '右邊'
      '間隔相同'
      '視窗中間')
    TabOrder = 0
  end
  object VerticalAlignment: TRadioGroup
    Left = 152
    Top = 8
    Width = 129
    Height = 145
    Caption = '垂直'
    ItemIndex = 0
    Items.Strings = (
      '不改變'
      '上面'
      '中間'
      '下面'
      '間隔相同'
      '視窗中間')
    TabOrder = 1
  end
  object btnOK: TButton
    Left = 120
    Top = 166
    Width = 75
    Height = 25
    Caption = '確定'
    Default = True
    ModalResult = 1
    TabOrder = 2
  end
  object btnCancel: TButton
    Left = 206
    Top = 166
    Width = 75
    Height = 25
    Cancel = True
    Caption = '取消'
    ModalResult = 2
    TabOrder = 3
  end
end
