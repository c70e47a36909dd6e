object RPDataView: TRPDataView
  Left = 0
  Top = 0
  Width = 1024
  Height = 768
  Caption = '資料預覽'
  Color = $00F1EEE7
  Font.Charset = CHINESEBIG5_CHARSET
  Font.Color = clWindowText
  Font.Height = -15
  Font.Name = '新細明體'
  Font.Style = []
  OldCreateOrder = False
  Position = poScreenCenter
  ShowHint = True
  WindowState = wsMaximized
  OnCloseQuery = FormCloseQuery
  OnCreate = FormCreate
  OnShow = FormShow
  PixelsPerInch = 96
  TextHeight = 15
  object ToolBar1: TToolBar
    Left = 0
    Top = 0
    Width = 1016
    Height = 39
    ButtonHeight = 35
    ButtonWidth = 40
    Caption = 'ToolBar1'
    Flat = True
    ShowCaptions = True
    TabOrder = 0
    object btnPrint: TToolButton
      Left = 0
      Top = 0
      Hint = '列印報表'
      Caption = '列印'
      ImageIndex = 0
      OnClick = btnPrintClick
    end
    object btnPreview: TToolButton
      Left = 40
      Top = 0
      Hint = '預覽報表'
      Caption = '預覽'
      ImageIndex = 1
      OnClick = btnPreviewClick
    end
    object btnSend: TToolButton
      Left = 80
      Top = 0
      Hint = '以電子郵件或傳真傳送'
      Caption = '傳送'
      ImageIndex = 2
      DropdownMenu = pmSend
      Style = tbsDropDown
      OnClick = btnSendClick
    end
    object btnSettings: TToolButton
      Left = 120
      Top = 0
      Hint = '欄位屬性'
      Caption = '設定'
      ImageIndex = 3
      OnClick = btnSettingsClick
    end
    object btnLoad: TToolButton
      Left = 160
      Top = 0
      Hint = '載入格式'
      Caption = '載入'
      ImageIndex = 4
      OnClick = btnLoadClick
    end
    object btnSave: TToolButton
      Left = 200
      Top = 0
      Hint = '儲存格式'
      Caption = '儲存'
      ImageIndex = 5
      OnClick = btnSaveClick
    end
    object btnSaveAs: TToolButton
      Left = 240
      Top = 0
      Hint = '另存格式'
      Caption = '另存'
      ImageIndex = 6
      OnClick = btnSaveAsClick
    end
    object btnExit: TToolButton
      Left = 280
      Top = 0
      Hint = '關閉資料預覽'
      Caption = '離開'
      ImageIndex = 7
      OnClick = btnExitClick
    end
  end
  object grdData: TurDBGrid
    Left = 0
    Top = 39
    Width = 1016
    Height = 695
    Align = alClient
    TabOrder = 1
    OnCalcCellColors = grdDataCalcCellColors
    OnCalcTitleAttributes = grdDataCalcTitleAttributes
    OnColumnMoved = grdDataColumnMoved
    OnColWidthChanged = grdDataColWidthChanged
    OnDblClick = grdDataDblClick
  end
  object pmSend: TPopupMenu
    Left = 160
    Top = 60
    object mnuEMail: TMenuItem
      Caption = '電子郵件'
      OnClick = mnuEMailClick
    end
    object mnuFax: TMenuItem
      Caption = '傳真'
      OnClick = mnuFaxClick
    end
  end
end
