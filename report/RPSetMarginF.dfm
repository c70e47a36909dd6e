object SetMarginDlg: TSetMarginDlg
  Left = 245
  Top = 108
  BorderStyle = bsDialog
  Caption = '邊界微調'
  ClientHeight = 340
  ClientWidth = 377
  Color = 14081996
  Font.Charset = CHINESEBIG5_CHARSET
  Font.Color = clWindowText
  Font.Height = -12
  Font.Name = '新細明體'
  Font.Style = []
  OldCreateOrder = False
  Position = poScreenCenter
  OnClose = FormClose
  OnCreate = FormCreate
  OnShow = FormShow
  PixelsPerInch = 96
  TextHeight = 12
  object lblWhen: TLabel
    Left = 8
    Top = 8
    Width = 361
    Height = 24
    AutoSize = False
    Caption = '使用時機：當報表列出後，出現【右邊】或是【下面】資料被截掉時。'
    WordWrap = True
  end
  object lblHow: TLabel
    Left = 8
    Top = 34
    Width = 361
    Height = 24
    AutoSize = False
    Caption = '說明：利用本設定作業可以對目前開啟的報表進行左邊界及上邊界的設定。'
    WordWrap = True
  end
  object lblNotice: TLabel
    Left = 8
    Top = 60
    Width = 361
    Height = 12
    AutoSize = False
    Caption = '注意：此邊界值不包含原印表機驅動程式設定的邊界值'
  end
  object lblRange: TLabel
    Left = 8
    Top = 76
    Width = 361
    Height = 12
    AutoSize = False
    Caption = '備註：邊界建議範圍為 5mm ~ 20mm'
  end
  object pnlMargin: TPanel
    Left = 8
    Top = 94
    Width = 361
    Height = 34
    BevelOuter = bvLowered
    ParentColor = True
    TabOrder = 0
    object lblLeft: TLabel
      Left = 12
      Top = 11
      Width = 48
      Height = 12
      Caption = '左邊界：'
    end
    object lblLeftUnit: TLabel
      Left = 114
      Top = 11
      Width = 18
      Height = 12
      Caption = 'mm'
    end
    object lblTop: TLabel
      Left = 184
      Top = 11
      Width = 48
      Height = 12
      Caption = '上邊界：'
    end
    object lblTopUnit: TLabel
      Left = 286
      Top = 11
      Width = 18
      Height = 12
      Caption = 'mm'
    end
    object EdLeft: TSpinEdit
      Left = 62
      Top = 6
      Width = 48
      Height = 22
      MaxLength = 2
      MaxValue = 30
      MinValue = 0
      TabOrder = 0
      Value = 10
    end
    object EdTop: TSpinEdit
      Left = 234
      Top = 6
      Width = 48
      Height = 22
      MaxLength = 2
      MaxValue = 30
      MinValue = 0
      TabOrder = 1
      Value = 10
    end
  end
  object CBDefault: TCheckBox
    Left = 8
    Top = 134
    Width = 200
    Height = 17
    Caption = '還原預設值'
    TabOrder = 1
    OnClick = CBDefaultClick
  end
  object chkZoomToA4: TCheckBox
    Left = 8
    Top = 156
    Width = 200
    Height = 17
    Caption = '調整紙張大小為A4'
    TabOrder = 2
    OnClick = CBDefaultClick
  end
  object lblZoomToA4: TLabel
    Left = 26
    Top = 175
    Width = 343
    Height = 36
    AutoSize = False
    Caption = '注意：建議當您的雷射印表機無法正確列印時(無法接受系統預設紙張格式)，您才需要調整系統紙張為A4 格式'
    WordWrap = True
  end
  object chkPrintTotalPageCount: TCheckBox
    Left = 8
    Top = 214
    Width = 200
    Height = 17
    Caption = '列印時顯示總頁次'
    TabOrder = 3
    OnClick = CBDefaultClick
  end
  object lblPrintTotalPageCount: TLabel
    Left = 26
    Top = 233
    Width = 343
    Height = 12
    AutoSize = False
    Caption = '注意：此選項會影響程式執行效能'
  end
  object chkPrintBlack: TCheckBox
    Left = 8
    Top = 251
    Width = 361
    Height = 17
    Caption = '列印時[金額、數量]小於等於0時,顯示黑色'
    TabOrder = 4
    OnClick = CBDefaultClick
  end
  object lblPrintBlack: TLabel
    Left = 26
    Top = 270
    Width = 343
    Height = 24
    AutoSize = False
    Caption = '當一些點陣式印表機無法列印報表上有顏色的字體時，請勾選此選項。'
    WordWrap = True
  end
  object lblInitFailed: TLabel
    Left = 8
    Top = 314
    Width = 168
    Height = 12
    Caption = '初始化失敗，請關閉重試！'
    Font.Charset = CHINESEBIG5_CHARSET
    Font.Color = clRed
    Font.Height = -12
    Font.Name = '新細明體'
    Font.Style = []
    ParentFont = False
    Visible = False
  end
  object btnOK: TButton
    Left = 206
    Top = 306
    Width = 75
    Height = 25
    Caption = '確定'
    Default = True
    ModalResult = 1
    TabOrder = 5
    OnClick = btnOKClick
  end
  object btnCancel: TButton
    Left = 290
    Top = 306
    Width = 75
    Height = 25
    Cancel = True
    Caption = '取消'
    ModalResult = 2
    TabOrder = 6
  end
end
