object frmConvPic: TfrmConvPic
  Left = 0
  Top = 0
  BorderIcons = []
  BorderStyle = bsDialog
  Caption = '轉圖檔中'
  ClientHeight = 99
  ClientWidth = 232
  Color = clBtnFace
  Font.Charset = CHINESEBIG5_CHARSET
  Font.Color = clWindowText
  Font.Height = -12
  Font.Name = '新細明體'
  Font.Style = []
  FormStyle = fsStayOnTop
  OldCreateOrder = False
  Position = poScreenCenter
  PixelsPerInch = 96
  TextHeight = 12
  object Label1: TLabel
    Left = 16
    Top = 44
    Width = 54
    Height = 12
    Caption = '目前頁數:'
  end
  object lblState: TLabel
    Left = 76
    Top = 44
    Width = 141
    Height = 12
    Alignment = taCenter
    AutoSize = False
  end
  object ProgressBar1: TProgressBar
    Left = 16
    Top = 16
    Width = 201
    Height = 16
    TabOrder = 1
  end
  object btnCancel: TButton
    Left = 79
    Top = 66
    Width = 75
    Height = 25
    Caption = '取消'
    TabOrder = 0
    OnClick = btnCancelClick
  end
end
