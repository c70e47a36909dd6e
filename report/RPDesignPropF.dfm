object frmRPDesignProp: TfrmRPDesignProp
  Left = 600
  Top = 120
  BorderStyle = bsToolWindow
  Caption = '物件屬性'
  ClientHeight = 244
  ClientWidth = 336
  Color = clBtnFace
  Font.Charset = CHINESEBIG5_CHARSET
  Font.Color = clWindowText
  Font.Height = -12
  Font.Name = '新細明體'
  Font.Style = []
  FormStyle = fsStayOnTop
  OldCreateOrder = False
  OnClose = FormClose
  OnCreate = FormCreate
  OnDeactivate = FormDeactivate
  PixelsPerInch = 96
  TextHeight = 12
  object cboClassName: TComboBox
    Left = 2
    Top = 2
    Width = 332
    Height = 20
    Style = csDropDownList
    DropDownCount = 20
    Sorted = True
    OnChange = cboClassNameChange
  end
  object PageControl1: TPageControl
    Left = 0
    Top = 26
    Width = 336
    Height = 218
    ActivePage = TabSheet1
    OnChanging = PageControl1Changing
    object TabSheet1: TTabSheet
      Caption = '位置/控制'
      object lblSizeLeft: TLabel
        Left = 4
        Top = 8
        Caption = '左'
      end
      object edtSizeLeft: TEdit
        Left = 22
        Top = 4
        Width = 72
        Height = 20
        OnExit = FieldExit
      end
      object lblSizeTop: TLabel
        Left = 102
        Top = 8
        Caption = '上'
      end
      object edtSizeTop: TEdit
        Left = 120
        Top = 4
        Width = 72
        Height = 20
        OnExit = FieldExit
      end
      object lblSizeWidth: TLabel
        Left = 4
        Top = 32
        Caption = '寬'
      end
      object edtSizeWidth: TEdit
        Left = 22
        Top = 28
        Width = 72
        Height = 20
        OnExit = FieldExit
      end
      object lblSizeHeight: TLabel
        Left = 102
        Top = 32
        Caption = '高'
      end
      object edtSizeHeight: TEdit
        Left = 120
        Top = 28
        Width = 72
        Height = 20
        OnExit = FieldExit
      end
      object chkAutoSize: TCheckBox
        Left = 4
        Top = 56
        Width = 180
        Height = 17
        Caption = '自動伸縮大小'
        OnClick = FieldClick
      end
      object chkTransparent: TCheckBox
        Left = 4
        Top = 76
        Width = 180
        Height = 17
        Caption = '透明'
        OnClick = FieldClick
      end
      object chkEnabled: TCheckBox
        Left = 4
        Top = 96
        Width = 180
        Height = 17
        Caption = '可列印'
        OnClick = FieldClick
      end
      object lblColor: TLabel
        Left = 4
        Top = 122
        Caption = '背景顏色'
      end
      object cboColor: TColorBox
        Left = 4
        Top = 138
        Width = 188
        Height = 20
        Style = [cbStandardColors, cbExtendedColors, cbSystemColors, cbCustomColor]
        DropDownCount = 16
        OnChange = FieldChange
      end
    end
    object TabSheet2: TTabSheet
      Caption = '文字'
      object lblAlignment: TLabel
        Left = 4
        Top = 8
        Caption = '靠齊方式'
      end
      object cboAlignment: TComboBox
        Left = 60
        Top = 4
        Width = 132
        Height = 20
        Style = csDropDownList
        DropDownCount = 16
        Items.Strings = (
          '靠左'
          '靠右'
          '置中')
        OnChange = FieldChange
      end
      object chkAutoStretch: TCheckBox
        Left = 4
        Top = 32
        Width = 100
        Height = 17
        Caption = '自動折行'
        OnClick = FieldClick
      end
      object chkWordWrap: TCheckBox
        Left = 4
        Top = 52
        Width = 100
        Height = 17
        Caption = '整字斷字'
        OnClick = FieldClick
      end
      object chkParentFont: TCheckBox
        Left = 4
        Top = 72
        Width = 100
        Height = 17
        Caption = '使用父字型'
        OnClick = FieldClick
      end
      object btnFont: TButton
        Left = 116
        Top = 50
        Width = 76
        Height = 22
        Caption = '字型...'
        OnClick = btnFontClick
      end
      object lblCaption: TLabel
        Left = 4
        Top = 98
        Caption = '文字內容'
      end
      object edtCaption: TEdit
        Left = 4
        Top = 114
        Width = 188
        Height = 20
        OnChange = FieldChange
      end
      object lblFieldList: TLabel
        Left = 4
        Top = 140
        Caption = '欄位名稱'
      end
      object cboFieldList: TComboBox
        Left = 4
        Top = 156
        Width = 188
        Height = 20
        Style = csDropDownList
        DropDownCount = 16
        OnChange = FieldChange
      end
    end
    object TabSheet3: TTabSheet
      Caption = '圖形/框線'
      object gbFrame: TGroupBox
        Left = 2
        Top = 2
        Width = 194
        Height = 128
        Caption = '框線'
        object chkFrameLeft: TCheckBox
          Left = 8
          Top = 18
          Width = 40
          Height = 17
          Caption = '左'
          OnClick = FieldClick
        end
        object chkFrameTop: TCheckBox
          Left = 52
          Top = 18
          Width = 40
          Height = 17
          Caption = '上'
          OnClick = FieldClick
        end
        object chkFrameRight: TCheckBox
          Left = 96
          Top = 18
          Width = 40
          Height = 17
          Caption = '右'
          OnClick = FieldClick
        end
        object chkFrameBottom: TCheckBox
          Left = 140
          Top = 18
          Width = 40
          Height = 17
          Caption = '下'
          OnClick = FieldClick
        end
        object lblFrameColor: TLabel
          Left = 8
          Top = 46
          Caption = '顏色'
        end
        object cboFrameColor: TColorBox
          Left = 52
          Top = 42
          Width = 134
          Height = 20
          Style = [cbStandardColors, cbExtendedColors, cbSystemColors, cbCustomColor]
          DropDownCount = 16
          OnChange = FieldChange
        end
        object lblFrameStyle: TLabel
          Left = 8
          Top = 72
          Caption = '線樣式'
        end
        object cboFrameStyle: TComboBox
          Left = 52
          Top = 68
          Width = 134
          Height = 20
          Style = csDropDownList
          DropDownCount = 16
          Items.Strings = (
            'Solid'
            'Dash'
            'Dot'
            'DashDot'
            'dashDotDot'
            'Clear'
            'InsideFrame')
          OnChange = FieldChange
        end
        object lblFrameWidth: TLabel
          Left = 8
          Top = 98
          Caption = '寬度'
        end
        object edtFrameWidth: TEdit
          Left = 52
          Top = 94
          Width = 60
          Height = 20
          OnExit = FieldExit
        end
      end
      object btnPicture: TButton
        Left = 4
        Top = 138
        Width = 80
        Height = 22
        Caption = '圖形...'
        OnClick = btnPictureClick
      end
      object chkStretch: TCheckBox
        Left = 96
        Top = 141
        Width = 96
        Height = 17
        Caption = '自動縮放'
        OnClick = FieldClick
      end
    end
    object TabSheet4: TTabSheet
      Caption = '頁面'
      object lblLeftMargin: TLabel
        Left = 2
        Top = 8
        Caption = '左邊界'
      end
      object edtLeftMargin: TEdit
        Left = 50
        Top = 4
        Width = 58
        Height = 20
        OnExit = FieldExit
      end
      object lblTopMargin: TLabel
        Left = 118
        Top = 8
        Caption = '上邊界'
      end
      object edtTopMargin: TEdit
        Left = 164
        Top = 4
        Width = 58
        Height = 20
        OnExit = FieldExit
      end
      object lblRightMargin: TLabel
        Left = 2
        Top = 30
        Caption = '右邊界'
      end
      object edtRightMargin: TEdit
        Left = 50
        Top = 26
        Width = 58
        Height = 20
        OnExit = FieldExit
      end
      object lblBottomMargin: TLabel
        Left = 118
        Top = 30
        Caption = '下邊界'
      end
      object edtBottomMargin: TEdit
        Left = 164
        Top = 26
        Width = 58
        Height = 20
        OnExit = FieldExit
      end
      object lblPaperWidth: TLabel
        Left = 2
        Top = 52
        Caption = '寬度'
      end
      object edtPaperWidth: TEdit
        Left = 50
        Top = 48
        Width = 58
        Height = 20
        OnExit = FieldExit
      end
      object lblPaperLength: TLabel
        Left = 118
        Top = 52
        Caption = '高度'
      end
      object edtPaperLength: TEdit
        Left = 164
        Top = 48
        Width = 58
        Height = 20
        OnExit = FieldExit
      end
      object lblPaperSize: TLabel
        Left = 2
        Top = 74
        Caption = '紙張'
      end
      object cboPaperSize: TComboBox
        Left = 66
        Top = 70
        Width = 156
        Height = 20
        Style = csDropDownList
        DropDownCount = 16
        Items.Strings = (
          '系統'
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
          '自訂')
        OnChange = FieldChange
      end
      object lblUnits: TLabel
        Left = 2
        Top = 96
        Caption = '單位'
      end
      object cboUnits: TComboBox
        Left = 66
        Top = 92
        Width = 156
        Height = 20
        Style = csDropDownList
        DropDownCount = 16
        Items.Strings = (
          'MM'
          'Inches'
          'Pixels'
          'Characters'
          'Native')
        OnChange = FieldChange
      end
      object lblPaperName: TLabel
        Left = 2
        Top = 118
        Caption = '紙張名稱'
      end
      object edtPaperName: TEdit
        Left = 66
        Top = 114
        Width = 156
        Height = 20
        OnExit = FieldExit
      end
      object lblPageStyle: TLabel
        Left = 2
        Top = 140
        Caption = '紙張樣式'
      end
      object cboPageStyle: TComboBox
        Left = 66
        Top = 136
        Width = 156
        Height = 20
        Style = csDropDownList
        DropDownCount = 16
        Items.Strings = (
          '無'
          '全頁式'
          '半頁式')
        OnChange = FieldChange
      end
      object lblORIENTATION: TLabel
        Left = 2
        Top = 162
        Caption = '報表方向'
      end
      object cboORIENTATION: TComboBox
        Left = 66
        Top = 158
        Width = 156
        Height = 20
        Style = csDropDownList
        DropDownCount = 16
        Items.Strings = (
          'poPortrait'
          'poLandscape')
        OnChange = FieldChange
      end
    end
    object tsCreateComp: TTabSheet
      Caption = '自訂元件'
      object spNormal: TSpeedButton
        Left = 4
        Top = 4
        Width = 188
        Height = 24
        GroupIndex = 1
        Down = True
        Caption = '一般狀態'
        Flat = True
      end
      object sbCreateLabel: TSpeedButton
        Left = 4
        Top = 32
        Width = 188
        Height = 24
        GroupIndex = 1
        Caption = '加入TQRLabel'
        Flat = True
        Hint = '加入TQRLabel'
        ShowHint = True
        Tag = 1
        OnClick = CreateButtonClick
      end
      object spCreateText: TSpeedButton
        Left = 4
        Top = 60
        Width = 188
        Height = 24
        GroupIndex = 1
        Caption = '加入TQRDBText'
        Flat = True
        Hint = '加入TQRDBText'
        ShowHint = True
        Tag = 2
        OnClick = CreateButtonClick
      end
      object spCreateShap: TSpeedButton
        Left = 4
        Top = 88
        Width = 188
        Height = 24
        GroupIndex = 1
        Caption = '加入TQRShape'
        Flat = True
        Hint = '加入TQRShape'
        ShowHint = True
        Tag = 3
        OnClick = CreateButtonClick
      end
      object spCreateMemo: TSpeedButton
        Left = 4
        Top = 116
        Width = 188
        Height = 24
        GroupIndex = 1
        Caption = '加入TQRMemo'
        Flat = True
        Hint = '加入TQRMemo'
        ShowHint = True
        Tag = 4
        OnClick = CreateButtonClick
      end
    end
  end
end
