object RPPreview: TRPPreview
  Left = 0
  Top = 0
  Width = 1024
  Height = 768
  Caption = '預覽'
  Color = $00D6DFCC
  Font.Charset = CHINESEBIG5_CHARSET
  Font.Color = clWindowText
  Font.Height = -15
  Font.Name = '新細明體'
  Font.Style = []
  KeyPreview = True
  OldCreateOrder = False
  ShowHint = True
  WindowState = wsMaximized
  OnClose = FormClose
  OnCreate = FormCreate
  OnDestroy = FormDestroy
  OnKeyDown = FormKeyDown
  OnResize = FormResize
  OnShow = FormShow
  PixelsPerInch = 96
  TextHeight = 15
  object ToolBar1: TToolBar
    Left = 0
    Top = 0
    Width = 1016
    Height = 39
    ButtonHeight = 35
    ButtonWidth = 31
    Caption = 'ToolBar1'
    Flat = True
    ShowCaptions = True
    TabOrder = 0
    object btnZoomToPage: TToolButton
      Left = 0
      Top = 0
      Action = actZoomToPage
      Grouped = True
      Style = tbsCheck
    end
    object btnZoomToWidth: TToolButton
      Left = 31
      Top = 0
      Action = actZoomToWidth
      Grouped = True
      Style = tbsCheck
    end
    object pnlZoom: TPanel
      Left = 62
      Top = 0
      Width = 170
      Height = 35
      BevelOuter = bvNone
      ParentColor = True
      TabOrder = 0
      object lblZoom: TLabel
        Left = 0
        Top = 10
        Width = 104
        Height = 15
        Caption = '  縮放比率(%)'
      end
      object cboZoom: TComboBox
        Left = 106
        Top = 6
        Width = 60
        Height = 23
        ItemHeight = 15
        TabOrder = 0
        Items.Strings = (
          '200'
          '150'
          '100'
          '75'
          '50'
          '20')
        OnClick = cboZoomClick
        OnExit = cboZoomExit
        OnKeyPress = EditKeyPress
      end
    end
    object btnFirstPage: TToolButton
      Left = 232
      Top = 0
      Hint = '第一頁'
      Caption = '首頁'
      OnClick = actFirstPageExecute
    end
    object btnPreviousPage: TToolButton
      Left = 263
      Top = 0
      Hint = '前頁'
      Caption = '上頁'
      OnClick = actPreviousPageExecute
    end
    object pnlPage: TPanel
      Left = 294
      Top = 0
      Width = 110
      Height = 35
      BevelOuter = bvNone
      ParentColor = True
      TabOrder = 1
      object lblPage: TLabel
        Left = 0
        Top = 10
        Width = 56
        Height = 15
        Caption = '  頁次：'
      end
      object edtPageNo: TEdit
        Left = 58
        Top = 6
        Width = 48
        Height = 23
        TabOrder = 0
        Text = '0'
        OnExit = edtPageNoExit
        OnKeyPress = EditKeyPress
      end
    end
    object btnNextPage: TToolButton
      Left = 404
      Top = 0
      Hint = '下一頁'
      Caption = '下頁'
      OnClick = actNextPageExecute
    end
    object btnLastPage: TToolButton
      Left = 435
      Top = 0
      Hint = '最後一頁'
      Caption = '末頁'
      OnClick = actLastPageExecute
    end
    object ToolButton1: TToolButton
      Left = 466
      Top = 0
      Width = 16
      Style = tbsSeparator
    end
    object btnSend: TToolButton
      Left = 482
      Top = 0
      Action = actSend
      DropdownMenu = pmSend
      Style = tbsDropDown
    end
    object btnPrint: TToolButton
      Left = 526
      Top = 0
      Action = actPrint
    end
    object btnSave: TToolButton
      Left = 557
      Top = 0
      Action = actSave
    end
    object btnExit: TToolButton
      Left = 588
      Top = 0
      Action = actExit
    end
    object btnFaxView: TToolButton
      Left = 619
      Top = 0
      Action = actFaxView
      Style = tbsCheck
    end
  end
  object QRPreview: TQRPreview
    Left = 0
    Top = 39
    Width = 1016
    Height = 676
    Align = alClient
    TabOrder = 1
    OnPageAvailable = QRPreviewPageAvailable
  end
  object StatusBar: TStatusBar
    Left = 0
    Top = 715
    Width = 1016
    Height = 19
    Panels = <
      item
        Alignment = taRightJustify
        Width = 80
      end
      item
        Text = ' 紙張格式 : '
        Width = 50
      end>
  end
  object mmoPaperNames: TMemo
    Left = 8
    Top = 60
    Width = 100
    Height = 40
    TabOrder = 2
    Visible = False
    Lines.Strings = (
      'Default'
      'Letter'
      'LetterSmall'
      'Tabloid'
      'Ledger'
      'Legal'
      'Statement'
      'Executive'
      'A3'
      'A4'
      'A4Small'
      'A5'
      'B4'
      'B5'
      'Folio'
      'Quarto'
      'qr10X14'
      'qr11X17'
      'Note'
      'Env9'
      'Env10'
      'Env11'
      'Env12'
      'Env14'
      'CSheet'
      'DSheet'
      'ESheet'
      'Custom')
  end
  object mmoUnitNames: TMemo
    Left = 8
    Top = 110
    Width = 100
    Height = 40
    TabOrder = 3
    Visible = False
    Lines.Strings = (
      'MM'
      'Inches'
      'Pixels'
      'Characters'
      'Native')
  end
  object ActionList1: TActionList
    Left = 120
    Top = 60
    object actZoomToPage: TAction
      Caption = '整頁'
      Hint = '自動縮放至整頁'
      OnExecute = actZoomToPageExecute
    end
    object actZoomToWidth: TAction
      Caption = '頁寬'
      Hint = '自動縮放至頁寬'
      OnExecute = actZoomToWidthExecute
    end
    object actFirstPage: TAction
      Caption = '第一頁'
      OnExecute = actFirstPageExecute
    end
    object actPreviousPage: TAction
      Caption = '前頁'
      OnExecute = actPreviousPageExecute
    end
    object actNextPage: TAction
      Caption = '下一頁'
      OnExecute = actNextPageExecute
    end
    object actLastPage: TAction
      Caption = '最後一頁'
      OnExecute = actLastPageExecute
    end
    object actSend: TAction
      Caption = '傳送'
      Hint = '以電子郵件或傳真傳送'
      OnExecute = actSendExecute
    end
    object actPrint: TAction
      Caption = '列印'
      Hint = '列印報表'
      OnExecute = actPrintExecute
    end
    object actSave: TAction
      Caption = '儲存'
      Hint = '儲存成檔案'
      OnExecute = actSaveExecute
    end
    object actExit: TAction
      Caption = '離開'
      Hint = '關閉預覽'
      OnExecute = actExitExecute
    end
    object actFaxView: TAction
      Caption = '黑白'
      Hint = '以傳真列印的樣子顯示頁面(黑白, 204 x 196 dpi), 標出小於 8 點的文字'
      OnExecute = actFaxViewExecute
    end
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
