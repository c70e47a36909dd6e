object DataViewFmtF: TDataViewFmtF
  Left = 0
  Top = 0
  BorderStyle = bsDialog
  Caption = '資料瀏覽 - 欄位屬性'
  ClientHeight = 400
  ClientWidth = 640
  Color = $00F1EEE7
  Font.Charset = CHINESEBIG5_CHARSET
  Font.Color = clWindowText
  Font.Height = -13
  Font.Name = '新細明體'
  Font.Style = []
  OldCreateOrder = False
  Position = poScreenCenter
  OnCreate = FormCreate
  PixelsPerInch = 96
  TextHeight = 13
  object grdStyle: TurDBGrid
    Left = 8
    Top = 8
    Width = 624
    Height = 340
    OnCalcCellColors = grdStyleCalcCellColors
    OnDrawColumnCell = grdStyleDrawColumnCell
    OnEditButtonClick = grdStyleEditButtonClick
    OnDblClick = grdStyleDblClick
    TabOrder = 0
  end
  object btnUp: TButton
    Left = 8
    Top = 360
    Width = 80
    Height = 28
    Caption = '上移'
    TabOrder = 1
    OnClick = btnUpClick
  end
  object btnDown: TButton
    Left = 96
    Top = 360
    Width = 80
    Height = 28
    Caption = '下移'
    TabOrder = 2
    OnClick = btnDownClick
  end
  object btnOK: TButton
    Left = 464
    Top = 360
    Width = 80
    Height = 28
    Caption = '確定'
    Default = True
    ModalResult = 1
    TabOrder = 3
  end
  object btnCancel: TButton
    Left = 552
    Top = 360
    Width = 80
    Height = 28
    Caption = '取消'
    Cancel = True
    ModalResult = 2
    TabOrder = 4
  end
end
