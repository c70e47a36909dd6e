object DataviewStyleList: TDataviewStyleList
  Left = 0
  Top = 0
  BorderStyle = bsDialog
  Caption = '選取格式'
  ClientHeight = 300
  ClientWidth = 300
  Color = $00F1EEE7
  Font.Charset = CHINESEBIG5_CHARSET
  Font.Color = clWindowText
  Font.Height = -13
  Font.Name = '新細明體'
  Font.Style = []
  OldCreateOrder = False
  Position = poScreenCenter
  PixelsPerInch = 96
  TextHeight = 13
  object rbSystem: TRadioButton
    Left = 12
    Top = 10
    Width = 130
    Height = 22
    Caption = '系統格式'
    Checked = True
    TabOrder = 0
    TabStop = True
    OnClick = rbClick
  end
  object rbCustom: TRadioButton
    Left = 150
    Top = 10
    Width = 130
    Height = 22
    Caption = '自訂格式'
    TabOrder = 1
    OnClick = rbClick
  end
  object lstStyles: TListBox
    Left = 12
    Top = 40
    Width = 276
    Height = 170
    ItemHeight = 16
    TabOrder = 2
    OnClick = lstStylesClick
  end
  object edtStyleName: TEdit
    Left = 12
    Top = 220
    Width = 276
    Height = 24
    TabOrder = 3
  end
  object btnOK: TButton
    Left = 120
    Top = 258
    Width = 80
    Height = 28
    Caption = '確定'
    Default = True
    ModalResult = 1
    TabOrder = 4
  end
  object btnCancel: TButton
    Left = 208
    Top = 258
    Width = 80
    Height = 28
    Caption = '取消'
    Cancel = True
    ModalResult = 2
    TabOrder = 5
  end
end
