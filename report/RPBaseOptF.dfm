inherited RPBaseOpt: TRPBaseOpt
  Left = 0
  Top = 0
  Width = 469
  Height = 343
  Caption = '報表條件祖先'
  Position = poScreenCenter
  OnClose = FormClose
  OnCreate = FormCreate
  OnKeyDown = FormKeyDown
  object pnlToolbar: TPanel
    Left = 0
    Top = 0
    Width = 461
    Height = 43
    Align = alTop
    BevelOuter = bvNone
    TabOrder = 0
  end
  object pgPageCtrl: TurPageControl
    Left = 0
    Top = 43
    Width = 461
    Height = 273
    ActivePage = tbsBase
    Align = alClient
    TabOrder = 1
    OnChange = pgPageCtrlChange
    object tbsBase: TTabSheet
      Caption = '選項條件'
      object lblStyleName: TLabel
        Left = 16
        Top = 16
        Width = 48
        Height = 12
        Caption = '格式名稱'
        Enabled = False
        Visible = False
      end
      object cboStyleName: TComboBox
        Left = 72
        Top = 12
        Width = 200
        Height = 20
        ItemHeight = 12
        Enabled = False
        Style = csDropDownList
        Sorted = True
        TabOrder = 0
        Visible = False
      end
      object pnlFixStyle: TPanel
        Left = 0
        Top = 156
        Width = 453
        Height = 90
        Align = alBottom
        BevelOuter = bvNone
        ParentColor = True
        TabOrder = 1
      end
    end
    object tbsSigninNote: TTabSheet
      Caption = '簽核/註記'
      object edtSigninID: TurButtonEdit
        Left = 60
        Top = 16
        Width = 120
        Height = 20
        Caption = '簽核'
        ButtonGlyphIndex = 27
        ButtonSpacing = 0
        TabOrder = 0
        OnDialog = urDBButtonEditDialog
        OnExit = edtSigninIDExit
      end
      object edtSignin: TEdit
        Left = 60
        Top = 44
        Width = 371
        Height = 20
        ReadOnly = True
        TabOrder = 1
      end
      object edtNoteID: TurButtonEdit
        Left = 60
        Top = 80
        Width = 120
        Height = 20
        Caption = '註記'
        ButtonGlyphIndex = 27
        ButtonSpacing = 0
        TabOrder = 2
        OnDialog = urDBButtonEditDialog
        OnExit = edtNoteIDExit
      end
      object mmoNote: TMemo
        Left = 60
        Top = 108
        Width = 371
        Height = 120
        ReadOnly = True
        TabOrder = 3
      end
    end
    object tbsDesign: TTabSheet
      Caption = '建立新自訂格式'
      object lblNew: TLabel
        Left = 16
        Top = 12
        Width = 96
        Height = 12
        Caption = '建立新自訂格式：'
      end
      object lblStep1: TLabel
        Left = 32
        Top = 44
        Width = 42
        Height = 12
        Caption = '步驟1：'
      end
      object lblStand: TLabel
        Left = 80
        Top = 44
        Width = 108
        Height = 12
        Caption = '請選擇複製標準格式'
      end
      object cboFile: TComboBox
        Left = 200
        Top = 40
        Width = 200
        Height = 20
        ItemHeight = 12
        Sorted = True
        TabOrder = 0
        OnKeyPress = cboKeyPress
      end
      object lblStep2: TLabel
        Left = 32
        Top = 76
        Width = 42
        Height = 12
        Caption = '步驟2：'
      end
      object edDesign: TurEdit
        Left = 200
        Top = 72
        Width = 200
        Height = 20
        Caption = '請輸入新格式名稱'
        TabOrder = 1
      end
      object lblStep3: TLabel
        Left = 32
        Top = 108
        Width = 42
        Height = 12
        Caption = '步驟3：'
      end
      object btnNew: TButton
        Left = 200
        Top = 102
        Width = 100
        Height = 25
        Caption = '建立新格式'
        TabOrder = 2
        OnClick = btnNewClick
      end
      object lblWarning: TLabel
        Left = 16
        Top = 200
        Width = 420
        Height = 12
        Caption = '請注意！自訂格式建立後，請勾選[使用自訂格式列印]並選擇該格式。'
        Font.Charset = CHINESEBIG5_CHARSET
        Font.Color = clRed
        Font.Height = -12
        Font.Name = '細明體'
        Font.Style = []
        ParentFont = False
        Visible = False
      end
      object lblSaveFolder: TLabel
        Left = 16
        Top = 160
        Width = 48
        Height = 12
        Caption = '儲存目錄'
        Visible = False
      end
      object cboDesignCust: TComboBox
        Left = 72
        Top = 156
        Width = 200
        Height = 20
        ItemHeight = 12
        TabOrder = 3
        Visible = False
      end
      object BtnExpend: TButton
        Left = 280
        Top = 154
        Width = 25
        Height = 25
        Caption = '+'
        TabOrder = 4
        Visible = False
      end
      object lblHelp1: TLabel
        Left = 16
        Top = 184
        Width = 300
        Height = 12
        Caption = '自訂格式存放於自訂格式目錄。'
        Visible = False
      end
      object lblHelp2: TLabel
        Left = 16
        Top = 216
        Width = 300
        Height = 12
        Caption = '新格式名稱為複製的格式名稱加上輸入的名稱。'
        Visible = False
      end
      object Bevel1: TBevel
        Left = 8
        Top = 32
        Width = 437
        Height = 2
        Visible = False
      end
      object Bevel2: TBevel
        Left = 8
        Top = 140
        Width = 437
        Height = 2
        Visible = False
      end
    end
  end
  object pnlNew: TPanel
    Left = 0
    Top = 246
    Width = 461
    Height = 70
    Align = alBottom
    BevelOuter = bvNone
    ParentColor = True
    TabOrder = 2
    Visible = False
    object lblNotice: TLabel
      Left = 8
      Top = 36
      Width = 54
      Height = 12
      Caption = '請注意！'
      Font.Charset = CHINESEBIG5_CHARSET
      Font.Color = clRed
      Font.Height = -12
      Font.Name = '細明體'
      Font.Style = []
      ParentFont = False
    end
    object lblNoticeText: TLabel
      Left = 8
      Top = 52
      Width = 444
      Height = 12
      Caption = '當選擇[使用自訂格式列印]時，[選項條件]內的 "紙張" 及 "格式" 就失效！'
      Font.Charset = CHINESEBIG5_CHARSET
      Font.Color = clRed
      Font.Height = -12
      Font.Name = '細明體'
      Font.Style = []
      ParentFont = False
    end
    object chkDesign: TCheckBox
      Left = 8
      Top = 8
      Width = 130
      Height = 17
      Caption = '使用自訂格式列印'
      TabOrder = 0
      OnClick = chkDesignClick
    end
    object cboDesign: TComboBox
      Left = 144
      Top = 6
      Width = 180
      Height = 20
      Enabled = False
      ItemHeight = 12
      Sorted = True
      TabOrder = 1
      OnKeyPress = cboKeyPress
    end
    object btnDesign: TButton
      Left = 336
      Top = 4
      Width = 100
      Height = 25
      Caption = '修改自訂格式'
      Enabled = False
      TabOrder = 2
      OnClick = btnDesignClick
    end
  end
  object CondStore: TurConditionStorage
    Items.Strings = (
      'cboStyleName.Text'
      'edtSigninID.Text'
      'edtNoteID.Text'
      'chkDesign.checked'
      'cboDesign.text')
    Left = 400
    Top = 8
  end
  object SaveDialog: TSaveDialog
    Left = 368
    Top = 8
  end
  object urADODataSet1: TurADODataSet
    Left = 336
    Top = 8
  end
end
